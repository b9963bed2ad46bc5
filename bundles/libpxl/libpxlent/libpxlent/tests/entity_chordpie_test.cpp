// The chord and pie entities: shared properties and grips, their outlines, hit tests and paint.

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <memory>

#include "entity_testsupport.h"
#include "kx/edit/entitygrip.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/chordpie.h"
#include "object_testsupport.h"
#include "shape_testsupport.h"

using entitytest::Scene;
using kx::DbChord;
using kx::DbCircleCut;
using kx::DbPie;
using kx::Variable;
using shapetest::Hooks;

namespace {

using Chord = Hooks<DbChord>;
using Pie = Hooks<DbPie>;

// Checks the chord and the pie, two cuts of a circle that share the properties of DbCircleCut.
// Most tests write a cut with setCut(), act on it, and read it back with expectCut(). Angles are
// in degrees and run counter-clockwise as seen on screen; y grows downwards, so 90 degrees lies at
// negative y. The Hooks types let a test call the on... handlers directly, without putting the
// entity in a block. Grip tests must select the grip editor first, since the handlers refuse to
// work under the select editor.
void setCut(DbCircleCut& cut, QPointF centre, double radius, double start, double span) {
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(cut.set("center", Variable(centre)), kx::RES_SUCCESS);
    ASSERT_EQ(cut.set("radius", Variable(radius)), kx::RES_SUCCESS);
    ASSERT_EQ(cut.set("startAngle", Variable(start)), kx::RES_SUCCESS);
    ASSERT_EQ(cut.set("spanAngle", Variable(span)), kx::RES_SUCCESS);
}

void setBrush(DbCircleCut& cut, const QBrush& brush) {
    ASSERT_EQ(cut.set("brush", Variable(kx::KxBrush(brush))), kx::RES_SUCCESS);
}

// Compares with a tolerance because centre, radius and angles may have been computed from three
// grip points.
void expectCut(const DbCircleCut& cut, QPointF centre, double radius, double start, double span) {
    objecttest::expectNear(cut.center(), centre);
    EXPECT_NEAR(cut.radius(), radius, 1e-9);
    EXPECT_NEAR(cut.startAngle(), start, 1e-9);
    EXPECT_NEAR(cut.spanAngle(), span, 1e-9);
}

TEST(EntityChordPie, BothClassesDeclareTheSameProperties) {
    const std::vector<std::string> order = {"center",    "radius", "startAngle",
                                            "spanAngle", "pen",    "brush"};
    // Compares the characters of the two definitions, not their addresses.
    EXPECT_STREQ(DbChord::definitionText(), DbPie::definitionText());
    for (const char* name : {"chord", "pie"}) {
        SCOPED_TRACE(name);
        kx::ClassDefine* define = shapetest::classOf(name);
        ASSERT_NE(define, nullptr);
        EXPECT_EQ(define->propertyOrder(), order);
        for (const std::string& property : order) {
            EXPECT_EQ(define->findPropertyDefine(property).access(), 79) << property;
            EXPECT_EQ(define->findPropertyDefine(property).groupIndex(), 0) << property;
        }
    }
    // Creating by registered name and casting shows that each name leads to its own C++ class,
    // although the definitions are equal.
    std::unique_ptr<kx::DbObject> chord(kx::createObject("chord", nullptr));
    std::unique_ptr<kx::DbObject> pie(kx::createObject("pie", nullptr));
    EXPECT_NE(dynamic_cast<DbChord*>(chord.get()), nullptr);
    EXPECT_NE(dynamic_cast<DbPie*>(pie.get()), nullptr);
}

TEST(EntityChordPie, PropertiesAndRefusals) {
    Pie pie("pie");
    // A new cut has radius 0, a value that the setter itself refuses below.
    expectCut(pie, {0, 0}, 0, 0, 0);
    setCut(pie, {1, 2}, 5, 400, -30);
    EXPECT_EQ(shapetest::realOf(pie, "startAngle"), 400) << "stored as given";
    for (double bad : {0.0, -2.0}) EXPECT_EQ(pie.set("radius", Variable(bad)), kx::RES_ERROR);
    EXPECT_EQ(pie.set("radius", Variable("big")), kx::RES_ERROR);
    EXPECT_EQ(pie.set("center", Variable(1.0)), kx::RES_ERROR);
    EXPECT_EQ(pie.set("spanAngle", Variable(QPointF())), kx::RES_ERROR);
    EXPECT_EQ(pie.set("brush", Variable(1.0)), kx::RES_ERROR);
    // None of the refused writes may leave a trace: all four values are still those of setCut(),
    // with angles 400 and -30 not reduced.
    expectCut(pie, {1, 2}, 5, 400, -30);
    Variable none;
    EXPECT_EQ(pie.onGet("r", none, kx::PRR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(pie.onSet("r", Variable(1.0), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(pie.command("fill"), kx::RES_UNDEFINE_COMMAND);
    EXPECT_TRUE(pie.onBasePointChanged(1, 2));
    // formatAngle() brings angles into one turn but keeps a whole turn whole: -30 becomes 330, and
    // 720 becomes 360 rather than 0.
    EXPECT_DOUBLE_EQ(DbPie::formatAngle(-30), 330);
    EXPECT_DOUBLE_EQ(DbChord::formatAngle(720), 360);
}

TEST(EntityChordPie, GripsMakeTheCircleThroughThem) {
    Scene scene;
    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    struct Case {
        const char* name;
        QPointF middle;
        double start;
        double span;
    };
    // The ends stay at angles 0 and 180; the middle decides which half is meant. (0, -10) lies at
    // 90, giving start 0 and span 180. (0, 10) lies at 270, so the arc is the lower half,
    // expressed counter-clockwise from 180 with span 180.
    const Case cases[] = {{"counter-clockwise", {0, -10}, 0, 180},
                          {"clockwise", {0, 10}, 180, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chord chord("chord");
        // Starts far from the expected result, so centre, radius and angles must all come from the
        // dragged grips.
        setCut(chord, {3, 3}, 1, 0, 90);
        ASSERT_EQ(chord.onGetGripPoints(grip), 3);
        QPointF p1(10, 0), p2 = c.middle, p3(-10, 0);
        ASSERT_TRUE(chord.onSetGripPoints(grip, 0, p1, kx::GripDragMove));
        ASSERT_TRUE(chord.onSetGripPoints(grip, 2, p3, kx::GripDragMove));
        // The middle comes last. Only now do all three grips lie 10 from the origin, which fixes
        // the circle; the shapes between the steps are not checked.
        ASSERT_TRUE(chord.onSetGripPoints(grip, 1, p2, kx::GripDragMove));
        expectCut(chord, {0, 0}, 10, c.start, c.span);
    }

    // The middle dragged onto the chord leaves the shape alone.
    Pie pie("pie");
    setCut(pie, {0, 0}, 10, 0, 180);
    // (10, 0), (3, 0) and (-10, 0) lie on one line and no circle passes through them. The move
    // still reports true.
    QPointF onChord(3, 0);
    ASSERT_TRUE(pie.onSetGripPoints(grip, 1, onChord, kx::GripDragMove));
    expectCut(pie, {0, 0}, 10, 0, 180);
    QPointF any(1, 1);
    // The grips are numbered 0 to 2, so index 3 is refused.
    EXPECT_FALSE(pie.onSetGripPoints(grip, 3, any, kx::GripDragMove));

    entitytest::useEditor(scene.view, "SelectEditor");
    kx::EntityGrip selecting(scene.view, nullptr);
    EXPECT_EQ(pie.onGetGripPoints(selecting), 0);
    EXPECT_FALSE(pie.onSetGripPoints(selecting, 0, any, kx::GripDragMove));
    scene.view.setEditor("DefaultEditor");
}

TEST(EntityChordPie, EndOfADragCentresTheMiddleGrip) {
    shapetest::EntityTranslation translation;
    Scene scene;
    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    Pie pie("pie");
    setCut(pie, {0, 0}, 10, 0, 180);
    ASSERT_EQ(pie.onGetGripPoints(grip), 3);
    objecttest::expectNear(grip.at(1)->point(), {0, -10});
    EXPECT_EQ(grip.at(0)->tooltip(), L"圆弧起点");
    EXPECT_EQ(grip.at(1)->tooltip(), L"圆弧夹点");
    EXPECT_EQ(grip.at(2)->tooltip(), L"圆弧终点");
    // (-8, -6) is also 10 from the centre, so the circle stays the same and the middle grip merely
    // slides along the arc. The drop event then moves it back to the half-way angle 90, at (0,
    // -10).
    QPointF off(-8, -6);
    ASSERT_TRUE(pie.onSetGripPoints(grip, 1, off, kx::GripDragMove));
    objecttest::expectNear(pie.middleGrip(), {-8, -6});
    EXPECT_TRUE(pie.onEvent(kx::EntityEventGripDrop, QPointF()));
    objecttest::expectNear(pie.middleGrip(), {0, -10});
    EXPECT_TRUE(pie.onEvent(kx::EntityEventChanged, QPointF()));
    EXPECT_FALSE(pie.onEvent(kx::EntityEventCursor, QPointF()));
    scene.view.setEditor("DefaultEditor");
}

TEST(EntityChordPie, TransformTakesTheArcThroughTheMappedGrips) {
    Chord chord("chord");
    setCut(chord, {0, 0}, 10, 0, 180);
    // Stretching would turn the arc into part of an ellipse, which a cut cannot hold, so the
    // circle is taken anew through the mapped grips (20, 0), (0, -10) and (-20, 0). With the
    // centre at (0, k), 400 + k² = (k + 10)² gives k = 15 and radius 25. The start lies atan2(15,
    // 20), about 36.87 degrees, above the horizontal, and the span loses that angle at both ends.
    ASSERT_TRUE(chord.onTransfrom(QTransform::fromScale(2, 1)));
    expectCut(chord, {0, 15}, 25, std::atan2(15.0, 20.0) * 180 / M_PI,
              180 - 2 * std::atan2(15.0, 20.0) * 180 / M_PI);
}

// Each case is a cut of radius 10 about the origin starting at angle 0. brush gives it a fill,
// while area is the flag handed to the hit test; either one makes the interior count.
struct HitCase {
    const char* name;
    bool pie;
    double span;
    bool brush;
    bool area;
    QPointF point;
    bool hit;
};

TEST(EntityChordPie, HitTests) {
    Scene scene;
    // For span 90 the chord runs from (10, 0) to (0, -10), where x - y = 10. (2, -2) gives 4 and
    // lies in the triangle towards the centre, outside the chord shape; (6, -6) gives 12 and lies
    // between chord and arc. Beyond a half turn that triangle belongs to the shape, so (2, 2) hits
    // with span 270. For the pie, (5, 8.66) lies at angle 300, inside a clockwise quarter from 0,
    // and a span of 400 counts as the full circle.
    const HitCase cases[] = {
        {"chord: inside the triangle", false, 90, true, false, {2, -2}, false},
        {"chord: between chord and arc", false, 90, true, false, {6, -6}, true},
        {"chord: on the chord", false, 90, false, false, {5, -5}, true},
        {"chord outline: inside", false, 90, false, false, {6, -6}, false},
        {"chord outline: on the arc", false, 90, false, false, {7.0710678, -7.0710678}, true},
        {"chord area flag", false, 90, false, true, {6, -6}, true},
        {"chord beyond a half turn: triangle", false, 270, true, false, {2, 2}, true},
        {"chord beyond a half turn, outline", false, 270, false, false, {2, 2}, false},
        {"chord clockwise beyond a half turn", false, -270, true, false, {2, -2}, true},
        {"chord outside the angle", false, 90, true, false, {-5, 5}, false},
        {"pie: inside", true, 90, true, false, {2, -2}, true},
        {"pie: other quadrant", true, 90, true, false, {2, 2}, false},
        {"pie outline: inside", true, 90, false, false, {2, -2}, false},
        {"pie outline: on a radius", true, 90, false, false, {5, 0}, true},
        {"pie outline: on the arc", true, 90, false, false, {0, -10}, true},
        {"pie: clockwise span holds 300", true, -90, false, false, {5, 8.6602540}, true},
        {"pie: span 400 holds everything", true, 400, false, false, {-10, 0}, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DbCircleCut> owned;
        bool hit = false;
        // The hit test is called through the Hooks type, so each class needs its own branch; the
        // shared base is enough for setCut() and setBrush().
        if (c.pie) {
            auto pie = std::make_unique<Pie>("pie");
            setCut(*pie, {0, 0}, 10, 0, c.span);
            if (c.brush) setBrush(*pie, QBrush(Qt::red));
            // With a reach of 0, rounded points such as (7.0710678, -7.0710678) must still count
            // as on the arc, so the outline test cannot demand exact equality.
            hit = pie->onHintTest(scene.view, c.point, 0, c.area);
        } else {
            auto chord = std::make_unique<Chord>("chord");
            setCut(*chord, {0, 0}, 10, 0, c.span);
            if (c.brush) setBrush(*chord, QBrush(Qt::red));
            hit = chord->onHintTest(scene.view, c.point, 0, c.area);
        }
        EXPECT_EQ(hit, c.hit);
    }
}

TEST(EntityChordPie, OutlineAndExtent) {
    Pie pie("pie");
    Chord chord("chord");
    // The arc from 45 to 135 has its ends at (±7.07, -7.07) and its top at -10. The pie also
    // reaches down to the centre at y = 0, while the chord shape stops at -7.07.
    setCut(pie, {0, 0}, 10, 45, 90);
    setCut(chord, {0, 0}, 10, 45, 90);
    QRectF pieBounds, chordBounds;
    ASSERT_TRUE(pie.onGetBoundRect(pieBounds));
    ASSERT_TRUE(chord.onGetBoundRect(chordBounds));
    EXPECT_NEAR(pieBounds.bottom(), 0, 1e-9) << "the centre lies inside the pie's extent";
    EXPECT_NEAR(chordBounds.bottom(), -7.0710678, 1e-6);
    EXPECT_NEAR(chordBounds.top(), -10, 1e-6);
    EXPECT_NEAR(chordBounds.width(), 14.1421356, 1e-6);

    QPainterPath outline;
    ASSERT_TRUE(pie.onGetPainterPath(outline));
    // The pie's path starts at the centre and goes to the arc's start; the chord's path begins
    // directly at the arc's start.
    objecttest::expectNear(outline.elementAt(0), {0, 0});
    objecttest::expectNear(outline.elementAt(1), {7.0710678118654755, -7.0710678118654755});
    QPainterPath arc;
    ASSERT_TRUE(chord.onGetPainterPath(arc));
    objecttest::expectNear(arc.elementAt(0), {7.0710678118654755, -7.0710678118654755});
}

TEST(EntityChordPie, CrossingSelectionCountsTheAreaOnlyWithABrush) {
    Scene scene;
    Pie pie("pie");
    setCut(pie, {0, 0}, 10, 0, 90);
    // This triangle lies wholly within the pie and touches no edge, so it selects the pie only
    // once there is a brush.
    const QPolygonF inside = entitytest::poly({{2, -2}, {4, -2}, {3, -4}});
    // The line x = 5 cuts the lower radius at (5, 0) and the arc at about (5, -8.66), which is
    // enough without a brush.
    const QPolygonF crossing = entitytest::poly({{5, 5}, {5, -20}});
    EXPECT_FALSE(pie.onSelectByPolygon(scene.view, inside));
    EXPECT_TRUE(pie.onSelectByPolygon(scene.view, crossing));
    setBrush(pie, QBrush(Qt::green));
    EXPECT_TRUE(pie.onSelectByPolygon(scene.view, inside));
    // The brush must not widen the area: this triangle lies in the opposite quadrant.
    EXPECT_FALSE(pie.onSelectByPolygon(scene.view, entitytest::poly({{-2, 2}, {-4, 2}, {-3, 4}})));
}

TEST(EntityChordPie, PaintsLikeQtsChordAndPieOnTheExactCircle) {
    entitytest::ensureGuiApplication();
    Scene scene;
    // The fractional radius 20.9 is deliberate input: a circle rounded to whole pixels would
    // differ from this square's.
    const QRectF square(30 - 20.9, 30 - 20.9, 41.8, 41.8);
    const QPen pen(Qt::black, 1);
    const QBrush brush(Qt::red);
    {
        Pie pie("pie");
        setCut(pie, {30, 30}, 20.9, 30, 120);
        pie.set("pen", Variable(kx::KxPen(pen)));
        setBrush(pie, brush);
        const QImage drawn = shapetest::paint(pie, scene.view, 64, 64);
        const QImage expected = shapetest::reference(64, 64, [&](QPainter& painter) {
            painter.setPen(pen);
            painter.setBrush(brush);
            // Qt counts angles in sixteenths of a degree, hence the factor 16.
            painter.drawPie(square, 30 * 16, 120 * 16);
        });
        EXPECT_GT(shapetest::nonWhitePixels(drawn), 300);
        EXPECT_LE(shapetest::differingPixels(drawn, expected, 60), 4);
        EXPECT_EQ(drawn.pixelColor(30, 20), QColor(Qt::red));
    }
    {
        Chord chord("chord");
        setCut(chord, {30, 30}, 20.9, 30, 120);
        chord.set("pen", Variable(kx::KxPen(pen)));
        setBrush(chord, brush);
        const QImage drawn = shapetest::paint(chord, scene.view, 64, 64);
        const QImage expected = shapetest::reference(64, 64, [&](QPainter& painter) {
            painter.setPen(pen);
            painter.setBrush(brush);
            painter.drawChord(square, 30 * 16, 120 * 16);
        });
        EXPECT_GT(shapetest::nonWhitePixels(drawn), 100);
        EXPECT_LE(shapetest::differingPixels(drawn, expected, 60), 4);
        // The chord's ends are at angles 30 and 150, at y = 30 - 20.9 / 2 = 19.55. Row 25 lies
        // below that line, in the part that a pie would fill.
        EXPECT_EQ(drawn.pixelColor(30, 25), QColor(Qt::white)) << "below the chord";
    }
}

TEST(EntityChordPie, SavedReloadedAndCopied) {
    entitytest::ensureGuiApplication();
    DbChord chord(shapetest::classOf("chord"), nullptr);
    setCut(chord, {4.5, -2.25}, 8.5, 10, 200);
    chord.set("pen", Variable(kx::KxPen(QPen(Qt::blue, 2))));
    setBrush(chord, QBrush(Qt::yellow));
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(chord);
    auto* back = dynamic_cast<DbChord*>(copy.get());
    ASSERT_NE(back, nullptr);
    expectCut(*back, {4.5, -2.25}, 8.5, 10, 200);
    EXPECT_EQ(back->pen(), chord.pen());
    EXPECT_EQ(back->brush().color(), QColor(Qt::yellow));

    DbChord other(nullptr, nullptr);
    other = chord;
    expectCut(other, {4.5, -2.25}, 8.5, 10, 200);
    objecttest::expectNear(other.endGrip(), chord.endGrip());
    // Changing the source after the assignment must leave the copy's brush yellow.
    setBrush(chord, QBrush(Qt::cyan));
    EXPECT_EQ(other.brush().color(), QColor(Qt::yellow));
}

}  // namespace
