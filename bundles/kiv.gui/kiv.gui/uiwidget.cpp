#include "kiv.gui/uiwidget.h"

#include <QPainter>

namespace kiv::gui {

UiWidget::UiWidget(QWidget* parent) : SizeHinted<QWidget>(parent) {}

// Nothing is painted once the component let the widget go.
void UiWidget::paintEvent(QPaintEvent* event) {
    if (binder() == nullptr) return;
    QWidget::paintEvent(event);
    QPainter painter(this);
    look_.paint(painter, size());
}

void UiWidget::enterEvent(QEvent* event) {
    look_.mouseInside = true;
    QWidget::enterEvent(event);
    update();
}

void UiWidget::leaveEvent(QEvent* event) {
    look_.mouseInside = false;
    QWidget::leaveEvent(event);
    update();
}

}  // namespace kiv::gui
