/*
 * Measures the mark once in the constructor and reuses that size on each draw, placing the mark at
 * the right edge of the cell, vertically by the cell's height.
 */
#include "kiv.grid/render/drawstatusimpl.h"

#include <QFontMetrics>
#include <QPainter>

namespace kiv::grid {

namespace {

const QString& requiredMark() {
    static const QString mark = QStringLiteral("*");
    return mark;
}

}  // namespace

DrawStatusImpl::DrawStatusImpl() : font_(QString::fromUtf8("仿宋"), 12) {
    font_.setWeight(75);
    // Measured after the weight is set, since the weight changes the glyph's box.
    const QRect box = QFontMetrics(font_).boundingRect(requiredMark());
    markWidth_ = box.width();
    markHeight_ = box.height();
}

RESULT DrawStatusImpl::drawRequiredMark(DrawContext& context) {
    QPainter* painter = context.painter;
    if (painter == nullptr) return RESULT_NONE;
    painter->save();
    painter->setFont(font_);
    painter->setPen(QColor(255, 0, 0));
    // Back from the content origin to the cell's coordinates.
    painter->translate(-context.x, -context.y);
    const int x = context.cellRight - markWidth_ - 6;
    // drawText takes y as the baseline. With cellTop 100, cellBottom 119 and a mark height of 6,
    // it is 100 + 26 / 2 - 1 = 112.
    const int y =
        context.cellTop + (context.cellBottom + markHeight_ - context.cellTop + 1) / 2 - 1;
    painter->drawText(x, y, requiredMark());
    painter->restore();
    return RESULT_OK;
}

}  // namespace kiv::grid
