#include "kiv.grid3/view/sheetwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace kiv::grid3 {

SheetWidget::SheetWidget(QWidget* parent) : SizeHinted<QWidget>(parent), sheet_(this) {
    setMouseTracking(true);
}

SheetWidget::~SheetWidget() = default;

void SheetWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    sheet_.paint(&painter);
}

void SheetWidget::resizeEvent(QResizeEvent* event) {
    sheet_.resizeViewport(event->size().width(), event->size().height());
}

void SheetWidget::mouseMoveEvent(QMouseEvent* event) {
    if (sheet_.mouseMove(*event)) update();
}

void SheetWidget::mousePressEvent(QMouseEvent* event) {
    if (sheet_.mousePress(*event)) update();
}

void SheetWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (sheet_.mouseRelease(*event)) update();
}

void SheetWidget::leaveEvent(QEvent*) {
    QMouseEvent away(QEvent::MouseMove, QPointF(-1000000, -1000000), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    sheet_.mouseMove(away);
}

}  // namespace kiv::grid3
