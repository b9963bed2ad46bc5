// The circle, ring and ring-arc entities.

#include <QLineF>
#include <QPainterPath>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "kx/edit/entitygrip.h"
#include "libpxlent/entities/circle.h"
#include "libpxlent/entities/torus.h"
#include "object_testsupport.h"
#include "shape_testsupport.h"

using entitytest::Scene;
using kx::DbCircle;
using kx::DbTorus;
using kx::DbTorusArc;
using kx::Variable;
using shapetest::Hooks;
using shapetest::realOf;
using shapetest::setReal;

namespace {

// Checks the circle, the ring and the ring arc with their properties, hit tests, grips, painting,
// reloading and assignment. polar() supplies test points by distance and angle in degrees,
// counter-clockwise with 90 at negative y, the sense in which the arc's angles run. Many ring
// tests lean on the values of a new object: outer radius 10, inner radius 5, and for the arc start
// 0 and span 180. Painted results are compared with images drawn by plain QPainter calls, leaving
// a few pixels of play at the edges. Tests that ask for grips switch the view to the grip editor
// first.
QPointF polar(double length, double angle) {
    return QLineF::fromPolar(length, angle).p2();
}

TEST(RoundDefinitions, PropertiesAndOrderAsDeclared) {
    using Order = std::vector<std::string>;
    EXPECT_EQ(shapetest::classOf("circle")->propertyOrder(), (Order{"radius", "pen", "brush"}));
    EXPECT_EQ(shapetest::classOf("torus")->propertyOrder(), (Order{"r", "r_in", "pen", "brush"}));
    EXPECT_EQ(shapetest::classOf("tarc")->propertyOrder(),
              (Order{"r", "r_in", "sang", "span", "pen", "brush"}));
    for (const char* name : {"r", "r_in", "sang", "span", "pen", "brush"}) {
        const auto& property = shapetest::classOf("tarc")->findPropertyDefine(name);
        // Confirms that the lookup found the wanted property before its access and group are
        // judged.
        EXPECT_EQ(property.name(), name);
        EXPECT_EQ(property.access(), 79) << name;
        // Pen and brush form group 3; the four measures stay in group 0.
        const bool style = std::string(name) == "pen" || std::string(name) == "brush";
        EXPECT_EQ(property.groupIndex(), style ? 3 : 0) << name;
    }
    EXPECT_EQ(shapetest::classOf("circle")->findPropertyDefine("radius").access(), 79);
    EXPECT_EQ(shapetest::classOf("torus")->findPropertyDefine("brush").access(), 79);
}

// ---- circle

TEST(EntityCircle, RadiusWritesResizeAndReload) {
    auto circle = objecttest::make<DbCircle>("circle");
    ASSERT_NE(circle, nullptr);
    ASSERT_EQ(setReal(*circle, "radius", 12.5), kx::RES_SUCCESS);
    // NaN compares false with everything, so a setter that merely tested for radius <= 0 would let
    // it through.
    for (double bad : {0.0, -3.0, std::nan("")}) {
        EXPECT_EQ(setReal(*circle, "radius", bad), kx::RES_ERROR) << bad;
    }
    EXPECT_EQ(circle->set("radius", Variable("big")), kx::RES_ERROR);
    EXPECT_EQ(circle->radius(), 12.5);

    // After resize(40, 20) the radius is 20 and size() reports 20 by 20: for this entity the size
    // is the radius, not the diameter.
    ASSERT_TRUE(circle->resize(40, 20));
    double w = 0;
    double h = 0;
    ASSERT_TRUE(circle->size(w, h));
    EXPECT_EQ(QSizeF(w, h), QSizeF(20, 20));
    // A negative side is refused and the radius stays as it was.
    EXPECT_FALSE(circle->resize(-1, 20));
    EXPECT_EQ(circle->radius(), 20);

    // A base away from the origin lets the reload show that position is stored along with radius
    // and brush.
    circle->setBase(QPointF(3, 4));
    circle->set("brush", Variable(kx::KxBrush(QBrush(Qt::cyan))));
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(*circle);
    ASSERT_NE(copy, nullptr);
    auto* reloaded = dynamic_cast<DbCircle*>(copy.get());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->radius(), 20);
    EXPECT_EQ(reloaded->base(), QPointF(3, 4));
    EXPECT_EQ(reloaded->brush(), QBrush(Qt::cyan));
}

TEST(EntityCircle, HitTestOutlineWithoutPenWidthAreaWithIt) {
    Scene scene;
    Hooks<DbCircle> circle("circle");
    setReal(circle, "radius", 10);
    circle.set("pen", Variable(kx::KxPen(QPen(Qt::black, 4))));
    struct Case {
        QPointF point;
        bool fill;
        bool hit;
    };
    // The reach is 1 and the pen is 4 wide. Without the fill flag a point must be within 1 of the
    // circle itself: 10.9 and 9.1 hit, and 11.5 misses although the pen's ink reaches 12. With the
    // flag the disc grows by half the pen and the reach, 10 + 2 + 1 = 13, so 12.9 hits and 13.1
    // misses.
    const Case cases[] = {
        {{10.9, 0}, false, true}, {{0, -9.1}, false, true}, {{11.5, 0}, false, false},
        {{5, 0}, false, false},   {{12.9, 0}, true, true},  {{13.1, 0}, true, false},
        {{0, 0}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(circle.onHintTest(scene.view, c.point, 1, c.fill), c.hit)
            << c.point.x() << "," << c.point.y() << " fill " << c.fill;
    }
    // Lies deep inside the circle without touching the outline. The first point is repeated to
    // close the polygon.
    const QPolygonF inside(QVector<QPointF>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}});
    EXPECT_FALSE(circle.onSelectByPolygon(scene.view, inside));
    circle.set("brush", Variable(kx::KxBrush(QBrush(Qt::red))));
    EXPECT_TRUE(circle.onSelectByPolygon(scene.view, inside));
    // The same point missed above with the same flag; the brush alone makes the interior count.
    EXPECT_TRUE(circle.onHintTest(scene.view, {5, 0}, 1, false));
}

TEST(EntityCircle, QuadrantGripsSetTheRadius) {
    shapetest::EntityTranslation translation;
    Scene scene;
    Hooks<DbCircle> circle("circle");
    setReal(circle, "radius", 10);
    {
        // Under the select editor the circle offers no grips and refuses a move, even for an index
        // that is valid in the grip editor.
        entitytest::useEditor(scene.view, "SelectEditor");
        kx::EntityGrip grip(scene.view, nullptr);
        EXPECT_EQ(circle.onGetGripPoints(grip), 0);
        QPointF point(5, 0);
        EXPECT_FALSE(circle.onSetGripPoints(grip, 0, point, kx::GripDragMove));
    }
    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    ASSERT_EQ(circle.onGetGripPoints(grip), 4);
    ASSERT_EQ(grip.count(), 4);
    // The quadrant points in counter-clockwise order from the right: 0, 90, 180 and 270 degrees,
    // with the top at negative y.
    const QPointF expected[] = {{10, 0}, {0, -10}, {-10, 0}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grip.at(i)->point(), expected[i]) << i;
        EXPECT_EQ(grip.at(i)->tooltip(), L"象限点");
        EXPECT_EQ(grip.at(i)->type(), kx::GripPoint::Node);
    }
    // Only the distance from the centre counts: (-3, 4) is 5 away, so dragging the left grip there
    // gives radius 5 whatever the direction.
    QPointF point(-3, 4);
    ASSERT_TRUE(circle.onSetGripPoints(grip, 2, point, kx::GripDragMove));
    EXPECT_DOUBLE_EQ(circle.radius(), 5);
    EXPECT_FALSE(circle.onSetGripPoints(grip, 4, point, kx::GripDragMove));
    scene.view.setEditor("DefaultEditor");
}

TEST(EntityCircle, PaintsClipsAndAnchorsInItsFrame) {
    entitytest::ensureGuiApplication();
    Scene scene;
    auto circle = objecttest::make<DbCircle>("circle");
    ASSERT_NE(circle, nullptr);
    circle->setBase(QPointF(20, 15));
    setReal(*circle, "radius", 10);
    circle->set("pen", Variable(kx::KxPen(QPen(Qt::blue, 2))));
    circle->set("brush", Variable(kx::KxBrush(QBrush(Qt::yellow))));
    const QImage painted = shapetest::paint(*circle, scene.view, 40, 30);
    const QImage expected = shapetest::reference(40, 30, [](QPainter& painter) {
        painter.setPen(QPen(Qt::blue, 2));
        painter.setBrush(Qt::yellow);
        painter.drawEllipse(QPointF(20, 15), 10, 10);
    });
    // The disc alone covers about 314 pixels, so more than 250 shows that it was filled and not
    // just outlined.
    EXPECT_GT(shapetest::nonWhitePixels(painted), 250);
    EXPECT_LE(shapetest::differingPixels(painted, expected, 60), 4);

    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // onClipChildren() leaves a clip on the painter, and the fill of the whole image that
        // follows makes its shape visible. The inner scope ends the painter before the pixels are
        // read.
        circle->onClipChildren(scene.view, painter);
        painter.fillRect(0, 0, 40, 30, Qt::red);
    }
    EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::red));
    // (12, 7) is about 11.3 from the centre (20, 15), outside the circle but inside its bounding
    // square. A rectangular clip would have painted it red.
    EXPECT_EQ(image.pixelColor(12, 7), QColor(Qt::white));

    circle->setAngle(90);
    QPointF point;
    // Starts as true so that the false expected from slot 0 must have been written by the call.
    bool horizontal = true;
    QRectF bounds;
    ASSERT_TRUE(circle->anchorSlotAt(0, point, horizontal, &bounds));
    objecttest::expectNear(point, QPointF(10, 15));  // the top slot turned a quarter left
    EXPECT_FALSE(horizontal);
    // The bounds are optional, so null is accepted here; the width checked below is still the one
    // filled in by the first call, the diameter 20.
    ASSERT_TRUE(circle->anchorSlotAt(3, point, horizontal, nullptr));
    EXPECT_TRUE(horizontal);
    EXPECT_NEAR(bounds.width(), 20, 1e-9);
    // The slots are numbered 0 to 3.
    EXPECT_FALSE(circle->anchorSlotAt(4, point, horizontal, nullptr));

    QPainterPath path;
    // The path comes back in the block's coordinates: it is centred on the base at x = 20, not on
    // the origin.
    ASSERT_TRUE(circle->onGetPainterPath(path));
    EXPECT_NEAR(path.boundingRect().center().x(), 20, 1e-6);
    EXPECT_NEAR(path.boundingRect().width(), 20, 1e-6);

    DbCircle copy(shapetest::classOf("circle"), nullptr);
    copy = *circle;
    EXPECT_EQ(copy.radius(), 10);
    EXPECT_EQ(copy.base(), QPointF(20, 15));
    // A later change to the source must not reach the assigned copy, which keeps its yellow brush.
    circle->set("brush", Variable(kx::KxBrush(QBrush(Qt::green))));
    EXPECT_EQ(copy.brush(), QBrush(Qt::yellow));
}

// ---- ring

TEST(EntityTorus, RadiusWritesKeepTheInnerInsideTheOuter) {
    struct Case {
        const char* name;
        double value;
        kx::RESULT result;
        double r, rIn;
    };
    // Each row starts from radii 10 and 5. The value just written wins and pulls the other along
    // when they would cross: r = 3 brings the inner radius down to 3, and r_in = 12 raises the
    // outer one to 12. An inner radius of 0 is allowed, an outer one is not, and a refused write
    // changes neither.
    const Case cases[] = {
        {"r", 3, kx::RES_SUCCESS, 3, 3},     {"r_in", 12, kx::RES_SUCCESS, 12, 12},
        {"r_in", 0, kx::RES_SUCCESS, 10, 0}, {"r", 0, kx::RES_ERROR, 10, 5},
        {"r_in", -1, kx::RES_ERROR, 10, 5},  {"r", 20, kx::RES_SUCCESS, 20, 5},
    };
    for (const char* className : {"torus", "tarc"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(className) + " " + c.name + "=" + std::to_string(c.value));
            // A new object for each row keeps the rows independent, and both classes must follow
            // the same rules.
            std::unique_ptr<kx::DbObject> ring(kx::createObject(className, nullptr));
            ASSERT_NE(ring, nullptr);
            EXPECT_EQ(setReal(*ring, c.name, c.value), c.result);
            EXPECT_EQ(realOf(*ring, "r"), c.r);
            EXPECT_EQ(realOf(*ring, "r_in"), c.rIn);
        }
    }
}

TEST(EntityTorus, ANewRingPaintsAtOnceAndFillsOnlyTheRing) {
    entitytest::ensureGuiApplication();
    Scene scene;
    auto ring = objecttest::make<DbTorus>("torus");
    ASSERT_NE(ring, nullptr);
    ring->setBase(QPointF(15, 15));
    // Nothing but the position has been set, so ink here shows that the outline exists from
    // creation and does not wait for a first property write.
    EXPECT_GT(shapetest::nonWhitePixels(shapetest::paint(*ring, scene.view, 30, 30)), 40);

    // Without a pen the comparison concerns the fill alone.
    ring->set("pen", Variable(kx::KxPen(QPen(Qt::NoPen))));
    ring->set("brush", Variable(kx::KxBrush(QBrush(Qt::red))));
    setReal(*ring, "r", 12);
    const QImage painted = shapetest::paint(*ring, scene.view, 30, 30);
    const QImage expected = shapetest::reference(30, 30, [](QPainter& painter) {
        QPainterPath path;
        // Two ellipses in one path: with QPainterPath's default odd-even rule the area inside both
        // counts as outside, which leaves the hole.
        path.addEllipse(QPointF(15, 15), 5, 5);
        path.addEllipse(QPointF(15, 15), 12, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawPath(path);
    });
    EXPECT_LE(shapetest::differingPixels(painted, expected, 60), 4);
    EXPECT_EQ(painted.pixelColor(15, 15), QColor(Qt::white)) << "the hole";
    // Nine above the centre, between the inner radius 5 and the new outer radius 12.
    EXPECT_EQ(painted.pixelColor(15, 6), QColor(Qt::red));
}

TEST(EntityTorus, HitTestRingAreaOrBothCircles) {
    Scene scene;
    Hooks<DbTorus> ring("torus");
    ring.set("pen", Variable(kx::KxPen(QPen(Qt::black, 2))));
    struct Case {
        double d;
        bool fill;
        bool hit;
    };
    // The pen is 2 wide and the reach 1. Without the flag a point must be within 1 of either
    // circle, so 10.9, 5.9 and 4.1 hit while 7.5 and 11.5 miss. With it the band grows by half the
    // pen and the reach on both sides, from 5 - 1 - 1 = 3 to 10 + 1 + 1 = 12, which puts 3.1 and
    // 11.9 inside and 2.9 and 12.1 outside.
    const Case cases[] = {
        {10.9, false, true},  {5.9, false, true}, {4.1, false, true}, {7.5, false, false},
        {11.5, false, false}, {7.5, true, true},  {11.9, true, true}, {12.1, true, false},
        {3.1, true, true},    {2.9, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ring.onHintTest(scene.view, polar(c.d, 40), 1, c.fill), c.hit)
            << c.d << " fill " << c.fill;
    }
    // A square wholly within the hole touches neither circle, while the line below runs from the
    // centre outwards and crosses both.
    const QPolygonF hole(QVector<QPointF>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}});
    EXPECT_FALSE(ring.onSelectByPolygon(scene.view, hole));
    const QPolygonF across(QVector<QPointF>{{0, 0}, {20, 0}});
    EXPECT_TRUE(ring.onSelectByPolygon(scene.view, across));
}

TEST(EntityTorus, RadiusGripsIgnoreCrossingMovesWithoutAnEditorTest) {
    shapetest::EntityTranslation translation;
    Scene scene;
    Hooks<DbTorus> ring("torus");
    entitytest::useEditor(scene.view, "GripEditor");
    {
        kx::EntityGrip grip(scene.view, nullptr);
        ASSERT_EQ(ring.onGetGripPoints(grip), 2);
        ASSERT_EQ(grip.count(), 2);
        // The two grips point in opposite directions, 135 and 315 degrees, which keeps them apart
        // even when the radii are close.
        objecttest::expectNear(grip.at(0)->point(), polar(5, 135));
        objecttest::expectNear(grip.at(1)->point(), polar(10, 315));
        EXPECT_EQ(grip.at(0)->tooltip(), L"内径点");
        EXPECT_EQ(grip.at(1)->tooltip(), L"外径点");
    }
    // Unlike the circle, the ring accepts grip moves under another editor; the moves below run
    // with the default one and a grip object that was never filled.
    scene.view.setEditor("DefaultEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    // A drag that would cross the other circle is ignored yet reported as handled: 12 for the
    // inner grip exceeds r = 10, and 3 for the outer one falls below 5. Property writes behave
    // differently and pull the other radius along.
    QPointF point = polar(12, 70);
    EXPECT_TRUE(ring.onSetGripPoints(grip, 0, point, kx::GripDragMove));
    EXPECT_EQ(ring.r(), 10);
    EXPECT_EQ(ring.rIn(), 5) << "the inner grip outside the outer circle changes nothing";
    point = polar(3, 70);
    EXPECT_TRUE(ring.onSetGripPoints(grip, 1, point, kx::GripDragMove));
    EXPECT_EQ(ring.r(), 10);
    point = polar(7, 70);
    EXPECT_TRUE(ring.onSetGripPoints(grip, 0, point, kx::GripDragMove));
    EXPECT_NEAR(ring.rIn(), 7, 1e-9);
    point = polar(16, 10);
    EXPECT_TRUE(ring.onSetGripPoints(grip, 1, point, kx::GripDragMove));
    EXPECT_NEAR(ring.r(), 16, 1e-9);
    // The outline has to be rebuilt after a radius changes; with r = 16 it is 32 wide.
    EXPECT_NEAR(ring.outline().boundingRect().width(), 32, 1e-9) << "the outline follows";
    EXPECT_FALSE(ring.onSetGripPoints(grip, 2, point, kx::GripDragMove));
}

TEST(EntityTorus, MaskHasNoHoleAnchorsReloadAndCopy) {
    entitytest::ensureGuiApplication();
    Scene scene;
    auto ring = objecttest::make<DbTorus>("torus");
    ASSERT_NE(ring, nullptr);
    ring->setBase(QPointF(15, 15));
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The clip for children is the full outer disc: the centre, which is the ring's hole, is
        // painted too, while the corner stays white.
        ring->onClipChildren(scene.view, painter);
        painter.fillRect(0, 0, 30, 30, Qt::blue);
    }
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));

    QPointF point;
    bool horizontal = false;
    // Slot 1 is the left one, at 15 - 10 = 5. The flag starts as false, so true must come from the
    // call.
    ASSERT_TRUE(ring->anchorSlotAt(1, point, horizontal, nullptr));
    EXPECT_EQ(point, QPointF(5, 15));
    EXPECT_TRUE(horizontal);

    setReal(*ring, "r_in", 2.25);
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(*ring);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(realOf(*copy, "r_in"), 2.25);
    EXPECT_EQ(realOf(*copy, "r"), 10);

    DbTorus assigned(shapetest::classOf("torus"), nullptr);
    assigned = *ring;
    EXPECT_EQ(assigned.rIn(), 2.25);
    // The assignment must bring the outline in line with the radii as well, or the copy would keep
    // the shape of a new ring.
    EXPECT_EQ(assigned.outline(), ring->outline());
}

// ---- ring arc

TEST(EntityTorusArc, AnglesAreNormalisedIntoZeroTo360) {
    struct Case {
        const char* name;
        double value;
        double stored;
    };
    // A whole turn is kept when the input is positive, so 720 and 360 give 360, but -360 gives 0.
    // At ±1e300 the remainder depends on how the double is rounded, so -1 marks rows where just
    // the range 0 to 360 is checked.
    const Case cases[] = {
        {"span", -90, 270},   {"sang", 720, 360},   {"sang", 360, 360},  {"sang", -360, 0},
        {"span", 45.5, 45.5}, {"sang", -1e300, -1}, {"sang", 1e300, -1},
    };
    for (const Case& c : cases) {
        auto arc = objecttest::make<DbTorusArc>("tarc");
        ASSERT_NE(arc, nullptr);
        ASSERT_EQ(setReal(*arc, c.name, c.value), kx::RES_SUCCESS) << c.value;
        const double stored = realOf(*arc, c.name);
        if (c.stored >= 0) {
            EXPECT_EQ(stored, c.stored) << c.name << " " << c.value;
        } else {
            EXPECT_TRUE(stored >= 0 && stored <= 360) << c.value << " -> " << stored;
        }
    }
    auto arc = objecttest::make<DbTorusArc>("tarc");
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->set("sang", Variable("north")), kx::RES_ERROR);
    // Infinity and NaN have no remainder within a turn and are refused, as is a text. The span
    // keeps its initial 180.
    EXPECT_EQ(setReal(*arc, "span", std::numeric_limits<double>::infinity()), kx::RES_ERROR);
    EXPECT_EQ(setReal(*arc, "span", std::nan("")), kx::RES_ERROR);
    EXPECT_EQ(arc->spanAngle(), 180);
}

TEST(EntityTorusArc, HitTestWithinTheSweepAcrossZero) {
    Scene scene;
    Hooks<DbTorusArc> arc("tarc");
    // The sweep runs from 350 through 0 to 20, so a plain comparison of start <= angle <= end
    // would fail for it.
    setReal(arc, "sang", 350);
    setReal(arc, "span", 30);
    struct Case {
        double d, angle;
        bool fill;
        bool hit;
    };
    // Angles 10, 355 and 15 lie inside the sweep. 30 is ten degrees past its end, about 1.7 away
    // at radius 10 and so beyond the reach of 1. Radius 7.5 lies between the two arcs and hits
    // with the flag alone, and (10.4, 20) shows that the reach also applies at the corner of the
    // filled shape.
    const Case cases[] = {
        {10, 10, false, true},  {10, 355, false, true}, {5, 15, false, true},
        {10, 30, false, false}, {7.5, 0, false, false}, {7.5, 0, true, true},
        {7.5, 90, true, false}, {10.4, 20, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arc.onHintTest(scene.view, polar(c.d, c.angle), 1, c.fill), c.hit)
            << c.d << " at " << c.angle << " fill " << c.fill;
    }
}

TEST(EntityTorusArc, ExtentIsTheOutlinesBoundsAndANewArcPaints) {
    entitytest::ensureGuiApplication();
    Scene scene;
    Hooks<DbTorusArc> arc("tarc");
    QRectF bounds;
    ASSERT_TRUE(arc.onGetBoundRect(bounds));
    EXPECT_NEAR(bounds.left(), -10, 1e-6);
    EXPECT_NEAR(bounds.top(), -10, 1e-6);
    EXPECT_NEAR(bounds.width(), 20, 1e-6);
    // A new arc spans 0 to 180, so the extent is half a disc of radius 10, with y from -10 to 0.
    EXPECT_NEAR(bounds.height(), 10, 1e-6) << "the upper half";

    auto painted = objecttest::make<DbTorusArc>("tarc");
    ASSERT_NE(painted, nullptr);
    painted->setBase(QPointF(15, 15));
    EXPECT_GT(shapetest::nonWhitePixels(shapetest::paint(*painted, scene.view, 30, 30)), 30);

    painted->set("pen", Variable(kx::KxPen(QPen(Qt::NoPen))));
    painted->set("brush", Variable(kx::KxBrush(QBrush(Qt::darkGreen))));
    setReal(*painted, "sang", 90);
    setReal(*painted, "span", 90);
    const QImage image = shapetest::paint(*painted, scene.view, 30, 30);
    const QImage expected = shapetest::reference(30, 30, [](QPainter& painter) {
        QPainterPath path;
        // The expected outline of the quarter from 90 to 180: from the top of the outer circle
        // round to its left, in to (10, 15), then back along the inner circle with a negative
        // sweep to (15, 10), and closed.
        path.moveTo(15, 5);
        path.arcTo(QRectF(5, 5, 20, 20), 90, 90);
        path.lineTo(10, 15);
        path.arcTo(QRectF(10, 10, 10, 10), 180, -90);
        path.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::darkGreen);
        painter.drawPath(path);
    });
    EXPECT_LE(shapetest::differingPixels(image, expected, 60), 4);
    // (9, 9) lies about 8.5 from the centre, between the radii and up to the left; the mirrored
    // point on the right is outside the quarter.
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::darkGreen));
    EXPECT_EQ(image.pixelColor(21, 9), QColor(Qt::white));
}

TEST(EntityTorusArc, GripsMoveRadiiAndEitherEnd) {
    shapetest::EntityTranslation translation;
    Scene scene;
    Hooks<DbTorusArc> arc("tarc");
    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    ASSERT_EQ(arc.onGetGripPoints(grip), 4);
    ASSERT_EQ(grip.count(), 4);
    // The radius grips sit at the middle of the sweep, 0 + 180 / 2 = 90, and the end grips half
    // way between the radii, (5 + 10) / 2 = 7.5.
    objecttest::expectNear(grip.at(0)->point(), polar(5, 90));
    objecttest::expectNear(grip.at(1)->point(), polar(10, 90));
    objecttest::expectNear(grip.at(2)->point(), polar(7.5, 0));
    objecttest::expectNear(grip.at(3)->point(), polar(7.5, 180));
    const wchar_t* tips[] = {L"内径点", L"外径点", L"起始点", L"终止点"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(grip.at(i)->tooltip(), tips[i]);
    scene.view.setEditor("DefaultEditor");

    // An end grip takes the angle and ignores the distance, so the radii stay as they are. Moving
    // the start keeps the end fixed: 180 - 30 = 150.
    QPointF point = polar(7, 30);
    ASSERT_TRUE(arc.onSetGripPoints(grip, 2, point, kx::GripDragMove));
    EXPECT_NEAR(arc.startAngle(), 30, 1e-9);
    EXPECT_NEAR(arc.spanAngle(), 150, 1e-9) << "the end stays at 180";
    // Here 180 - 300 is negative, and adding a turn gives the span 240.
    point = polar(7, 300);
    ASSERT_TRUE(arc.onSetGripPoints(grip, 2, point, kx::GripDragMove));
    EXPECT_NEAR(arc.startAngle(), 300, 1e-9);
    EXPECT_NEAR(arc.spanAngle(), 240, 1e-9) << "from 300 round through 0 to 180";
    // Moving the end keeps the start at 300: 20 - 300 + 360 = 80.
    point = polar(7, 20);
    ASSERT_TRUE(arc.onSetGripPoints(grip, 3, point, kx::GripDragMove));
    EXPECT_NEAR(arc.spanAngle(), 80, 1e-9);
    point = polar(8, 0);
    ASSERT_TRUE(arc.onSetGripPoints(grip, 0, point, kx::GripDragMove));
    EXPECT_NEAR(arc.rIn(), 8, 1e-9);
    EXPECT_FALSE(arc.onSetGripPoints(grip, 4, point, kx::GripDragMove));

    std::unique_ptr<kx::DbObject> copy = shapetest::reload(arc);
    ASSERT_NE(copy, nullptr);
    auto* reloaded = dynamic_cast<DbTorusArc*>(copy.get());
    ASSERT_NE(reloaded, nullptr);
    // These values come out of trigonometry and are compared exactly, so the stored form has to
    // keep the full precision of a double.
    EXPECT_EQ(reloaded->startAngle(), arc.startAngle());
    EXPECT_EQ(reloaded->spanAngle(), arc.spanAngle());
    EXPECT_EQ(reloaded->rIn(), arc.rIn());
    EXPECT_EQ(reloaded->outline(), arc.outline());

    DbTorusArc assigned(shapetest::classOf("tarc"), nullptr);
    assigned = arc;
    EXPECT_EQ(assigned.spanAngle(), arc.spanAngle());
    QPainterPath path;
    ASSERT_TRUE(assigned.onGetPainterPath(path));
    EXPECT_EQ(path, arc.outline()) << "at the origin the frame changes nothing";
}

}  // namespace
