#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry_testkit.h"
#include "kiv/geometry/geofunctions.h"
#include "kiv/geometry/geometry.h"

namespace {

using kivtest::expectPointNear;
using kivtest::NEAR;

using namespace kiv::geo;

TEST(GeometryFunctions, CoordinateTexts) {
    struct Case {
        const char* text;
        int kind;
        double x, y;
    } cases[] = {
        {"10,20", 1, 10, 20}, {"@5,-3", 2, 5, -3},  {" 1.5, 2e1", 1, 1.5, 20},
        {"2<90", 1, 0, 2},    {"@2<180", 2, -2, 0}, {"10 ,20", 0, 0, 0},
        {"10,x", 0, 10, 0},   {"10,20 ", 0, 10, 0}, {"1020", 0, 0, 0},
        {"", 0, 0, 0},        {"@", 0, 0, 0},       {",5", 0, 0, 0},
        {"3<", 0, 0, 0},      {"1,2<3", 0, 1, 0},
    };
    for (const Case& c : cases) {
        double x = 0, y = 0;
        EXPECT_EQ(str2Coords(c.text, x, y), c.kind) << c.text;
        EXPECT_NEAR(x, c.x, 1e-12) << c.text;
        EXPECT_NEAR(y, c.y, 1e-12) << c.text;
    }
    double x = 0, y = 0;
    EXPECT_EQ(str2Coords(nullptr, x, y), 0);
}

TEST(GeometryFunctions, CoordinateTextsIgnoreTheUserLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    }
    if (!commaLocale) GTEST_SKIP() << "no comma-decimal locale installed";
    double x = 0, y = 0;
    const int kind = str2Coords("1.5,2.25", x, y);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 2.25);
}

TEST(GeometryFunctions, QuadraticRoots) {
    struct Case {
        double a, b, c;
        short count;
        double x1, x2;
    } cases[] = {{1, -3, 2, 2, 1, 2},  {1, 2, 1, 1, -1, -1}, {0, 2, -4, 1, 2, 2},
                 {0, 0, 5, 0, 99, 99}, {1, 0, 1, 0, 99, 99}, {2, 0, -8, 2, -2, 2}};
    for (const Case& c : cases) {
        double x1 = 99, x2 = 99;
        EXPECT_EQ(quadraticEqu(c.a, c.b, c.c, x1, x2), c.count);
        EXPECT_NEAR(x1, c.x1, NEAR);
        EXPECT_NEAR(x2, c.x2, NEAR);
    }
}

TEST(GeometryFunctions, SideAndDistances) {
    const Point a(0, 0), b(1, 0);
    EXPECT_EQ(preftoL(Point(0, 1), a, b), 1);
    EXPECT_EQ(preftoL(Point(0, -1), a, b), -1);
    EXPECT_EQ(preftoL(Point(5, 5e-8), a, b), 0);

    EXPECT_NEAR(distancePtoSegment(Point(2, 1), a, b), std::sqrt(2.0), NEAR);
    EXPECT_NEAR(distancePtoSegment(Point(0.5, 1), a, b), 1, NEAR);
    EXPECT_NEAR(distancePtoSegment(Point(-3, 4), a, b), 5, NEAR);
    EXPECT_NEAR(distancePtoSegment(Point(3, 4), a, a), 5, NEAR);
    EXPECT_NEAR(distancePtoL(Point(7, -2), a, b), 2, NEAR);
    EXPECT_NEAR(distancePtoL(Point(3, 4), a, Point(1e-5, 0)), 5, NEAR);
}

TEST(GeometryFunctions, PointOnTheSegmentHasANearZeroDistanceNotNaN) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-100, 100), along(0.01, 0.99);
    for (int i = 0; i < 500; ++i) {
        const Point a(coordinate(random), coordinate(random));
        const Point b(coordinate(random), coordinate(random));
        const double t = along(random);
        const Point p(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
        const double d = distancePtoSegment(p, a, b);
        ASSERT_FALSE(std::isnan(d)) << i;
        EXPECT_LT(d, 1e-5);
    }
}

TEST(GeometryFunctions, PerpendicularFeet) {
    Point foot(9, 9);
    ASSERT_TRUE(getPointPerToLine(Point(3, 5), Point(0, 0), Point(2, 2), foot));
    expectPointNear(foot, 4, 4);
    EXPECT_FALSE(getPointPerToLine(Point(3, 5), Point(1, 1), Point(1, 1), foot));
    expectPointNear(foot, 4, 4);

    EXPECT_TRUE(getPointPerToLineSeg(Point(1, 3), Point(0, 0), Point(2, 0), foot));
    expectPointNear(foot, 1, 0);
    EXPECT_FALSE(getPointPerToLineSeg(Point(5, 3), Point(0, 0), Point(2, 0), foot));
    expectPointNear(foot, 5, 0);
    // A short segment is still a segment.
    EXPECT_TRUE(getPointPerToLineSeg(Point(5e-5, 1), Point(0, 0), Point(1e-4, 0), foot));
    expectPointNear(foot, 5e-5, 0);
}

TEST(GeometryFunctions, PointsAndDistancesToArcs) {
    const Point centre(0, 0);
    Point foot;
    ASSERT_TRUE(getPointPerToArc(Point(10, 0), centre, 1, 0, PI, foot));
    expectPointNear(foot, 1, 0);
    ASSERT_TRUE(getPointPerToArc(Point(10, 0), centre, 1, PI / 2, 1.5 * PI, foot));
    expectPointNear(foot, -1, 0);
    foot.init(7, 7);
    EXPECT_FALSE(getPointPerToArc(Point(10, 0), centre, 1, 0.5, 1, foot));
    expectPointNear(foot, 7, 7);

    EXPECT_NEAR(distancePtoArc(Point(0, 3), centre, 1, 0, PI), 2, NEAR);
    EXPECT_NEAR(distancePtoArc(Point(3, -1), centre, 1, PI / 2, PI), std::sqrt(13.0), NEAR);
    // A point on the circle but off the arc is as far as the nearer end point.
    EXPECT_NEAR(distancePtoArc(Point(0, -1), centre, 1, 0, PI), std::sqrt(2.0), NEAR);
}

TEST(GeometryFunctions, ArcBoundingBoxes) {
    struct Case {
        double start, end;
        double minX, minY, maxX, maxY;
    } cases[] = {
        {0, PI / 2, 0, 0, 1, 1},
        {PI / 4, 3 * PI / 4, -std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5), 1},
        {1.5 * PI, 2.5 * PI, 0, -1, 1, 1},
        {0.1, 0.1 + 2 * PI - 0.2, -1, -1, std::cos(0.1), 1},
    };
    for (const Case& c : cases) {
        Point low, high;
        getArcRect(Point(2, 3), 1, c.start, c.end, low, high);
        expectPointNear(low, 2 + c.minX, 3 + c.minY);
        expectPointNear(high, 2 + c.maxX, 3 + c.maxY);
    }
}

TEST(GeometryFunctions, ArcDivisionIsEvenAndAppends) {
    std::vector<Point> points(1, Point(99, 99));
    divideArcToPoints(Point(0, 0), 2, 0, PI, 5, points);
    ASSERT_EQ(points.size(), 6u);
    expectPointNear(points[0], 99, 99);
    expectPointNear(points[1], 2, 0);
    expectPointNear(points[5], -2, 0);
    for (int i = 1; i <= 5; ++i) {
        expectPointNear(points[i], 2 * std::cos((i - 1) * PI / 4), 2 * std::sin((i - 1) * PI / 4));
    }
    points.clear();
    divideArcToPoints(Point(0, 0), 1, 0, PI, 0, points);
    ASSERT_EQ(points.size(), 2u);
    expectPointNear(points[0], 1, 0);
    expectPointNear(points[1], -1, 0);
}

TEST(GeometryFunctions, AnglesOnArcs) {
    struct Case {
        double start, end, angle;
        bool on;
    } cases[] = {
        {0, PI, PI / 2, true},
        {0, PI, 1.5 * PI, false},
        {1.5 * PI, PI / 2, 0, true},
        {1.5 * PI, PI / 2, PI, false},
        {0, PI, PI + 5e-8, true},
        {0, PI, -5e-8, true},
        {0, PI, PI + 1e-6, false},
        {0, 2 * PI, 4, true},
        {-PI / 2, PI / 2, 2 * PI - 0.1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkPointOnArc(c.start, c.end, c.angle), c.on)
            << c.start << " " << c.end << " " << c.angle;
    }
    EXPECT_FALSE(checkPointOnArc(0, HUGE_VAL, 1));
}

TEST(GeometryFunctions, CircleThroughThreePoints) {
    Point centre;
    double radius = 0, bulge = 0;
    ASSERT_TRUE(calcCenterBy3P(Point(1, 0), Point(0, 1), Point(-1, 0), centre, &radius, &bulge));
    expectPointNear(centre, 0, 0);
    EXPECT_NEAR(radius, 1, NEAR);
    EXPECT_NEAR(bulge, 1, NEAR);
    ASSERT_TRUE(calcCenterBy3P(Point(-1, 0), Point(0, 1), Point(1, 0), centre, &radius, &bulge));
    EXPECT_NEAR(bulge, -1, NEAR);
    ASSERT_TRUE(calcCenterBy3P(Point(1, 0), Point(0, 1), Point(0, -1), centre, nullptr, &bulge));
    EXPECT_NEAR(bulge, std::tan(3 * PI / 8), NEAR);

    EXPECT_FALSE(calcCenterBy3P(Point(0, 0), Point(1, 1), Point(2, 2), centre, &radius, &bulge));
    EXPECT_FALSE(
        calcCenterBy3P(Point(0, 0), Point(0, 5e-8), Point(2, 2), centre, nullptr, nullptr));

    double start = 0, end = 0;
    ASSERT_TRUE(calcCenterBy3P(Point(1, 0), Point(0, 1), Point(-1, 0), centre, radius, start, end));
    EXPECT_NEAR(start, 0, NEAR);
    EXPECT_NEAR(end, PI, NEAR);
    // Clockwise through the points: the arc runs counter-clockwise from the last to the first.
    ASSERT_TRUE(calcCenterBy3P(Point(-1, 0), Point(0, 1), Point(1, 0), centre, radius, start, end));
    EXPECT_NEAR(start, 2 * PI, NEAR);
    EXPECT_NEAR(end, PI, NEAR);
}

TEST(GeometryFunctions, BulgeArcsRoundTripThroughThreePoints) {
    Point centre, middle;
    double radius = 0;
    ASSERT_TRUE(calcCenterByBulg(Point(1, 0), Point(-1, 0), 1, centre, &radius, &middle));
    expectPointNear(centre, 0, 0);
    EXPECT_NEAR(radius, 1, NEAR);
    expectPointNear(middle, 0, 1);
    ASSERT_TRUE(calcCenterByBulg(Point(1, 0), Point(-1, 0), -1, centre, nullptr, &middle));
    expectPointNear(middle, 0, -1);
    EXPECT_FALSE(calcCenterByBulg(Point(1, 0), Point(-1, 0), 0, centre, nullptr, nullptr));
    EXPECT_FALSE(calcCenterByBulg(Point(1, 0), Point(1, 0), 1, centre, nullptr, nullptr));

    const double bulges[] = {0.2, -0.2, 0.9, -1.7, 3};
    for (double given : bulges) {
        const Point p1(2, -1), p2(-3, 4);
        ASSERT_TRUE(calcCenterByBulg(p1, p2, given, centre, &radius, &middle));
        EXPECT_NEAR(std::hypot(middle.x - centre.x, middle.y - centre.y), radius, 1e-9);
        Point again;
        double radiusAgain = 0, bulgeAgain = 0;
        ASSERT_TRUE(calcCenterBy3P(p1, middle, p2, again, &radiusAgain, &bulgeAgain));
        expectPointNear(again, centre.x, centre.y, 1e-9);
        EXPECT_NEAR(radiusAgain, radius, 1e-9);
        EXPECT_NEAR(bulgeAgain, given, 1e-9) << given;
    }
}

TEST(GeometryFunctions, BulgesFromAnglesAndEnds) {
    double bulge = 0;
    calcBulgByAngle(0, PI, bulge);
    EXPECT_NEAR(bulge, 1, NEAR);
    calcBulgByAngle(1.5 * PI, PI / 2, bulge);
    EXPECT_NEAR(bulge, 1, NEAR);
    calcBulgByAngle(0, PI / 2, bulge);
    EXPECT_NEAR(bulge, std::tan(PI / 8), NEAR);

    const Point centre(1, 1), start(2, 1), end(1, 3);
    EXPECT_EQ(calcBulgBySCE(start, centre, end, true, bulge), 1);
    EXPECT_NEAR(bulge, std::tan(PI / 8), NEAR);
    calcBulgBySCE(start, centre, end, false, bulge);
    EXPECT_NEAR(bulge, std::tan(3 * PI / 8), NEAR);

    double angle = 0;
    EXPECT_FALSE(calcAngleForBlackHigh(1, 1, angle));
    ASSERT_TRUE(calcAngleForBlackHigh(2, 1, angle));
    EXPECT_NEAR(angle, 2 * PI / 3, NEAR);
}

TEST(GeometryFunctions, OffsetPointsOfAWidenedPolyline) {
    Point left, right;
    calcOffsetPoint(Point(0, 0), Point(1, 0), Point(2, 0), 1, 1, 1, left, right);
    expectPointNear(left, 1, 1);
    expectPointNear(right, 1, -1);

    calcOffsetPoint(Point(0, 0), Point(1, 0), Point(1, 1), 0.5, 0.5, 0.5, left, right);
    expectPointNear(left, 0.5, 0.5);
    expectPointNear(right, 1.5, -0.5);

    calcOffsetPoint(Point(0, 0), Point(2, 0), Point(2, 2), 1, 0.5, 0.5, left, right);
    expectPointNear(left, 1.5, 0.625);

    // Turning straight back has no corner: the offsets stay beside the vertex.
    left.init(NAN, NAN);
    right.init(NAN, NAN);
    calcOffsetPoint(Point(0, 0), Point(1, 0), Point(0, 0), 1, 1, 1, left, right);
    expectPointNear(left, 1, 1);
    expectPointNear(right, 1, -1);
}

TEST(GeometryFunctions, PolygonOrientation) {
    std::vector<Point> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_TRUE(polygonIsCCW(square.data(), 4));
    std::vector<Point> reversed(square.rbegin(), square.rend());
    EXPECT_FALSE(polygonIsCCW(reversed.data(), 4));

    // A concave outline whose first vertex triple has its centroid outside.
    std::vector<Point> notch = {{0, 0}, {2, 2}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_TRUE(polygonIsCCW(notch.data(), 5));
    std::vector<Point> notchReversed(notch.rbegin(), notch.rend());
    EXPECT_FALSE(polygonIsCCW(notchReversed.data(), 5));

    EXPECT_TRUE(polygonIsCCW(square.data(), 2));
}

TEST(GeometryFunctions, BoxPositions) {
    const Point a(10, 10), b(0, 0);
    struct Case {
        double x, y;
        EInBox where;
    } cases[] = {
        {5, 5, INBOX_INSIDE},     {-1, 5, INBOX_BEFORE_X}, {11, 5, INBOX_AFTER_X},
        {5, 11, INBOX_AFTER_Y},   {5, -1, INBOX_BEFORE_Y}, {-1, -1, INBOX_DIAGONAL},
        {-1, 10, INBOX_DIAGONAL}, {0, 5, INBOX_BORDER},    {10, 10, INBOX_BORDER},
    };
    for (const Case& c : cases) {
        Point p(c.x, c.y);
        EXPECT_EQ(inBox(p, a, b), c.where) << c.x << "," << c.y;
    }
}

}  // namespace
