/*
 * Passes the Qt events of a widget on to its component as signals. Hide, key, enter and leave
 * signals go out before Qt's own handling, paint and resize signals after it, and mouse, wheel and
 * timer events skip the base handler. The look is shared between handlers: enter and leave set its
 * hover flag and ask for a repaint, which then draws from it.
 */
#include "kiv.gui/widget/uiwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWheelEvent>

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"

namespace kiv::gui {

UiWidget::UiWidget(QWidget* parent) : SizeHinted<QWidget>(parent) {}

UiWidget::~UiWidget() {
    // Sent from the destructor body, while the look and the QWidget part still exist.
    widgetevents::sendPlain(*this, kDestroyEventSignal);
}

// Nothing is painted or sent once the component let the widget go.
void UiWidget::paintEvent(QPaintEvent* event) {
    if (binder() == nullptr) return;
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The look goes first, so what is drawn with the same painter during the signal lies on top of
    // it.
    look_.paint(painter, size());
    widgetevents::sendPaint(*this, painter);
}

void UiWidget::enterEvent(QEvent* event) {
    // Set before the signal, so code run by it already finds the new hover state.
    look_.mouseInside = true;
    widgetevents::sendPlain(*this, kEnterEventSignal);
    QWidget::enterEvent(event);
    update();
}

void UiWidget::leaveEvent(QEvent* event) {
    look_.mouseInside = false;
    widgetevents::sendPlain(*this, kLeaveEventSignal);
    QWidget::leaveEvent(event);
    update();
}

void UiWidget::hideEvent(QHideEvent* event) {
    widgetevents::sendPlain(*this, kHideEventSignal);
    QWidget::hideEvent(event);
}

void UiWidget::keyPressEvent(QKeyEvent* event) {
    widgetevents::sendKey(*this, *event, true);
    QWidget::keyPressEvent(event);
}

void UiWidget::keyReleaseEvent(QKeyEvent* event) {
    widgetevents::sendKey(*this, *event, false);
    QWidget::keyReleaseEvent(event);
}

void UiWidget::mousePressEvent(QMouseEvent* event) {
    // QWidget's own handler would ignore the event and so let it pass to the parent widget; it is
    // not called here.
    widgetevents::sendMouse(*this, kMousePressSignal, *event);
}

void UiWidget::mouseReleaseEvent(QMouseEvent* event) {
    widgetevents::sendMouse(*this, kMouseReleaseSignal, *event);
    // The action is looked up after the signal, so a binding changed during it counts; without
    // one, only the signal goes out.
    if (Action* action = boundAction(*this)) action->runAction();
}

void UiWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    widgetevents::sendMouse(*this, kMouseDoubleClickSignal, *event);
}

void UiWidget::mouseMoveEvent(QMouseEvent* event) {
    widgetevents::sendMouse(*this, kMouseMoveSignal, *event);
}

void UiWidget::wheelEvent(QWheelEvent* event) {
    widgetevents::sendWheel(*this, *event);
}

void UiWidget::timerEvent(QTimerEvent* event) {
    widgetevents::sendTimer(*this, event->timerId());
}

void UiWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    widgetevents::sendResize(*this, *this);
}

}  // namespace kiv::gui
