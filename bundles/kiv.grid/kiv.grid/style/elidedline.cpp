#include "kiv.grid/style/elidedline.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <optional>

#include "kiv.gui/platform/plainline.h"

namespace kiv::grid {

namespace {

QTextOption unwrapped() {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

}  // namespace

void drawElidedLine(QPainter& painter, const QFontMetrics& metrics, int x, int y, int width,
                    int height, const QString& text) {
    const QRectF box(x, y, width - 1, height);
    const QTextOption option = unwrapped();
    // The shaping of the measure stays for the drawing; a text that is no plain line gets none.
    std::optional<QTextLayout> layout;
    if (gui::platform::isPlainLine(painter, text)) layout.emplace(text, painter.font());
    if (!layout || !gui::platform::layOutPlainLine(*layout, Qt::LayoutDirectionAuto)) {
        const bool wide = metrics.horizontalAdvance(text) > width;
        painter.drawText(box, wide ? metrics.elidedText(text, Qt::ElideRight, width) : text,
                         option);
        return;
    }
    const QTextLine line = layout->lineAt(0);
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
