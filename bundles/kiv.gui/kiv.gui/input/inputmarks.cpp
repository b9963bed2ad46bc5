/*
 * Maps a keyboard kind to a property value and draws the marks straight onto a field, each mark
 * switched by its own bit.
 */
#include "kiv.gui/input/inputmarks.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace kiv::gui {

QVariant keyboardFlag(int kind) {
    if (kind == 1) return QStringLiteral("number");
    if (kind == 2) return QStringLiteral("all");
    return QVariant();
}

void paintInputMarks(QWidget& field, unsigned char marks, bool empty) {
    if (marks == 0) return;
    QPainter painter(&field);
    painter.setPen(QColor(255, 0, 0, 255));
    if ((marks & kErrorMark) != 0) {
        // A one-pixel pen strokes one pixel beyond a rectangle's size on the right and bottom, so
        // a field 100 wide needs a width of 99 for its frame to show whole.
        const QRect frame(0, 0, field.width() - 1, field.height() - 1);
        painter.drawRects(&frame, 1);
    }
    if ((marks & kRequiredMark) != 0 && empty) {
        QFont font(QString::fromUtf8("仿宋"), 12);
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        const QRect box = QFontMetrics(font).boundingRect(QStringLiteral("*"));
        painter.drawText(field.width() - box.width() - 6, (box.height() + field.height()) / 2 - 1,
                         QStringLiteral("*"));
    }
}

}  // namespace kiv::gui
