/*
 * Holds a painter path as editable sub-paths of nodes. fromPath fills subPaths_, the edits change
 * only that list, and toPath builds a path from it again, so an edit reaches a path only through
 * toPath. Grip edits find their node with findFrom, which starts from elementAt; point edits go
 * through nearestSegment and insertNode. Turning a line into a cubic or back shifts the element
 * numbers of later nodes by two, so grip numbers taken before an edit don't fit those nodes
 * afterwards.
 */
#include "kx/entity/pathsegmentlist.h"

#include "kx/base/geometry.h"
#include "kx/base/spline.h"

namespace kx {

bool PathSegmentList::fromPath(const QPainterPath& path) {
    clear();
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        PathNode node;
        node.end = QPointF(element.x, element.y);
        switch (element.type) {
            case QPainterPath::MoveToElement:
                subPaths_.push_back({node});
                break;
            case QPainterPath::LineToElement:
                // A line or cubic before the first move has no sub-path to join and is dropped.
                if (subPaths_.empty()) break;
                node.kind = PathNode::Line;
                subPaths_.back().push_back(node);
                break;
            case QPainterPath::CurveToElement:
                if (subPaths_.empty() || i + 2 >= count) break;
                node.kind = PathNode::Cubic;
                // Up to here end holds the element's own point, which for a cubic is the first
                // control point. It is saved before end is overwritten.
                node.first = node.end;
                node.second = path.elementAt(i + 1);
                node.end = path.elementAt(i + 2);
                subPaths_.back().push_back(node);
                // Steps over the two data elements just read: a cubic at element 1 takes 2 and 3
                // as well, and the loop goes on at 4.
                i += 2;
                break;
            // Reached only by data elements that no complete cubic has consumed.
            case QPainterPath::CurveToDataElement:
                break;
        }
    }
    return !subPaths_.empty();
}

void PathSegmentList::toPath(QPainterPath& path) const {
    QPainterPath built;
    for (const SubPath& sub : subPaths_) {
        // A lone move draws nothing and is left out, so the built path can have fewer elements
        // than elementCount reports.
        if (sub.size() < 2) continue;
        for (const PathNode& node : sub) {
            switch (node.kind) {
                case PathNode::Move:
                    built.moveTo(node.end);
                    break;
                case PathNode::Line:
                    built.lineTo(node.end);
                    break;
                case PathNode::Cubic:
                    built.cubicTo(node.first, node.second, node.end);
                    break;
                default:
                    break;
            }
        }
    }
    // Setting the rule on an empty path would give it an element.
    if (built.elementCount() > 0) built.setFillRule(path.fillRule());
    // The path is replaced last because its old fill rule is still read above.
    path = built;
}

int PathSegmentList::elementCount() const {
    int count = 0;
    for (const SubPath& sub : subPaths_)
        for (const PathNode& node : sub) count += node.elementCount();
    return count;
}

PathElementRef PathSegmentList::elementAt(int element) const {
    PathElementRef ref;
    if (element < 0) return ref;
    int start = 0;
    for (size_t s = 0; s < subPaths_.size(); ++s) {
        const SubPath& sub = subPaths_[s];
        for (size_t n = 0; n < sub.size(); ++n) {
            const int span = sub[n].elementCount();
            // With a move, a line and a cubic, element 3 falls in the cubic that starts at 2: (3 -
            // 2 + 1) % 3 = 2, the second control point. Element 4 gives 0, the end.
            if (element < start + span) {
                ref.subPath = static_cast<int>(s);
                ref.node = static_cast<int>(n);
                // A cubic's elements are its first control point, second control point, end.
                ref.part = span == 1 ? PathElementRef::End : (element - start + 1) % 3;
                return ref;
            }
            start += span;
        }
    }
    return ref;
}

int PathSegmentList::elementOf(int subPath, int node) const {
    if (subPath < 0 || subPath >= subPathCount() || node < 0 ||
        node >= static_cast<int>(subPaths_[static_cast<size_t>(subPath)].size())) {
        return -1;
    }
    int start = 0;
    for (int s = 0; s <= subPath; ++s) {
        const SubPath& sub = subPaths_[static_cast<size_t>(s)];
        // Earlier sub-paths count in full, the wanted one only up to the node. In a move, line,
        // cubic sub-path, node 2 starts at element 2.
        const int last = s == subPath ? node : static_cast<int>(sub.size());
        for (int n = 0; n < last; ++n) start += sub[static_cast<size_t>(n)].elementCount();
    }
    return start;
}

bool PathSegmentList::findFrom(int element, int kind, int& subPath, int& node) const {
    const PathElementRef from = elementAt(element);
    if (!from.isValid()) return false;
    for (size_t s = static_cast<size_t>(from.subPath); s < subPaths_.size(); ++s) {
        const SubPath& sub = subPaths_[s];
        if (sub.size() < 2) continue;
        // Only the grip's own sub-path is entered midway; later ones are searched from their first
        // node.
        const size_t first =
            static_cast<int>(s) == from.subPath ? static_cast<size_t>(from.node) : 0;
        for (size_t n = first; n < sub.size(); ++n) {
            // A straight node needs the node before it.
            if (sub[n].kind != kind || (kind == PathNode::Line && n == 0)) continue;
            subPath = static_cast<int>(s);
            node = static_cast<int>(n);
            return true;
        }
    }
    return false;
}

bool PathSegmentList::lineToCurve(int grip) {
    if (grip < 1) return false;
    int s = 0;
    int n = 0;
    if (!findFrom(grip, PathNode::Line, s, n)) return false;
    SubPath& sub = subPaths_[static_cast<size_t>(s)];
    PathNode& target = sub[static_cast<size_t>(n)];
    // The node before exists, since findFrom doesn't return a line at position 0.
    const QPointF previous = sub[static_cast<size_t>(n - 1)].end;
    if (static_cast<size_t>(n) + 1 < sub.size()) {
        std::vector<QPointF> first;
        std::vector<QPointF> second;
        // The spline runs on through the next node's end so that the new curve bends towards it.
        // Only its first span is used; the next segment keeps its shape.
        const std::vector<QPointF> knots{previous, target.end, sub[static_cast<size_t>(n + 1)].end};
        if (!calculateControlPoints(knots, first, second)) return false;
        target.first = first[0];
        target.second = second[0];
    } else {
        // The last segment leaves and arrives horizontally.
        const double middle = (previous.x() + target.end.x()) / 2;
        // From (0,0) to (10,4) the control points become (5,0) and (5,4).
        target.first = QPointF(middle, previous.y());
        target.second = QPointF(middle, target.end.y());
    }
    // The kind changes last, so a failed spline leaves the node a line.
    target.kind = PathNode::Cubic;
    return true;
}

bool PathSegmentList::curveToLine(int grip) {
    if (grip <= 0) return false;
    int s = 0;
    int n = 0;
    if (!findFrom(grip, PathNode::Cubic, s, n)) return false;
    PathNode& target = subPaths_[static_cast<size_t>(s)][static_cast<size_t>(n)];
    target.kind = PathNode::Line;
    // Cleared because nodes other than cubics keep both control points at (0,0).
    target.first = QPointF();
    target.second = QPointF();
    return true;
}

bool PathSegmentList::nearestSegment(const QPointF& point, int& subPath, int& node) const {
    bool found = false;
    double best = 0;
    for (size_t s = 0; s < subPaths_.size(); ++s) {
        const SubPath& sub = subPaths_[s];
        for (size_t n = 1; n < sub.size(); ++n) {
            // Distance is taken to the straight chord between the two ends, for a cubic too, so a
            // strongly bent curve may lose to a neighbour.
            const double distance = distancePtoSegment(point, sub[n - 1].end, sub[n].end);
            if (found && distance >= best) continue;
            found = true;
            best = distance;
            subPath = static_cast<int>(s);
            node = static_cast<int>(n);
        }
    }
    return found;
}

bool PathSegmentList::insertNode(int subPath, int node, const PathNode& value) {
    if (subPath < 0 || subPath >= subPathCount()) return false;
    SubPath& sub = subPaths_[static_cast<size_t>(subPath)];
    if (node < 0 || node > static_cast<int>(sub.size())) return false;
    // Nodes from this place on move up by one, so node indexes held by a caller must be looked up
    // again.
    sub.insert(sub.begin() + node, value);
    return true;
}

bool PathSegmentList::insertNodeNear(const QPointF& point, bool cubic) {
    int s = 0;
    int n = 0;
    if (!nearestSegment(point, s, n)) return false;
    // This reference is used only until insertNode, which may reallocate the nodes.
    const SubPath& sub = subPath(s);
    PathNode node;
    node.end = point;
    node.kind = PathNode::Line;
    if (cubic) {
        const std::vector<QPointF> knots{sub[static_cast<size_t>(n - 1)].end, point,
                                         sub[static_cast<size_t>(n)].end};
        std::vector<QPointF> first;
        std::vector<QPointF> second;
        if (!calculateControlPoints(knots, first, second) || first.empty() || second.empty()) {
            return false;
        }
        // The new cubic covers the stretch from the previous end to the point. The old node stays
        // behind it with its kind and control points and now starts at the point.
        node.kind = PathNode::Cubic;
        node.first = first[0];
        node.second = second[0];
    }
    return insertNode(s, n, node);
}

}  // namespace kx
