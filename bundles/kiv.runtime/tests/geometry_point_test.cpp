#include <gtest/gtest.h>

#include <cmath>

#include "kiv/data/record.h"
#include "kiv/geometry/geometry.h"
#include "kiv/geometry/matrix2d.h"
#include "kiv/geometry/point.h"

namespace {

using kiv::geo::Matrix2d;
using kiv::geo::PI;
using kiv::geo::Point;

constexpr double POINT_NEAR = 1e-12;

void expectPointClose(const Point& actual, double x, double y, double tolerance = POINT_NEAR) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

Point mapped(const Matrix2d& m, Point p) {
    p.transformBy(m);
    return p;
}

TEST(GeometryAngles, NormalizeBringsAnglesIntoOneTurn) {
    struct Case {
        double in, out;
    } cases[] = {{0, 0},    {-PI / 2, 1.5 * PI}, {2 * PI, 0},   {2 * PI - 5e-8, 0},
                 {5e-8, 0}, {7 * PI, PI},        {-7 * PI, PI}, {1e6 * 2 * PI + 1, 1}};
    for (const Case& c : cases) {
        double a = c.in;
        kiv::geo::normalizeAngle(a);
        EXPECT_NEAR(a, c.out, 1e-6) << c.in;
        EXPECT_TRUE(a >= 0 && a < 2 * PI) << c.in;
    }
    // Values that no number of turns can bring into range are left alone instead of looping.
    double inf = HUGE_VAL;
    kiv::geo::normalizeAngle(inf);
    EXPECT_EQ(inf, HUGE_VAL);
    double nan = std::nan("");
    kiv::geo::normalizeAngle(nan);
    EXPECT_TRUE(std::isnan(nan));
    double huge = 1e300;
    kiv::geo::normalizeAngle(huge);
    EXPECT_TRUE(huge >= 0 && huge < 2 * PI);
}

TEST(GeometryPoint, EqualityUsesTheTolerance) {
    EXPECT_EQ(Point(1, 1), Point(1 + 5e-8, 1));
    EXPECT_NE(Point(1, 1), Point(1 + 2e-7, 1));
    EXPECT_NE(Point(1, 1), Point(1, 1 - 2e-7));
    EXPECT_TRUE(Point(1, 1).as(Point(1.5, 0.5), 0.5));
    EXPECT_FALSE(Point(1, 1).as(Point(1.5, 0.4), 0.5));
}

TEST(GeometryPoint, QuarterTurnsAreExact) {
    struct Case {
        int quarters;
        double x, y;
    } cases[] = {{1, -3, 2}, {2, -2, -3}, {3, 3, -2}, {0, -3, 2}, {5, -3, 2}};
    for (const Case& c : cases) {
        Point p(2, 3);
        p.rotateQuator(c.quarters);
        EXPECT_EQ(p.x, c.x) << c.quarters;
        EXPECT_EQ(p.y, c.y) << c.quarters;
    }
}

TEST(GeometryPoint, RotationsScalingAndMirrors) {
    Point p(1, 0);
    p.rotate(PI / 2);
    expectPointClose(p, 0, 1);

    Point q(2, 1);
    q.rotateBy(Point(1, 1), PI);
    expectPointClose(q, 0, 1);

    Point s(3, 5);
    s.scaleBy(Point(1, 1), 2, 3);
    expectPointClose(s, 5, 13);

    Point m(2, 0);
    m.mirrorByX();
    EXPECT_TRUE(std::signbit(m.y));
    m.mirrorByY();
    EXPECT_EQ(m.x, -2);

    Point v(3, 4);
    v.unit();
    expectPointClose(v, 0.6, 0.8);
    Point zero;
    zero.unit();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);

    EXPECT_NEAR(Point(0, 0).angleTo(Point(0, -1)), 1.5 * PI, POINT_NEAR);
    EXPECT_EQ(Point(1, 1).angleTo(Point(2, 1)), 0);
}

TEST(GeometryPoint, MirrorByLineReflectsAcrossAnyLine) {
    Point p(1, 0);
    p.mirrorByLine(Point(0, 0), Point(1, 1));
    expectPointClose(p, 0, 1);

    const Point a(1, 2), b(4, -1);
    const Point onLine(2.5, 0.5);
    Point fixed = onLine;
    fixed.mirrorByLine(a, b);
    expectPointClose(fixed, onLine.x, onLine.y, 1e-9);

    const Point original(5, 7);
    Point image = original;
    image.mirrorByLine(a, b);
    // The midpoint lies on the line and the segment is perpendicular to it.
    const double mx = (original.x + image.x) / 2, my = (original.y + image.y) / 2;
    EXPECT_NEAR((mx - a.x) * (b.y - a.y) - (my - a.y) * (b.x - a.x), 0, 1e-9);
    EXPECT_NEAR((image.x - original.x) * (b.x - a.x) + (image.y - original.y) * (b.y - a.y), 0,
                1e-9);
    image.mirrorByLine(a, b);
    expectPointClose(image, original.x, original.y, 1e-9);
}

TEST(GeometryMatrix, ProductOrder) {
    Matrix2d move, rotate;
    move.initMove(1, 0);
    rotate.initRotate(PI / 2);
    expectPointClose(mapped(move * rotate, Point(1, 0)), 1, 1);
    Matrix2d appended = move;
    appended *= rotate;
    expectPointClose(mapped(appended, Point(1, 0)), 0, 2);
}

TEST(GeometryMatrix, TransformsAboutAPointKeepThatPointFixed) {
    const Point centre(3, -2);
    Matrix2d rotate;
    rotate.initRotateByPoint(centre.x, centre.y, 0.7);
    expectPointClose(mapped(rotate, centre), centre.x, centre.y);
    Point expected(5, 1);
    expected.rotateBy(centre, 0.7);
    const Point actual = mapped(rotate, Point(5, 1));
    expectPointClose(actual, expected.x, expected.y);

    Matrix2d scale;
    scale.initScaleByPoint(centre.x, centre.y, 2, 4);
    expectPointClose(mapped(scale, centre), centre.x, centre.y);
    expectPointClose(mapped(scale, Point(4, -1)), 5, 2);

    Matrix2d axes;
    axes.initCoordsSystem(10, 20, 0, 1, -1, 0);
    expectPointClose(mapped(axes, Point(1, 2)), 8, 21);

    Matrix2d shear;
    shear.initObliqueByAngle(PI / 4);
    expectPointClose(mapped(shear, Point(0, 2)), 2, 2);

    Matrix2d scaled;
    scaled.initScale(3);
    scaled *= rotate;
    EXPECT_NEAR(scaled.transform(2.0), 6, 1e-12);

    Matrix2d move;
    move.initMove(1, 2);
    double onlyY = 0;
    move.transform(5, 5, nullptr, &onlyY);
    EXPECT_EQ(onlyY, 7);
}

TEST(GeometryMatrix, InverseUndoesTheMap) {
    Matrix2d m;
    m.initRotateByPoint(1, 2, 0.3);
    Matrix2d s;
    s.initScaleByPoint(-1, 4, 2, 0.5);
    m *= s;
    Matrix2d inverse;
    ASSERT_TRUE(m.reverse(inverse));
    Matrix2d identity;
    EXPECT_TRUE((m * inverse).equal(identity));
    EXPECT_TRUE((inverse * m).equal(identity));

    Matrix2d self = m;
    ASSERT_TRUE(self.reverse(self));
    EXPECT_TRUE(self.equal(inverse));

    const double rows[2][3] = {{2, 4, 0}, {1, 2, 0}};
    const Matrix2d singular(rows);
    Matrix2d untouched;
    untouched.initMove(5, 6);
    const Matrix2d before = untouched;
    EXPECT_FALSE(singular.reverse(untouched));
    EXPECT_TRUE(untouched.equal(before));
}

TEST(GeometryMatrix, MirrorDetectionLooksAtTheDiagonal) {
    Matrix2d m;
    m.initMirrorByX();
    EXPECT_TRUE(m.includeMirrorTransform());
    m.initMirrorByY();
    EXPECT_TRUE(m.includeMirrorTransform());
    m.initRotate(PI);
    EXPECT_FALSE(m.includeMirrorTransform());
    m.init(0, 1, 0, 1, 0, 0);  // the reflection in y = x
    EXPECT_FALSE(m.includeMirrorTransform());
}

TEST(GeometryRecordForm, PointIsStoredAsTwoDoubles) {
    kiv::data::Record record;
    ASSERT_TRUE(Point(1.5, -2.25).writeAsProperty("pos", record));
    double x = 0, y = 0;
    ASSERT_TRUE(record.getValueByName("pos_x", x));
    ASSERT_TRUE(record.getValueByName("pos_y", y));
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, -2.25);

    Point back;
    ASSERT_TRUE(back.readAsProperty("pos", record));
    EXPECT_EQ(back.x, 1.5);
    EXPECT_EQ(back.y, -2.25);

    kiv::data::Record half;
    half.setValueByName("pos_x", 7.0, true);
    Point partial(1, 1);
    EXPECT_FALSE(partial.readAsProperty("pos", half));
    EXPECT_EQ(partial.x, 7);
    EXPECT_EQ(partial.y, 1);
}

TEST(GeometryRecordForm, MatrixIsStoredAsSixDoublesInRowOrder) {
    const double rows[2][3] = {{1, 2, 3}, {4, 5, 6}};
    kiv::data::Record record;
    ASSERT_TRUE(Matrix2d(rows).writeAsProperty("m", record));
    const char* names[] = {"m_00", "m_01", "m_02", "m_10", "m_11", "m_12"};
    for (int i = 0; i < 6; ++i) {
        double value = 0;
        ASSERT_TRUE(record.getValueByName(names[i], value)) << names[i];
        EXPECT_EQ(value, i + 1) << names[i];
    }
    Matrix2d back;
    ASSERT_TRUE(back.readAsProperty("m", record));
    EXPECT_TRUE(back.equal(Matrix2d(rows)));

    record.removeProperty("m_10");
    Matrix2d partial;
    EXPECT_FALSE(partial.readAsProperty("m", record));
    EXPECT_EQ(partial.m[0][2], 3);
    EXPECT_EQ(partial.m[1][0], 0);
    EXPECT_EQ(partial.m[1][1], 1);
}

}  // namespace
