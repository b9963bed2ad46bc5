/*
 * Each paint handler lets Qt draw the widget first and then opens a second painter for the paint
 * signal, so whatever a receiver draws lies on top of the native look.
 */
#include "kiv.gui/container/uiframes.h"

#include <QEvent>
#include <QPainter>

#include "kiv.gui/widget/widgetevents.h"

namespace kiv::gui {

namespace {

// The painter is open on `surface` while the signal is sent.
void sendPaintOn(const Wrapper& link, QWidget& surface) {
    QPainter painter(&surface);
    widgetevents::sendPaint(link, painter);
}

}  // namespace

void UiFrame::paintEvent(QPaintEvent* event) {
    if (binder() == nullptr) return;
    QFrame::paintEvent(event);
    sendPaintOn(*this, *this);
}

void UiFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    widgetevents::sendResize(*this, *this);
}

void UiGroupBox::paintEvent(QPaintEvent* event) {
    if (binder() == nullptr) return;
    QGroupBox::paintEvent(event);
    sendPaintOn(*this, *this);
}

UiScrollArea::UiScrollArea(QWidget* parent) : SizeHinted<QScrollArea>(parent) {
    // setWidget makes the scroll area the owner, so content() has a widget from construction on.
    setWidget(new QWidget());
}

bool UiScrollArea::event(QEvent* event) {
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Resize) widgetevents::sendResize(*this, *this);
    return handled;
}

void UiScrollArea::paintEvent(QPaintEvent* event) {
    if (binder() == nullptr) return;
    QScrollArea::paintEvent(event);
    // Inside a scroll area's paint event Qt allows painting on the viewport, not on the scroll
    // area itself.
    sendPaintOn(*this, *viewport());
}

}  // namespace kiv::gui
