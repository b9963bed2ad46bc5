#include "kiv.gui/design/uidesign.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/taborder.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/base/codepage.h"

namespace kiv::gui {

namespace {

const QColor kDesignVeil(255, 255, 255, 100);
const QColor kPlaceholderTint(220, 240, 240, 208);

}  // namespace

UiDesign::UiDesign(QWidget* parent) : UiWidget(parent), layer_(new ui::DesignLayer(this, nullptr)) {
    layer_->createRoot();
    layer_->setGeometry(rect());
    layer_->raise();
    setMinimumSize(10, 10);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    rebuildInfoText();
}

void UiDesign::setMode(int mode) {
    mode_ = mode;
    layer_->setMode(mode);
    setAcceptDrops(mode == 1);
    update();
}

void UiDesign::setModuleId(const std::string& id) {
    moduleId_ = id;
    rebuildInfoText();
}

void UiDesign::setModuleUrl(const std::wstring& url) {
    moduleUrl_ = url;
    rebuildInfoText();
}

void UiDesign::rebuildInfoText() {
    std::wstring id;
    ansiToUnicode(moduleId_, id);
    infoText_ = QStringLiteral("模块:\nId:") + platform::fromWide(id) + QLatin1Char('\n') +
                platform::fromWide(moduleUrl_);
}

void UiDesign::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void UiDesign::setBackground(const std::wstring& url, const QImage& image) {
    imageUrl_ = url;
    image_ = image;
    update();
}

void UiDesign::setImageUrl(const std::wstring& url) {
    imageUrl_ = url;
    update();
}

// Outside design mode a form with a layout follows the surface's size.
void UiDesign::resizeEvent(QResizeEvent* event) {
    layer_->setGeometry(rect());
    QWidget* form = layer_->sceneWidget();
    if (mode_ != 1 && form != nullptr && form->layout() != nullptr) {
        const QSize least = form->layout()->minimumSize();
        if (!dialog_.isNull() && dialog_->minimumSize() != least) dialog_->setMinimumSize(least);
        setSceneSize(size());
    }
    UiWidget::resizeEvent(event);
}

QSize UiDesign::minimumSizeHint() const {
    if (counts(minimumSizeHintOverride())) return minimumSizeHintOverride();
    QWidget* form = layer_->sceneWidget();
    if (mode_ != 1 && form != nullptr && form->layout() != nullptr) {
        return form->layout()->minimumSize();
    }
    return QWidget::minimumSizeHint();
}

void UiDesign::setTabOrderMode(bool on) {
    layer_->setTabOrderMode(on);
}

bool UiDesign::isTabOrderMode() const {
    return layer_->tabOrder().isActive();
}

const QSize& UiDesign::sceneSize() const {
    return layer_->designSize();
}

void UiDesign::setSceneSize(const QSize& size) {
    layer_->setSceneSize(size.width(), size.height());
}

QSize UiDesign::designSize(const QSize& area) const {
    return QSize(std::max(area.width(), sceneSize().width() + kDesignMargin),
                 std::max(area.height(), sceneSize().height() + kDesignMargin));
}

void UiDesign::mousePressEvent(QMouseEvent* event) {
    if (mode_ == 1) layer_->mousePress(layer_->rootNode(), event);
    UiWidget::mousePressEvent(event);
}

void UiDesign::mouseReleaseEvent(QMouseEvent* event) {
    if (mode_ == 1) layer_->mouseRelease(layer_->rootNode(), event);
    UiWidget::mouseReleaseEvent(event);
}

void UiDesign::mouseDoubleClickEvent(QMouseEvent*) {}

void UiDesign::mouseMoveEvent(QMouseEvent* event) {
    if (mode_ == 1) {
        layer_->mouseMove(layer_->rootNode(), event);
        return;
    }
    UiWidget::mouseMoveEvent(event);
}

void UiDesign::dragEnterEvent(QDragEnterEvent* event) {
    if (mode_ != 1) return event->ignore();
    layer_->dragEnterSurface(event);
}

void UiDesign::dragMoveEvent(QDragMoveEvent* event) {
    if (mode_ != 1) return event->ignore();
    layer_->dragMoveSurface(event);
}

void UiDesign::dropEvent(QDropEvent* event) {
    if (mode_ != 1) return event->ignore();
    layer_->dropOnSurface(event);
}

void UiDesign::keyReleaseEvent(QKeyEvent* event) {
    if (mode_ == 1 && (event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_S) {
        // A window's Ctrl+S may have saved on the press already, which turns the action off.
        if (layer_->saveAction().enabled()) layer_->saveAction().runAction();
        return;
    }
    if (mode_ == 1) layer_->keyRelease(layer_->rootNode(), event);
    UiWidget::keyReleaseEvent(event);
}

bool UiDesign::paintBackground(QPainter& painter) {
    const QRect scene(QPoint(0, 0), sceneSize());
    if (!imageUrl_.empty()) {
        if (!image_.isNull()) painter.drawImage(scene, image_);
        return true;
    }
    if (background_.alpha() > 0) {
        painter.fillRect(scene, background_);
        return true;
    }
    return false;
}

// Nothing is painted once the component let the widget go.
void UiDesign::paintEvent(QPaintEvent* event) {
    if (binder() == nullptr) return;
    if (mode_ == 1) {
        QPainter painter(this);
        painter.fillRect(rect(), QPalette().brush(QPalette::Window));
        painter.fillRect(rect(), kDesignVeil);
        paintBackground(painter);
        widgetevents::sendPaint(*this, painter);
        return;
    }
    if (mode_ == 2) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), kPlaceholderTint);
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter, infoText_);
        widgetevents::sendPaint(*this, painter);
        return;
    }
    QPainter painter(this);
    if (!paintBackground(painter)) {
        painter.end();
        UiWidget::paintEvent(event);
        return;
    }
    widgetevents::sendPaint(*this, painter);
}

}  // namespace kiv::gui
