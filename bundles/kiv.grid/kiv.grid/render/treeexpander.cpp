#include "kiv.grid/render/treeexpander.h"

#include <QColor>
#include <QPainter>
#include <QPolygon>

#include "kiv.grid/ieditorrenderhelper.h"

namespace kiv::grid {

namespace {

constexpr int kArrowEnd = 10;

RESULT toggleThrough(IComponent* helper, RowHandle row) {
    auto* grid = IEditorRenderHelper::cast(helper);
    return grid != nullptr && grid->toggleRow(row) == RESULT_OK ? kHandledRepaint : RESULT_NONE;
}

}  // namespace

void drawExpander(QPainter& painter, int level, int status, int height, const QColor& color) {
    if (status != 0 && status != 1) return;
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
