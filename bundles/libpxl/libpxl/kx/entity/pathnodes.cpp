/*
 * Converts painter paths to and from curve nodes, tests outlines for hits and edits single path
 * elements. The edits load the path into a PathSegmentList to trace a flat element index to its
 * sub-path and node. Dragging then moves elements of the path in place, while removal edits the
 * list and rebuilds the path from it. A last helper maps command names to a frame listener.
 */
#include "kx/entity/pathnodes.h"

#include <QRectF>

#include "kx/base/log.h"
#include "kx/entity/entity.h"
#include "kx/entity/pathsegmentlist.h"
#include "kx/timer/animateframelistener.h"

namespace kx {

QPainterPath pathFromNodes(const Curve& curve, const wchar_t* channel) {
    QPainterPath path;
    const size_t count = curve.nodes.size();
    for (size_t i = 0; i < count; ++i) {
        const Curve::Node& node = curve.nodes[i];
        const QPointF point(node.x, node.y);
        switch (node.kind) {
            case Curve::MoveTo:
                path.moveTo(point);
                break;
            case Curve::LineTo:
                path.lineTo(point);
                break;
            case Curve::CurveTo1:
            case Curve::CurveTo2:
                // A cubic takes three nodes: two control points and the end. With 7 nodes, a cubic
                // at 4 uses 4, 5 and 6, and the loop resumes at 7; with 6 nodes it is logged and
                // the loop goes on with node 5.
                if (i + 2 < count) {
                    const Curve::Node& second = curve.nodes[i + 1];
                    const Curve::Node& end = curve.nodes[i + 2];
                    path.cubicTo(point, QPointF(second.x, second.y), QPointF(end.x, end.y));
                    i += 2;
                } else {
                    logWrite(channel, logOrigin(__FILE__, __LINE__) + L"节点数据错误", 3, true);
                }
                break;
            default:
                break;
        }
    }
    return path;
}

Curve nodesFromPath(const QPainterPath& path) {
    Curve curve;
    curve.nodes.reserve(static_cast<size_t>(path.elementCount()));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        // QPainterPath stores a cubic as a curve element and two data elements. All three get this
        // kind, and pathFromNodes groups them again by position.
        int kind = Curve::CurveTo1;
        if (element.type == QPainterPath::MoveToElement) kind = Curve::MoveTo;
        if (element.type == QPainterPath::LineToElement) kind = Curve::LineTo;
        curve.nodes.push_back({kind, element.x, element.y});
    }
    return curve;
}

bool outlineHitsSquare(const QPainterPath& path, const QPointF& point, double tolerance) {
    // Only the outline counts: a point inside a closed shape misses when the outline is farther
    // away than the square reaches.
    const QRectF square(point.x() - tolerance, point.y() - tolerance, 2 * tolerance, 2 * tolerance);
    // The square is closed: an outline inside it or crossing any side is hit.
    for (const QPolygonF& subpath : path.toSubpathPolygons(QTransform())) {
        if (intersects(square, subpath)) return true;
    }
    return false;
}

bool outlineCrossesPolygon(const QPainterPath& path, const QPolygonF& polygon) {
    QPolygonF closed = polygon;
    // The test follows the polyline as given, so without the closing point a path crossing only
    // the side from last to first would be missed. Three corners of a triangle become four points.
    if (closed.size() > 2 && closed.first() != closed.last()) closed << closed.first();
    return intersects(path, closed);
}

void transformPath(QPainterPath& path, const QTransform& transform) {
    // Control points are mapped along with end points; under an affine transform that yields
    // exactly the mapped curve.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF at = transform.map(pathElementPoint(path, i));
        path.setElementPositionAt(i, at.x(), at.y());
    }
}

bool dragPathElement(QPainterPath& path, int element, const QPointF& point) {
    if (element < 0 || element >= path.elementCount()) return false;
    PathSegmentList list;
    list.fromPath(path);
    const PathElementRef ref = list.elementAt(element);
    if (!ref.isValid()) return false;
    const PathSegmentList::SubPath& sub = list.subPath(ref.subPath);
    const PathNode& node = sub[static_cast<size_t>(ref.node)];
    const int first = list.elementOf(ref.subPath, ref.node);
    // A node's move carries the first control point of the cubic that follows it.
    const auto moveFollowingControl = [&](const QPointF& offset) {
        const size_t next = static_cast<size_t>(ref.node) + 1;
        if (next < sub.size() && sub[next].kind == PathNode::Cubic) {
            // The next node starts right after this one's elements: if this is a cubic at elements
            // 1 to 3, the following cubic's first control point is element 4.
            movePathElement(path, first + node.elementCount(), offset);
        }
    };
    if (node.kind != PathNode::Cubic) {
        // The offset is taken from the node's old end before the element moves, as the following
        // control point has to shift by it.
        const QPointF offset = wholeOffset(point, node.end);
        path.setElementPositionAt(element, point.x(), point.y());
        moveFollowingControl(offset);
    } else if (ref.part != PathElementRef::End) {
        // A control point moves alone; the ends of its curve stay in place.
        path.setElementPositionAt(element, point.x(), point.y());
    } else {
        const QPointF offset = wholeOffset(point, node.end);
        // The second control point sits just before the end and travels with it, so the curve
        // keeps its tangent there. Dragging element 3 of a cubic at 1 to 3 moves 2 and 3, and also
        // 4 if another cubic follows.
        movePathElement(path, element - 1, offset);
        movePathElement(path, element, offset);
        moveFollowingControl(offset);
    }
    return true;
}

bool canRemovePathNode(const QPainterPath& path, int element) {
    const int count = path.elementCount();
    PathSegmentList list;
    list.fromPath(path);
    const PathElementRef ref = list.elementAt(element);
    // A cubic's control points cannot be removed on their own; a node goes only by its end point.
    if (!ref.isValid() || ref.part != PathElementRef::End) return false;
    const PathSegmentList::SubPath& sub = list.subPath(ref.subPath);
    const PathNode& node = sub[static_cast<size_t>(ref.node)];
    // The counts cover the whole path: a move and a line make 2 elements, a move and a cubic 4, so
    // a path of just that one segment keeps it.
    switch (node.kind) {
        case PathNode::Line:
            return count > 2;
        case PathNode::Cubic:
            return count > 4;
        case PathNode::Move: {
            // The sub-path must keep a segment: a lone start point has no shape.
            if (element + 1 >= count || sub.size() <= 2) return false;
            const bool cubicNext = sub[static_cast<size_t>(ref.node) + 1].kind == PathNode::Cubic;
            return !cubicNext || count > 4;
        }
        default:
            return false;
    }
}

bool removePathNode(QPainterPath& path, int element) {
    if (!canRemovePathNode(path, element)) return false;
    PathSegmentList list;
    list.fromPath(path);
    const PathElementRef ref = list.elementAt(element);
    PathSegmentList::SubPath& sub = list.subPath(ref.subPath);
    const size_t at = static_cast<size_t>(ref.node);
    const bool wasMove = sub[at].kind == PathNode::Move;
    sub.erase(sub.begin() + static_cast<std::ptrdiff_t>(at));
    if (wasMove && at < sub.size()) {
        // The next node starts the sub-path where it ended.
        PathNode& start = sub[at];
        // Removing the start of (0,0), (10,0), (10,10) leaves a sub-path that starts at (10,0) and
        // runs to (10,10); the segment that led to (10,0) is gone.
        start.kind = PathNode::Move;
        // A move has no control points, so those of a former cubic are cleared.
        start.first = QPointF();
        start.second = QPointF();
    }
    list.toPath(path);
    return true;
}

// A start that may not run is ignored but still reports success, while stop ignores canRun. Other
// names return RES_UNDEFINE_COMMAND, so a caller can tell an unknown command from a handled one.
RESULT runFlowCommand(IAnimateFrameListener& flow, const std::string& name, bool canRun) {
    if (name == "start") {
        if (canRun) flow.start();
        return RES_SUCCESS;
    }
    if (name == "stop") {
        flow.stop();
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_COMMAND;
}

}  // namespace kx
