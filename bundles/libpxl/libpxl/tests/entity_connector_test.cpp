/*
 * Exercises kx::DbConnector, a line or curve drawn between two anchor plugs, through its named
 * properties, commands, painting, hit tests, animation and grips. Most routing tests write
 * properties with set(), call updateEntity() to rebuild the path from the plugs and any stored
 * nodes, and compare the result element by element with expectPath(). The EntityConnectorPlugs
 * fixture adds a block, a model and a SlotBox, which snapping, lookup by id and undo work on. Grip
 * results depend on the editor of the view, so it is chosen before grips are requested or dragged.
 */
#include <QImage>
#include <QPainter>
#include <memory>

#include "entity_testsupport.h"
#include "kx/base/language.h"
#include "kx/base/runmode.h"
#include "kx/entity/connector.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "log_testsupport.h"

using basetest::LogCatcher;
using entitytest::Box;
using entitytest::dashedPen;
using entitytest::mixedPath;
using entitytest::poly;
using entitytest::polyline;
using entitytest::Scene;
using entitytest::TestEditor;
using kx::AnchorPlug;
using kx::DbConnector;
using kx::Variable;

namespace {

// A connector whose protected hooks the tests reach.
class TestConnector : public DbConnector {
public:
    TestConnector() : DbConnector(nullptr, nullptr) {}
    using DbConnector::onDraw;
    using DbConnector::onGet;
    using DbConnector::onGetBoundRect;
    using DbConnector::onGetGripPoints;
    using DbConnector::onHintTest;
    using DbConnector::onSelectByPolygon;
    using DbConnector::onSetGripPoints;
};

// A box with two slots: 0 the middle of its right side (left horizontally), 1 the middle of its
// top side (left vertically).
class SlotBox : public Box, public kx::IAnchorSlotProvider {
public:
    explicit SlotBox(const QRectF& rect) : Box(rect, nullptr, nullptr) {}
    // A plug gets both its snap point and its direction from here. The outputs are written for
    // slots 0 and 1; for another slot the call returns false and leaves them untouched. A box
    // QRectF(100, 100, 40, 20) has slot 0 at (140, 110) and slot 1 at (120, 100). The bounds
    // pointer may be null.
    bool anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* bounds) const override {
        if (slot < 0 || slot > 1) return false;
        point = slot == 0 ? QPointF(rect.right(), rect.center().y())
                          : QPointF(rect.center().x(), rect.top());
        horizontal = slot == 0;
        if (bounds) *bounds = rect;
        return true;
    }
};

// The type is held as a plain int so that braced tables and comparisons need no casts.
struct Element {
    int type;
    QPointF point;
};

std::vector<Element> elementsOf(const QPainterPath& path) {
    std::vector<Element> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        out.push_back({path.elementAt(i).type, QPointF(path.elementAt(i).x, path.elementAt(i).y)});
    }
    return out;
}

// A cubic takes three elements: its first control point is C, and both the second control point
// and the end point follow as D.
constexpr int M = QPainterPath::MoveToElement;
constexpr int L = QPainterPath::LineToElement;
constexpr int C = QPainterPath::CurveToElement;
constexpr int D = QPainterPath::CurveToDataElement;

// The size check comes first because the loop indexes both lists with one counter. A fatal
// assertion leaves only this helper, so the calling test goes on, and the label tells which case
// failed.
void expectPath(const QPainterPath& path, const std::vector<Element>& expected,
                const std::string& label) {
    const std::vector<Element> actual = elementsOf(path);
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].type, expected[i].type) << label << " element " << i;
        EXPECT_EQ(actual[i].point, expected[i].point) << label << " element " << i;
    }
}

// Builds the node list that the ns property takes: kind 0 for a move, 1 for a line and 2 for all
// three points of a cubic. One move and two cubics give seven nodes, a 0 followed by six 2s.
kx::Curve nodesOf(const QPainterPath& path) {
    kx::Curve curve;
    for (const Element& e : elementsOf(path)) {
        const int kind = e.type == M ? 0 : (e.type == L ? 1 : 2);
        curve.nodes.push_back({kind, e.point.x(), e.point.y()});
    }
    return curve;
}

// Free ends at the points; a vertical end carries mask bit 0x04.
void placeEnds(DbConnector& conn, const QPointF& p0, bool v0, const QPointF& p1, bool v1) {
    // Writes the plug text form with an empty target id and anchor -1. Mask 7 is the usual 3 plus
    // the vertical bit. Coordinates are cut to int, so callers pass whole numbers: a vertical end
    // at (100, 50) becomes ,-1,100,50,7,0,1.
    const auto text = [](const QPointF& p, bool vertical) {
        return ",-1," + std::to_string(static_cast<int>(p.x())) + "," +
               std::to_string(static_cast<int>(p.y())) + "," + (vertical ? "7" : "3") + ",0,1";
    };
    ASSERT_EQ(conn.set("start", Variable(text(p0, v0))), kx::RES_SUCCESS);
    ASSERT_EQ(conn.set("end", Variable(text(p1, v1))), kx::RES_SUCCESS);
}

// ---- class, routing and properties

TEST(EntityConnector, BuiltInClassMakesADefaultConnector) {
    std::unique_ptr<kx::DbObject> object(kx::createObject("conn", nullptr));
    auto* conn = dynamic_cast<DbConnector*>(object.get());
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(conn->classDefine()->description(), L"连接线段");
    EXPECT_EQ(conn->style(), DbConnector::Polyline2P);
    EXPECT_EQ(conn->anchorPlugCount(), 2);
    EXPECT_FALSE(conn->onMoveAnchorPlugTo(0, QPointF(1, 1)));
    conn->updateEntity();
    // The painter path drops the second of two equal line ends.
    expectPath(conn->path(), {{M, {0, 0}}, {L, {25, 0}}, {L, {50, 0}}}, "default");
    // A property at its default reports success but leaves the Variable without a value, so
    // callers that save must check the value and not just the result code.
    for (const char* name : {"style", "interval", "sp", "ns"}) {
        Variable stored;
        EXPECT_EQ(conn->get(name, stored, kx::PRR_SAVE), kx::RES_SUCCESS) << name;
        EXPECT_EQ(stored.value(), nullptr) << name << " is left out of storage";
    }
    // Unlike those four, a plug is returned for storage even at its default. The variable is
    // called start but holds the end plug.
    Variable start;
    ASSERT_EQ(conn->get("end", start, kx::PRR_SAVE), kx::RES_SUCCESS);
    std::string text;
    ASSERT_TRUE(start.get(text));
    EXPECT_EQ(text, ",-1,50,0,3,0,1");
}

struct RouteCase {
    const char* label;
    int style;
    bool startVertical;
    bool endVertical;
    std::vector<Element> expected;
};

TEST(EntityConnector, RoutesByStyleAndEndDirections) {
    const QPointF p0(0, 0);
    const QPointF p1(100, 50);
    // Two horizontal ends turn at the middle x, 50, and two vertical ends at the middle y, 25.
    // When the directions differ one corner is enough: a vertical start goes through (0, 50), a
    // vertical end through (100, 0). In a cubic each end places its own control point by its own
    // direction, so a vertical start gives (0, 25) while the horizontal end keeps (50, 50).
    const RouteCase cases[] = {
        {"line", 0, false, false, {{M, p0}, {L, p1}}},
        {"unknown style is a line", 9, true, true, {{M, p0}, {L, p1}}},
        {"both horizontal", 1, false, false, {{M, p0}, {L, {50, 0}}, {L, {50, 50}}, {L, p1}}},
        {"both vertical", 1, true, true, {{M, p0}, {L, {0, 25}}, {L, {100, 25}}, {L, p1}}},
        {"vertical start", 1, true, false, {{M, p0}, {L, {0, 50}}, {L, p1}}},
        {"vertical end", 1, false, true, {{M, p0}, {L, {100, 0}}, {L, p1}}},
        {"s-curve", 2, false, false, {{M, p0}, {C, {50, 0}}, {D, {50, 50}}, {D, p1}}},
        {"s-curve vertical start", 2, true, false, {{M, p0}, {C, {0, 25}}, {D, {50, 50}}, {D, p1}}},
        {"edited polyline without nodes", 3, false, false, {{M, p0}, {L, p1}}},
        {"edited curve without nodes",
         4,
         false,
         true,
         {{M, p0}, {C, {50, 0}}, {D, {100, 25}}, {D, p1}}},
    };
    for (const RouteCase& c : cases) {
        // A fresh connector for each row keeps nodes from carrying over. Styles 3 and 4 therefore
        // have none here and must build their path from the plugs alone.
        DbConnector conn(nullptr, nullptr);
        conn.set("style", Variable(static_cast<long long>(c.style)));
        placeEnds(conn, p0, c.startVertical, p1, c.endVertical);
        conn.updateEntity();
        expectPath(conn.path(), c.expected, c.label);
    }
}

TEST(EntityConnector, EditedStylesKeepInnerNodesAndMoveTheEnds) {
    DbConnector poly(nullptr, nullptr);
    poly.set("style", Variable(3LL));
    ASSERT_EQ(poly.set("ns", Variable(nodesOf(polyline({{0, 0}, {5, 7}, {9, 9}})))),
              kx::RES_SUCCESS);
    // The plugs decide the first and last points. The stored nodes run from (0, 0) to (9, 9), but
    // only the inner (5, 7) is taken from them.
    placeEnds(poly, {1, 1}, false, {20, 20}, false);
    poly.updateEntity();
    expectPath(poly.path(), {{M, {1, 1}}, {L, {5, 7}}, {L, {20, 20}}}, "polyline");

    DbConnector curve(nullptr, nullptr);
    curve.set("style", Variable(4LL));
    // The curve style does not accept nodes that mix lines with a cubic. The path is routed afresh
    // from the plugs instead, and a move plus the three points of one cubic makes four elements.
    ASSERT_EQ(curve.set("ns", Variable(nodesOf(mixedPath()))), kx::RES_SUCCESS);
    curve.updateEntity();
    ASSERT_EQ(curve.path().elementCount(), 4) << "a line in a curve empties the path first";
    EXPECT_EQ(curve.path().elementAt(1).type, C);

    QPainterPath cubics(QPointF(0, 0));
    cubics.cubicTo(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6));
    cubics.cubicTo(QPointF(7, 8), QPointF(9, 10), QPointF(11, 12));
    ASSERT_EQ(curve.set("ns", Variable(nodesOf(cubics))), kx::RES_SUCCESS);
    placeEnds(curve, {-1, -1}, false, {40, 40}, false);
    curve.updateEntity();
    std::vector<Element> expected = elementsOf(cubics);
    expected.front().point = QPointF(-1, -1);
    expected.back().point = QPointF(40, 40);
    expectPath(curve.path(), expected, "curve");

    Variable saved;
    ASSERT_EQ(curve.get("ns", saved, kx::PRR_SAVE), kx::RES_SUCCESS);
    kx::Curve nodes;
    ASSERT_TRUE(saved.get(nodes));
    EXPECT_EQ(nodes.nodes.size(), 7u);
}

TEST(EntityConnector, IncompleteCubicInNodesIsLogged) {
    DbConnector conn(nullptr, nullptr);
    // The catcher must exist before set(), because the nodes are turned into a path inside that
    // call; the path is read below without updateEntity().
    LogCatcher log;
    kx::Curve nodes;
    // The last node has kind 2, but the two further points of its cubic are missing. It is
    // dropped, the move and the line before it stay, and set() still reports success.
    nodes.nodes = {{0, 0, 0}, {1, 10, 0}, {2, 12, 3}};
    ASSERT_EQ(conn.set("ns", Variable(nodes)), kx::RES_SUCCESS);
    EXPECT_EQ(conn.path().elementCount(), 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].category, L"DbCurve");
    EXPECT_EQ(log.lines()[0].level, 3);
    EXPECT_NE(log.lines()[0].text.find(L"节点数据错误"), std::wstring::npos);
    EXPECT_EQ(conn.set("ns", Variable(3.5)), kx::RES_ERROR);
}

struct IntervalCase {
    long long written;
    int stored;
    bool working;
    long long run;
};

TEST(EntityConnector, IntervalIsRaisedAndStartsOrStops) {
    // A small interval is raised to a magnitude of 100 with its sign kept, because the sign gives
    // the direction of flow: 30 becomes 100 and -5 becomes -100. Zero is not raised; it stops the
    // animation.
    const IntervalCase cases[] = {
        {30, 100, true, 1},
        {-5, -100, true, 1},
        {250, 250, true, 1},
        {0, 0, false, 0},
    };
    for (const IntervalCase& c : cases) {
        DbConnector conn(nullptr, nullptr);
        conn.importFrom(dashedPen(), polyline({{0, 0}, {10, 0}}));
        // Starting from 500 gives the zero row a running animation to stop.
        conn.set("interval", Variable(500LL));
        ASSERT_EQ(conn.set("interval", Variable(c.written)), kx::RES_SUCCESS);
        EXPECT_EQ(conn.interval(), c.stored) << c.written;
        EXPECT_EQ(conn.working(), c.working) << c.written;
        Variable run;
        ASSERT_EQ(conn.get("run", run), kx::RES_SUCCESS);
        long long value = -1;
        ASSERT_TRUE(run.get(value));
        EXPECT_EQ(value, c.run) << c.written;
        // Ends the animation while conn is still alive, just before it leaves scope.
        conn.stop();
    }
}

TEST(EntityConnector, ArrowsSpeedAndBadValues) {
    DbConnector conn(nullptr, nullptr);
    // 0 and 100 are both refused as scales, and so is text that is no number; after a refused
    // write plug 0 still has its default scale.
    EXPECT_EQ(conn.set("ass", Variable(0LL)), kx::RES_ERROR);
    EXPECT_EQ(conn.set("ass", Variable(100LL)), kx::RES_ERROR);
    EXPECT_EQ(conn.set("aes", Variable("big")), kx::RES_ERROR);
    EXPECT_EQ(conn.anchorPlugAt(0).scale(), 1.0);
    EXPECT_EQ(conn.set("ass", Variable(3LL)), kx::RES_SUCCESS);
    Variable scale;
    conn.get("ass", scale);
    long long value = 0;
    ASSERT_TRUE(scale.get(value));
    EXPECT_EQ(value, 3);

    EXPECT_EQ(conn.set("ea", Variable(0x102LL)), kx::RES_SUCCESS);
    EXPECT_EQ(conn.anchorPlugAt(1).arrow(), 2) << "the low byte";
    // A negative speed becomes 0 instead of being refused. The flow is reversed by the sign of the
    // interval, not by the speed.
    conn.set("sp", Variable(-4LL));
    EXPECT_EQ(conn.speed(), 0);
    EXPECT_EQ(conn.set("style", Variable("curve")), kx::RES_ERROR);
    EXPECT_EQ(conn.style(), 1);

    // A broken plug text fails and keeps the plug.
    EXPECT_EQ(conn.set("end", Variable(std::string("id"))), kx::RES_ERROR);
    EXPECT_EQ(conn.anchorPlugAt(1).point(), QPointF(50, 0));
    EXPECT_NE(conn.get("nothing", scale), kx::RES_SUCCESS);
    EXPECT_EQ(conn.command("nothing"), kx::RES_UNDEFINE_COMMAND);
}

// ---- anchor plug text form

TEST(EntityConnectorPlug, TextFormWritesAndReads) {
    AnchorPlug plug;
    // The coordinate has to come back digit for digit. The six significant digits that streams
    // print by default would shorten it to 123.457, and the plug would shift when saved and
    // loaded.
    ASSERT_TRUE(plug.fromString("rect1,2,123.456789,50.25,27,1,1"));
    std::string text;
    plug.toString(text);
    EXPECT_EQ(text, "rect1,2,123.456789,50.25,27,1,1");
    EXPECT_EQ(plug.targetId(), "rect1");
    EXPECT_TRUE(plug.attached());

    // Reading into a used plug replaces its target too: the empty id must undo the tie to rect1.
    ASSERT_TRUE(plug.fromString(",-1,10,20,3,0,1.5"));
    plug.toString(text);
    EXPECT_EQ(text, ",-1,10,20,3,0,1.5");
    EXPECT_FALSE(plug.attached());

    // Four fields are the least that is accepted: id, anchor, x and y. A missing mask becomes 3,
    // while three fields are refused.
    ASSERT_TRUE(plug.fromString(",-1,4,5"));
    EXPECT_EQ(plug.point(), QPointF(4, 5));
    EXPECT_EQ(plug.mask(), 3);
    EXPECT_FALSE(plug.fromString(",-1,4"));
    EXPECT_FALSE(plug.fromString("a,1,2"));
}

// ---- geometry

TEST(EntityConnector, ShortAndFlatConnectorsCanBeHit) {
    Scene scene;
    TestConnector conn;
    conn.set("style", Variable(0LL));
    placeEnds(conn, {0, 0}, false, {2, 0}, false);
    conn.updateEntity();
    QRectF bounds;
    ASSERT_TRUE(conn.onGetBoundRect(bounds));
    // The height is 0, and QRectF::intersects() answers false for such a rectangle. A quick bounds
    // check built on it alone would lose flat lines.
    EXPECT_EQ(bounds, QRectF(0, 0, 2, 0));
    EXPECT_TRUE(conn.onHintTest(scene.view, {1, 0.5}, 1, false)) << "a flat line is hit";
    // The line from x 0 to 2 lies wholly within the square around (1, 0) and crosses none of its
    // sides, so counting crossings is not enough.
    EXPECT_TRUE(conn.onHintTest(scene.view, {1, 0}, 3, false)) << "a line inside the square";
    EXPECT_FALSE(conn.onHintTest(scene.view, {1, 5}, 1, false));
    // The line ends inside the polygon and crosses just the side at x 1. That side joins the last
    // point to the first, so the closing side has to be tested as well.
    EXPECT_TRUE(conn.onSelectByPolygon(scene.view, poly({{1, -1}, {3, -1}, {3, 1}, {1, 1}})));
    EXPECT_FALSE(conn.onSelectByPolygon(scene.view, poly({{5, -1}, {6, -1}, {6, 1}})));
}

TEST(EntityConnector, TransformMovesPathAndPlugs) {
    DbConnector conn(nullptr, nullptr);
    conn.set("style", Variable(3LL));
    conn.set("ns", Variable(nodesOf(polyline({{0, 0}, {5, 5}, {50, 0}}))));
    conn.updateEntity();
    // The plugs must move along with the nodes. If they stayed behind, the next updateEntity()
    // would pull the ends back to (0, 0) and (50, 0) while the inner node remained at (15, 6).
    conn.translate(10, 1);
    EXPECT_EQ(conn.anchorPlugAt(0).point(), QPointF(10, 1));
    EXPECT_EQ(conn.anchorPlugAt(1).point(), QPointF(60, 1));
    conn.updateEntity();
    expectPath(conn.path(), {{M, {10, 1}}, {L, {15, 6}}, {L, {60, 1}}}, "moved");
}

TEST(EntityConnector, PaintsStrokeAndArrowsUnlessNoPen) {
    TestConnector conn;
    Scene scene;
    conn.set("style", Variable(0LL));
    placeEnds(conn, {10, 20}, false, {90, 20}, false);
    conn.set("ea", Variable(1LL));
    conn.set("aes", Variable(3LL));
    QPen pen(Qt::black);
    pen.setWidth(3);
    conn.set("pen", Variable(kx::KxPen(pen)));
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // No updateEntity() comes between the set() calls and onDraw(), yet the line must already
        // lie at y 20 and not on the default route at y 0. The inner scope ends the painter before
        // the pixels are read.
        QPainter painter(&image);
        conn.onDraw(scene.view, painter);
    }
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::black));
    // A stroke 3 wide around y 20 does not reach row 23, so black there has to come from the
    // arrow.
    EXPECT_EQ(image.pixelColor(74, 23), QColor(Qt::black)) << "the arrow head, scaled by 3";
    EXPECT_EQ(image.pixelColor(15, 23), QColor(Qt::white)) << "no marker at the start";

    image.fill(Qt::white);
    conn.set("pen", Variable(kx::KxPen(QPen(Qt::NoPen))));
    {
        QPainter painter(&image);
        conn.onDraw(scene.view, painter);
    }
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::white));
}

// ---- animation

TEST(EntityConnectorAnimation, DashesFlowAcrossTheTickWrap) {
    DbConnector conn(nullptr, nullptr);
    conn.importFrom(dashedPen(), polyline({{0, 0}, {10, 0}}));
    conn.set("sp", Variable(2LL));
    conn.set("interval", Variable(100LL));
    ASSERT_TRUE(conn.working());
    // Near the top of uint32_t, so start + 50 wraps to 34 and start + 101 to 85. Elapsed time has
    // to come from unsigned subtraction; comparing the raw ticks would put the later frames before
    // the first.
    const uint32_t start = 0xFFFFFFF0u;
    conn.onAnimateFrame(start);
    EXPECT_EQ(conn.pen().dashOffset(), 2);
    conn.onAnimateFrame(start + 50);  // wrapped, not yet due
    EXPECT_EQ(conn.pen().dashOffset(), 2);
    conn.onAnimateFrame(start + 101);
    EXPECT_EQ(conn.pen().dashOffset(), 4);
    conn.set("interval", Variable(-100LL));
    // This frame comes 199 ticks after the last step, so it is due.
    conn.onAnimateFrame(start + 300);
    EXPECT_EQ(conn.pen().dashOffset(), 2) << "a negative interval flows back";
    conn.stop();
}

TEST(EntityConnectorAnimation, SolidPenStopsAtTheFirstFrame) {
    DbConnector conn(nullptr, nullptr);
    // Setting an interval starts the animation whatever the pen is; the first frame finds no
    // dashes to move and stops it. The interval is kept, which is why the start command can set it
    // going again.
    conn.set("interval", Variable(200LL));
    ASSERT_TRUE(conn.working());
    conn.onAnimateFrame(5);
    EXPECT_FALSE(conn.working());
    EXPECT_EQ(conn.command("start"), kx::RES_SUCCESS);
    EXPECT_TRUE(conn.working());
    EXPECT_EQ(conn.command("stop"), kx::RES_SUCCESS);
    EXPECT_FALSE(conn.working());
}

// ---- grips

TEST(EntityConnectorGrips, EndGripsOrOneGripPerElement) {
    Scene scene;
    TestConnector conn;
    // Tooltips are translated in the context "entity".
    kx::setTranslateFunc(
        [](const std::string& context, const std::wstring& text) -> const std::wstring& {
            // The callback returns a reference, so the text needs storage that outlives the call.
            // Each call overwrites it, so a tooltip must be copied before the next one is
            // translated.
            static std::wstring translated;
            translated = context == "entity" ? text : L"?";
            return translated;
        });
    entitytest::useEditor(scene.view, "SelectEditor");
    {
        kx::EntityGrip grip(scene.view, nullptr);
        ASSERT_EQ(conn.onGetGripPoints(grip), 2);
        EXPECT_EQ(grip.at(0)->type(), 6);
        EXPECT_EQ(grip.at(0)->tooltip(), L"起始点");
        EXPECT_EQ(grip.at(1)->point(), QPointF(50, 0));
        EXPECT_EQ(grip.at(1)->tooltip(), L"终止点");
        EXPECT_EQ(grip.at(1)->fillBrush().color(), QColor(50, 50, 200));
    }
    conn.set("style", Variable(4LL));
    QPainterPath path(QPointF(0, 0));
    path.cubicTo(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6));
    path.cubicTo(QPointF(7, 8), QPointF(9, 10), QPointF(50, 0));
    conn.set("ns", Variable(nodesOf(path)));
    {
        kx::EntityGrip grip(scene.view, nullptr);
        ASSERT_EQ(conn.onGetGripPoints(grip), 7);
        ASSERT_EQ(grip.count(), 7);
        // Ends with a plug have type 6, control points 4, and the node between the two cubics 1.
        // In this style a grip has the same index as its path element.
        const int types[] = {6, 4, 4, 1, 4, 4, 6};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(grip.at(i)->type(), types[i]) << i;
            EXPECT_EQ(grip.at(i)->point(), QPointF(path.elementAt(i).x, path.elementAt(i).y)) << i;
        }
        EXPECT_EQ(grip.at(3)->tooltip(), L"曲线节点");
        EXPECT_EQ(grip.at(1)->snapMode(), 0);
    }
    // The function is set globally, so it is removed before later tests ask for a text.
    kx::setTranslateFunc(nullptr);
    entitytest::useTestEditor(scene.view, kx::IEditor::FeatureFill);
    kx::EntityGrip grip(scene.view, nullptr);
    EXPECT_EQ(conn.onGetGripPoints(grip), 0);
    QPointF point(1, 1);
    EXPECT_FALSE(conn.onSetGripPoints(grip, 0, point, kx::GripDragMove));
    scene.view.setEditor("DefaultEditor");
}

TEST(EntityConnectorGrips, DraggingACubicEndMovesByWholeUnits) {
    Scene scene;
    TestConnector conn;
    conn.set("style", Variable(4LL));
    QPainterPath path(QPointF(0, 0));
    path.cubicTo(QPointF(1, 2), QPointF(3, 4), QPointF(10, 10));
    path.cubicTo(QPointF(12, 12), QPointF(14, 14), QPointF(50, 0));
    conn.set("ns", Variable(nodesOf(path)));
    conn.updateEntity();
    kx::EntityGrip grip(scene.view, nullptr);
    // The node at (10, 10) is dragged by (2.7, -1.2), which is cut toward zero to (2, -1). The
    // control points on both sides shift by the same amount, which keeps the bend at the node;
    // (14, 14) belongs to the far end and stays.
    QPointF point(12.7, 8.8);
    ASSERT_TRUE(conn.onSetGripPoints(grip, 3, point, kx::GripDragMove));
    const std::vector<Element> e = elementsOf(conn.path());
    EXPECT_EQ(e[2].point, QPointF(5, 3)) << "second control point";
    EXPECT_EQ(e[3].point, QPointF(12, 9));
    EXPECT_EQ(e[4].point, QPointF(14, 11)) << "next cubic's first control point";
    EXPECT_EQ(e[5].point, QPointF(14, 14));
}

// Holds one connector and one SlotBox in a block that is attached to a model. The pointers are
// plain, and the fixture itself deletes none of them.
class EntityConnectorPlugs : public ::testing::Test {
protected:
    EntityConnectorPlugs() {
        kx::setRunMode(false);
        block_ = new kx::BlockRef();
        scene_.model.attach(*block_);
        box_ = new SlotBox(QRectF(100, 100, 40, 20));
        box_->setId("box1");
        block_->append(box_, true);
        conn_ = dynamic_cast<DbConnector*>(kx::createObject("conn", nullptr));
        // Fatal assertions cannot be used in a constructor, so a failed creation leaves conn_ null
        // and the tests check it before use.
        if (conn_) block_->append(conn_, true);
    }

    // Drags the end grip to the point with the box under it.
    void dragEnd(const QPointF& to) {
        entitytest::useTestEditor(scene_.view, kx::IEditor::FeatureSelect).underGrip = box_;
        kx::EntityGrip grip(scene_.view, nullptr);
        QPointF point = to;
        // The grips are filled first because the drag names one by index. Index 1 is the end plug
        // only while the style shows two grips; in an edited style it would be the element after
        // the start.
        ASSERT_TRUE(conn_->getGripPoints(grip) >= 2);
        conn_->setGripPoints(grip, 1, point, kx::GripDragEnd);
        scene_.view.setEditor("DefaultEditor");
    }

    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        scene_.model.actionHistory().getUndoList(names);
        return names;
    }

    Scene scene_;
    kx::BlockRef* block_ = nullptr;
    SlotBox* box_ = nullptr;
    DbConnector* conn_ = nullptr;
};

TEST_F(EntityConnectorPlugs, EndAttachesWithinTheSnapRadiusAndFollows) {
    ASSERT_NE(conn_, nullptr);
    dragEnd({140 + 10, 110});  // 10 pixels away: not strictly within
    EXPECT_FALSE(conn_->anchorPlugAt(1).attached());
    EXPECT_EQ(conn_->anchorPlugAt(1).point(), QPointF(150, 110));

    // 9.5 off on both axes is about 13.4 in a straight line, yet the end attaches: the limit of 10
    // applies to x and y separately. The plug then takes the slot's own point, not the one where
    // it was dropped.
    dragEnd({140 + 9.5, 110 - 9.5});
    const AnchorPlug& end = conn_->anchorPlugAt(1);
    ASSERT_TRUE(end.attached());
    EXPECT_EQ(end.anchor(), 0);
    EXPECT_EQ(end.point(), QPointF(140, 110));
    EXPECT_EQ(end.targetId(), box_->id());
    EXPECT_FALSE(box_->id().empty());
    entitytest::useEditor(scene_.view, "SelectEditor");
    kx::EntityGrip grip(scene_.view, nullptr);
    conn_->getGripPoints(grip);
    EXPECT_EQ(grip.at(1)->fillBrush().color(), QColor(200, 50, 200));

    // The end follows the box.
    box_->rect = QRectF(200, 200, 40, 20);
    conn_->updateEntity();
    EXPECT_EQ(conn_->path().elementAt(conn_->path().elementCount() - 1).x, 240);
    EXPECT_EQ(conn_->path().elementAt(conn_->path().elementCount() - 1).y, 210);

    // Read back from text, the plug finds its box by id.
    Variable text;
    ASSERT_EQ(conn_->get("end", text), kx::RES_SUCCESS);
    // The text still carries the old point (240, 210), so (40, 10) can come only from the box that
    // is looked up again.
    box_->rect = QRectF(0, 0, 40, 20);
    ASSERT_EQ(conn_->set("end", text), kx::RES_SUCCESS);
    conn_->updateEntity();
    conn_->updateEntity();
    EXPECT_EQ(conn_->anchorPlugAt(1).target(), box_);
    EXPECT_EQ(conn_->anchorPlugAt(1).point(), QPointF(40, 10));
}

TEST_F(EntityConnectorPlugs, VerticalSlotRoutesVertically) {
    ASSERT_NE(conn_, nullptr);
    // This is exactly slot 1, which reports a vertical direction. The start stays horizontal, so a
    // single corner at (120, 0) joins them.
    dragEnd({120, 100});
    ASSERT_TRUE(conn_->anchorPlugAt(1).vertical());
    conn_->updateEntity();
    expectPath(conn_->path(), {{M, {0, 0}}, {L, {120, 0}}, {L, {120, 100}}}, "to the top slot");
}

TEST_F(EntityConnectorPlugs, AddNodeSwitchesStyleAndUndoes) {
    ASSERT_NE(conn_, nullptr);
    conn_->updateEntity();
    // (10, 3) is nearest to the piece from (0, 0) to (25, 0) and goes in between. An automatic
    // route has no nodes of its own to edit, so adding one turns style 1 into Polyline and,
    // further down, style 2 into Curve.
    ASSERT_TRUE(conn_->runNodeCommand(scene_.view, {10, 3}, -1, "DbConnector::add"));
    EXPECT_EQ(conn_->style(), DbConnector::Polyline);
    expectPath(conn_->path(), {{M, {0, 0}}, {L, {10, 3}}, {L, {25, 0}}, {L, {50, 0}}}, "line node");
    EXPECT_EQ(undoNames(), std::vector<std::string>{"添加节点"});
    // One undo must bring back the style as well, or the connector would not return to automatic
    // routing.
    ASSERT_TRUE(scene_.model.undo());
    EXPECT_EQ(conn_->style(), DbConnector::Polyline2P);

    conn_->set("style", Variable(2LL));
    conn_->updateEntity();
    ASSERT_TRUE(conn_->runNodeCommand(scene_.view, {25, 5}, -1, "DbConnector::add"));
    EXPECT_EQ(conn_->style(), DbConnector::Curve);
    // The single cubic is split at the new node: one move and two times three points, with the
    // joint at element 3.
    EXPECT_EQ(conn_->path().elementCount(), 7);
    EXPECT_EQ(conn_->path().elementAt(3).x, 25);
    EXPECT_EQ(conn_->path().elementAt(3).y, 5);
    EXPECT_FALSE(conn_->runNodeCommand(scene_.view, {25, 5}, -1, "DbConnector::other"));
}

TEST_F(EntityConnectorPlugs, RemoveOnlyWhatTheElementAllows) {
    ASSERT_NE(conn_, nullptr);
    conn_->set("style", Variable(4LL));
    QPainterPath one(QPointF(0, 0));
    one.cubicTo(QPointF(10, 0), QPointF(40, 0), QPointF(50, 0));
    conn_->set("ns", Variable(nodesOf(one)));
    conn_->updateEntity();
    EXPECT_FALSE(conn_->canRemoveNode(3)) << "the end of the only cubic";
    EXPECT_FALSE(conn_->canRemoveNode(0));
    EXPECT_FALSE(conn_->runNodeCommand(scene_.view, {}, 3, "DbConnector::remove"));

    conn_->set("style", Variable(3LL));
    conn_->set("ns", Variable(nodesOf(polyline({{0, 0}, {10, 10}, {50, 0}}))));
    conn_->updateEntity();
    // Index 5 lies past the three elements and has to be refused, not read.
    EXPECT_FALSE(conn_->canRemoveNode(5));
    ASSERT_TRUE(conn_->runNodeCommand(scene_.view, {}, 1, "DbConnector::remove"));
    expectPath(conn_->path(), {{M, {0, 0}}, {L, {50, 0}}}, "removed");
    // The refused removal above left no entry, so the list holds this one alone.
    EXPECT_EQ(undoNames(), std::vector<std::string>{"删除节点"});

    conn_->set("style", Variable(1LL));
    EXPECT_FALSE(conn_->canRemoveNode(1)) << "automatic routes have no node menu";
}

}  // namespace
