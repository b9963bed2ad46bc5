#pragma once
// What both tree renders share: the indentation by depth, the expand arrow and the clicks that
// toggle the row.

#include "kiv.grid/cellevents.h"
#include "kiv.grid/rowhandle.h"
#include "kiv/base/result.h"

class QColor;
class QPainter;
class QPolygon;

namespace kiv {
class IComponent;
}

namespace kiv::grid {

inline constexpr int kTreeIndent = 16;

// The arrow's corners for status 0 (open) or 1 (closed).
QPolygon expanderArrow(int level, int status, int height);
// The arrow of a row at `level` in a content `height` high: status 0 open (down and right),
// 1 closed (right), 2 no children (none).
void drawExpander(QPainter& painter, int level, int status, int height, const QColor& color);
// A left release on the arrow (x from level × 16 to level × 16 + 10): the helper toggles the row;
// 33 when it did, else 0.
RESULT toggleOnArrowRelease(const MouseInfo* mouse, int level, IComponent* helper, RowHandle row);
// A left double click right of the arrow toggles the row the same way.
RESULT toggleOnDoubleClick(const MouseInfo* mouse, int level, IComponent* helper, RowHandle row);

}  // namespace kiv::grid
