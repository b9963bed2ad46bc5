// The arc entity: properties, grips and the circle through them, hit test, drawing and copies.

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <memory>

#include "entity_testsupport.h"
#include "kx/edit/entitygrip.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/arc.h"
#include "object_testsupport.h"
#include "shape_testsupport.h"

using entitytest::Scene;
using kx::DbArc;
using kx::Variable;
using shapetest::Hooks;

namespace {

using Arc = Hooks<DbArc>;

// The ASSERT macros need a void function and on failure return only from this helper, so the
// calling test runs on with a half-set arc. The four writes go through the property interface, and
// a property write also recomputes the grips from the angles, so tests can use the grips straight
// after this call.
void setArc(DbArc& arc, QPointF centre, double radius, double start, double span) {
    ASSERT_EQ(arc.set("center", Variable(centre)), kx::RES_SUCCESS);
    ASSERT_EQ(arc.set("radius", Variable(radius)), kx::RES_SUCCESS);
    ASSERT_EQ(arc.set("startAngle", Variable(start)), kx::RES_SUCCESS);
    ASSERT_EQ(arc.set("spanAngle", Variable(span)), kx::RES_SUCCESS);
}

struct ArcState {
    QPointF centre;
    double radius;
    double start;
    double span;
};

// Angles are compared as plain numbers, without reducing them to one turn: an arc stored with
// start 360 would fail against an expected 0, though both name the same direction.
void expectArc(const DbArc& arc, const ArcState& expected) {
    objecttest::expectNear(arc.center(), expected.centre, 1e-9);
    EXPECT_NEAR(arc.radius(), expected.radius, 1e-9);
    EXPECT_NEAR(arc.startAngle(), expected.start, 1e-9);
    EXPECT_NEAR(arc.spanAngle(), expected.span, 1e-9);
}

// ---- class

TEST(EntityArc, ClassDeclaresItsPropertiesInOrder) {
    kx::ClassDefine* define = shapetest::classOf("arc");
    // Stops the test here, because the loop below dereferences the pointer.
    ASSERT_NE(define, nullptr);
    struct Row {
        const char* name;
        kx::ParameterTable::Type type;
        int category;
    };
    const Row rows[] = {{"center", kx::ParameterTable::TypePoint, 3},
                        {"radius", kx::ParameterTable::TypeReal, 3},
                        {"startAngle", kx::ParameterTable::TypeReal, 3},
                        {"spanAngle", kx::ParameterTable::TypeReal, 3},
                        {"pen", kx::ParameterTable::TypePen, 2}};
    for (const Row& row : rows) {
        const auto& property = define->findPropertyDefine(row.name);
        EXPECT_EQ(property.name(), row.name);
        EXPECT_EQ(property.type(), row.type) << row.name;
        EXPECT_EQ(property.access(), 79) << row.name;
        EXPECT_EQ(property.groupIndex(), row.category) << row.name;
    }
    // The lookups by name above would pass in any order, so the sequence is checked on its own.
    EXPECT_EQ(define->propertyOrder(),
              (std::vector<std::string>{"center", "radius", "startAngle", "spanAngle", "pen"}));
    // The created object belongs to the caller; the unique_ptr deletes it when the test ends.
    std::unique_ptr<kx::DbObject> object(kx::createObject("arc", nullptr));
    EXPECT_NE(dynamic_cast<DbArc*>(object.get()), nullptr);
}

TEST(EntityArc, PropertiesReadBackAndBadValuesChangeNothing) {
    Arc arc("arc");
    setArc(arc, {3, 4}, 10, 15, 90);
    EXPECT_EQ(shapetest::pointOf(arc, "center"), QPointF(3, 4));
    EXPECT_EQ(shapetest::realOf(arc, "radius"), 10);
    EXPECT_EQ(shapetest::realOf(arc, "startAngle"), 15);
    EXPECT_EQ(shapetest::realOf(arc, "spanAngle"), 90);

    // NaN needs its own case: it compares false with everything, so a check written as radius <= 0
    // would let it through.
    for (double bad : {0.0, -1.0, std::nan("")})
        EXPECT_EQ(arc.set("radius", Variable(bad)), kx::RES_ERROR) << bad;
    EXPECT_EQ(arc.set("radius", Variable("wide")), kx::RES_ERROR);
    EXPECT_EQ(arc.set("center", Variable(2.0)), kx::RES_ERROR);
    EXPECT_EQ(arc.set("startAngle", Variable("up")), kx::RES_ERROR);
    EXPECT_EQ(arc.set("pen", Variable(1.0)), kx::RES_ERROR);
    // One comparison after all the rejected writes shows that none of them left a partial change,
    // the wrongly typed ones included.
    expectArc(arc, {{3, 4}, 10, 15, 90});

    // Angles are stored as written.
    EXPECT_EQ(arc.set("startAngle", Variable(-725.0)), kx::RES_SUCCESS);
    EXPECT_EQ(arc.startAngle(), -725);

    // An unknown name has its own result code, distinct from the RES_ERROR given for a bad value
    // of a known property.
    Variable none;
    EXPECT_EQ(arc.onGet("width", none, kx::PRR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(arc.onSet("width", Variable(1.0), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(arc.command("bend"), kx::RES_UNDEFINE_COMMAND);
    EXPECT_FALSE(arc.onRequestAlign());
}

TEST(EntityArc, PenIsSharedOnReadAndCopiedOnWrite) {
    DbArc arc(nullptr, nullptr);
    QPen red(Qt::red, 3);
    ASSERT_EQ(arc.set("pen", Variable(kx::KxPen(red))), kx::RES_SUCCESS);
    EXPECT_EQ(arc.pen().color(), QColor(Qt::red));
    EXPECT_EQ(arc.pen().widthF(), 3);
    Variable shared;
    ASSERT_EQ(arc.get("pen", shared), kx::RES_SUCCESS);
    kx::KxPen read;
    ASSERT_TRUE(shared.get(read));
    EXPECT_EQ(read.pen().color(), QColor(Qt::red));
}

// The result lies in 0 to 360 with both ends possible. Positive whole turns give 360 (720 becomes
// 360), while 0 and -360 give 0. Negative angles are lifted by whole turns: -725 + 3 * 360 = 355.
TEST(EntityArc, FormatAngle) {
    const std::pair<double, double> cases[] = {{-30, 330}, {720, 360},   {360, 360}, {-360, 0},
                                               {0, 0},     {45.5, 45.5}, {-725, 355}};
    for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(DbArc::formatAngle(in), out) << in;
    // A huge angle comes back at once.
    const double huge = DbArc::formatAngle(1e300);
    // Near 1e300 neighbouring doubles lie far more than 360 apart, so taking off one turn at a
    // time would never change the value. Only the range is checked, as the exact remainder is of
    // no interest.
    EXPECT_GE(huge, 0);
    EXPECT_LE(huge, 360);
}

// ---- grips and the circle through them

TEST(EntityArc, GripsLieOnTheArc) {
    DbArc arc(nullptr, nullptr);
    setArc(arc, {0, 0}, 10, 0, 90);
    objecttest::expectNear(arc.startGrip(), {10, 0});
    // Half of the 90 degree span is 45 degrees, and 10 * cos 45 = 7.071. The y value is negative
    // because y grows downwards while positive angles turn counter-clockwise on screen, so 90
    // degrees is at (0, -10).
    objecttest::expectNear(arc.middleGrip(), {7.0710678118654755, -7.0710678118654755});
    objecttest::expectNear(arc.endGrip(), {0, -10});
    // The path has to run in the same direction as the grips, from the start grip to the end grip.
    QPainterPath path;
    ASSERT_TRUE(arc.onGetPainterPath(path));
    objecttest::expectNear(path.elementAt(0), {10, 0});
    objecttest::expectNear(path.currentPosition(), {0, -10}, 1e-6);
}

TEST(EntityArc, DraggingAGripRecomputesTheCircle) {
    Scene scene;
    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    struct Case {
        const char* name;
        int index;
        QPointF to;
        ArcState expected;
    };
    // The undragged grips are (10, 0), (7.07, -7.07) and (0, -10). With the middle at (-10, 0),
    // the way from start to end runs clockwise, so the arc is stored from the end grip: start 90,
    // span 270. The point (5, -5) lies on the line between start and end; no circle passes through
    // three such points, so the arc keeps its values, yet the call still returns true.
    const Case cases[] = {
        {"end to the far side", 2, {-10, 0}, {{0, 0}, 10, 0, 180}},
        {"middle off the way", 1, {-10, 0}, {{0, 0}, 10, 90, 270}},
        {"start further round", 0, {0, 10}, {{0, 0}, 10, 270, 180}},
        {"middle onto the chord", 1, {5, -5}, {{0, 0}, 10, 0, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh arc for each case, since a drag changes the grips that the next one would start
        // from.
        Arc arc("arc");
        setArc(arc, {0, 0}, 10, 0, 90);
        ASSERT_EQ(arc.onGetGripPoints(grip), 3);
        QPointF to = c.to;
        ASSERT_TRUE(arc.onSetGripPoints(grip, c.index, to, kx::GripDragMove));
        expectArc(arc, c.expected);
    }
    Arc arc("arc");
    setArc(arc, {0, 0}, 10, 0, 90);
    QPointF to(1, 1);
    // Valid indexes are 0 to 2; these two calls try the first one past each end.
    EXPECT_FALSE(arc.onSetGripPoints(grip, 3, to, kx::GripDragMove));
    EXPECT_FALSE(arc.onSetGripPoints(grip, -1, to, kx::GripDragMove));
    scene.view.setEditor("DefaultEditor");
}

TEST(EntityArc, GripsOnlyInTheGripEditor) {
    Scene scene;
    Arc arc("arc");
    setArc(arc, {0, 0}, 10, 0, 90);
    entitytest::useEditor(scene.view, "SelectEditor");
    {
        kx::EntityGrip grip(scene.view, nullptr);
        EXPECT_EQ(arc.onGetGripPoints(grip), 0);
        QPointF to(-10, 0);
        // The same drag succeeds in the grip editor, so the refusal here comes from the editor and
        // not from the point.
        EXPECT_FALSE(arc.onSetGripPoints(grip, 2, to, kx::GripDragMove));
        expectArc(arc, {{0, 0}, 10, 0, 90});
    }
    entitytest::useEditor(scene.view, "GripEditor");
    {
        shapetest::EntityTranslation translation;
        kx::EntityGrip grip(scene.view, nullptr);
        ASSERT_EQ(arc.onGetGripPoints(grip), 3);
        ASSERT_EQ(grip.count(), 3);
        // The order is start, middle, end, and matches the index that onSetGripPoints takes.
        const wchar_t* tips[] = {L"圆弧起点", L"圆弧夹点", L"圆弧终点"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(grip.at(i)->type(), kx::GripPoint::Node);
            EXPECT_EQ(grip.at(i)->tooltip(), tips[i]);
            EXPECT_EQ(grip.at(i)->snapMode(), 17);
            EXPECT_EQ(grip.at(i)->fillBrush().color(), QColor(50, 50, 255));
        }
        objecttest::expectNear(grip.at(2)->point(), {0, -10});
    }
    scene.view.setEditor("DefaultEditor");
}

TEST(EntityArc, ClockwiseGripsAreStoredFromTheEndGrip) {
    Scene scene;
    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    Arc arc("arc");
    setArc(arc, {0, 0}, 10, 0, 180);
    arc.onGetGripPoints(grip);
    QPointF middle(0, 10);
    // The start stays at (10, 0) and the end at (-10, 0), but the way between them now runs
    // through the bottom, which is clockwise. Stored counter-clockwise from the end grip, that is
    // start 180, span 180, passing 270 at (0, 10).
    ASSERT_TRUE(arc.onSetGripPoints(grip, 1, middle, kx::GripDragMove));
    expectArc(arc, {{0, 0}, 10, 180, 180});
    objecttest::expectNear(arc.startGrip(), {10, 0});  // the grips stay until recomputed

    // The end of the drag puts the middle grip on the middle of the arc.
    EXPECT_TRUE(arc.onEvent(kx::EntityEventGripDrop, QPointF()));
    objecttest::expectNear(arc.middleGrip(), {0, 10}, 1e-9);
    EXPECT_FALSE(arc.onEvent(kx::EntityEventCursor, QPointF()));

    // A property write recomputes the grips from the angles: start and end swap.
    ASSERT_EQ(arc.set("center", Variable(QPointF(0, 0))), kx::RES_SUCCESS);
    objecttest::expectNear(arc.startGrip(), {-10, 0}, 1e-9);
    objecttest::expectNear(arc.endGrip(), {10, 0}, 1e-9);
    scene.view.setEditor("DefaultEditor");
}

TEST(EntityArc, TransformKeepsACircularArcThroughTheMappedGrips) {
    Arc arc("arc");
    setArc(arc, {0, 0}, 10, 0, 90);
    ASSERT_TRUE(arc.onTransfrom(QTransform::fromTranslate(5, 5)));
    expectArc(arc, {{5, 5}, 10, 0, 90});
    // QTransform products apply the left factor first: the centre goes from (5, 5) back to the
    // origin and is then scaled, which doubles only the radius. The other order would leave the
    // centre at (5, 5). Each step here builds on the result of the one before.
    ASSERT_TRUE(arc.onTransfrom(QTransform::fromTranslate(-5, -5) * QTransform::fromScale(2, 2)));
    expectArc(arc, {{0, 0}, 20, 0, 90});
    // A mirror about the y axis runs the other way: stored from the mapped end grip.
    ASSERT_TRUE(arc.onTransfrom(QTransform::fromScale(-1, 1)));
    expectArc(arc, {{0, 0}, 20, 90, 90});
}

// ---- hit test, drawing and bounds

TEST(EntityArc, HitTest) {
    Scene scene;
    struct Case {
        const char* name;
        // Start angles may exceed one turn: 3.6e8 is exactly a million turns and must act like 0.
        double start;
        // A span of a full turn or more, in either direction, covers the whole circle. -90 from 0
        // covers 270 to 360, which includes (0, 10). A zero span hits nothing, not even its own
        // start point.
        double span;
        // Half the pen width adds to the tolerance. With pen 4 and tolerance 1 the reach is 3, so
        // a point 3.1 from the arc misses.
        double penWidth;
        double tolerance;
        QPointF point;
        bool hit;
    };
    const Case cases[] = {
        {"end of the arc", 0, 90, 0, 0, {0, -10}, true},
        {"opposite side", 0, 90, 0, 0, {0, 10}, false},
        {"inside the circle", 0, 90, 0, 0, {0, -5}, false},
        {"within the tolerance", 0, 90, 0, 1, {0, -10.9}, true},
        {"within half the pen", 0, 90, 4, 0, {0, -11.9}, true},
        {"beyond pen and tolerance", 0, 90, 4, 1, {0, -13.1}, false},
        {"full turn", 0, 360, 0, 0, {0, 10}, true},
        {"beyond a turn backwards", 0, -400, 0, 0, {0, 10}, true},
        {"clockwise arc", 0, -90, 0, 0, {0, 10}, true},
        {"clockwise arc, other side", 0, -90, 0, 0, {0, -10}, false},
        {"no span", 0, 0, 0, 0, {10, 0}, false},
        {"huge start angle", 3.6e8, 90, 0, 0, {0, -10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arc arc("arc");
        setArc(arc, {0, 0}, 10, c.start, c.span);
        QPen pen(Qt::black);
        pen.setWidthF(c.penWidth);
        arc.set("pen", Variable(kx::KxPen(pen)));
        EXPECT_EQ(arc.onHintTest(scene.view, c.point, c.tolerance, false), c.hit);
    }
}

TEST(EntityArc, DrawingBoundsAndHitTestShareOneDiameter) {
    entitytest::ensureGuiApplication();
    Scene scene;
    Arc arc("arc");
    // The fractional radius is deliberate: a diameter cut to whole units, 41 instead of 41.8,
    // would show in the bounds, the drawing or the hit test.
    setArc(arc, {30, 30}, 20.9, 0, 360);
    arc.set("pen", Variable(kx::KxPen(QPen(Qt::black, 1))));
    QRectF bounds;
    ASSERT_TRUE(arc.onGetBoundRect(bounds));
    // The bounds hold the bare geometry, 2 * 20.9, without the width of the pen.
    EXPECT_NEAR(bounds.width(), 41.8, 1e-6);
    EXPECT_NEAR(bounds.left(), 30 - 20.9, 1e-6);

    const QImage drawn = shapetest::paint(arc, scene.view, 64, 64);
    const QImage expected = shapetest::reference(64, 64, [](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawEllipse(QPointF(30, 30), 20.9, 20.9);
    });
    // Guards the comparison below, which two blank images would also pass.
    EXPECT_GT(shapetest::nonWhitePixels(drawn), 100);
    EXPECT_LE(shapetest::differingPixels(drawn, expected, 60), 4);
    // The rightmost stroke lies where the hit test finds the arc.
    EXPECT_TRUE(arc.onHintTest(scene.view, {50.9, 30}, 0.5, false));
}

TEST(EntityArc, DrawsOnlyItsSpanWithoutFill) {
    entitytest::ensureGuiApplication();
    Scene scene;
    Arc arc("arc");
    setArc(arc, {30, 30}, 20, 0, 90);
    arc.set("pen", Variable(kx::KxPen(QPen(Qt::blue, 2))));
    const QImage drawn = shapetest::paint(arc, scene.view, 64, 64);
    EXPECT_NE(drawn.pixelColor(30, 10), QColor(Qt::white)) << "top of the quarter";
    EXPECT_EQ(drawn.pixelColor(30, 50), QColor(Qt::white)) << "bottom is not drawn";
    // This pixel lies inside the circle, about 14.1 from the centre, and on the chord from (50,
    // 30) to (30, 10). A fill, or a line closing the arc, would colour it.
    EXPECT_EQ(drawn.pixelColor(40, 20), QColor(Qt::white)) << "never filled";
}

TEST(EntityArc, CrossingSelection) {
    Scene scene;
    Arc arc("arc");
    setArc(arc, {0, 0}, 10, 0, 90);
    // The line x = 5 meets the arc at (5, -8.66).
    EXPECT_TRUE(arc.onSelectByPolygon(scene.view, entitytest::poly({{5, -20}, {5, 0}})));
    // This line would cross the full circle at (-5, 8.66), but that point is outside the span.
    EXPECT_FALSE(arc.onSelectByPolygon(scene.view, entitytest::poly({{-5, 5}, {-5, 20}})));
    // The segment ends about 4.2 from the centre, so it lies wholly inside the circle and touches
    // no stroke.
    EXPECT_FALSE(arc.onSelectByPolygon(scene.view, entitytest::poly({{1, -1}, {3, -3}})));
}

// ---- saving and copies

TEST(EntityArc, SavedAndReloadedEqual) {
    entitytest::ensureGuiApplication();
    DbArc arc(shapetest::classOf("arc"), nullptr);
    setArc(arc, {12.25, -3.5}, 7.125, 30, -120);
    arc.set("pen", Variable(kx::KxPen(QPen(Qt::darkGreen, 2.5, Qt::DashLine))));
    kx::Data saved;
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(arc, &saved);
    auto* back = dynamic_cast<DbArc*>(copy.get());
    ASSERT_NE(back, nullptr);
    for (const char* name : {"center", "radius", "startAngle", "spanAngle", "pen"})
        EXPECT_TRUE(shapetest::savedHas(saved, name)) << name;
    // The negative span must come back as -120, not turned into an equivalent counter-clockwise
    // arc.
    expectArc(*back, {{12.25, -3.5}, 7.125, 30, -120});
    EXPECT_EQ(back->pen(), arc.pen());
}

TEST(EntityArc, CopyTakesTheValuesNotThePen) {
    DbArc a(nullptr, nullptr);
    DbArc b(nullptr, nullptr);
    setArc(b, {1, 2}, 3, 40, 50);
    b.set("pen", Variable(kx::KxPen(QPen(Qt::red))));
    b.setOpacity(static_cast<char>(100));
    a = b;
    expectArc(a, {{1, 2}, 3, 40, 50});
    // Plain char may be signed, so the cast through unsigned char keeps opacities above 127 from
    // reading as negative.
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(a.opacity())), 100);
    // The grips must match right after the assignment, with no property write on the target to
    // recompute them.
    objecttest::expectNear(a.endGrip(), b.endGrip());
    // Giving the source a new pen afterwards must not reach the copy, which stays red.
    b.set("pen", Variable(kx::KxPen(QPen(Qt::green))));
    EXPECT_EQ(a.pen().color(), QColor(Qt::red));
}

}  // namespace
