/*
 * Builds the expand arrow, draws it and turns clicks into row toggles, all from the same
 * indentation per level. drawExpander copies a cached image where the painter allows an exact copy
 * and draws the polygon otherwise. The two mouse functions split the row at the arrow's right
 * edge, so one position belongs to only one of them.
 */
#include "kiv.grid/render/treeexpander.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cstdint>

#include "kiv.grid/ieditorrenderhelper.h"
#include "kiv.grid/render/shapeimages.h"

namespace kiv::grid {

namespace {

// The last x of the click zone, counted from the indent and included in it: at level 2 a release
// counts from 32 to 42, a double click from 43.
constexpr int kArrowEnd = 10;

RESULT toggleThrough(IComponent* helper, RowHandle row) {
    auto* grid = IEditorRenderHelper::cast(helper);
    return grid != nullptr && grid->toggleRow(row) == RESULT_OK ? kHandledRepaint : RESULT_NONE;
}

// An opaque arrow without antialiasing covers whole pixels: it is copied from its image.
constexpr int kArrowMargin = 1;

const QImage& arrowImage(int status, const QColor& color) {
    static ShapeImages images(8);
    // Built at level 0 and height 0, so one image serves every row. The polygon spans 7 by 7
    // pixels; with the margin the image is 9 by 9, and the shift brings negative coordinates
    // inside it.
    QPolygon arrow = expanderArrow(0, status, 0);
    const QRect box =
        arrow.boundingRect().adjusted(-kArrowMargin, -kArrowMargin, kArrowMargin, kArrowMargin);
    arrow.translate(-box.topLeft());
    // The colour's 32 bits sit above the low 8, which hold the status.
    const std::uint64_t key = (std::uint64_t(color.rgba()) << 8) | std::uint64_t(status);
    return images.image(key, box.size(), [&](QPainter& painter) {
        painter.setPen(color);
        painter.setBrush(color);
        painter.drawPolygon(arrow);
    });
}

}  // namespace

QPolygon expanderArrow(int level, int status, int height) {
    const int left = level * kTreeIndent;
    const int middle = height / 2;
    QPolygon arrow;
    if (status == 0) {
        arrow << QPoint(left + 8, middle - 3) << QPoint(left + 8, middle + 3)
              << QPoint(left + 2, middle + 3);
    } else {
        arrow << QPoint(left + 2, middle - 3) << QPoint(left + 8, middle)
              << QPoint(left + 2, middle + 3);
    }
    return arrow;
}

void drawExpander(QPainter& painter, int level, int status, int height, const QColor& color) {
    if (status != 0 && status != 1) return;
    const QPolygon arrow = expanderArrow(level, status, height);
    if (color.alpha() == 255 && !painter.testRenderHint(QPainter::Antialiasing) &&
        copiesShapesExactly(painter)) {
        // Steps back by the margin that arrowImage added: a closed arrow at level 1 in a height of
        // 20 starts at (18, 7), so its image goes to (17, 6).
        painter.drawImage(arrow.boundingRect().topLeft() - QPoint(kArrowMargin, kArrowMargin),
                          arrowImage(status, color));
        return;
    }
    painter.save();
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(arrow);
    painter.restore();
}

RESULT toggleOnArrowRelease(const MouseInfo* mouse, int level, IComponent* helper, RowHandle row) {
    const int left = level * kTreeIndent;
    if (mouse == nullptr || mouse->button != Qt::LeftButton || mouse->x < left ||
        mouse->x > left + kArrowEnd) {
        return RESULT_NONE;
    }
    return toggleThrough(helper, row);
}

RESULT toggleOnDoubleClick(const MouseInfo* mouse, int level, IComponent* helper, RowHandle row) {
    if (mouse == nullptr || mouse->button != Qt::LeftButton ||
        mouse->x <= level * kTreeIndent + kArrowEnd) {
        return RESULT_NONE;
    }
    return toggleThrough(helper, row);
}

}  // namespace kiv::grid
