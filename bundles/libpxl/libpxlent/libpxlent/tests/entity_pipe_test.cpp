// The pipe entity: properties and their clamps, the body rebuilt from nodes and widths, caps,
// painting, grips, the node menu with undo, and the flow of its ant line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLinearGradient>
#include <QTimer>
#include <cmath>
#include <memory>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/entitygrip.h"
#include "kx/object/classdefine.h"
#include "kx/timer/timerman.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/pipeline.h"
#include "shape_testsupport.h"
#include "timer_testsupport.h"

using entitytest::Scene;
using kx::DbPipeLine;
using kx::Variable;
using shapetest::Hooks;

namespace {

using Pipe = Hooks<DbPipeLine>;

// ASSERT in a helper returns from the helper alone, so a failed write marks the test failed but
// the caller runs on. The write goes through the property name, not a setter.
void setNodes(DbPipeLine& pipe, std::vector<QPointF> points) {
    ASSERT_EQ(pipe.set("ps", Variable(points)), kx::RES_SUCCESS);
}

// Widths are written separately from the nodes, and their number need not match; segments() evens
// them out later.
void setWidths(DbPipeLine& pipe, std::vector<double> widths) {
    ASSERT_EQ(pipe.set("ws", Variable(widths)), kx::RES_SUCCESS);
}

// ASSERT needs a void function, so this one uses EXPECT and returns in any case. If the value
// cannot be read as an integer, the odd start value -12345 comes back, which no test here expects.
long long intOf(const DbPipeLine& pipe, const std::string& name) {
    Variable value;
    long long out = -12345;
    EXPECT_EQ(pipe.get(name, value), kx::RES_SUCCESS) << name;
    EXPECT_TRUE(value.get(out)) << name;
    return out;
}

// Gives a pen with a dash pattern, which the flow needs: a pipe with a solid ant pen stops at its
// next frame.
QPen dashed(const QColor& colour = Qt::black) {
    QPen pen(Qt::DashLine);
    pen.setColor(colour);
    return pen;
}

void setAntPen(DbPipeLine& pipe, const QPen& pen) {
    ASSERT_EQ(pipe.set("antPen", Variable(kx::KxPen(pen))), kx::RES_SUCCESS);
}

// Keeps the polygon's own corner order, which the tests compare: start right, start left, end
// left, end right, seen along the pipe with y pointing down.
std::vector<QPointF> corners(const DbPipeLine::Segment& segment) {
    return std::vector<QPointF>(segment.polygon.begin(), segment.polygon.end());
}

void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9);
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// The size is asserted first because the loop indexes both lists by the actual size. Joins are
// computed, so the coordinates are compared with a small tolerance.
void expectCorners(const DbPipeLine::Segment& segment, std::vector<QPointF> expected) {
    const std::vector<QPointF> actual = corners(segment);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << i;
    }
}

// ---- class and properties

TEST(EntityPipe, ClassDeclaresPropertiesAndServices) {
    kx::ClassDefine* define = shapetest::classOf("pipe");
    ASSERT_NE(define, nullptr);
    // One expected declaration; access and category are compared as the plain numbers the class
    // define reports.
    struct Row {
        const char* name;
        kx::ParameterTable::Type type;
        int access;
        int category;
    };
    const Row rows[] = {
        {"ps", kx::ParameterTable::TypePoint, 35, 0},
        {"ws", kx::ParameterTable::TypeReal, 35, 0},
        {"light", kx::ParameterTable::TypeColor, 79, 3},
        {"dark", kx::ParameterTable::TypeColor, 79, 3},
        {"face", kx::ParameterTable::TypeColor, 79, 3},
        {"offset", kx::ParameterTable::TypeInt, 15, 3},
        {"facewidth", kx::ParameterTable::TypeInt, 15, 3},
        {"pen", kx::ParameterTable::TypePen, 79, 3},
        {"antPen", kx::ParameterTable::TypePen, 79, 3},
        {"interval", kx::ParameterTable::TypeInt, 79, 3},
        {"width", kx::ParameterTable::TypeReal, 1, 0},
        {"startRadiusRate", kx::ParameterTable::TypeInt, 79, 3},
        {"endRadiusRate", kx::ParameterTable::TypeInt, 79, 3},
    };
    for (const Row& row : rows) {
        const auto& property = define->findPropertyDefine(row.name);
        EXPECT_EQ(property.name(), row.name);
        EXPECT_EQ(property.type(), row.type) << row.name;
        EXPECT_EQ(property.access(), row.access) << row.name;
        EXPECT_EQ(property.groupIndex(), row.category) << row.name;
    }
    EXPECT_EQ(define->propertyOrder().front(), "id");
    // The count includes "id", so at most eleven of the thirteen names above stand in the order. A
    // property can therefore be found by name without being listed there.
    EXPECT_EQ(define->propertyOrder().size(), 12u);
    const auto& add = define->findServiceDefine("add");
    ASSERT_EQ(add.count(), 1);
    EXPECT_EQ(add.at(0).name, "pt");
    EXPECT_EQ(add.at(0).type, kx::ParameterTable::TypePoint);
    const auto& visible = define->findServiceDefine("setAntVisible");
    ASSERT_EQ(visible.count(), 1);
    EXPECT_EQ(visible.at(0).type, kx::ParameterTable::TypeBool);
    // Validity is checked as well as the count, because a count of 0 alone would not show that the
    // service was declared.
    for (const char* name : {"antStart", "antStop", "antReverse"}) {
        EXPECT_TRUE(define->findServiceDefine(name).isValid()) << name;
        EXPECT_EQ(define->findServiceDefine(name).count(), 0) << name;
    }
}

TEST(EntityPipe, DefaultsAndWhatASaveLeavesOut) {
    std::unique_ptr<kx::DbObject> object(kx::createObject("pipe", nullptr));
    auto* pipe = dynamic_cast<DbPipeLine*>(object.get());
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(intOf(*pipe, "offset"), 50);
    EXPECT_EQ(intOf(*pipe, "facewidth"), 0);
    EXPECT_EQ(intOf(*pipe, "interval"), 0);
    EXPECT_EQ(pipe->defaultWidth(), 10);
    EXPECT_EQ(pipe->antPen().style(), Qt::NoPen);
    Variable colour;
    ASSERT_EQ(pipe->get("dark", colour), kx::RES_SUCCESS);
    kx::KxColor dark;
    ASSERT_TRUE(colour.get(dark));
    EXPECT_EQ(dark.color(), QColor(100, 100, 100));
    for (const char* name :
         {"offset", "facewidth", "startRadiusRate", "endRadiusRate", "interval"}) {
        // A fresh Variable for each name, so that an empty result cannot be hidden by the value of
        // the previous one. A save read of a default answers success and leaves the Variable
        // empty; success alone does not mean there is something to store.
        Variable stored;
        EXPECT_EQ(pipe->get(name, stored, kx::PRR_SAVE), kx::RES_SUCCESS) << name;
        EXPECT_EQ(stored.value(), nullptr) << name << " holds its default";
    }
    // Calls the pipe's own handlers directly, which shows the result codes for a property that is
    // only written and for a name the pipe does not know.
    Pipe hooks("pipe");
    Variable width;
    EXPECT_EQ(hooks.onGet("width", width, kx::PRR_NORMAL), kx::RES_UNDEFINE_PROPERTY)
        << "written, never read";
    EXPECT_EQ(hooks.onSet("nodes", Variable(1.0), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    // The write does take effect, though it can be seen only through defaultWidth().
    EXPECT_EQ(pipe->set("width", Variable(4.0)), kx::RES_SUCCESS);
    EXPECT_EQ(pipe->defaultWidth(), 4);
}

TEST(EntityPipe, IntegerPropertiesAreClamped) {
    struct Case {
        const char* name;
        long long written;
        long long read;
    };
    // The percentages are cut to eight bits before they are clamped: offset 300 becomes 300 - 256
    // = 44, 256 becomes 0 and is raised to 1, and 150 fits but is lowered to 99. A radius rate of
    // -1 wraps to 255 and ends at 50. The interval is not wrapped but saturates, so 40000 gives
    // 32767, and its size is raised to at least 100 with the sign kept: -20 gives -100.
    const Case cases[] = {
        {"offset", 0, 1},
        {"offset", 150, 99},
        {"offset", 300, 44},
        {"offset", 256, 1},
        {"offset", 30, 30},
        {"facewidth", 150, 99},
        {"facewidth", 20, 20},
        {"facewidth", 256, 0},
        {"startRadiusRate", 80, 50},
        {"startRadiusRate", -1, 50},
        {"startRadiusRate", 7, 7},
        {"endRadiusRate", 50, 50},
        {"interval", 50, 100},
        {"interval", -20, -100},
        {"interval", 250, 250},
        {"interval", 40000, 32767},
        {"interval", -40000, -32767},
    };
    for (const Case& c : cases) {
        DbPipeLine pipe(nullptr, nullptr);
        EXPECT_EQ(pipe.set(c.name, Variable(c.written)), kx::RES_SUCCESS);
        EXPECT_EQ(intOf(pipe, c.name), c.read) << c.name << " " << c.written;
        // The interval cases have started the flow, so it is ended before the pipe goes out of
        // scope.
        pipe.stop();
    }
    // Known names answer 1 also for values that cannot be read; nothing changes.
    DbPipeLine pipe(nullptr, nullptr);
    for (const char* name : {"offset", "interval", "ps", "ws", "light", "pen"})
        EXPECT_EQ(pipe.set(name, Variable("?")), kx::RES_SUCCESS) << name;
    EXPECT_EQ(intOf(pipe, "offset"), 50);
    EXPECT_TRUE(pipe.nodes().isEmpty());
}

TEST(EntityPipe, IntervalStartsAndStopsTheFlow) {
    DbPipeLine pipe(nullptr, nullptr);
    pipe.set("interval", Variable(200LL));
    EXPECT_TRUE(pipe.working());
    pipe.set("interval", Variable(0LL));
    EXPECT_FALSE(pipe.working());
    // Reversing negates the interval. The lower limit is -32767 and not -32768, so each allowed
    // value has a negative that is allowed too and nothing is lost on the way back.
    pipe.set("interval", Variable(32767LL));
    EXPECT_EQ(pipe.command("antReverse"), kx::RES_SUCCESS);
    EXPECT_EQ(pipe.interval(), -32767);
    EXPECT_EQ(pipe.command("antReverse"), kx::RES_SUCCESS);
    EXPECT_EQ(pipe.interval(), 32767) << "reversing twice restores the direction";
    pipe.stop();
}

// ---- nodes, widths and the body

TEST(EntityPipe, AddAppendsNodesWithTheLastWidth) {
    DbPipeLine pipe(nullptr, nullptr);
    pipe.set("width", Variable(6.0));
    Variable a(QPointF(0, 0)), b(QPointF(50, 0)), notAPoint(3.0);
    EXPECT_EQ(pipe.command("add", a), kx::RES_SUCCESS);
    // A value that is not a point, or none at all, is answered with success and adds no node;
    // callers cannot tell from the result whether the pipe grew.
    EXPECT_EQ(pipe.command("add", notAPoint), kx::RES_SUCCESS);
    EXPECT_EQ(pipe.command("add"), kx::RES_SUCCESS);
    ASSERT_EQ(pipe.nodes().size(), 1);
    // 9 replaces the width of the first node and differs from the default of 6, so the second 9
    // below can only come from the last node.
    setWidths(pipe, {9});
    EXPECT_EQ(pipe.command("add", b), kx::RES_SUCCESS);
    EXPECT_EQ(pipe.widths(), (std::vector<double>{9, 9}));
    EXPECT_EQ(pipe.command("pump"), kx::RES_UNDEFINE_COMMAND);
}

// A body needs two nodes. With none or one, the bounds and hit test answer false, even for a point
// exactly on the node with a tolerance of 3, and painting leaves the image white.
TEST(EntityPipe, FewerThanTwoNodesHaveNoBody) {
    Scene scene;
    for (int nodes : {0, 1}) {
        Pipe pipe("pipe");
        if (nodes) setNodes(pipe, {{5, 5}});
        EXPECT_TRUE(pipe.segments().empty());
        QRectF rect;
        EXPECT_FALSE(pipe.onGetBoundRect(rect));
        EXPECT_FALSE(pipe.onHintTest(scene.view, {5, 5}, 3, true));
        const QImage image = shapetest::paint(pipe, scene.view, 20, 20);
        EXPECT_EQ(shapetest::nonWhitePixels(image), 0);
    }
}

TEST(EntityPipe, StraightAndBentBodies) {
    Scene scene;
    Pipe pipe("pipe");
    setNodes(pipe, {{0, 0}, {100, 0}, {100, 100}});
    ASSERT_EQ(pipe.segments().size(), 2u);
    // No widths were written; building the segments filled in the default of 10 for each node.
    // That is why tests call segments() before they read widths().
    EXPECT_EQ(pipe.widths(), (std::vector<double>{10, 10, 10}));
    // Right join, left join, then the joins with the next segment's edges.
    expectCorners(*pipe.segments()[0], {{0, 5}, {0, -5}, {105, -5}, {95, 5}});
    expectCorners(*pipe.segments()[1], {{95, 5}, {105, -5}, {105, 100}, {95, 100}});
    QRectF bounds;
    ASSERT_TRUE(pipe.onGetBoundRect(bounds));
    expectRect(bounds, QRectF(0, -5, 105, 105));
    EXPECT_TRUE(pipe.onHintTest(scene.view, {50, 4}, 0, false));
    // The point lies 1 outside the edge at y = 5, well within the tolerance of 3, and still
    // misses.
    EXPECT_FALSE(pipe.onHintTest(scene.view, {50, 6}, 3, true)) << "tolerance is not used";
    EXPECT_TRUE(pipe.onHintTest(scene.view, {100, 50}, 0, false));
    // The first line crosses the body at x = 50. The second runs through the open inside of the
    // bend, within the bounding rectangle but touching no segment, so the bounds alone must not
    // decide a selection.
    EXPECT_TRUE(pipe.onSelectByPolygon(scene.view, entitytest::poly({{50, -20}, {50, 20}})));
    EXPECT_FALSE(pipe.onSelectByPolygon(scene.view, entitytest::poly({{20, 20}, {80, 80}})));

    // The path follows the nodes and not the outline: one move and two lines make three elements.
    QPainterPath centre;
    ASSERT_TRUE(pipe.onGetPainterPath(centre));
    EXPECT_EQ(centre.elementCount(), 3);
    EXPECT_EQ(centre.currentPosition(), QPointF(100, 100));
}

TEST(EntityPipe, DuplicateEndsAndZeroLengthSegments) {
    Pipe pipe("pipe");
    setNodes(pipe, {{0, 0}, {0, 0}, {100, 0}});
    // Three different widths show which entry goes with the removed point: the first one, 4, is
    // dropped and 6 and 8 stay with the remaining nodes.
    setWidths(pipe, {4, 6, 8});
    ASSERT_EQ(pipe.segments().size(), 1u);
    EXPECT_EQ(pipe.nodes().size(), 2);
    EXPECT_EQ(pipe.widths(), (std::vector<double>{6, 8}));

    // Three equal points lead: one is removed, the first segment has no length and takes the
    // direction of the pipe.
    setNodes(pipe, {{0, 0}, {0, 0}, {0, 0}, {100, 0}});
    ASSERT_EQ(pipe.segments().size(), 2u);
    // The collapsed segment stays in the list with an empty polygon, so there is still one segment
    // for each pair of neighbouring nodes. Code that walks the segments must accept an empty
    // polygon.
    EXPECT_TRUE(pipe.segments()[0]->polygon.isEmpty()) << "collapsed";
    expectCorners(*pipe.segments()[1], {{0, 5}, {0, -5}, {100, -5}, {100, 5}});
    QRectF bounds;
    ASSERT_TRUE(pipe.onGetBoundRect(bounds));
    expectRect(bounds, QRectF(0, -5, 100, 10));

    // Moving the node away gives the collapsed segment its body back.
    setNodes(pipe, {{0, 0}, {50, 0}, {100, 0}});
    ASSERT_EQ(pipe.segments().size(), 2u);
    expectCorners(*pipe.segments()[0], {{0, 5}, {0, -5}, {50, -5}, {50, 5}});
}

TEST(EntityPipe, WidthsFollowTheNodes) {
    Pipe pipe("pipe");
    setNodes(pipe, {{0, 0}, {10, 0}, {20, 0}});
    // One width for three nodes: the 4 stays with the first node, and the other two take the
    // default and not the last width, unlike the add command.
    setWidths(pipe, {4});
    pipe.segments();
    EXPECT_EQ(pipe.widths(), (std::vector<double>{4, 10, 10})) << "filled with the default";
    setWidths(pipe, {1, 2, 3, 4, 5});
    pipe.segments();
    EXPECT_EQ(pipe.widths(), (std::vector<double>{1, 2, 3})) << "cut to the nodes";

    // The same number of points keeps the widths; another number drops them.
    setNodes(pipe, {{0, 5}, {10, 5}, {20, 5}});
    pipe.segments();
    EXPECT_EQ(pipe.widths(), (std::vector<double>{1, 2, 3}));
    // Going from three points to two does not cut the list to 1 and 2; all widths are dropped and
    // the default fills both places.
    setNodes(pipe, {{0, 5}, {10, 5}});
    pipe.segments();
    EXPECT_EQ(pipe.widths(), (std::vector<double>{10, 10}));

    // Widths written before the points survive, as a load in any order needs.
    Pipe loaded("pipe");
    setWidths(loaded, {7, 8, 9});
    setNodes(loaded, {{0, 0}, {10, 0}, {20, 0}});
    loaded.segments();
    EXPECT_EQ(loaded.widths(), (std::vector<double>{7, 8, 9}));
}

// All cases run on one pipe, so a write of widths, offset or facewidth must make the next
// segments() call return an up to date brush. Each case writes all three values and so does not
// depend on the one before it.
TEST(EntityPipe, GradientAcrossTheWidth) {
    Pipe pipe("pipe");
    setNodes(pipe, {{0, 0}, {100, 0}});
    struct Case {
        const char* name;
        std::vector<double> widths;
        long long offset;
        long long facewidth;
        QGradientStops stops;
    };
    const QColor dark(100, 100, 100), light(250, 250, 250), face(192, 192, 192);
    // A facewidth of 0 gives three stops, with light between two dark walls. Otherwise a face stop
    // is set on either side of the light one, which makes five. With unequal ends the light stop
    // moves off the offset: swapping the widths 20 and 10 mirrors it about the middle, 0.46
    // against 0.54.
    const Case cases[] = {
        {"even", {10, 10}, 50, 0, {{0, dark}, {0.5, light}, {1, dark}}},
        {"narrowing", {20, 10}, 50, 0, {{0, dark}, {0.46, light}, {1, dark}}},
        {"widening", {10, 20}, 50, 0, {{0, dark}, {0.54, light}, {1, dark}}},
        {"offset", {20, 10}, 40, 0, {{0, dark}, {0.38, light}, {1, dark}}},
        {"face band",
         {10, 10},
         20,
         40,
         {{0, dark}, {0.4, face}, {0.5, light}, {0.6, face}, {1, dark}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWidths(pipe, c.widths);
        pipe.set("offset", Variable(c.offset));
        pipe.set("facewidth", Variable(c.facewidth));
        const QGradient* gradient = pipe.segments()[0]->brush.gradient();
        ASSERT_NE(gradient, nullptr);
        const QGradientStops stops = gradient->stops();
        ASSERT_EQ(stops.size(), c.stops.size());
        for (int i = 0; i < stops.size(); ++i) {
            EXPECT_NEAR(stops[i].first, c.stops[i].first, 1e-9) << i;
            EXPECT_EQ(stops[i].second, c.stops[i].second) << i;
        }
    }
    // Across the pipe, at the wider end.
    setWidths(pipe, {20, 10});
    const auto* linear = static_cast<const QLinearGradient*>(pipe.segments()[0]->brush.gradient());
    EXPECT_EQ(linear->start(), QPointF(0, -10));
    EXPECT_EQ(linear->finalStop(), QPointF(0, 10));
}

TEST(EntityPipe, CapsBulgeOutwards) {
    Pipe pipe("pipe");
    setNodes(pipe, {{0, 0}, {100, 0}});
    EXPECT_EQ(pipe.startCap(), nullptr);
    pipe.set("startRadiusRate", Variable(10LL));
    pipe.set("endRadiusRate", Variable(10LL));
    pipe.segments();
    ASSERT_NE(pipe.startCap(), nullptr);
    ASSERT_NE(pipe.endCap(), nullptr);
    // The cap's circle is centred 10 inside the pipe and passes through the end corners 5 above
    // and below the centre line, so its radius is the root of 10 * 10 + 5 * 5, about 11.18. It
    // reaches x = -1.18, a bulge of 1.18 beyond the node.
    const double r = std::sqrt(125.0);
    EXPECT_NEAR(pipe.startCap()->rect.center().x(), 10, 1e-9);
    EXPECT_NEAR(pipe.startCap()->rect.width(), 2 * r, 1e-9);
    EXPECT_NEAR(pipe.startCap()->rect.left(), 10 - r, 1e-9) << "reaches left of the first node";
    // The angles are kept in sixteenths of a degree, as QPainter takes them. atan2(5, 10) is about
    // 26.57 degrees, so the arc starts at 153.43 and spans 53.13, which centres it on 180,
    // pointing away from the pipe.
    EXPECT_NEAR(pipe.startCap()->startAngle / 16, 180 - std::atan2(5.0, 10.0) * 180 / M_PI, 1e-9);
    EXPECT_NEAR(pipe.startCap()->spanAngle / 16, 2 * std::atan2(5.0, 10.0) * 180 / M_PI, 1e-9);
    EXPECT_NEAR(pipe.endCap()->rect.center().x(), 90, 1e-9);
    EXPECT_NEAR(pipe.endCap()->rect.right(), 90 + r, 1e-9);
    // The rate is still 10, so the cap built earlier must be discarded by the rebuild and not
    // merely left alone.
    setWidths(pipe, {0, 10});
    pipe.segments();
    EXPECT_EQ(pipe.startCap(), nullptr) << "no cap on a zero width";
}

TEST(EntityPipe, PaintsAShadedBodyAndTheAntLine) {
    entitytest::ensureGuiApplication();
    Scene scene;
    Pipe pipe("pipe");
    setNodes(pipe, {{10, 30}, {90, 30}});
    setWidths(pipe, {20, 20});
    pipe.set("light", Variable(kx::KxColor(QColor(255, 255, 0))));
    pipe.set("dark", Variable(kx::KxColor(QColor(0, 0, 128))));
    QImage image = shapetest::paint(pipe, scene.view, 100, 60);
    const QColor middle = image.pixelColor(50, 30);
    // The body covers y from 20 to 40. Row 21 lies about 7.5% across, which is 15% of the way from
    // dark to light at the middle: red is about 38 and blue about 109, close to the limits below.
    const QColor wall = image.pixelColor(50, 21);
    EXPECT_GT(middle.red(), 230);
    EXPECT_GT(middle.green(), 230);
    EXPECT_LT(wall.red(), 40);
    EXPECT_GT(wall.blue(), 100);
    EXPECT_EQ(image.pixelColor(50, 45), QColor(Qt::white)) << "outside the body";
    EXPECT_EQ(image.pixelColor(5, 30), QColor(Qt::white));

    // The ant line runs along the centre in its own pen.
    setAntPen(pipe, QPen(Qt::red, 2, Qt::SolidLine));
    image = shapetest::paint(pipe, scene.view, 100, 60);
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::red));
    Variable hide(false);
    EXPECT_EQ(pipe.command("setAntVisible", hide), kx::RES_SUCCESS);
    image = shapetest::paint(pipe, scene.view, 100, 60);
    EXPECT_NE(image.pixelColor(50, 30), QColor(Qt::red));
}

// Only the node positions go through the transform. Scaled by 3, the pipe is 30 long but still 4
// wide, hence the bounds from y = -2 to 2.
TEST(EntityPipe, TransformMovesNodesButNotWidths) {
    Pipe pipe("pipe");
    setNodes(pipe, {{0, 0}, {10, 0}});
    setWidths(pipe, {4, 4});
    ASSERT_TRUE(pipe.onTransfrom(QTransform::fromScale(3, 3)));
    EXPECT_EQ(pipe.nodes()[1], QPointF(30, 0));
    QRectF bounds;
    ASSERT_TRUE(pipe.onGetBoundRect(bounds));
    expectRect(bounds, QRectF(0, -2, 30, 4));
}

// ---- grips

TEST(EntityPipe, OneGripPerNodeInAnyPlainEditor) {
    shapetest::EntityTranslation translation;
    Scene scene;
    entitytest::useEditor(scene.view, "SelectEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    Pipe pipe("pipe");
    setNodes(pipe, {{0, 0}, {10, 0}, {10, 10}});
    ASSERT_EQ(pipe.onGetGripPoints(grip), 3);
    ASSERT_EQ(grip.count(), 3);
    // Only the first node has a caption of its own; the last one is named like those between.
    EXPECT_EQ(grip.at(0)->tooltip(), L"管道起始点");
    EXPECT_EQ(grip.at(2)->tooltip(), L"管道节点");
    EXPECT_EQ(grip.at(1)->type(), kx::GripPoint::ControlPoint);
    EXPECT_EQ(grip.at(1)->snapMode(), 17);
    QPointF to(20, 0);
    // The grip index is the node index, so with three nodes 0 to 2 are valid. One past the end and
    // -1 are refused rather than clamped.
    ASSERT_TRUE(pipe.onSetGripPoints(grip, 1, to, kx::GripDragMove));
    EXPECT_EQ(pipe.nodes()[1], QPointF(20, 0));
    EXPECT_FALSE(pipe.onSetGripPoints(grip, 3, to, kx::GripDragMove));
    EXPECT_FALSE(pipe.onSetGripPoints(grip, -1, to, kx::GripDragMove));
    scene.view.setEditor("DefaultEditor");
}

// ---- node menu

class PipeMenu : public ::testing::Test {
protected:
    // gtest does not allow ASSERT in a constructor, so a missing pipe is only noted by returning
    // early. Each test therefore asserts pipe_ before it opens the menu.
    PipeMenu() {
        pipe_ = drawing_.add<DbPipeLine>("pipe");
        if (!pipe_) return;
        setNodes(*pipe_, {{0, 0}, {100, 0}, {100, 100}});
        setWidths(*pipe_, {10, 20, 30});
    }

    // The entry to choose must be set before onContextMenu runs, because the menu is shown and
    // answered inside that call. A grip of -1 stands for a click off the nodes; otherwise it is
    // the index of the node clicked. The result is the pipe's own answer.
    bool open(const QPointF& point, int grip, const char* pick) {
        menu_.pick = QString::fromUtf8(pick);
        kx::ContextMenu menu(drawing_.scene.view, QPoint());
        std::string command;
        return pipe_->onContextMenu(drawing_.scene.view, menu, point, grip, command);
    }

    shapetest::Drawing drawing_;
    shapetest::MenuDriver menu_;
    DbPipeLine* pipe_ = nullptr;
};

TEST_F(PipeMenu, AddInsertsIntoTheNearestSegmentAndUndoes) {
    ASSERT_NE(pipe_, nullptr);
    // The point is 3 from the first segment and 50 from the second, so it becomes node 1. It is
    // inserted exactly where clicked, not moved onto the centre line, and a width goes in at the
    // same index to keep both lists in step.
    ASSERT_TRUE(open({50, 3}, -1, "添加节点"));
    EXPECT_TRUE(menu_.showed(QString::fromUtf8("添加节点")));
    EXPECT_FALSE(menu_.showed(QString::fromUtf8("删除节点")));
    EXPECT_EQ(pipe_->nodes(), entitytest::poly({{0, 0}, {50, 3}, {100, 0}, {100, 100}}));
    EXPECT_EQ(pipe_->widths(), (std::vector<double>{10, 10, 20, 30}));
    EXPECT_EQ(drawing_.undoNames(), std::vector<std::string>{"添加管道节点"});

    // Undo takes the pipe from four points to three, and such a change of count normally drops the
    // widths. The undo step must therefore bring back both lists; with the nodes alone, all widths
    // would read 10.
    ASSERT_TRUE(drawing_.scene.model.undo());
    pipe_->segments();
    EXPECT_EQ(pipe_->nodes(), entitytest::poly({{0, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(pipe_->widths(), (std::vector<double>{10, 20, 30})) << "widths come back too";
    ASSERT_TRUE(drawing_.scene.model.redo());
    pipe_->segments();
    EXPECT_EQ(pipe_->nodes().size(), 4);
    EXPECT_EQ(pipe_->widths(), (std::vector<double>{10, 10, 20, 30}));
    // A second undo shows that the redo kept the old widths for later use.
    ASSERT_TRUE(drawing_.scene.model.undo());
    pipe_->segments();
    EXPECT_EQ(pipe_->widths(), (std::vector<double>{10, 20, 30})) << "and again";
}

TEST_F(PipeMenu, NearestSegmentTiesGoToTheEarlier) {
    ASSERT_NE(pipe_, nullptr);
    // The corner (100, 0) is the nearest point of both segments, about 14.1 away. The earlier
    // segment wins, which puts the new node at index 1; the later one would have put it at index
    // 2.
    ASSERT_TRUE(open({110, -10}, -1, "添加节点"));
    EXPECT_EQ(pipe_->nodes()[1], QPointF(110, -10));
}

TEST_F(PipeMenu, RemoveNeedsThreeNodes) {
    ASSERT_NE(pipe_, nullptr);
    ASSERT_TRUE(open({100, 0}, 1, "删除节点"));
    EXPECT_TRUE(menu_.showed(QString::fromUtf8("修改节点宽度")));
    EXPECT_EQ(pipe_->nodes(), entitytest::poly({{0, 0}, {100, 100}}));
    EXPECT_EQ(pipe_->widths(), (std::vector<double>{10, 30}));
    EXPECT_EQ(drawing_.undoNames(), std::vector<std::string>{"删除管道节点"});
    // With two nodes left the body would be lost, so the call answers false, the nodes stay and no
    // undo step is recorded.
    EXPECT_FALSE(open({0, 0}, 0, "删除节点")) << "two nodes stay";
    EXPECT_EQ(pipe_->nodes().size(), 2);
    EXPECT_EQ(drawing_.undoNames().size(), 1u);
    ASSERT_TRUE(drawing_.scene.model.undo());
    pipe_->segments();
    EXPECT_EQ(pipe_->widths(), (std::vector<double>{10, 20, 30}));
}

TEST_F(PipeMenu, WidthIsAskedAndUndoable) {
    ASSERT_NE(pipe_, nullptr);
    double offered = -1;
    // The dialog blocks open() until it is closed, so the answer is queued beforehand and runs
    // inside the dialog's own event loop. value and accept are captured by copy because this call
    // has returned by then; offered is captured by reference to carry the shown value out.
    auto answer = [&offered](double value, bool accept) {
        QTimer::singleShot(0, [&offered, value, accept] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            offered = dialog->doubleValue();
            dialog->setDoubleValue(value);
            if (accept) {
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
    };
    // Cancelling still returns true, since the menu entry was handled, but it leaves no undo step.
    // The dialog starts from the node's present width, 20, and offered would still be -1 had no
    // dialog appeared.
    answer(25.5, false);
    EXPECT_TRUE(open({100, 0}, 1, "修改节点宽度"));
    EXPECT_EQ(offered, 20);
    EXPECT_TRUE(drawing_.undoNames().empty()) << "cancelled";

    answer(25.5, true);
    EXPECT_TRUE(open({100, 0}, 1, "修改节点宽度"));
    EXPECT_EQ(pipe_->widths(), (std::vector<double>{10, 25.5, 30}));
    EXPECT_EQ(drawing_.undoNames(), std::vector<std::string>{"修改管道节点宽度"});
    ASSERT_TRUE(drawing_.scene.model.undo());
    EXPECT_EQ(pipe_->widths(), (std::vector<double>{10, 20, 30}));
}

// ---- flow

TEST(EntityPipeFlow, DashesStepOncePerInterval) {
    DbPipeLine pipe(nullptr, nullptr);
    setAntPen(pipe, dashed());
    pipe.set("interval", Variable(100LL));
    ASSERT_TRUE(pipe.working());
    // Sixteen ticks before the 32-bit counter wraps, so start + 50 is already 34. Elapsed time
    // must be an unsigned difference; comparing the ticks themselves would go wrong here.
    const uint32_t start = 0xFFFFFFF0u;
    pipe.onAnimateFrame(start);
    EXPECT_EQ(pipe.antPen().dashOffset(), -1) << "the first frame steps at once";
    pipe.onAnimateFrame(start + 50);
    EXPECT_EQ(pipe.antPen().dashOffset(), -1);
    pipe.onAnimateFrame(start + 100);
    EXPECT_EQ(pipe.antPen().dashOffset(), -1) << "due, not yet past";
    pipe.onAnimateFrame(start + 101);
    EXPECT_EQ(pipe.antPen().dashOffset(), -2) << "across the tick wrap";
    // Reversing changes the sign of the interval, so the next step adds 1 to the dash offset
    // instead of taking 1 away.
    pipe.command("antReverse");
    pipe.onAnimateFrame(start + 300);
    EXPECT_EQ(pipe.antPen().dashOffset(), -1);
    pipe.stop();
}

TEST(EntityPipeFlow, StopsWithoutADashPatternAndWaitsWhileHidden) {
    DbPipeLine solid(nullptr, nullptr);
    setAntPen(solid, QPen(Qt::SolidLine));
    solid.set("interval", Variable(100LL));
    ASSERT_TRUE(solid.working());
    // The pen is examined when a frame arrives and not when the interval is written, which is why
    // the flow was still working above.
    solid.onAnimateFrame(5);
    EXPECT_FALSE(solid.working());

    DbPipeLine hidden(nullptr, nullptr);
    setAntPen(hidden, dashed());
    hidden.set("interval", Variable(100LL));
    hidden.setVisible(false);
    // A frame while hidden neither moves the dashes nor counts as a step. If it did, the frame one
    // tick later would have to wait for the whole interval.
    hidden.onAnimateFrame(10);
    EXPECT_EQ(hidden.antPen().dashOffset(), 0);
    hidden.setVisible(true);
    hidden.onAnimateFrame(11);
    EXPECT_EQ(hidden.antPen().dashOffset(), -1) << "the step stayed due";
    hidden.stop();
}

TEST(EntityPipeFlow, AntServices) {
    DbPipeLine pipe(nullptr, nullptr);
    setAntPen(pipe, dashed(Qt::blue));
    pipe.set("interval", Variable(200LL));
    ASSERT_TRUE(pipe.working());

    Variable hide(false), show(true), one(1LL);
    EXPECT_EQ(pipe.command("setAntVisible", one), kx::RES_SUCCESS);
    EXPECT_TRUE(pipe.antVisible()) << "not a bool: nothing";
    // Hiding stops the flow and puts a NoPen in place of the ant pen. The real pen is kept aside,
    // so showing again returns the same style and colour and starts the flow.
    EXPECT_EQ(pipe.command("setAntVisible", hide), kx::RES_SUCCESS);
    EXPECT_FALSE(pipe.antVisible());
    EXPECT_FALSE(pipe.working());
    EXPECT_EQ(pipe.antPen().style(), Qt::NoPen);
    EXPECT_EQ(pipe.command("setAntVisible", show), kx::RES_SUCCESS);
    EXPECT_TRUE(pipe.antVisible());
    EXPECT_EQ(pipe.antPen().style(), Qt::DashLine);
    EXPECT_EQ(pipe.antPen().color(), QColor(Qt::blue));
    EXPECT_TRUE(pipe.working());

    EXPECT_EQ(pipe.command("antStop"), kx::RES_SUCCESS);
    EXPECT_FALSE(pipe.working());
    // antStop is remembered apart from visibility: hiding and showing restore the pen but do not
    // restart the flow. Only antStart, further down, clears that state.
    pipe.command("setAntVisible", hide);
    pipe.command("setAntVisible", show);
    EXPECT_TRUE(pipe.antVisible());
    EXPECT_EQ(pipe.antPen().style(), Qt::DashLine);
    EXPECT_FALSE(pipe.working()) << "stopped stays stopped";

    EXPECT_EQ(pipe.command("antStart"), kx::RES_SUCCESS);
    EXPECT_TRUE(pipe.working());
    EXPECT_FALSE(pipe.antStopped());
    pipe.stop();
}

TEST(EntityPipeFlow, RunsOnTheTimerThreadsFramesWithAnInjectedClock) {
    entitytest::ensureGuiApplication();
    // Declared before the pipe, so it exists when the interval starts the flow and is destroyed
    // after the pipe.
    const timertest::OwnTimerManager timers;
    ASSERT_NE(kx::timerManager(), nullptr);
    DbPipeLine pipe(nullptr, nullptr);
    setAntPen(pipe, dashed());
    pipe.set("interval", Variable(100LL));
    ASSERT_TRUE(pipe.working());
    // Run mode only once the pipe listens: a frame without listeners would move the next one
    // past the frozen clock.
    kx::setRunMode(true);
    // With the clock frozen only the immediate first step is due, so the offset rests at -1
    // however many frames arrive, and waiting for exactly that value cannot miss it.
    EXPECT_TRUE(timertest::processUntil([&] { return pipe.antPen().dashOffset() == -1; }));
    // 150 is past one interval of 100 but short of two, so exactly one more step falls due.
    timertest::fakeTick() = 1000 + 150;
    EXPECT_TRUE(timertest::processUntil([&] { return pipe.antPen().dashOffset() == -2; }));
    pipe.set("interval", Variable(0LL));
    EXPECT_FALSE(pipe.working());
}

// ---- saving and copies

TEST(EntityPipe, SavedAndReloadedEqual) {
    entitytest::ensureGuiApplication();
    DbPipeLine pipe(shapetest::classOf("pipe"), nullptr);
    setNodes(pipe, {{0, 0}, {40.5, 0}, {40.5, 30.25}});
    // The fractions used here are exact in binary, so nodes and widths can be compared for
    // equality after the reload.
    setWidths(pipe, {8, 12.5, 16});
    pipe.set("offset", Variable(30LL));
    pipe.set("facewidth", Variable(20LL));
    pipe.set("startRadiusRate", Variable(5LL));
    pipe.set("face", Variable(kx::KxColor(QColor(1, 2, 3))));
    setAntPen(pipe, dashed(Qt::green));
    kx::Data saved;
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(pipe, &saved);
    auto* back = dynamic_cast<DbPipeLine*>(copy.get());
    ASSERT_NE(back, nullptr);
    // width can only be written and interval still holds its default, so neither appears in the
    // saved data. endRadiusRate is untouched as well and must come back as the default on both
    // sides.
    EXPECT_FALSE(shapetest::savedHas(saved, "width"));
    EXPECT_FALSE(shapetest::savedHas(saved, "interval"));
    EXPECT_EQ(back->nodes(), pipe.nodes());
    EXPECT_EQ(back->widths(), pipe.widths());
    for (const char* name : {"offset", "facewidth", "startRadiusRate", "endRadiusRate"})
        EXPECT_EQ(intOf(*back, name), intOf(pipe, name)) << name;
    EXPECT_EQ(back->antPen(), pipe.antPen());
    Variable face;
    back->get("face", face);
    kx::KxColor colour;
    ASSERT_TRUE(face.get(colour));
    EXPECT_EQ(colour.color(), QColor(1, 2, 3));
}

TEST(EntityPipe, CopyTakesValuesButNotTheTimer) {
    DbPipeLine source(nullptr, nullptr);
    setNodes(source, {{0, 0}, {10, 0}});
    setWidths(source, {3, 5});
    setAntPen(source, dashed(Qt::red));
    source.set("interval", Variable(300LL));
    ASSERT_TRUE(source.working());
    // Builds the source's body before the copy is made; otherwise there would be no segments that
    // the copy could wrongly share.
    source.segments();

    DbPipeLine copy(nullptr, nullptr);
    copy = source;
    // The interval is copied as a value, yet the copy does not run by itself. That is also why
    // only the source is stopped at the end.
    EXPECT_FALSE(copy.working());
    EXPECT_EQ(copy.interval(), 300);
    EXPECT_EQ(copy.nodes(), source.nodes());
    EXPECT_EQ(copy.widths(), source.widths());
    ASSERT_EQ(copy.segments().size(), 1u);
    EXPECT_NE(copy.segments()[0].get(), source.segments()[0].get()) << "its own body";
    setAntPen(source, dashed(Qt::blue));
    EXPECT_EQ(copy.antPen().color(), QColor(Qt::red));
    source.stop();
}

}  // namespace
