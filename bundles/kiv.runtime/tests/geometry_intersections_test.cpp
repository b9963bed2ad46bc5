#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry_testkit.h"
#include "kiv/geometry/geofunctions.h"
#include "kiv/geometry/geometry.h"
#include "kiv/geometry/intersections.h"

namespace {

using kivtest::expectPointNear;
using kivtest::NEAR;

using namespace kiv::geo;

double distanceToCircle(const Point& p, const Point& centre, double radius) {
    return std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius);
}

bool onSegment(const Point& p, const Point& a, const Point& b) {
    return distancePtoL(p, a, b) < 1e-6 && checkPointOnLine(a, b, p);
}

TEST(GeometryIntersections, LinesByMode) {
    const Point a(0, 0), b(2, 0);
    struct Case {
        Point c, d;
        short mode;
        bool found;
    } cases[] = {
        {{1, -1}, {1, 1}, 0, true},  {{1, -1}, {1, 1}, 1, true},   {{1, -1}, {1, 1}, 2, true},
        {{1, -1}, {1, 1}, 10, true}, {{1, -1}, {1, 1}, 11, true},  {{3, -1}, {3, 1}, 0, true},
        {{3, -1}, {3, 1}, 1, false}, {{3, -1}, {3, 1}, 11, false}, {{1, 1}, {1, 3}, 1, true},
        {{1, 1}, {1, 3}, 2, false},  {{1, 1}, {1, 3}, 10, false},  {{2, -1}, {2, 1}, 2, true},
    };
    for (const Case& c : cases) {
        Point result(99, 99);
        EXPECT_EQ(ll_inters(a, b, c.c, c.d, c.mode, &result), c.found)
            << c.c.x << "," << c.c.y << " mode " << c.mode;
        expectPointNear(result, c.c.x, 0);
    }
}

TEST(GeometryIntersections, ParallelLinesOnlyMeetInOverlapModes) {
    const Point a(0, 0), b(2, 0);
    Point result(99, 99);
    EXPECT_FALSE(ll_inters(a, b, Point(0, 1), Point(2, 1), 0, &result));
    EXPECT_FALSE(ll_inters(a, b, Point(1, 0), Point(3, 0), 0, &result));
    expectPointNear(result, 99, 99);
    // Collinear overlap answers the end b of the first segment when it lies on c-d.
    EXPECT_TRUE(ll_inters(a, b, Point(1, 0), Point(3, 0), 10, &result));
    expectPointNear(result, 2, 0);
    EXPECT_TRUE(ll_inters(a, b, Point(1, 0), Point(3, 0), 11, &result));
    EXPECT_FALSE(ll_inters(a, b, Point(3, 0), Point(5, 0), 10, &result));
    EXPECT_FALSE(ll_inters(a, b, Point(1, 1), Point(3, 1), 10, &result));
}

TEST(GeometryIntersections, Rays) {
    Point result;
    // Segment (0,0)-(2,0) against the ray from (1,1) through (1,2): the ray points away.
    EXPECT_FALSE(ray_l_inters(Point(0, 0), Point(2, 0), Point(1, 1), Point(1, 2), &result));
    EXPECT_TRUE(ray_l_inters(Point(0, 0), Point(2, 0), Point(1, 1), Point(1, 0.5), &result));
    expectPointNear(result, 1, 0);
    EXPECT_FALSE(ray_l_inters(Point(0, 0), Point(2, 0), Point(3, 1), Point(3, 0.5), &result));

    EXPECT_TRUE(ray_ray_inters(Point(0, 0), Point(1, 0), Point(5, 5), Point(5, 4), &result));
    expectPointNear(result, 5, 0);
    EXPECT_FALSE(ray_ray_inters(Point(0, 0), Point(-1, 0), Point(5, 5), Point(5, 4), &result));

    EXPECT_TRUE(rayx_l_inters(Point(0, 0), Point(-1, 0), Point(5, 5), Point(5, 4), &result));
    expectPointNear(result, 5, 0);
    EXPECT_FALSE(rayx_l_inters(Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1), &result));

    EXPECT_EQ(checkPointOnRay(Point(0, 0), Point(0, 2), Point(0, -1)), 0);
    EXPECT_EQ(checkPointOnRay(Point(0, 0), Point(0, 2), Point(0, 5)), 1);
    EXPECT_EQ(checkPointOnRay(Point(1, 1), Point(1, 1), Point(1, 1)), 0);
}

TEST(GeometryIntersections, LineAgainstArcOrCircle) {
    const Point centre(0, 0);
    Point result[2];
    ASSERT_EQ(al_inters(centre, 0, 0, 1, Point(-2, 0), Point(2, 0), 0, result), 2);
    EXPECT_NEAR(std::fabs(result[0].x), 1, NEAR);
    EXPECT_NEAR(result[0].x + result[1].x, 0, NEAR);

    ASSERT_EQ(al_inters(centre, 0, 0, 1, Point(-2, 1), Point(2, 1), 0, result), 1);
    expectPointNear(result[0], 0, 1);
    EXPECT_EQ(al_inters(centre, 0, 0, 1, Point(-2, 2), Point(2, 2), 0, result), 0);

    struct Case {
        Point p1, p2;
        short mode;
        short count;
        double firstX;  // of result[0] when count is 1
    } cases[] = {
        {{-2, 0}, {2, 0}, 1, 2, 0},       // the arc 0..pi ends on the x axis at both sides
        {{0, 0}, {2, 0}, 1, 1, 1},        // the segment reaches only (1,0)
        {{0, 0}, {-2, 0}, 5, 1, -1},      // segment against the full circle
        {{0, 0}, {2, 0}, 4, 1, 1},        // ray against the full circle
        {{0, 0}, {-2, 0}, 3, 1, -1},      // ray against the arc
        {{0, -0.5}, {1, -0.5}, 2, 0, 0},  // the line meets the circle below the arc only
        {{0, 0.5}, {1, 0.5}, 2, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(al_inters(centre, 0, PI, 1, c.p1, c.p2, c.mode, result), c.count)
            << "mode " << c.mode;
        if (c.count == 1) expectPointNear(result[0], c.firstX, 0);
    }

    // A zero-length line counts when it lies exactly on the arc.
    ASSERT_EQ(al_inters(centre, 0, PI, 1, Point(0, 1), Point(0, 1), 2, result), 1);
    expectPointNear(result[0], 0, 1);
    EXPECT_EQ(al_inters(centre, 0, PI, 1, Point(0, -1), Point(0, -1), 2, result), 0);
}

TEST(GeometryIntersections, TwoArcsOrCircles) {
    Point result[2];
    ASSERT_EQ(aa_inters(Point(0, 0), 0, 0, 1, Point(2, 0), 0, 0, 1, 0, result), 1);
    expectPointNear(result[0], 1, 0);
    ASSERT_EQ(aa_inters(Point(0, 0), 0, 0, 1, Point(1, 0), 0, 0, 1, 0, result), 2);
    expectPointNear(result[0], 0.5, std::sqrt(0.75));
    expectPointNear(result[1], 0.5, -std::sqrt(0.75));
    EXPECT_EQ(aa_inters(Point(0, 0), 0, 0, 1, Point(3, 0), 0, 0, 1, 0, result), 0);
    EXPECT_EQ(aa_inters(Point(0, 0), 0, 0, 3, Point(0.5, 0), 0, 0, 1, 0, result), 0);
    // Inner touch.
    ASSERT_EQ(aa_inters(Point(0, 0), 0, 0, 1, Point(1, 0), 0, 0, 2, 0, result), 1);
    expectPointNear(result[0], -1, 0);

    // Upper half of circle 1 against the full circle 2: only the upper point remains.
    ASSERT_EQ(aa_inters(Point(0, 0), 0, PI, 1, Point(1, 0), 0, 0, 1, 2, result), 1);
    expectPointNear(result[0], 0.5, std::sqrt(0.75));
    // Both arcs: circle 2's arc PI..2PI keeps only its lower half, which misses arc 1.
    ASSERT_EQ(aa_inters(Point(0, 0), 0, PI, 1, Point(1, 0), PI, 2 * PI, 1, 1, result), 0);

    // Concentric arcs of one radius meet where the end of arc 1 lies on arc 2 (mode 3)
    // or where its start does (mode 4).
    ASSERT_EQ(aa_inters(Point(0, 0), 0, PI / 2, 2, Point(0, 0), PI / 4, PI, 2, 3, result), 1);
    expectPointNear(result[0], 0, 2);
    ASSERT_EQ(aa_inters(Point(0, 0), PI / 2, PI, 2, Point(0, 0), 0, PI / 2, 2, 4, result), 1);
    expectPointNear(result[0], 0, 2);
    EXPECT_EQ(aa_inters(Point(0, 0), 0, PI / 2, 2, Point(0, 0), PI / 4, PI, 2, 1, result), 0);

    // Other modes only look for a shared end point.
    ASSERT_EQ(aa_inters(Point(0, 0), 0, PI / 2, 1, Point(0, 2), 1.5 * PI, 1.75 * PI, 1, 7, result),
              1);
    expectPointNear(result[0], 0, 1);
    EXPECT_EQ(aa_inters(Point(0, 0), 0, 0, 1, Point(1, 0), 0, 0, 1, 7, result), 0);
}

TEST(GeometryIntersections, CirclesThatNearlyTouchGiveRealPoints) {
    // Huge radii make the rounding of r1^2 - v^2 go either way.
    for (int i = 1; i <= 200; ++i) {
        const double r = 1e6 + i * 0.37;
        const double d = 2 * r - 2e-7 * (i % 7 + 2);
        Point result[2];
        const short count = aa_inters(Point(0, 0), 0, 0, r, Point(d, 0), 0, 0, r, 0, result);
        ASSERT_GE(count, 1) << i;
        for (int k = 0; k < count; ++k) {
            ASSERT_FALSE(std::isnan(result[k].x) || std::isnan(result[k].y)) << i;
        }
    }
}

// Every point an intersection answers lies on both curves, for many random curves.
TEST(GeometryIntersections, AnsweredPointsLieOnBothCurves) {
    std::mt19937 random(20240521);
    std::uniform_real_distribution<double> coordinate(-50, 50), radiusOf(0.5, 40),
        angleOf(0, 2 * PI);
    const double onCurve = 1e-6;
    int lineLine = 0, lineCircle = 0, circleCircle = 0, arcArc = 0;
    for (int i = 0; i < 2000; ++i) {
        const Point a(coordinate(random), coordinate(random)),
            b(coordinate(random), coordinate(random));
        const Point c(coordinate(random), coordinate(random)),
            d(coordinate(random), coordinate(random));
        Point p;
        if (ll_inters(a, b, c, d, 2, &p)) {
            ++lineLine;
            EXPECT_TRUE(onSegment(p, a, b));
            EXPECT_TRUE(onSegment(p, c, d));
        }

        const Point centre1(coordinate(random), coordinate(random));
        const double r1 = radiusOf(random);
        Point result[2];
        const short n = al_inters(centre1, 0, 0, r1, a, b, 5, result);
        for (int k = 0; k < n; ++k) {
            ++lineCircle;
            EXPECT_LT(distanceToCircle(result[k], centre1, r1), onCurve);
            EXPECT_TRUE(onSegment(result[k], a, b));
        }

        const Point centre2(coordinate(random) / 4, coordinate(random) / 4);
        const double r2 = radiusOf(random);
        const short m = aa_inters(centre1, 0, 0, r1, centre2, 0, 0, r2, 0, result);
        for (int k = 0; k < m; ++k) {
            ++circleCircle;
            EXPECT_LT(distanceToCircle(result[k], centre1, r1), onCurve);
            EXPECT_LT(distanceToCircle(result[k], centre2, r2), onCurve);
        }

        const double s1 = angleOf(random), e1 = s1 + angleOf(random);
        const double s2 = angleOf(random), e2 = s2 + angleOf(random);
        const short q = aa_inters(centre1, s1, e1, r1, centre2, s2, e2, r2, 1, result);
        for (int k = 0; k < q; ++k) {
            ++arcArc;
            EXPECT_LT(distanceToCircle(result[k], centre1, r1), onCurve);
            EXPECT_LT(distanceToCircle(result[k], centre2, r2), onCurve);
            EXPECT_TRUE(checkPointOnArc(s1, e1, centre1.angleTo(result[k])));
            EXPECT_TRUE(checkPointOnArc(s2, e2, centre2.angleTo(result[k])));
        }
    }
    // The random curves must actually have produced intersections of every kind.
    EXPECT_GT(lineLine, 50);
    EXPECT_GT(lineCircle, 50);
    EXPECT_GT(circleCircle, 50);
    EXPECT_GT(arcArc, 20);
}

}  // namespace
