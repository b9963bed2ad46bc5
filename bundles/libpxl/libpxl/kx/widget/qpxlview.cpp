#include "kx/widget/qpxlview.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <chrono>

#include "kx/model/blockref.h"
#include "kx/value/variable.h"
#include "kx/widget/qpxledit.h"

namespace {

// Paint times are counted in ticks of the steady clock; its tick rate is the counter frequency.
using PaintClock = std::chrono::steady_clock;

int64_t counterNow() {
    return PaintClock::now().time_since_epoch().count();
}

}  // namespace

QPxlView::QPxlView(QWidget* parent, QPxlEdit* edit)
    : QWidget(parent), view_(model_, this), edit_(edit) {
    kx::setupDrawingWidget(this);
    rotateCursor_ = kx::makeRotateCursor();
    setFocus(Qt::OtherFocusReason);
    if (!edit_) view_.setOperateMode(kx::View::OM_RUN);
    counterFrequency_ = PaintClock::period::den / PaintClock::period::num;
}

QPxlView::~QPxlView() {
    view_.close();
}

bool QPxlView::load(const std::wstring& path, kx::Data& data, bool forEdit) {
    const bool ok =
        forEdit ? model_.loadForEdit(path, data, &view_) : model_.load(path, data, &view_);
    update();
    return ok;
}

void QPxlView::setAntialias(bool on) {
    if (antialias_ == on) return;
    antialias_ = on;
    update();
}

void QPxlView::setTransparent(bool on) {
    if (transparent_ == on) return;
    transparent_ = on;
    update();
}

void QPxlView::getSelection(std::vector<kx::DbObjectReader>& out) {
    view_.getSelection(out, false);
}

void QPxlView::setVisible(bool visible) {
    QWidget::setVisible(visible);
    view_.runAction(kx::VA_VISIBLE, kx::Variable(visible));
}

// ---- view handler

bool QPxlView::onBeginCommand(kx::Command& command) {
    if (edit_) {
        edit_->beginCommand(command);
        return true;
    }
    return false;
}

bool QPxlView::onShowCommandMessage(const std::wstring& text) {
    if (edit_) {
        edit_->showMessage(text);
        return true;
    }
    return false;
}

bool QPxlView::onWaitInput(kx::CommandWaitReason) {
    return true;
}

bool QPxlView::onEndCommand() {
    if (edit_) {
        edit_->endCommand();
        return true;
    }
    return false;
}

bool QPxlView::onCursorChanged(kx::Cursor cursor) {
    setCursor(kx::widgetCursor(cursor, rotateCursor_));
    return true;
}

bool QPxlView::onEntitySelected(kx::DbEntity*) {
    return true;
}

bool QPxlView::onEntityUnSelected(kx::DbEntity*) {
    return true;
}

bool QPxlView::onGetColor(QColor&) {
    return false;
}

bool QPxlView::onGetString(std::wstring&) {
    return false;
}

bool QPxlView::onShowContextMenu(const QPoint& point, const std::wstring& title,
                                 std::string& command) {
    return kx::showPromptMenu(this, point, title, command);
}

bool QPxlView::onShowTooltip(const QPoint& point, const std::wstring& text) {
    return kx::showWidgetTooltip(this, point, text);
}

void QPxlView::onRedraw() {
    update();
}

void QPxlView::onRedrawArea(const QRect& area) {
    update(area);
}

void QPxlView::onUpdateGrid() {
    if (edit_) edit_->updateGrid();
}

void QPxlView::onStatusChanged(kx::ViewStatus status) {
    emit statusChanged(status);
}

void QPxlView::onMouseMove(const QPointF& world) {
    if (edit_) edit_->setViewCursor(world);
}

bool QPxlView::onRequest(REQUEST, const kx::Data&) {
    return false;
}

// ---- Qt events

bool QPxlView::event(QEvent* event) {
    if (kx::handleTouchEvent(view_, event, pinch_)) return true;
    return QWidget::event(event);
}

void QPxlView::paintEvent(QPaintEvent* event) {
    const int64_t start = counterNow();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, antialias_);
    kx::paintViewRegion(painter, this, view_, transparent_, event->region());
    const double elapsed =
        static_cast<double>(counterNow() - start) * 1000.0 / static_cast<double>(counterFrequency_);
    if (elapsed > 0) emit fpsChanged(1000.0 / elapsed);
}

void QPxlView::mousePressEvent(QMouseEvent* event) {
    const kx::MouseRoute route = kx::routeMouse(view_, pinch_, event);
    if (route == kx::MouseRoute::Declined && (event->buttons() & Qt::RightButton) &&
        isSignalConnected(QMetaMethod::fromSignal(&QPxlView::showCustomMenu))) {
        emit showCustomMenu(event->pos());
        return;
    }
    kx::finishRoute(this, route, event);
}

void QPxlView::mouseReleaseEvent(QMouseEvent* event) {
    kx::finishRoute(this, kx::routeMouse(view_, pinch_, event), event);
}

void QPxlView::mouseMoveEvent(QMouseEvent* event) {
    kx::finishRoute(this, kx::routeMouse(view_, pinch_, event), event);
}

void QPxlView::wheelEvent(QWheelEvent* event) {
    kx::finishRoute(
        this, view_.onWheelEvent(event) ? kx::MouseRoute::Taken : kx::MouseRoute::Declined, event);
}

void QPxlView::keyPressEvent(QKeyEvent* event) {
    if (view_.onKeyPressEvent(event)) update();
    event->accept();
}

void QPxlView::resizeEvent(QResizeEvent* event) {
    view_.onResize(event->size());
    update();
}
