/*
 * Checks plane geometry helpers with figures small enough to work out by hand: circles and bulges,
 * roots, typed coordinates, box regions, polygon direction, distances, arcs and polyline offsets.
 * Angles are in radians, except in typed polar coordinates, which use degrees. A bulge is the
 * tangent of a quarter of the arc's sweep, positive when counter-clockwise. Many functions return
 * a success flag and write through references, so the outputs are preset where a failure must
 * leave them untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kx/base/geometry.h"

namespace {

const double kPi = std::atan2(0.0, -1.0);

void expectNear(const QPointF& actual, const QPointF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST(BaseGeometry, CircleThroughThreePoints) {
    QPointF c;
    double r = 0, start = 0, end = 0;
    // The angles belong to the first and third points. Counter-clockwise they rise from 0 to pi;
    // the reversed points below give 2 * pi down to pi, so the order of the two angles carries the
    // direction.
    ASSERT_TRUE(kx::calcCenterBy3P({1, 0}, {0, 1}, {-1, 0}, c, r, start, end));
    expectNear(c, {0, 0});
    EXPECT_NEAR(r, 1, 1e-12);
    EXPECT_NEAR(start, 0, 1e-12);
    EXPECT_NEAR(end, kPi, 1e-12);

    ASSERT_TRUE(kx::calcCenterBy3P({-1, 0}, {0, 1}, {1, 0}, c, r, start, end));
    EXPECT_NEAR(start, 2 * kPi, 1e-12);
    EXPECT_NEAR(end, kPi, 1e-12);

    QPointF untouched(7, 7);
    // Points on one line, or two equal points, define no circle: the call returns false and the
    // centre keeps its value.
    EXPECT_FALSE(kx::calcCenterBy3P({0, 0}, {1, 1}, {2, 2}, untouched, r, start, end));
    EXPECT_FALSE(kx::calcCenterBy3P({0, 0}, {0, 0}, {2, 5}, untouched, nullptr, nullptr));
    expectNear(untouched, {7, 7});
}

TEST(BaseGeometry, BulgeFromThreePointsAndBack) {
    QPointF c;
    double r = 0, bulge = 0;
    ASSERT_TRUE(kx::calcCenterBy3P({1, 0}, {0, 1}, {-1, 0}, c, &r, &bulge));
    EXPECT_NEAR(bulge, 1, 1e-12);  // counter-clockwise half circle
    ASSERT_TRUE(kx::calcCenterBy3P({-1, 0}, {0, 1}, {1, 0}, c, nullptr, &bulge));
    EXPECT_NEAR(bulge, -1, 1e-12);  // clockwise half circle

    // A quarter circle sweeps pi / 2, so its bulge is tan(pi / 8), about 0.414.
    const double quarter = std::tan(kPi / 8);
    QPointF middle;
    ASSERT_TRUE(kx::calcCenterByBulg({1, 0}, {0, 1}, quarter, c, &r, &middle));
    expectNear(c, {0, 0});
    EXPECT_NEAR(r, 1, 1e-12);
    expectNear(middle, {std::cos(kPi / 4), std::sin(kPi / 4)});
    // The negative bulge puts the centre on the other side of the chord, at (1,1), and the arc's
    // middle near (0.293, 0.293).
    ASSERT_TRUE(kx::calcCenterByBulg({1, 0}, {0, 1}, -quarter, c, &r, &middle));
    expectNear(c, {1, 1});
    expectNear(middle, {1 - std::cos(kPi / 4), 1 - std::sin(kPi / 4)});
    // A zero bulge is a straight line and equal end points have no chord, so neither has a centre.
    EXPECT_FALSE(kx::calcCenterByBulg({1, 0}, {0, 1}, 0, c, &r, nullptr));
    EXPECT_FALSE(kx::calcCenterByBulg({1, 0}, {1, 0}, 1, c, &r, nullptr));
}

TEST(BaseGeometry, BulgeFromAngles) {
    double bulge = 0;
    EXPECT_EQ(kx::calcBulgByAngle(0, kPi, bulge), 1);
    EXPECT_NEAR(bulge, 1, 1e-12);
    // The sweep runs counter-clockwise past 2 * pi, so pi to 0 is again a half circle with bulge
    // 1, not -1.
    kx::calcBulgByAngle(kPi, 0, bulge);
    EXPECT_NEAR(bulge, 1, 1e-12);
    kx::calcBulgByAngle(0, kPi / 2, bulge);
    EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12);

    // The end point gives just a direction, as (0,5) is off the unit circle. The short sweep is pi
    // / 2, the long one 3 * pi / 2, and a quarter of each goes into the tangent.
    kx::calcBulgBySCE({1, 0}, {0, 0}, {0, 5}, true, bulge);
    EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12);  // the short way round
    kx::calcBulgBySCE({1, 0}, {0, 0}, {0, 5}, false, bulge);
    EXPECT_NEAR(bulge, std::tan(3 * kPi / 8), 1e-12);  // the long way round

    double angle = 0;
    // For radius 1 and height 1 - cos(pi / 4) the half angle is pi / 4, so the full angle is pi /
    // 2. A height equal to the radius is refused.
    EXPECT_TRUE(kx::calcAngleForBlackHigh(1, 1 - std::cos(kPi / 4), angle));
    EXPECT_NEAR(angle, kPi / 2, 1e-12);
    EXPECT_FALSE(kx::calcAngleForBlackHigh(1, 1, angle));
}

TEST(BaseGeometry, QuadraticRoots) {
    struct Case {
        double a, b, c;
        short roots;
        double x1, x2;
    };
    // A double root counts as one and fills both outputs, and so does the linear case 2x - 4 = 0.
    // Two roots come in ascending order.
    const Case cases[] = {
        {1, -2, 1, 1, 1, 1}, {0, 0, 5, 0, 0, 0}, {1, 0, -4, 2, -2, 2},
        {0, 2, -4, 1, 2, 2}, {1, 0, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double x1 = 99, x2 = 99;
        EXPECT_EQ(kx::quadraticEqu(c.a, c.b, c.c, x1, x2), c.roots)
            << c.a << " " << c.b << " " << c.c;
        if (c.roots) {
            EXPECT_DOUBLE_EQ(x1, c.x1);
            EXPECT_DOUBLE_EQ(x2, c.x2);
        } else {
            EXPECT_EQ(x1, 99);
        }
    }
}

TEST(BaseGeometry, TypedCoordinates) {
    struct Case {
        const char* text;
        int result;
        double x, y;
    };
    // A leading @ changes the result from 1 to 2, and < separates length and degrees: 10<90 is
    // (0,10). In "10,x" the first number is already stored when the second fails, so x is 10 while
    // y keeps -1.
    const Case cases[] = {
        {"10,20", 1, 10, 20}, {"@5,0", 2, 5, 0},       {"10<90", 1, 0, 10},
        {"@2<180", 2, -2, 0}, {"1.5e1,-3", 1, 15, -3}, {"10,x", 0, 10, -1},
        {"abc", 0, -1, -1},   {"", 0, -1, -1},         {"x<5", 0, -1, -1},
    };
    for (const Case& c : cases) {
        double x = -1, y = -1;
        EXPECT_EQ(kx::str2Coords(c.text, x, y), c.result) << c.text;
        EXPECT_NEAR(x, c.x, 1e-12) << c.text;
        EXPECT_NEAR(y, c.y, 1e-12) << c.text;
    }
    double x = 0, y = 0;
    EXPECT_EQ(kx::str2Coords(nullptr, x, y), 0);
}

TEST(BaseGeometry, InBoxRegions) {
    const QPointF a(0, 0), b(1, 1);
    struct Case {
        QPointF p;
        kx::EInBox where;
    };
    // A point left of the box counts as INBOX_LEFT only strictly between the lower and upper
    // edges: (-1,0.5) does, but (-1,0), level with the lower edge, is a corner.
    const Case cases[] = {
        {{0.5, 0.5}, kx::INBOX_INSIDE}, {{0, 0}, kx::INBOX_BOUNDARY},
        {{1, 0.5}, kx::INBOX_BOUNDARY}, {{-1, 0.5}, kx::INBOX_LEFT},
        {{2, 0.5}, kx::INBOX_RIGHT},    {{0.5, 2}, kx::INBOX_ABOVE},
        {{0.5, -1}, kx::INBOX_BELOW},   {{-1, -1}, kx::INBOX_CORNER},
        {{-1, 0}, kx::INBOX_CORNER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kx::inBox(c.p, a, b), c.where) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(kx::inBox(c.p, b, a), c.where) << "swapped corners";
    }
}

TEST(BaseGeometry, PolygonOrientation) {
    const std::vector<QPointF> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<QPointF> reversed(square.rbegin(), square.rend());
    EXPECT_TRUE(kx::polygonIsCCW(square.data(), 4));
    EXPECT_FALSE(kx::polygonIsCCW(reversed.data(), 4));
    // A concave outline whose first centroid lies in its notch, outside it.
    const std::vector<QPointF> notch{{4, 4}, {2, 1}, {0, 4}, {0, 0}, {4, 0}};
    const std::vector<QPointF> notchReversed(notch.rbegin(), notch.rend());
    EXPECT_TRUE(kx::polygonIsCCW(notch.data(), 5));
    EXPECT_FALSE(kx::polygonIsCCW(notchReversed.data(), 5));
    // Two points enclose no area, and the answer is then true.
    EXPECT_TRUE(kx::polygonIsCCW(square.data(), 2));
}

TEST(BaseGeometry, DistancesAndFeet) {
    QPointF foot(9, 9);
    // The foot (2,0) is past the segment's end, so the result is false, but the foot is still
    // written. A line through two equal points, tested below, leaves it unchanged.
    EXPECT_FALSE(kx::getPointPerToLineSeg({2, 1}, {0, 0}, {1, 0}, foot));
    expectNear(foot, {2, 0});
    EXPECT_TRUE(kx::getPointPerToLineSeg({0.5, 3}, {0, 0}, {1, 0}, foot));
    expectNear(foot, {0.5, 0});
    EXPECT_TRUE(kx::getPointPerToLine({0, 2}, {0, 0}, {1, 1}, foot));
    expectNear(foot, {1, 1});
    foot = QPointF(9, 9);
    EXPECT_FALSE(kx::getPointPerToLine({0, 2}, {1, 1}, {1, 1}, foot));
    expectNear(foot, {9, 9});

    EXPECT_DOUBLE_EQ(kx::distancePtoL({5, 3}, {0, 0}, {1, 0}), 3);
    // The nearest point is the end (1,0), so the distance is the hypotenuse of 4 and 3; the
    // endless line above gives 3.
    EXPECT_DOUBLE_EQ(kx::distancePtoSegment({5, 3}, {0, 0}, {1, 0}), 5);
    EXPECT_DOUBLE_EQ(kx::distancePtoSegment({-3, 4}, {0, 0}, {1, 0}), 5);
    EXPECT_DOUBLE_EQ(kx::distancePtoSegment({0.3, 0}, {0, 0}, {1, 0}), 0);
    // The point lies on the segment, where rounding can push a value under a square root slightly
    // below zero.
    EXPECT_FALSE(std::isnan(kx::distancePtoSegment({0.1, 0.2}, {0, 0}, {0.3, 0.6})));

    EXPECT_DOUBLE_EQ(kx::distancePtoArc({0, 0}, {0, 0}, 2, 0, kPi), 2);
    EXPECT_NEAR(kx::distancePtoArc({0, 3}, {0, 0}, 2, 0, kPi), 1, 1e-12);
    // Below the upper half arc: the opposite ray meets it.
    EXPECT_NEAR(kx::distancePtoArc({0, -3}, {0, 0}, 2, 0, kPi), 1, 1e-12);
    // Beside a quarter arc, nearest to its end point.
    EXPECT_NEAR(kx::distancePtoArc({3, 1}, {0, 0}, 1, kPi / 2, kPi), 3, 1e-12);
}

TEST(BaseGeometry, ArcBoundsAndDivision) {
    QPointF lo, hi;
    // This arc passes pi / 2, so the box reaches up to 1 rather than to the end points' 0.707.
    kx::getArcRect({0, 0}, 1, kPi / 4, 3 * kPi / 4, lo, hi);
    expectNear(lo, {-std::cos(kPi / 4), std::sin(kPi / 4)});
    expectNear(hi, {std::cos(kPi / 4), 1});
    kx::getArcRect({0, 0}, 1, -kPi / 4, kPi / 4, lo, hi);
    expectNear(hi, {1, std::sin(kPi / 4)});

    std::vector<QPointF> points;
    // Four divisions give five points, with both ends included. The last must equal the end
    // angle's point exactly, without accumulated rounding.
    kx::divideArcToPoints({0, 0}, 2, 0, kPi, 4, points);
    ASSERT_EQ(points.size(), 5u);
    expectNear(points[2], {0, 2});
    EXPECT_EQ(points.back(), QPointF(2 * std::cos(kPi), 2 * std::sin(kPi)));
}

TEST(BaseGeometry, OffsetCornersOfAThickPolyline) {
    QPointF left, right;
    kx::calcOffsetPoint({0, 0}, {1, 0}, {2, 0}, 1, 1, 1, left, right);
    expectNear(left, {1, 1});
    expectNear(right, {1, -1});
    // At this left turn the left offset lines y = 1 and x = 1 meet at (1,1), and the right ones y
    // = -1 and x = 3 at (3,-1).
    kx::calcOffsetPoint({0, 0}, {2, 0}, {2, 2}, 1, 1, 1, left, right);
    expectNear(left, {1, 1});
    expectNear(right, {3, -1});
}

TEST(BaseGeometry, SideOfALine) {
    EXPECT_EQ(kx::preftoL({0, 1}, {0, 0}, {1, 0}), 1);
    EXPECT_EQ(kx::preftoL({0, -1}, {0, 0}, {1, 0}), -1);
    // A distance of 1e-9 is within the tolerance and counts as on the line.
    EXPECT_EQ(kx::preftoL({5, 1e-9}, {0, 0}, {1, 0}), 0);
}

}  // namespace
