#include "kiv.grid/style/elidedline.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace kiv::grid {

namespace {

// The line width QPainter::drawText lays an unwrapped line out in.
constexpr qreal kUnboundedLine = 0x01000000;

QTextOption unwrapped() {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

// Text that QPainter::drawText lays out as one undecorated line as it stands.
bool isPlainLine(const QString& text, const QFont& font) {
    if (text.isEmpty() || text.back().isSpace()) return false;
    if (font.underline() || font.overline() || font.strikeOut()) return false;
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'\r':
            case u'\n':
            case u'\t':
            case 0x9c:  // separates length variants
            case QChar::LineSeparator:
            case QChar::ParagraphSeparator:
                return false;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

void drawElidedLine(QPainter& painter, const QFontMetrics& metrics, int x, int y, int width,
                    int height, const QString& text) {
    const QRectF box(x, y, width - 1, height);
    const QTextOption option = unwrapped();
    if (!isPlainLine(text, painter.font())) {
        const bool wide = metrics.horizontalAdvance(text) > width;
        painter.drawText(box, wide ? metrics.elidedText(text, Qt::ElideRight, width) : text,
                         option);
        return;
    }
    QTextLayout layout(text, painter.font());
    // The shaping of the measure stays for the drawing.
    layout.setCacheEnabled(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(kUnboundedLine);
    layout.endLayout();
    if (qRound(line.naturalTextWidth()) > width) {
        painter.drawText(box, metrics.elidedText(text, Qt::ElideRight, width), option);
        return;
    }
    // Clipped to the box only when the line reaches out of it, as drawText does.
    const QRectF bounds(x, y, line.naturalTextWidth(), line.ascent() + line.descent());
    const bool clip = !box.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    line.draw(&painter, box.topLeft());
    if (clip) painter.restore();
}

}  // namespace kiv::grid
