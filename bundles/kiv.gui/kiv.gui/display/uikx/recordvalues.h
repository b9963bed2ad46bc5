#pragma once
// Reading geometry from the records of a scene file: each coordinate only when present.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <string>

namespace kiv::data {
class Record;
}

namespace kiv::gui::UiKx {

// "x" and "y" of the child record `name` into the point, each only when present; false when
// there is no such child.
bool readPoint(const data::Record& record, const std::string& name, QPointF& point);
// The children of the "points" child, each "x", "y" (absent 0); false when there are none.
bool readPoints(const data::Record& record, QPolygonF& points);
// "left", "top", "width", "height" into the rectangle, in that order, each only when present
// (an edge moves without moving the opposite one).
void readEdges(const data::Record& record, QRectF& rect);

}  // namespace kiv::gui::UiKx
