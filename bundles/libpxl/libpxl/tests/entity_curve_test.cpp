/*
 * Exercises kx::DbCurve, a free path with pen, brush and flowing dashes, through its named
 * properties, commands, painting, hit tests and grips. Tests fill a curve either with importFrom()
 * or by writing nodes to the points property, and then compare the path or a pixel with the
 * expected result. Animation is driven by hand: onAnimateFrame() gets made-up tick values, so no
 * test waits for real time. The EntityCurveNodes fixture places the curve in a block attached to a
 * model, where node commands can be undone. Grip tests choose an editor for the view first, since
 * the grips depend on it.
 */
#include <QImage>
#include <QPainter>
#include <memory>

#include "entity_testsupport.h"
#include "kx/base/language.h"
#include "kx/base/runmode.h"
#include "kx/entity/curve.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "log_testsupport.h"

using basetest::LogCatcher;
using entitytest::dashedPen;
using entitytest::mixedPath;
using entitytest::poly;
using entitytest::polyline;
using entitytest::Scene;
using entitytest::TestEditor;
using kx::Curve;
using kx::DbCurve;
using kx::Variable;

namespace {

// A curve whose protected hooks the tests reach.
class TestCurve : public DbCurve {
public:
    TestCurve() : DbCurve(nullptr, nullptr) {}
    using DbCurve::onGet;
    using DbCurve::onGetBoundRect;
    using DbCurve::onGetGripPoints;
    using DbCurve::onHintTest;
    using DbCurve::onSelectByPolygon;
    using DbCurve::onSetGripPoints;
};

// Each node is a kind and a point: 0 moves, 1 draws a line, and three 2s in a row make one cubic.
Curve curveOf(std::initializer_list<Curve::Node> nodes) {
    Curve curve;
    curve.nodes = nodes;
    return curve;
}

std::vector<int> kindsOf(const QPainterPath& path) {
    std::vector<int> kinds;
    for (int i = 0; i < path.elementCount(); ++i) kinds.push_back(path.elementAt(i).type);
    return kinds;
}

QPointF at(const QPainterPath& path, int index) {
    return QPointF(path.elementAt(index).x, path.elementAt(index).y);
}

// ---- class and properties

TEST(EntityCurve, BuiltInClassMakesAnEmptyCurve) {
    std::unique_ptr<kx::DbObject> object(kx::createObject("curve", nullptr));
    auto* curve = dynamic_cast<DbCurve*>(object.get());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->classDefine()->description(), L"自由线段");
    EXPECT_EQ(curve->pen().style(), Qt::NoPen);
    EXPECT_EQ(curve->brush().style(), Qt::NoBrush);
    EXPECT_TRUE(curve->path().isEmpty());
    // Success alone does not mean that there is something to store: at its default a property
    // leaves the Variable without a value. The points property is different and returns one even
    // for an empty path.
    for (const char* name : {"pen", "brush", "interval", "speed"}) {
        Variable stored;
        EXPECT_EQ(curve->get(name, stored, kx::PRR_SAVE), kx::RES_SUCCESS) << name;
        EXPECT_EQ(stored.value(), nullptr) << name << " is left out of storage";
    }
    Variable points;
    EXPECT_EQ(curve->get("points", points, kx::PRR_SAVE), kx::RES_SUCCESS);
    EXPECT_NE(points.value(), nullptr);
}

TEST(EntityCurve, PointsRebuildThePathAndReadBack) {
    DbCurve curve(nullptr, nullptr);
    const Curve written = curveOf({{0, 0, 0}, {1, 10, 0}, {2, 10, 5}, {2, 20, 5}, {2, 20, 0}});
    ASSERT_EQ(curve.set("points", Variable(written)), kx::RES_SUCCESS);
    EXPECT_EQ(kindsOf(curve.path()),
              (std::vector<int>{QPainterPath::MoveToElement, QPainterPath::LineToElement,
                                QPainterPath::CurveToElement, QPainterPath::CurveToDataElement,
                                QPainterPath::CurveToDataElement}));
    Variable read;
    ASSERT_EQ(curve.get("points", read), kx::RES_SUCCESS);
    Curve back;
    ASSERT_TRUE(read.get(back));
    ASSERT_EQ(back.nodes.size(), written.nodes.size());
    for (size_t i = 0; i < back.nodes.size(); ++i) {
        EXPECT_EQ(back.nodes[i].kind, written.nodes[i].kind) << i;
        EXPECT_EQ(back.nodes[i].x, written.nodes[i].x) << i;
        EXPECT_EQ(back.nodes[i].y, written.nodes[i].y) << i;
    }
    // The cubic itself rises to just 3/4 of 5, that is 3.75; the height of 5 comes from its two
    // control points.
    EXPECT_EQ(curve.boundRect(), QRectF(0, 0, 20, 5)) << "control points count";
}

TEST(EntityCurve, IncompleteCubicIsLoggedAndSkipped) {
    DbCurve curve(nullptr, nullptr);
    curve.importFrom(QPen(), QBrush(), mixedPath());
    LogCatcher log;
    // A lone node of kind 2 cannot form a cubic. The write still succeeds and replaces the old
    // path, so the curve ends up empty and does not keep mixedPath().
    EXPECT_EQ(curve.set("points", Variable(curveOf({{2, 5, 5}}))), kx::RES_SUCCESS);
    EXPECT_TRUE(curve.path().isEmpty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].category, L"DbCurve");
    EXPECT_EQ(log.lines()[0].level, 3);
    EXPECT_NE(log.lines()[0].text.find(L"节点数据错误"), std::wstring::npos);
    EXPECT_EQ(log.lines()[0].text.front(), L'[');

    // The complete part stays.
    EXPECT_EQ(curve.set("points", Variable(curveOf({{0, 0, 0}, {1, 10, 0}, {3, 1, 1}, {3, 2, 2}}))),
              kx::RES_SUCCESS);
    EXPECT_EQ(curve.path().elementCount(), 2);
    EXPECT_EQ(log.lines().size(), 3u) << "one line for each incomplete entry";
}

TEST(EntityCurve, UnreadableValuesChangeNothing) {
    DbCurve curve(nullptr, nullptr);
    curve.importFrom(dashedPen(), QBrush(Qt::red), mixedPath());
    // A value of the wrong type has to be turned down before the old one is touched. The checks
    // below compare with what importFrom() put in and with the defaults, interval 0 and speed 1.
    for (const char* name : {"points", "pen", "brush"}) {
        EXPECT_EQ(curve.set(name, Variable(3.5)), kx::RES_ERROR) << name;
    }
    for (const char* name : {"interval", "speed"}) {
        EXPECT_EQ(curve.set(name, Variable("fast")), kx::RES_ERROR) << name;
    }
    EXPECT_EQ(curve.path(), mixedPath());
    EXPECT_EQ(curve.pen().style(), Qt::DashLine);
    EXPECT_EQ(curve.brush().color(), QColor(Qt::red));
    EXPECT_EQ(curve.interval(), 0);
    EXPECT_EQ(curve.speed(), 1);
}

TEST(EntityCurve, PenAndBrushWriteAndRead) {
    DbCurve curve(nullptr, nullptr);
    EXPECT_EQ(curve.set("pen", Variable(kx::KxPen(dashedPen()))), kx::RES_SUCCESS);
    EXPECT_EQ(curve.set("brush", Variable(kx::KxBrush(QBrush(Qt::blue)))), kx::RES_SUCCESS);
    Variable pen;
    Variable brush;
    // With a pen or brush that differs from the default, the same storage read does return a
    // value.
    ASSERT_EQ(curve.get("pen", pen, kx::PRR_SAVE), kx::RES_SUCCESS);
    ASSERT_EQ(curve.get("brush", brush, kx::PRR_SAVE), kx::RES_SUCCESS);
    kx::KxPen readPen;
    kx::KxBrush readBrush;
    ASSERT_TRUE(pen.get(readPen));
    ASSERT_TRUE(brush.get(readBrush));
    EXPECT_EQ(readPen.pen().style(), Qt::DashLine);
    EXPECT_EQ(readBrush.brush().color(), QColor(Qt::blue));
}

struct CurveIntervalCase {
    long long written;
    int stored;
    bool working;
};

TEST(EntityCurve, IntervalIsTruncatedRaisedAndStartsOrStops) {
    // The number is cut to 16 bits first: 70000 - 65536 = 4464, and 65536 becomes 0, which stops
    // the animation. Then a magnitude below 100 is raised to 100 with the sign kept, so -1 becomes
    // -100 and 99 becomes 100.
    const CurveIntervalCase cases[] = {
        {50, 100, true},    {-1, -100, true},    {99, 100, true},   {100, 100, true},
        {-250, -250, true}, {70000, 4464, true}, {65536, 0, false}, {0, 0, false},
    };
    for (const CurveIntervalCase& c : cases) {
        DbCurve curve(nullptr, nullptr);
        curve.importFrom(dashedPen(), QBrush(), mixedPath());
        // Starting from 500 means that the rows ending in 0 must stop a running animation, not
        // merely leave it off.
        curve.set("interval", Variable(500LL));
        ASSERT_EQ(curve.set("interval", Variable(c.written)), kx::RES_SUCCESS);
        EXPECT_EQ(curve.interval(), c.stored) << c.written;
        EXPECT_EQ(curve.working(), c.working) << c.written;
        curve.stop();
    }
}

TEST(EntityCurve, SpeedAndRun) {
    DbCurve curve(nullptr, nullptr);
    // A negative speed is stored as 0 and reported as success or not without effect on this check;
    // the reverse direction belongs to the interval's sign.
    curve.set("speed", Variable(-3LL));
    EXPECT_EQ(curve.speed(), 0);
    curve.set("speed", Variable(4LL));
    EXPECT_EQ(curve.speed(), 4);

    const auto run = [&curve] {
        Variable value;
        curve.get("run", value);
        // Starting at -1 keeps a read that yields no number from passing for 0 or 1.
        long long on = -1;
        value.get(on);
        return on;
    };
    curve.set("interval", Variable(100LL));
    // The interval alone is not enough for run. Once the dashed pen is set it turns to 1 without
    // the interval being written again.
    EXPECT_EQ(run(), 0) << "no pen";
    curve.set("pen", Variable(kx::KxPen(dashedPen())));
    EXPECT_EQ(run(), 1);
    curve.set("interval", Variable(0LL));
    EXPECT_EQ(run(), 0);
}

// ---- commands and animation

TEST(EntityCurve, Commands) {
    DbCurve curve(nullptr, nullptr);
    curve.importFrom(dashedPen(), QBrush(), mixedPath());
    Variable a(1LL);
    Variable b(2LL);
    // These calls fail with RES_ERROR, while an unknown name such as jump gives
    // RES_UNDEFINE_COMMAND, so callers can tell the two apart.
    EXPECT_EQ(curve.command("add", a, b), kx::RES_ERROR) << "adding changes nothing";
    EXPECT_EQ(curve.command("add", a), kx::RES_ERROR);
    EXPECT_EQ(curve.path(), mixedPath());

    // start reports success even when the interval is 0, so working() has to be asked whether
    // something really runs.
    EXPECT_EQ(curve.command("start"), kx::RES_SUCCESS);
    EXPECT_FALSE(curve.working()) << "no interval";
    curve.set("interval", Variable(200LL));
    // Writing the interval has already started the animation. It is stopped here so that the start
    // command has something to do; stopping keeps the interval, or that start would have no effect
    // either.
    curve.stop();
    EXPECT_EQ(curve.command("start"), kx::RES_SUCCESS);
    EXPECT_TRUE(curve.working());
    EXPECT_EQ(curve.command("stop"), kx::RES_SUCCESS);
    EXPECT_FALSE(curve.working());
    EXPECT_EQ(curve.command("jump"), kx::RES_UNDEFINE_COMMAND);

    Variable centre(QPointF(0, 0));
    Variable angle(180.0);
    EXPECT_EQ(curve.command("rotate", centre, angle), kx::RES_SUCCESS);
    // A half turn about the origin takes (10, 0) to (-10, 0). Sine and cosine leave rounding
    // errors, hence the tolerance.
    EXPECT_NEAR(at(curve.path(), 1).x(), -10, 1e-9);
}

TEST(EntityCurveAnimation, DashesFlowAcrossTheTickWrap) {
    DbCurve curve(nullptr, nullptr);
    curve.importFrom(dashedPen(), QBrush(), mixedPath());
    curve.set("speed", Variable(2LL));
    curve.set("interval", Variable(100LL));
    ASSERT_TRUE(curve.working());

    // Near the top of uint32_t, so start + 50 wraps to 34 and start + 101 to 85. The elapsed time
    // must be an unsigned difference, since the raw ticks after the wrap are smaller than the
    // first one.
    const uint32_t start = 0xFFFFFFF0u;
    curve.onAnimateFrame(start);  // due at once after start
    // A positive interval lowers the dash offset by the speed, here 2 for each step.
    EXPECT_EQ(curve.pen().dashOffset(), -2);
    curve.onAnimateFrame(start + 50);  // wrapped, not yet due
    EXPECT_EQ(curve.pen().dashOffset(), -2);
    curve.onAnimateFrame(start + 100);  // due exactly: not past it yet
    EXPECT_EQ(curve.pen().dashOffset(), -2);
    curve.onAnimateFrame(start + 101);
    EXPECT_EQ(curve.pen().dashOffset(), -4);
    EXPECT_TRUE(curve.working());

    // A negative interval flows the other way.
    curve.set("interval", Variable(-100LL));
    // 199 ticks have passed since the step at start + 101, so this frame is due and adds 2 to -4.
    curve.onAnimateFrame(start + 300);
    EXPECT_EQ(curve.pen().dashOffset(), -2);
}

TEST(EntityCurveAnimation, StopsItselfWithoutDashesOrSpeed) {
    {
        DbCurve solid(nullptr, nullptr);
        solid.importFrom(QPen(Qt::SolidLine), QBrush(), mixedPath());
        solid.set("interval", Variable(200LL));
        ASSERT_TRUE(solid.working());
        // The start does not look for dashes; the first frame does, and ends the animation because
        // a solid line shows no flow.
        solid.onAnimateFrame(5);
        EXPECT_FALSE(solid.working());
    }
    {
        DbCurve still(nullptr, nullptr);
        still.importFrom(dashedPen(), QBrush(), mixedPath());
        still.set("interval", Variable(200LL));
        // The speed is stored as 0, so a step could not move the dashes. The frame stops the
        // animation and does not let it run on without effect.
        still.set("speed", Variable(-3LL));
        still.onAnimateFrame(5);
        EXPECT_FALSE(still.working());
        EXPECT_EQ(still.pen().dashOffset(), 0);
    }
}

TEST(EntityCurveAnimation, HiddenCurveWaitsWithoutStepping) {
    DbCurve curve(nullptr, nullptr);
    curve.importFrom(dashedPen(), QBrush(), mixedPath());
    curve.set("interval", Variable(100LL));
    curve.setVisible(false);
    // A frame on a hidden curve must not count as a step. If it used up the interval, the frame at
    // 11 would not be due, because the next step would have to wait until after 110.
    curve.onAnimateFrame(10);
    EXPECT_EQ(curve.pen().dashOffset(), 0);
    curve.setVisible(true);
    curve.onAnimateFrame(11);
    EXPECT_EQ(curve.pen().dashOffset(), -1) << "the step was not rescheduled away";
}

// ---- geometry

struct HitCase {
    const char* name;
    QPainterPath path;
    QPointF point;
    bool filled;
    bool expected;
};

TEST(EntityCurveHit, TolerenceSquareIsClosed) {
    Scene scene;
    QPainterPath square;
    square.addRect(0, 0, 20, 20);
    // With tolerance 2 the square around (50, 0) spans x 48 to 52 and y -2 to 2. The piece from 50
    // to 50.5 lies inside it without crossing a side, and the line ending at 48.5 meets just the
    // side at x 48. The point (10, 10) is 10 away from each edge of the closed path, so only the
    // brush can make it a hit.
    const HitCase cases[] = {
        {"on the line", polyline({{0, 0}, {100, 0}}), {50, 1}, false, true},
        {"beside the line", polyline({{0, 0}, {100, 0}}), {50, 10}, false, false},
        {"short line inside the square", polyline({{50, 0}, {50.5, 0}}), {50, 0}, false, true},
        {"crossing only the left side", polyline({{0, 0}, {48.5, 0}}), {50, 0}, false, true},
        {"inside an unfilled square", square, {10, 10}, false, false},
        {"inside a filled square", square, {10, 10}, true, true},
        {"outside a filled square", square, {30, 10}, true, false},
    };
    for (const HitCase& c : cases) {
        TestCurve curve;
        curve.importFrom(QPen(), c.filled ? QBrush(Qt::red) : QBrush(), c.path);
        EXPECT_EQ(curve.onHintTest(scene.view, c.point, 2, false), c.expected) << c.name;
    }
}

TEST(EntityCurveHit, CrossingSelection) {
    Scene scene;
    TestCurve line;
    line.importFrom(QPen(), QBrush(), polyline({{0, 5}, {20, 5}}));
    // The line leaves the box only through its closing (left) side.
    EXPECT_TRUE(line.onSelectByPolygon(scene.view, poly({{10, 0}, {30, 0}, {30, 10}, {10, 10}})));
    // The line ends at x 20, short of this box, which starts at 30.
    EXPECT_FALSE(line.onSelectByPolygon(scene.view, poly({{30, 0}, {40, 0}, {40, 10}, {30, 10}})));
    // The public select() with true as its last argument must agree with the hook.
    EXPECT_TRUE(line.select(scene.view, poly({{10, 0}, {30, 0}, {30, 10}, {10, 10}}), true));

    TestCurve filled;
    QPainterPath area;
    area.addRect(0, 0, 100, 100);
    filled.importFrom(QPen(), QBrush(Qt::red), area);
    // The triangle lies wholly inside the area and meets none of its edges, so the hit comes from
    // the brush.
    EXPECT_TRUE(filled.onSelectByPolygon(scene.view, poly({{40, 40}, {60, 40}, {60, 60}})));
}

TEST(EntityCurve, TransformMovesEveryElement) {
    DbCurve curve(nullptr, nullptr);
    curve.importFrom(QPen(), QBrush(), mixedPath());
    const QRectF before = curve.boundRect();
    curve.translate(5, -2);
    EXPECT_EQ(curve.boundRect(), before.translated(5, -2));
    // Element 3 is a control point that goes from (20, 5) to (25, 3). If control points stayed
    // behind, moving a curve would change its shape.
    EXPECT_EQ(at(curve.path(), 3), QPointF(25, 3));
}

TEST(EntityCurve, PaintsWithPenAndBrushAndClips) {
    entitytest::ensureGuiApplication();
    Scene scene;
    DbCurve curve(nullptr, nullptr);
    QPainterPath area;
    area.addRect(10, 10, 20, 20);
    // Without a pen the red pixel can come only from the brush.
    curve.importFrom(QPen(Qt::NoPen), QBrush(Qt::red), area);
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        curve.draw(scene.view, painter);
    }
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));

    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The painter is narrowed to the path, so a fill of the whole image reaches no further
        // than the square from 10 to 30.
        curve.onClipChildren(scene.view, painter);
        painter.fillRect(0, 0, 40, 40, Qt::blue);
    }
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));

    QPainterPath copy;
    EXPECT_TRUE(curve.onGetPainterPath(copy));
    EXPECT_EQ(copy, area);
}

// ---- grips

TEST(EntityCurveGrip, OneGripPerElement) {
    Scene scene;
    TestCurve curve;
    curve.importFrom(QPen(), QBrush(), mixedPath());
    kx::EntityGrip none(scene.view, nullptr);
    EXPECT_EQ(curve.onGetGripPoints(none), 0) << "without the grip editor";

    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    // Tooltips are translated in the context "entity".
    kx::setTranslateFunc(
        [](const std::string& context, const std::wstring& text) -> const std::wstring& {
            // The callback returns a reference, so the text lives in a static. The next call
            // overwrites it, and a tooltip therefore has to be copied at once.
            static std::wstring translated;
            translated = context == "entity" ? text : L"?";
            return translated;
        });
    const int count = curve.onGetGripPoints(grip);
    // Comes before the first ASSERT, because a fatal failure returns from the test immediately and
    // would leave the global function in place for later ones.
    kx::setTranslateFunc(nullptr);
    ASSERT_EQ(count, 6);
    ASSERT_EQ(grip.count(), 6);
    // mixedPath() is a move, a line, a cubic and another line. The two control points have type 4,
    // and the remaining elements, the first and last included, have type 1.
    const int types[] = {1, 1, 4, 4, 1, 1};
    const wchar_t* tips[] = {L"曲线起始节点", L"曲线节点控制点1", L"曲线节点控制点2"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(grip.at(i)->type(), types[i]) << i;
        EXPECT_EQ(grip.at(i)->point(), at(curve.path(), i)) << i;
    }
    EXPECT_EQ(grip.at(0)->tooltip(), tips[0]);
    EXPECT_EQ(grip.at(1)->tooltip(), L"直线节点");
    EXPECT_EQ(grip.at(2)->tooltip(), tips[1]);
    EXPECT_EQ(grip.at(3)->tooltip(), tips[2]);
    EXPECT_EQ(grip.at(4)->tooltip(), L"曲线节点");
    EXPECT_EQ(grip.at(2)->fillBrush().color(), QColor(50, 126, 50, 255));
    EXPECT_EQ(grip.at(3)->fillBrush().color(), QColor(70, 70, 200, 255));
    EXPECT_EQ(grip.at(4)->fillBrush().color(), QColor(50, 50, 255, 255));
    EXPECT_EQ(grip.at(4)->snapMode(), 17);
    EXPECT_EQ(grip.at(2)->snapMode(), 0);
    scene.view.setEditor("DefaultEditor");
}

TEST(EntityCurveGrip, MovingNodesCarriesControlPoints) {
    Scene scene;
    // Dragging needs an editor with the grip feature; the same call is refused at the end of the
    // test, after the switch to DefaultEditor.
    entitytest::useTestEditor(scene.view, kx::IEditor::FeatureGrip);
    kx::EntityGrip grip(scene.view, nullptr);

    TestCurve curve;
    curve.importFrom(QPen(), QBrush(), mixedPath());
    // The offset from (10, 0) is (0.7, 5.2). The end of a line takes the point as given, while the
    // control point that follows moves by the offset cut to whole numbers.
    QPointF point(10.7, 5.2);
    ASSERT_TRUE(curve.onSetGripPoints(grip, 1, point, kx::GripDragMove));
    EXPECT_EQ(at(curve.path(), 1), QPointF(10.7, 5.2)) << "the node goes exactly there";
    EXPECT_EQ(at(curve.path(), 2), QPointF(10, 10)) << "the control point moves by (0, 5)";

    // The offset from (20, 0) is (5.9, -3.5), cut toward zero to (5, -3). Unlike a line's end, a
    // cubic's end moves by the cut offset itself, so it stays in step with its second control
    // point, which goes from (20, 5) to (25, 2).
    point = QPointF(25.9, -3.5);
    ASSERT_TRUE(curve.onSetGripPoints(grip, 4, point, kx::GripDragMove));
    EXPECT_EQ(at(curve.path(), 4), QPointF(25, -3)) << "the end moves by the whole offset";
    EXPECT_EQ(at(curve.path(), 3), QPointF(25, 2));
    EXPECT_EQ(at(curve.path(), 5), QPointF(30, 0)) << "a following line stays";

    // A control point moves alone and takes the exact position; the node before it must not
    // follow.
    point = QPointF(1.5, 1.5);
    ASSERT_TRUE(curve.onSetGripPoints(grip, 2, point, kx::GripDragMove));
    EXPECT_EQ(at(curve.path(), 2), QPointF(1.5, 1.5));
    EXPECT_EQ(at(curve.path(), 1), QPointF(10.7, 5.2));
    EXPECT_EQ(curve.boundRect().left(), 0);

    // The path has six elements, so -1 and 6 are the nearest indices outside it.
    for (int bad : {-1, 6}) EXPECT_FALSE(curve.onSetGripPoints(grip, bad, point, kx::GripDragMove));
    scene.view.setEditor("DefaultEditor");
    EXPECT_FALSE(curve.onSetGripPoints(grip, 1, point, kx::GripDragMove));
}

// ---- node editing

class EntityCurveNodes : public ::testing::Test {
protected:
    // The block is attached to the model before the curve is appended. The fixture keeps plain
    // pointers and deletes neither object itself.
    EntityCurveNodes() {
        kx::setRunMode(false);
        block_ = new kx::BlockRef();
        scene_.model.attach(*block_);
        curve_ = dynamic_cast<DbCurve*>(kx::createObject("curve", nullptr));
        // Fatal assertions cannot be used in a constructor, so the tests check curve_ for null
        // before they use it.
        if (curve_) block_->append(curve_, false);
    }

    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        scene_.model.actionHistory().getUndoList(names);
        return names;
    }

    Scene scene_;
    kx::BlockRef* block_ = nullptr;
    DbCurve* curve_ = nullptr;
};

TEST_F(EntityCurveNodes, AddLineGoesIntoTheNearestSegmentAndUndoes) {
    ASSERT_NE(curve_, nullptr);
    curve_->importFrom(QPen(), QBrush(), polyline({{0, 0}, {10, 0}, {10, 10}}));
    // (11, 5) is 1 away from the second segment and about 5.1 from the first, so the node goes in
    // before (10, 10). Adding works from the position, and no element index is given.
    ASSERT_TRUE(curve_->runNodeCommand(scene_.view, {11, 5}, -1, "DbCurve::add_line"));
    EXPECT_EQ(curve_->path(), polyline({{0, 0}, {10, 0}, {11, 5}, {10, 10}}));
    EXPECT_EQ(undoNames(), std::vector<std::string>{"添加曲线直线段"});
    ASSERT_TRUE(scene_.model.undo());
    EXPECT_EQ(curve_->path(), polyline({{0, 0}, {10, 0}, {10, 10}}));

    ASSERT_TRUE(curve_->runNodeCommand(scene_.view, {5, -1}, -1, "DbCurve::add_curve"));
    EXPECT_EQ(kindsOf(curve_->path())[1], QPainterPath::CurveToElement);
    // The nearest segment is now the first, and the cubic that replaces it ends at the new node.
    // One move, three cubic points and the two old points (10, 0) and (10, 10) make six elements.
    EXPECT_EQ(at(curve_->path(), 3), QPointF(5, -1));
    EXPECT_EQ(curve_->path().elementCount(), 6);

    EXPECT_FALSE(curve_->runNodeCommand(scene_.view, {5, -1}, -1, "DbCurve::other"));
    DbCurve empty(nullptr, nullptr);
    // An empty path has no segment to insert into, so the command has to fail.
    EXPECT_FALSE(empty.runNodeCommand(scene_.view, {5, -1}, -1, "DbCurve::add_line"));
}

TEST_F(EntityCurveNodes, RemoveWhatTheElementAllows) {
    ASSERT_NE(curve_, nullptr);
    curve_->importFrom(QPen(), QBrush(), polyline({{0, 0}, {10, 0}}));
    EXPECT_FALSE(curve_->canRemoveNode(1));
    EXPECT_FALSE(curve_->runNodeCommand(scene_.view, {}, 1, "DbCurve::remove"))
        << "the only line stays";
    // A refused command must not leave an undo entry that would undo nothing.
    EXPECT_TRUE(undoNames().empty());

    curve_->importFrom(QPen(), QBrush(), mixedPath());
    EXPECT_FALSE(curve_->canRemoveNode(2)) << "a control point";
    // Removing a cubic's end takes both control points along, since they have no meaning without
    // it. The last line then runs from (10, 0) straight to (30, 0).
    ASSERT_TRUE(curve_->runNodeCommand(scene_.view, {}, 4, "DbCurve::remove"));
    EXPECT_EQ(curve_->path(), polyline({{0, 0}, {10, 0}, {30, 0}}));
    EXPECT_EQ(undoNames(), std::vector<std::string>{"删除曲线节点"});
}

TEST_F(EntityCurveNodes, RemovingTheStartBeforeACubicKeepsTheCubicsEnd) {
    ASSERT_NE(curve_, nullptr);
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(QPointF(0, 5), QPointF(10, 5), QPointF(10, 0));
    path.lineTo(20, 0);
    curve_->importFrom(QPen(), QBrush(), path);
    // A path has to begin with a move, and the cubic cannot stay without its starting point. Its
    // control points go, and its end (10, 0) becomes the new start.
    ASSERT_TRUE(curve_->runNodeCommand(scene_.view, {}, 0, "DbCurve::remove"));
    EXPECT_EQ(curve_->path(), polyline({{10, 0}, {20, 0}}));
}

TEST_F(EntityCurveNodes, ConvertBetweenLineAndCurve) {
    ASSERT_NE(curve_, nullptr);
    curve_->importFrom(QPen(), QBrush(), mixedPath());
    EXPECT_TRUE(curve_->isCubicEnd(4));
    EXPECT_FALSE(curve_->isCubicEnd(2));
    // A control point's grip straightens the cubic it belongs to.
    ASSERT_TRUE(curve_->runNodeCommand(scene_.view, {}, 2, "DbCurve::to_line"));
    EXPECT_EQ(curve_->path(), polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}));
    EXPECT_FALSE(curve_->runNodeCommand(scene_.view, {}, 3, "DbCurve::to_line")) << "no cubic left";
    EXPECT_TRUE(curve_->isLineNode(3));
    // Both new control points sit halfway between (20, 0) and (30, 0), so the cubic keeps the
    // straight shape until one of them is dragged.
    ASSERT_TRUE(curve_->runNodeCommand(scene_.view, {}, 3, "DbCurve::to_curve"));
    EXPECT_EQ(kindsOf(curve_->path())[3], QPainterPath::CurveToElement);
    EXPECT_EQ(at(curve_->path(), 3), QPointF(25, 0));
    EXPECT_EQ(at(curve_->path(), 4), QPointF(25, 0));
    EXPECT_EQ(at(curve_->path(), 5), QPointF(30, 0));
    // The list runs from the oldest entry to the newest, and the refused conversion in between
    // added none.
    EXPECT_EQ(undoNames(), (std::vector<std::string>{"转换曲线到直线", "转换直线到曲线"}));
}

}  // namespace
