#pragma once
// A painter path as sub-paths of whole nodes, for editing it node by node.

#include <QPainterPath>
#include <QPointF>
#include <vector>

#include "kivcommon/api.h"

namespace kx {

// One node of a sub-path: where its segment ends and, for a cubic, its two control points.
struct PathNode {
    enum Kind : int {
        Move = 0,   // start of a sub-path
        Line = 1,   // straight segment
        Cubic = 2,  // cubic segment
    };

    int kind = Move;
    QPointF first;   // first control point; (0,0) unless a cubic
    QPointF second;  // second control point; (0,0) unless a cubic
    QPointF end;     // where the segment ends (for a move: where the sub-path starts)

    // Path elements the node stands for: three for a cubic, else one.
    int elementCount() const { return kind == Cubic ? 3 : 1; }
};

// Where one path element lies in a segment list.
struct PathElementRef {
    enum Part : int {
        End = 0,           // the node's end point (a move, a line, or a cubic's end)
        FirstControl = 1,  // a cubic's first control point
        SecondControl = 2,
    };

    int subPath = -1;
    int node = -1;
    int part = End;

    bool isValid() const { return subPath >= 0; }
};

// The sub-paths of a painter path, each a list of nodes.
//
// Grips: an entity gives one grip per element of its painter path, so a grip number is an
// element index of the path the list stands for. elementAt is the one map from element index
// to node (nodes in order over every sub-path: a move or line one element, a cubic three, its
// control points first); all grip-taking operations go through it.
class KIV_API PathSegmentList {
public:
    using SubPath = std::vector<PathNode>;

    // Empties the list, then reads the path's elements; true when a sub-path results.
    bool fromPath(const QPainterPath& path);
    // Replaces the path by the sub-paths of at least two nodes.
    void toPath(QPainterPath& path) const;
    void clear() { subPaths_.clear(); }

    // The first straight node at or after the grip's element becomes a cubic; false for a grip
    // below 1 or when there is none.
    bool lineToCurve(int grip);
    // The cubic that covers the grip's element, or the first one after it, becomes straight;
    // false for a grip of 0 or below or when there is none.
    bool curveToLine(int grip);

    // The element map.
    int elementCount() const;
    // The node and part of the element; invalid past the end or for a negative index.
    PathElementRef elementAt(int element) const;
    // The index of the node's first element; -1 for a node that does not exist.
    int elementOf(int subPath, int node) const;

    // The segment (a node j >= 1 with its predecessor) nearest to the point, over every
    // sub-path; the first of equal distances wins. False when the list has no segment.
    bool nearestSegment(const QPointF& point, int& subPath, int& node) const;
    // Inserts the node before the given one (at the end for node == size); false when the
    // place does not exist.
    bool insertNode(int subPath, int node, const PathNode& value);
    // Inserts a node at the point into the nearest segment: a straight one, or a cubic whose
    // control points make a smooth spline through the segment's ends and the point. False when
    // there is no segment or no spline.
    bool insertNodeNear(const QPointF& point, bool cubic);

    bool empty() const { return subPaths_.empty(); }
    int subPathCount() const { return static_cast<int>(subPaths_.size()); }
    const SubPath& subPath(int index) const { return subPaths_.at(static_cast<size_t>(index)); }
    SubPath& subPath(int index) { return subPaths_.at(static_cast<size_t>(index)); }

private:
    // The first node of the kind in a sub-path of at least two nodes, from the element's node
    // on; false when there is none.
    bool findFrom(int element, int kind, int& subPath, int& node) const;

    std::vector<SubPath> subPaths_;
};

}  // namespace kx
