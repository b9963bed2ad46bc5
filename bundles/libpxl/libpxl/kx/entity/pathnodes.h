#pragma once
// Path helpers shared by the entities that keep a painter path of nodes (curve, connector).

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <cstdint>
#include <string>

#include "kx/base/result.h"

#include "kx/value/curve.h"

namespace kx {

class IAnimateFrameListener;

// Builds a path from (kind, point) nodes; a cubic without its two following nodes is logged on
// the channel and skipped.
QPainterPath pathFromNodes(const Curve& curve, const wchar_t* channel);
// One node per path element: move 0, line 1, each element of a cubic 2.
Curve nodesFromPath(const QPainterPath& path);
// The outline (not the area) meets the closed tolerance square around the point.
bool outlineHitsSquare(const QPainterPath& path, const QPointF& point, double tolerance);
// The outline crosses the polygon, taken as closed.
bool outlineCrossesPolygon(const QPainterPath& path, const QPolygonF& polygon);
// Maps every element of the path.
void transformPath(QPainterPath& path, const QTransform& transform);
// Drags the path element (a grip) to the point: a node moves there and takes the first control
// point of a following cubic along by the whole offset; a control point moves there; a cubic's
// end moves by the whole offset with its second control point. False for no such element.
bool dragPathElement(QPainterPath& path, int element, const QPointF& point);
// Whether the node behind the element can be deleted: a start node followed by a node (and not
// by the one cubic of a four-element path), a line node of a longer path, a cubic's end of a
// path of more than four elements; never a control point.
bool canRemovePathNode(const QPainterPath& path, int element);
// Deletes that node (a deleted start hands the start to the next node); false when it can't.
bool removePathNode(QPainterPath& path, int element);

inline QPointF pathElementPoint(const QPainterPath& path, int index) {
    const QPainterPath::Element element = path.elementAt(index);
    return QPointF(element.x, element.y);
}

inline void movePathElement(QPainterPath& path, int index, const QPointF& offset) {
    const QPointF at = pathElementPoint(path, index) + offset;
    path.setElementPositionAt(index, at.x(), at.y());
}

// A flow animation interval as stored: truncated to 16 bits, 1..99 (either sign) raised to 100.
inline int16_t flowInterval(long long value) {
    int interval = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
    if (interval > 0 && interval < 100) interval = 100;
    if (interval < 0 && interval > -100) interval = -100;
    return static_cast<int16_t>(interval);
}

// The "start" and "stop" commands of a flow animation; start only when the flow can run.
// RES_UNDEFINE_COMMAND for any other name.
RESULT runFlowCommand(IAnimateFrameListener& flow, const std::string& name, bool canRun);

// The offset with each coordinate truncated toward zero.
inline QPointF wholeOffset(const QPointF& to, const QPointF& from) {
    return QPointF(std::trunc(to.x() - from.x()), std::trunc(to.y() - from.y()));
}

}  // namespace kx
