#include "kiv.grid/editor/dropdownbutton.h"

#include <QColor>
#include <QPainter>
#include <QPolygon>
#include <QSize>
#include <QWidget>
#include <cstdint>

namespace kiv::grid {

void paintDropDownButton(QPainter& painter, const QSize& size, bool open, bool pressed) {
    const int width = size.width();
    const int height = size.height();
    painter.fillRect(0, 0, width, height, open ? QColor(205, 205, 235) : QColor(225, 225, 225));
    const int middle = height / 2;
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(width - 14, middle - 3), QPoint(width - 6, middle - 3),
                                  QPoint(width - 10, middle + 3)}),
                        Qt::OddEvenFill);
    if (pressed) {
        painter.setPen(QColor(100, 100, 120));
        painter.drawLine(width - 18, 1, width - 3, 1);
        painter.drawLine(width - 18, 1, width - 18, height - 3);
        painter.setPen(QColor(255, 255, 255));
        painter.drawLine(width - 3, 1, width - 3, height - 3);
        painter.drawLine(width - 3, height - 3, width - 18, height - 3);
    }
    painter.restore();
}

QPainter* painterInPaint(const QWidget* widget, unsigned long long painterAddress) {
    // Qt paints a widget through a redirected painter (backing store, grab), so the widget's
    // own painter count stays 0; the paint-event state is what says it is painting now.
    if (widget == nullptr || painterAddress == 0 ||
        !widget->testAttribute(Qt::WA_WState_InPaintEvent)) {
        return nullptr;
    }
    return reinterpret_cast<QPainter*>(static_cast<uintptr_t>(painterAddress));
}

}  // namespace kiv::grid
