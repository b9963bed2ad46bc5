#include "kx/widget/qpxlwidget.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/value/variable.h"

namespace {

// A shared drawing may outlive its use here; it must not call back into the widget.
void dropSignalHandler(kx::BlockRef& block, const kx::ISignalEventHandler* handler) {
    if (block.isValid() && block.eventSlot() && block.eventSlot()->signalEventHandler() == handler)
        block.setSignalEventHandler(nullptr);
}

}  // namespace

QPxlWidget::QPxlWidget(QWidget* parent) : QWidget(parent), view_(model_, this) {
    kx::setupDrawingWidget(this);
    rotateCursor_ = kx::makeRotateCursor();
    view_.setOperateMode(kx::View::OM_RUN);
    model_.block().setSignalEventHandler(this);
    setFocus(Qt::OtherFocusReason);
}

QPxlWidget::~QPxlWidget() {
    view_.close();
    dropSignalHandler(model_.block(), this);
}

bool QPxlWidget::load(const std::wstring& path, kx::Data& data) {
    dropSignalHandler(model_.block(), this);
    if (!model_.load(path, data, &view_)) {
        update();
        return false;
    }
    model_.block().setSignalEventHandler(this);
    view_.setOperateMode(kx::View::OM_RUN);
    update();
    return true;
}

void QPxlWidget::setTransparent(bool on) {
    if (transparent_ == on) return;
    transparent_ = on;
    update();
}

bool QPxlWidget::set(const std::string& name, const kx::Variable& value) {
    if (model_.block().set(name, value, kx::PWR_NORMAL) != kx::RES_SUCCESS) return false;
    update();
    return true;
}

bool QPxlWidget::get(const std::string& name, kx::Variable& value) const {
    return model_.block().get(name, value, kx::PRR_NORMAL) == kx::RES_SUCCESS;
}

bool QPxlWidget::command(const std::string& name, const std::vector<kx::Variable*>& args) {
    if (model_.block().command(name, args) != kx::RES_SUCCESS) return false;
    update();
    return true;
}

void QPxlWidget::getSelection(std::vector<kx::DbObjectReader>& out) {
    view_.getSelection(out, false);
}

void QPxlWidget::setVisible(bool visible) {
    QWidget::setVisible(visible);
    view_.runAction(kx::VA_VISIBLE, kx::Variable(visible));
}

bool QPxlWidget::onSignalEvent(const std::string& signal, const std::vector<kx::Variable*>& args) {
    emit PxlSignal(KxMessage(signal, args));
    return true;
}

// ---- view handler

bool QPxlWidget::onBeginCommand(kx::Command&) {
    return false;
}

bool QPxlWidget::onShowCommandMessage(const std::wstring&) {
    return false;
}

bool QPxlWidget::onWaitInput(kx::CommandWaitReason) {
    return true;
}

bool QPxlWidget::onEndCommand() {
    return false;
}

bool QPxlWidget::onCursorChanged(kx::Cursor cursor) {
    setCursor(kx::widgetCursor(cursor, rotateCursor_));
    return true;
}

bool QPxlWidget::onEntitySelected(kx::DbEntity*) {
    return true;
}

bool QPxlWidget::onEntityUnSelected(kx::DbEntity*) {
    return true;
}

bool QPxlWidget::onGetColor(QColor&) {
    return false;
}

bool QPxlWidget::onGetString(std::wstring&) {
    return false;
}

bool QPxlWidget::onShowContextMenu(const QPoint& point, const std::wstring& title,
                                   std::string& command) {
    return kx::showPromptMenu(this, point, title, command);
}

bool QPxlWidget::onShowTooltip(const QPoint& point, const std::wstring& text) {
    return kx::showWidgetTooltip(this, point, text);
}

void QPxlWidget::onRedraw() {
    update();
}

void QPxlWidget::onRedrawArea(const QRect& area) {
    update(area);
}

void QPxlWidget::onUpdateGrid() {}

void QPxlWidget::onStatusChanged(kx::ViewStatus status) {
    emit statusChanged(status);
}

void QPxlWidget::onMouseMove(const QPointF&) {}

bool QPxlWidget::onRequest(REQUEST, const kx::Data&) {
    return false;
}

// ---- Qt events

bool QPxlWidget::event(QEvent* event) {
    if (kx::handleTouchEvent(view_, event, pinch_)) return true;
    return QWidget::event(event);
}

void QPxlWidget::paintEvent(QPaintEvent* event) {
    const uint32_t start = kx::getTickCount();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    kx::paintViewRegion(painter, this, view_, transparent_, event->region());
    const uint32_t elapsed = kx::getTickCount() - start;
    if (elapsed != 0) emit fpsChanged(1000.0 / elapsed);
}

void QPxlWidget::mousePressEvent(QMouseEvent* event) {
    kx::finishRoute(this, kx::routeMouse(view_, pinch_, event), event);
}

void QPxlWidget::mouseReleaseEvent(QMouseEvent* event) {
    const kx::MouseRoute route = kx::routeMouse(view_, pinch_, event);
    // The released button is no longer among the held ones; the release itself counts.
    if (route == kx::MouseRoute::Declined && event->button() == Qt::RightButton &&
        isSignalConnected(QMetaMethod::fromSignal(&QPxlWidget::showCustomMenu))) {
        emit showCustomMenu(event->pos());
        return;
    }
    kx::finishRoute(this, route, event);
}

void QPxlWidget::mouseMoveEvent(QMouseEvent* event) {
    kx::finishRoute(this, kx::routeMouse(view_, pinch_, event), event);
}

void QPxlWidget::wheelEvent(QWheelEvent* event) {
    kx::finishRoute(
        this, view_.onWheelEvent(event) ? kx::MouseRoute::Taken : kx::MouseRoute::Declined, event);
}

void QPxlWidget::keyPressEvent(QKeyEvent* event) {
    if (view_.onKeyPressEvent(event)) update();
    event->accept();
}

void QPxlWidget::resizeEvent(QResizeEvent* event) {
    view_.onResize(event->size());
    update();
}
