#include <gtest/gtest.h>

#include <QPainterPath>
#include <vector>

#include "kx/base/spline.h"
#include "kx/entity/pathsegmentlist.h"

using kx::PathElementRef;
using kx::PathNode;
using kx::PathSegmentList;

namespace {

void expectNear(const QPointF& actual, const QPointF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

QPainterPath polyline(const std::vector<QPointF>& points) {
    QPainterPath path;
    path.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    return path;
}

// Move, cubic, line: elements 0 move, 1..3 cubic, 4 line.
QPainterPath moveCubicLine() {
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(QPointF(1, 1), QPointF(2, 2), QPointF(3, 0));
    path.lineTo(6, 0);
    return path;
}

}  // namespace

TEST(PathSegmentList, LinesBecomeOneSubPathAndComeBackUnchanged) {
    const QPainterPath path = polyline({{0, 0}, {10, 0}, {20, 10}});
    PathSegmentList list;
    ASSERT_TRUE(list.fromPath(path));
    ASSERT_EQ(list.subPathCount(), 1);
    const auto& sub = list.subPath(0);
    ASSERT_EQ(sub.size(), 3u);
    EXPECT_EQ(sub[0].kind, PathNode::Move);
    EXPECT_EQ(sub[1].kind, PathNode::Line);
    EXPECT_EQ(sub[2].kind, PathNode::Line);
    QPainterPath back;
    list.toPath(back);
    EXPECT_EQ(back, path);
}

TEST(PathSegmentList, CubicKeepsItsControlPointsInOneNode) {
    PathSegmentList list;
    ASSERT_TRUE(list.fromPath(moveCubicLine()));
    const auto& sub = list.subPath(0);
    ASSERT_EQ(sub.size(), 3u);
    EXPECT_EQ(sub[1].kind, PathNode::Cubic);
    EXPECT_EQ(sub[1].first, QPointF(1, 1));
    EXPECT_EQ(sub[1].second, QPointF(2, 2));
    EXPECT_EQ(sub[1].end, QPointF(3, 0));
    QPainterPath back;
    list.toPath(back);
    EXPECT_EQ(back, moveCubicLine());
}

TEST(PathSegmentList, SinglePointSubPathIsDroppedWhenWritten) {
    QPainterPath path;
    path.moveTo(5, 5);
    PathSegmentList list;
    ASSERT_TRUE(list.fromPath(path));
    EXPECT_EQ(list.subPath(0).size(), 1u);
    QPainterPath back = polyline({{1, 1}, {2, 2}});
    list.toPath(back);
    EXPECT_EQ(back.elementCount(), 0);
}

TEST(PathSegmentList, EmptyPathGivesNoSubPath) {
    PathSegmentList list;
    list.fromPath(polyline({{0, 0}, {1, 1}}));
    EXPECT_FALSE(list.fromPath(QPainterPath()));
    EXPECT_TRUE(list.empty());
}

TEST(PathSegmentList, SeveralSubPathsKeepTheirOrder) {
    QPainterPath path = polyline({{0, 0}, {1, 0}});
    path.moveTo(5, 5);
    path.lineTo(6, 6);
    PathSegmentList list;
    ASSERT_TRUE(list.fromPath(path));
    ASSERT_EQ(list.subPathCount(), 2);
    EXPECT_EQ(list.subPath(1)[0].end, QPointF(5, 5));
    QPainterPath back;
    list.toPath(back);
    EXPECT_EQ(back, path);
}

// Each path element maps to exactly one node and part, in path order.
TEST(PathSegmentList, ElementMapFollowsThePathElements) {
    const QPainterPath path = moveCubicLine();
    PathSegmentList list;
    ASSERT_TRUE(list.fromPath(path));
    ASSERT_EQ(list.elementCount(), path.elementCount());
    struct Case {
        int element;
        int node;
        int part;
    };
    const Case cases[] = {
        {0, 0, PathElementRef::End},           {1, 1, PathElementRef::FirstControl},
        {2, 1, PathElementRef::SecondControl}, {3, 1, PathElementRef::End},
        {4, 2, PathElementRef::End},
    };
    for (const Case& c : cases) {
        const PathElementRef ref = list.elementAt(c.element);
        ASSERT_TRUE(ref.isValid()) << c.element;
        EXPECT_EQ(ref.subPath, 0) << c.element;
        EXPECT_EQ(ref.node, c.node) << c.element;
        EXPECT_EQ(ref.part, c.part) << c.element;
        const auto& node = list.subPath(0)[static_cast<size_t>(ref.node)];
        const QPointF point = ref.part == PathElementRef::FirstControl    ? node.first
                              : ref.part == PathElementRef::SecondControl ? node.second
                                                                          : node.end;
        EXPECT_EQ(point, QPointF(path.elementAt(c.element))) << c.element;
    }
    EXPECT_FALSE(list.elementAt(5).isValid());
    EXPECT_FALSE(list.elementAt(-1).isValid());
    EXPECT_EQ(list.elementOf(0, 2), 4);
    EXPECT_EQ(list.elementOf(0, 3), -1);
}

TEST(PathSegmentList, LineToCurveOnTheLastSegmentLeavesAndArrivesHorizontally) {
    PathSegmentList list;
    list.fromPath(polyline({{0, 0}, {10, 0}}));
    ASSERT_TRUE(list.lineToCurve(1));
    const PathNode& node = list.subPath(0)[1];
    EXPECT_EQ(node.kind, PathNode::Cubic);
    EXPECT_EQ(node.first, QPointF(5, 0));
    EXPECT_EQ(node.second, QPointF(5, 0));
    EXPECT_EQ(node.end, QPointF(10, 0));
}

TEST(PathSegmentList, LineToCurveInsideUsesTheSplineThroughItsNeighbours) {
    PathSegmentList list;
    list.fromPath(polyline({{0, 0}, {10, 10}, {20, 0}}));
    ASSERT_TRUE(list.lineToCurve(1));
    const PathNode& node = list.subPath(0)[1];
    EXPECT_EQ(node.kind, PathNode::Cubic);
    expectNear(node.first, QPointF(10.0 / 3, 5));
    expectNear(node.second, QPointF(20.0 / 3, 10));
    EXPECT_EQ(list.subPath(0)[2].kind, PathNode::Line);
}

TEST(PathSegmentList, LineToCurveTakesTheFirstLineAtOrAfterTheGrip) {
    PathSegmentList list;
    list.fromPath(moveCubicLine());
    // Grip 2 is the cubic's second control point; the next straight node is the line.
    ASSERT_TRUE(list.lineToCurve(2));
    EXPECT_EQ(list.subPath(0)[2].kind, PathNode::Cubic);
}

TEST(PathSegmentList, LineToCurveRefusesWithoutChange) {
    const QPainterPath path = moveCubicLine();
    for (int grip : {0, -1, 5, 99}) {
        PathSegmentList list;
        list.fromPath(path);
        EXPECT_FALSE(list.lineToCurve(grip)) << grip;
        QPainterPath back;
        list.toPath(back);
        EXPECT_EQ(back, path) << grip;
    }
}

TEST(PathSegmentList, CurveToLineStraightensTheCubicOfTheGrip) {
    for (int grip : {1, 2, 3}) {
        PathSegmentList list;
        list.fromPath(moveCubicLine());
        ASSERT_TRUE(list.curveToLine(grip)) << grip;
        const PathNode& node = list.subPath(0)[1];
        EXPECT_EQ(node.kind, PathNode::Line) << grip;
        EXPECT_EQ(node.end, QPointF(3, 0)) << grip;
        QPainterPath back;
        list.toPath(back);
        EXPECT_EQ(back, polyline({{0, 0}, {3, 0}, {6, 0}})) << grip;
    }
}

TEST(PathSegmentList, CurveToLineRefusesWithoutACubic) {
    PathSegmentList list;
    list.fromPath(moveCubicLine());
    EXPECT_FALSE(list.curveToLine(0));
    EXPECT_FALSE(list.curveToLine(4));
    list.fromPath(polyline({{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_FALSE(list.curveToLine(1));
}

TEST(PathSegmentList, GripsOfALaterSubPathReachItsNodes) {
    QPainterPath path = polyline({{0, 0}, {1, 0}});
    path.moveTo(5, 5);
    path.lineTo(6, 5);
    path.lineTo(7, 5);
    PathSegmentList list;
    list.fromPath(path);
    // Elements: 0 move, 1 line | 2 move, 3 line, 4 line.
    ASSERT_TRUE(list.lineToCurve(4));
    EXPECT_EQ(list.subPath(1)[2].kind, PathNode::Cubic);
    EXPECT_EQ(list.subPath(1)[1].kind, PathNode::Line);
    EXPECT_EQ(list.subPath(0)[1].kind, PathNode::Line);
}

TEST(PathSegmentList, NearestSegmentAndInsertion) {
    PathSegmentList list;
    list.fromPath(polyline({{0, 0}, {10, 0}, {10, 10}}));
    int sub = -1;
    int node = -1;
    ASSERT_TRUE(list.nearestSegment(QPointF(11, 6), sub, node));
    EXPECT_EQ(sub, 0);
    EXPECT_EQ(node, 2);
    // Equally near both segments: the first wins.
    ASSERT_TRUE(list.nearestSegment(QPointF(10, 0), sub, node));
    EXPECT_EQ(node, 1);
    PathNode inserted;
    inserted.kind = PathNode::Line;
    inserted.end = QPointF(11, 5);
    ASSERT_TRUE(list.insertNode(0, 2, inserted));
    EXPECT_FALSE(list.insertNode(0, 9, inserted));
    EXPECT_FALSE(list.insertNode(3, 0, inserted));
    QPainterPath back;
    list.toPath(back);
    EXPECT_EQ(back, polyline({{0, 0}, {10, 0}, {11, 5}, {10, 10}}));
    PathSegmentList single;
    QPainterPath point;
    point.moveTo(1, 1);
    single.fromPath(point);
    EXPECT_FALSE(single.nearestSegment(QPointF(), sub, node));
}

TEST(Spline, ControlPointsThroughThreeKnots) {
    std::vector<QPointF> first;
    std::vector<QPointF> second;
    ASSERT_TRUE(kx::calculateControlPoints({{0, 0}, {10, 10}, {20, 0}}, first, second));
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    expectNear(first[0], QPointF(10.0 / 3, 5));
    expectNear(first[1], QPointF(40.0 / 3, 10));
    expectNear(second[0], QPointF(20.0 / 3, 10));
    expectNear(second[1], QPointF(50.0 / 3, 5));
}

TEST(Spline, TwoKnotsGiveAStraightCubic) {
    std::vector<QPointF> first;
    std::vector<QPointF> second;
    ASSERT_TRUE(kx::calculateControlPoints({{0, 0}, {30, 0}}, first, second));
    expectNear(first[0], QPointF(10, 0));
    expectNear(second[0], QPointF(20, 0));
}

TEST(Spline, FourKnotsPassThroughEveryKnotSmoothly) {
    const std::vector<QPointF> knots{{0, 0}, {10, 5}, {20, -5}, {30, 0}};
    std::vector<QPointF> first;
    std::vector<QPointF> second;
    ASSERT_TRUE(kx::calculateControlPoints(knots, first, second));
    ASSERT_EQ(first.size(), 3u);
    // At each inner knot the curve is smooth: the knot is the middle of its two control points.
    for (size_t i = 1; i < 3; ++i) expectNear((second[i - 1] + first[i]) / 2, knots[i]);
}

TEST(Spline, OneKnotLeavesTheOutputsAlone) {
    std::vector<QPointF> first{{1, 2}};
    std::vector<QPointF> second;
    EXPECT_FALSE(kx::calculateControlPoints({{0, 0}}, first, second));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], QPointF(1, 2));
    EXPECT_TRUE(second.empty());
}
