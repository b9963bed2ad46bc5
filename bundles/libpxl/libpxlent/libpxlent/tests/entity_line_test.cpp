// The line, polyline and rectangle entities.

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>
#include <memory>
#include <vector>

#include "kx/edit/entitygrip.h"
#include "kx/edit/ieditor.h"
#include "libpxlent/entities/line.h"
#include "libpxlent/entities/polyline.h"
#include "libpxlent/entities/rectangle.h"
#include "object_testsupport.h"
#include "shape_testsupport.h"

using entitytest::Scene;
using kx::DbLine;
using kx::DbPolyline;
using kx::DbRectangle;
using kx::Variable;
using shapetest::Hooks;
using shapetest::pointOf;
using shapetest::realOf;
using shapetest::setReal;

namespace {

// The points are taken exactly as given and the ring is not closed here, so a test that needs a
// closed polygon repeats the first point at the end.
QPolygonF polygonOf(std::initializer_list<QPointF> points) {
    return QPolygonF(QVector<QPointF>(points));
}

// Reads the vertices through the generic property interface instead of the typed accessor. The
// checks are EXPECTs, so after a failed read the helper still returns whatever it holds, usually
// an empty vector, and the caller's comparison fails as well.
std::vector<QPointF> pointsOf(const kx::DbObject& object) {
    Variable value;
    std::vector<QPointF> points;
    EXPECT_EQ(object.get("points", value), kx::RES_SUCCESS);
    EXPECT_TRUE(value.get(points));
    return points;
}

// ---- definitions

TEST(ShapeDefinitions, PropertiesAccessAndOrderAsDeclared) {
    struct Row {
        const char* className;
        const char* property;
        int access;
        int category;
    };
    const Row rows[] = {
        {"line", "start", 15, 0},     {"line", "end", 3, 0},         {"line", "pen", 79, 0},
        {"line", "angle", 76, 0},     {"line", "length", 76, 0},     {"pline", "points", 35, 0},
        {"pline", "pen", 79, 0},      {"pline", "brush", 15, 0},     {"rectangle", "width", 79, 2},
        {"rectangle", "rb_r", 79, 2}, {"rectangle", "brush", 79, 3}, {"rectangle", "pen", 79, 3},
    };
    // One row is checked per pass, and the trace puts "class.property" into each failure message.
    // The ASSERT on the class ends the whole test, because the lookup that follows would
    // dereference a null pointer.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.className) + "." + row.property);
        kx::ClassDefine* define = shapetest::classOf(row.className);
        ASSERT_NE(define, nullptr);
        const auto& property = define->findPropertyDefine(row.property);
        // The name is compared first so that the access and group values below are known to belong
        // to the property that was asked for.
        EXPECT_EQ(property.name(), row.property);
        EXPECT_EQ(property.access(), row.access);
        EXPECT_EQ(property.groupIndex(), row.category);
    }
    using Order = std::vector<std::string>;
    // The order holds fewer names than the class has properties: "start" and "end" of the line and
    // "points" of the polyline are declared above but do not appear here.
    EXPECT_EQ(shapetest::classOf("line")->propertyOrder(), (Order{"angle", "length", "pen"}));
    EXPECT_EQ(shapetest::classOf("pline")->propertyOrder(), (Order{"pen", "brush"}));
    EXPECT_EQ(shapetest::classOf("rectangle")->propertyOrder(),
              (Order{"width", "height", "lt_r", "rt_r", "lb_r", "rb_r", "pen", "brush"}));
    const kx::ParameterTable& add = shapetest::classOf("pline")->findServiceDefine("add");
    ASSERT_TRUE(add.isValid());
    EXPECT_EQ(add.count(), 1);
}

// ---- line

TEST(EntityLine, AngleAndLengthMoveTheEnd) {
    std::unique_ptr<kx::DbObject> object(kx::createObject("line", nullptr));
    // The unique_ptr keeps ownership and the cast only borrows. A null result means that the class
    // name produced some other type.
    auto* line = dynamic_cast<DbLine*>(object.get());
    ASSERT_NE(line, nullptr);
    // The start is still at the origin, so this end gives a length of 10 and an angle of 0.
    ASSERT_EQ(line->set("end", Variable(QPointF(10, 0))), kx::RES_SUCCESS);
    EXPECT_DOUBLE_EQ(realOf(*line, "length"), 10);
    EXPECT_DOUBLE_EQ(realOf(*line, "angle"), 0);

    // Writing the angle turns the end around the fixed start and keeps the length: 10 units at 90
    // degrees end at (0, -10), which is straight up on the screen.
    ASSERT_EQ(setReal(*line, "angle", 90), kx::RES_SUCCESS);
    objecttest::expectNear(line->endPoint(), QPointF(0, -10));  // y points down
    objecttest::expectNear(line->startPoint(), QPointF(0, 0));

    // Writing the length keeps the direction and again moves only the end, from (0, -10) to (0,
    // -4).
    ASSERT_EQ(setReal(*line, "length", 4), kx::RES_SUCCESS);
    objecttest::expectNear(line->endPoint(), QPointF(0, -4));
    EXPECT_NEAR(realOf(*line, "angle"), 90, 1e-9);

    // From (1, 1) to (0, 2) the line runs one unit left and one unit down. Counted
    // counterclockwise with y pointing down, that is 225 degrees, where a plain atan2 would give
    // -135.
    line->set("start", Variable(QPointF(1, 1)));
    line->set("end", Variable(QPointF(0, 2)));
    EXPECT_NEAR(realOf(*line, "angle"), 225, 1e-9) << "angles run 0 up to 360";
}

TEST(EntityLine, WrongValuesAndUnknownNames) {
    std::unique_ptr<kx::DbObject> line(kx::createObject("line", nullptr));
    ASSERT_NE(line, nullptr);
    line->set("end", Variable(QPointF(3, 4)));
    // A text converts to none of the five property types, so each write must report an error. The
    // end is read back afterwards to show that a refused write leaves the old value in place.
    for (const char* name : {"start", "end", "angle", "length", "pen"}) {
        EXPECT_EQ(line->set(name, Variable("x")), kx::RES_ERROR) << name;
    }
    EXPECT_EQ(pointOf(*line, "end"), QPointF(3, 4));
    // The hooks are called directly here, which shows that the line's own onSet and onGet report
    // an unknown name themselves.
    Hooks<DbLine> hooks("line");
    Variable value;
    EXPECT_EQ(hooks.onSet("radius", Variable(1.0), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(hooks.onGet("radius", value, kx::PRR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(hooks.onSet("Start", Variable(QPointF()), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY)
        << "names are compared exactly";
}

TEST(EntityLine, SavesBothPointsAlsoAtTheOriginButNotAngleOrLength) {
    std::unique_ptr<kx::DbObject> line(kx::createObject("line", nullptr));
    ASSERT_NE(line, nullptr);
    kx::Data saved;
    // Both points of a fresh line are at the origin, yet both must be in the saved data: they are
    // not dropped for being zero. Angle and length follow from the points, so saving them would
    // store the same fact twice.
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(*line, &saved);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(shapetest::savedHas(saved, "start"));
    EXPECT_TRUE(shapetest::savedHas(saved, "end"));
    EXPECT_FALSE(shapetest::savedHas(saved, "angle"));
    EXPECT_FALSE(shapetest::savedHas(saved, "length"));

    // Negative, very small and non-terminating values are used because a text form with too few
    // digits would change them on the way through saving and loading.
    line->set("start", Variable(QPointF(-2.5, 7)));
    line->set("end", Variable(QPointF(1e-3, 1.0 / 3)));
    QPen pen(Qt::red, 3, Qt::DashLine);
    line->set("pen", Variable(kx::KxPen(pen)));
    copy = shapetest::reload(*line);
    ASSERT_NE(copy, nullptr);
    auto* reloaded = dynamic_cast<DbLine*>(copy.get());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->startPoint(), QPointF(-2.5, 7));
    EXPECT_EQ(reloaded->endPoint(), QPointF(1e-3, 1.0 / 3)) << "reals read back bit for bit";
    EXPECT_EQ(reloaded->pen(), pen);
}

TEST(EntityLine, HitTestWidensByHalfThePenAndIgnoresTheAreaFlag) {
    Scene scene;
    Hooks<DbLine> line("line");
    line.set("end", Variable(QPointF(10, 0)));
    line.set("pen", Variable(kx::KxPen(QPen(Qt::black, 4))));
    struct Case {
        QPointF point;
        bool fill;
        bool hit;
    };
    // The reach is half the pen plus the tolerance, 4 / 2 + 1 = 3, so 2.9 hits and 3.1 misses. It
    // also extends past the end point at x = 10, where 12.9 hits and 13.1 misses. The last row
    // repeats a miss with the area flag set, since a line has no inside.
    const Case cases[] = {
        {{5, 0}, false, true},    {{5, 2.9}, false, true},   {{5, 3.1}, false, false},
        {{12.9, 0}, false, true}, {{13.1, 0}, false, false}, {{5, 3.1}, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.onHintTest(scene.view, c.point, 1, c.fill), c.hit)
            << c.point.x() << "," << c.point.y();
    }
    // The first polygon straddles the line at y = 0 and selects it. The second starts at y = 1,
    // which the 4 wide stroke would cover, and still does not: selection goes by the bare segment
    // and not by the pen width.
    EXPECT_TRUE(
        line.onSelectByPolygon(scene.view, polygonOf({{4, -1}, {6, -1}, {6, 1}, {4, 1}, {4, -1}})));
    EXPECT_FALSE(
        line.onSelectByPolygon(scene.view, polygonOf({{4, 1}, {6, 1}, {6, 3}, {4, 3}, {4, 1}})));
    QRectF bounds;
    // The line now runs from (8, 5) up to (10, 0). The bounds must come out normalized, with the
    // top at 0 and a positive height of 5, and without any margin for the pen.
    line.set("start", Variable(QPointF(8, 5)));
    ASSERT_TRUE(line.onGetBoundRect(bounds));
    EXPECT_EQ(bounds, QRectF(8, 0, 2, 5));
    EXPECT_FALSE(line.onRequestAlign());
}

TEST(EntityLine, GripsOnlyWithTheGripEditorAndTheirMoves) {
    shapetest::EntityTranslation translation;
    Scene scene;
    Hooks<DbLine> line("line");
    line.set("start", Variable(QPointF(0, 0)));
    line.set("end", Variable(QPointF(10, 4)));
    {
        // The block gives this editor its own grip collection, so nothing from it can leak into
        // the counts taken below with the grip editor.
        entitytest::useEditor(scene.view, "SelectEditor");
        kx::EntityGrip grip(scene.view, nullptr);
        EXPECT_EQ(line.onGetGripPoints(grip), 0);
        EXPECT_EQ(grip.count(), 0);
        QPointF point(1, 1);
        // Index 0 would be valid with the grip editor. It is refused here because the line checks
        // the view's current editor before it looks at the index.
        EXPECT_FALSE(line.onSetGripPoints(grip, 0, point, kx::GripDragMove));
    }
    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    ASSERT_EQ(line.onGetGripPoints(grip), 3);
    ASSERT_EQ(grip.count(), 3);
    EXPECT_EQ(grip.at(0)->tooltip(), L"起始点");
    EXPECT_EQ(grip.at(1)->tooltip(), L"终止点");
    EXPECT_EQ(grip.at(2)->tooltip(), L"中点");
    EXPECT_EQ(grip.at(2)->type(), kx::GripPoint::BasePoint);
    // The third grip is the midpoint of (0, 0) and (10, 4). It is derived from the end points and
    // not stored.
    EXPECT_EQ(grip.at(2)->point(), QPointF(5, 2));
    EXPECT_EQ(grip.at(2)->fillBrush().color(), QColor(0, 0, 0x21));
    EXPECT_EQ(grip.at(0)->fillBrush().color(), QColor(50, 50, 255));
    EXPECT_EQ(grip.at(1)->snapMode(), 17);

    // Dragging the midpoint moves the whole line by the distance from the old midpoint: (20, 20) -
    // (5, 2) = (15, 18), added to both ends.
    QPointF point(20, 20);
    ASSERT_TRUE(line.onSetGripPoints(grip, 2, point, kx::GripDragMove));
    EXPECT_EQ(line.startPoint(), QPointF(15, 18));
    EXPECT_EQ(line.endPoint(), QPointF(25, 22));
    // The two end grips set their own point directly to the dragged position, so after both drags
    // the line has shrunk to a single point at the origin.
    point = QPointF(0, 0);
    ASSERT_TRUE(line.onSetGripPoints(grip, 1, point, kx::GripDragMove));
    EXPECT_EQ(line.endPoint(), QPointF(0, 0));
    ASSERT_TRUE(line.onSetGripPoints(grip, 0, point, kx::GripDragMove));
    EXPECT_EQ(line.startPoint(), QPointF(0, 0));
    // The line has grips 0 to 2, so index 3 is the first one past the end.
    EXPECT_FALSE(line.onSetGripPoints(grip, 3, point, kx::GripDragMove));
    scene.view.setEditor("DefaultEditor");
}

TEST(EntityLine, PaintsLikeAPlainPainterAndCopies) {
    entitytest::ensureGuiApplication();
    Scene scene;
    std::unique_ptr<kx::DbObject> object(kx::createObject("line", nullptr));
    auto* line = dynamic_cast<DbLine*>(object.get());
    ASSERT_NE(line, nullptr);
    const QPen pen(Qt::blue, 3);
    line->set("start", Variable(QPointF(5, 5)));
    line->set("end", Variable(QPointF(35, 25)));
    line->set("pen", Variable(kx::KxPen(pen)));
    const QImage painted = shapetest::paint(*line, scene.view, 40, 30);
    // The reference is drawn by an ordinary QPainter with the same pen and the same points, so the
    // comparison needs no stored image.
    const QImage expected = shapetest::reference(40, 30, [&](QPainter& painter) {
        painter.setPen(pen);
        painter.drawLine(QLineF(5, 5, 35, 25));
    });
    // Two blank images would also compare as equal, so this first proves that something was drawn.
    // The line is about 36 units long and 3 wide, roughly 108 pixels, which leaves ample room
    // above 60.
    EXPECT_GT(shapetest::nonWhitePixels(painted), 60);
    EXPECT_EQ(shapetest::differingPixels(painted, expected), 0);

    QPainterPath path;
    // The rectangle puts five elements into the path beforehand. A line needs only a move and a
    // line element, so a count of 2 shows that the old content is gone; appending would give 7.
    path.addRect(0, 0, 1, 1);
    ASSERT_TRUE(line->onGetPainterPath(path));
    EXPECT_EQ(path.elementCount(), 2) << "the path is replaced";

    DbLine copy(shapetest::classOf("line"), nullptr);
    // The assignment has to carry the points and the pen. The pen of the original is changed
    // afterwards to show that the two objects do not share it.
    copy = *line;
    EXPECT_EQ(copy.startPoint(), QPointF(5, 5));
    EXPECT_EQ(copy.pen(), pen);
    line->set("pen", Variable(kx::KxPen(QPen(Qt::red))));
    EXPECT_EQ(copy.pen(), pen) << "the copy keeps its own pen";

    line->transform(QTransform::fromTranslate(1, 2));
    EXPECT_EQ(line->startPoint(), QPointF(6, 7));
    EXPECT_EQ(line->endPoint(), QPointF(36, 27));
}

// ---- polyline

TEST(EntityPolyline, PointsPenAndBrushWithTheirSavedDefaults) {
    std::unique_ptr<kx::DbObject> object(kx::createObject("pline", nullptr));
    auto* pline = dynamic_cast<DbPolyline*>(object.get());
    ASSERT_NE(pline, nullptr);
    // A new polyline has neither pen nor brush, so it stays invisible until one of them is set.
    // These are also the values that the save below leaves out.
    EXPECT_EQ(pline->pen().style(), Qt::NoPen);
    EXPECT_EQ(pline->brush().style(), Qt::NoBrush);

    const std::vector<QPointF> points{{0, 0}, {10, 0}, {10, 10}};
    ASSERT_EQ(pline->set("points", Variable(points)), kx::RES_SUCCESS);
    EXPECT_EQ(pointsOf(*pline), points);
    // A single point is not accepted as a list of one, and the refused write must keep the three
    // vertices set before.
    EXPECT_EQ(pline->set("points", Variable(QPointF(1, 1))), kx::RES_ERROR);
    EXPECT_EQ(pointsOf(*pline), points);

    kx::Data saved;
    // The pen and brush still have their defaults and are missing from the saved data, while the
    // points are written. Leaving them out is harmless only as long as loading starts from the
    // same defaults.
    ASSERT_NE(shapetest::reload(*pline, &saved), nullptr);
    EXPECT_FALSE(shapetest::savedHas(saved, "pen"));
    EXPECT_FALSE(shapetest::savedHas(saved, "brush"));
    EXPECT_TRUE(shapetest::savedHas(saved, "points"));

    // Once they differ from the defaults, both must be saved and come back equal to what was set.
    pline->set("pen", Variable(kx::KxPen(QPen(Qt::green, 2))));
    pline->set("brush", Variable(kx::KxBrush(QBrush(Qt::yellow))));
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(*pline, &saved);
    ASSERT_NE(copy, nullptr);
    auto* reloaded = dynamic_cast<DbPolyline*>(copy.get());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->points(), pline->points());
    EXPECT_EQ(reloaded->pen(), QPen(Qt::green, 2));
    EXPECT_EQ(reloaded->brush(), QBrush(Qt::yellow));
}

TEST(EntityPolyline, AddServiceAppendsAPoint) {
    std::unique_ptr<kx::DbObject> object(kx::createObject("pline", nullptr));
    auto* pline = dynamic_cast<DbPolyline*>(object.get());
    ASSERT_NE(pline, nullptr);
    Variable point(QPointF(3, 4));
    EXPECT_EQ(pline->command("add", point), kx::RES_SUCCESS);
    // The result says only that the command is known, not that a point was added: a text argument
    // and a missing argument both succeed. The vertex list below is therefore the real check, with
    // just (3, 4) in it.
    Variable text("no point");
    EXPECT_EQ(pline->command("add", text), kx::RES_SUCCESS) << "answered, nothing added";
    EXPECT_EQ(pline->command("add"), kx::RES_SUCCESS);
    EXPECT_EQ(pline->points(), polygonOf({{3, 4}}));
    // An unknown command name is told apart from a known command with an unusable argument, which
    // succeeds.
    EXPECT_EQ(pline->command("grow"), kx::RES_UNDEFINE_COMMAND);
}

TEST(EntityPolyline, HitTestOpenNearSegmentsFilledInsideOnly) {
    Scene scene;
    Hooks<DbPolyline> pline("pline");
    pline.importFrom(QPen(Qt::black, 2), QBrush(), polygonOf({{0, 0}, {10, 0}, {10, 10}}));
    struct Case {
        QPointF point;
        bool fill;
        bool hit;
    };
    // With a pen of 2 and a tolerance of 1 the reach is 1 + 1 = 2 from a segment. With the area
    // flag the triangle counts as closed along its diagonal, so (8, 2) lies inside and (2, 8)
    // outside.
    const Case open[] = {
        {{5, 1.9}, false, true}, {{5, 2.1}, false, false},
        {{5, 5}, false, false},  // on the closing segment, which does not count
        {{8, 2}, true, true},    // the area flag asks for the inside
        {{2, 8}, true, false},
    };
    for (const Case& c : open) {
        EXPECT_EQ(pline.onHintTest(scene.view, c.point, 1, c.fill), c.hit)
            << c.point.x() << "," << c.point.y();
    }
    // A brush switches to the inside test even without the area flag. The point (5, -0.5) is
    // within the reach of 2 that an open polyline has, but it lies outside the outline and so
    // misses.
    pline.importFrom(QPen(Qt::black, 2), QBrush(Qt::red), pline.points());
    EXPECT_TRUE(pline.onHintTest(scene.view, {8, 2}, 1, false));
    EXPECT_FALSE(pline.onHintTest(scene.view, {5, -0.5}, 1, false)) << "no tolerance when filled";

    // Two vertices enclose no area, so with a brush nothing can be hit. The same two vertices
    // without a brush are tested as a segment and hit at a distance of 0.5.
    pline.importFrom(QPen(Qt::black, 2), QBrush(Qt::Dense4Pattern), polygonOf({{0, 0}, {10, 0}}));
    EXPECT_FALSE(pline.onHintTest(scene.view, {5, 0.5}, 1, false)) << "two filled vertices";
    pline.importFrom(QPen(Qt::black, 2), QBrush(), polygonOf({{0, 0}, {10, 0}}));
    EXPECT_TRUE(pline.onHintTest(scene.view, {5, 0.5}, 1, false));
}

TEST(EntityPolyline, CrossingSelectionTransformAlignAndClip) {
    entitytest::ensureGuiApplication();
    Scene scene;
    Hooks<DbPolyline> pline("pline");
    // A polyline without vertices has nothing to select or transform, and both hooks must say so
    // by returning false.
    EXPECT_FALSE(pline.onSelectByPolygon(scene.view, polygonOf({{0, 0}, {1, 1}})));
    EXPECT_FALSE(pline.onTransfrom(QTransform::fromTranslate(1, 1)));

    const QPolygonF square = polygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    pline.importFrom(QPen(), QBrush(), square);
    // This polygon lies wholly within the square and touches none of its sides, so only the brush
    // decides the result: outline alone is not selected, a filled area is.
    const QPolygonF inside = polygonOf({{4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}});
    EXPECT_FALSE(pline.onSelectByPolygon(scene.view, inside));
    pline.importFrom(QPen(), QBrush(Qt::red), square);
    EXPECT_TRUE(pline.onSelectByPolygon(scene.view, inside)) << "a filled polygon holds it";

    // The square is filled at this point but its last vertex differs from its first, so it does
    // not count as closed. Repeating the first vertex, as in the next shape, is what makes the
    // answer true; the brush plays no part.
    EXPECT_FALSE(pline.onRequestAlign());
    pline.importFrom(QPen(), QBrush(), polygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    EXPECT_TRUE(pline.onRequestAlign());

    // The transform is applied to the vertices themselves: doubling x turns (10, 0) into (20, 0)
    // and leaves y alone.
    ASSERT_TRUE(pline.onTransfrom(QTransform::fromScale(2, 1)));
    EXPECT_EQ(pline.points(), polygonOf({{0, 0}, {20, 0}, {20, 10}, {0, 0}}));

    pline.importFrom(QPen(), QBrush(), polygonOf({{0, 0}, {10, 0}}));
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that painting has ended before the pixels are
        // read.
        QPainter painter(&image);
        pline.onClipChildren(scene.view, painter);
        EXPECT_FALSE(painter.hasClipping()) << "fewer than three vertices clip nothing";
        pline.importFrom(QPen(), QBrush(), square);
        // The fill covers the whole image, but the square from 0 to 10 now clips it, so (5, 5)
        // turns blue and (15, 15) stays white.
        pline.onClipChildren(scene.view, painter);
        painter.fillRect(0, 0, 20, 20, Qt::blue);
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::white));
}

TEST(EntityPolyline, PaintsOpenOrFilled) {
    entitytest::ensureGuiApplication();
    Scene scene;
    Hooks<DbPolyline> pline("pline");
    // Painting without vertices must be harmless and leave the image blank.
    EXPECT_EQ(shapetest::nonWhitePixels(shapetest::paint(pline, scene.view, 30, 30)), 0);
    const QPolygonF points = polygonOf({{5, 5}, {25, 5}, {25, 25}});
    const QPen pen(Qt::black, 1);
    pline.importFrom(pen, QBrush(), points);
    QImage expected = shapetest::reference(30, 30, [&](QPainter& painter) {
        painter.setPen(pen);
        painter.drawPolyline(points);
    });
    EXPECT_EQ(shapetest::differingPixels(shapetest::paint(pline, scene.view, 30, 30), expected), 0);

    // Filling closes the shape along the diagonal from (25, 25) back to (5, 5). The inside is
    // where x is greater than y, so (22, 10) is red and (8, 20) stays white.
    pline.importFrom(pen, QBrush(Qt::red), points);
    const QImage filled = shapetest::paint(pline, scene.view, 30, 30);
    EXPECT_EQ(filled.pixelColor(22, 10), QColor(Qt::red));
    EXPECT_EQ(filled.pixelColor(8, 20), QColor(Qt::white));
}

TEST(EntityPolyline, GripsPerVertexAndBrushGripsOnlyWhenFilling) {
    shapetest::EntityTranslation translation;
    Scene scene;
    Hooks<DbPolyline> pline("pline");
    // A gradient is used because it has positions of its own that grips can stand for.
    QLinearGradient gradient(0, 0, 10, 0);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    pline.importFrom(QPen(), QBrush(gradient), polygonOf({{0, 0}, {10, 0}, {10, 10}}));
    {
        entitytest::useEditor(scene.view, "FillEditor");
        kx::EntityGrip grip(scene.view, nullptr);
        // The return value counts only the vertex grips. The brush grips are put into the
        // collection separately, so the result is 0 although grips were added.
        EXPECT_EQ(pline.onGetGripPoints(grip), 0);
        EXPECT_GT(grip.brushCount(), 0);
    }
    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    // With the grip editor it is the other way round: one grip for each vertex, in vertex order,
    // and none for the brush. Only the first grip has the tooltip of a starting point.
    ASSERT_EQ(pline.onGetGripPoints(grip), 3);
    EXPECT_EQ(grip.brushCount(), 0);
    EXPECT_EQ(grip.at(0)->tooltip(), L"多义线起始点");
    EXPECT_EQ(grip.at(2)->tooltip(), L"多义线节点");
    EXPECT_EQ(grip.at(2)->point(), QPointF(10, 10));
    QPointF point(7, 7);
    // The grip index is used as the vertex index, so it must be checked at both ends of the range;
    // with three vertices both 3 and -1 are refused.
    ASSERT_TRUE(pline.onSetGripPoints(grip, 1, point, kx::GripDragMove));
    EXPECT_EQ(pline.points()[1], QPointF(7, 7));
    EXPECT_FALSE(pline.onSetGripPoints(grip, 3, point, kx::GripDragMove));
    EXPECT_FALSE(pline.onSetGripPoints(grip, -1, point, kx::GripDragMove));
    // The grip collection was filled with the grip editor and index 1 is valid, but the drag is
    // refused because the editor is checked again on each call.
    scene.view.setEditor("DefaultEditor");
    EXPECT_FALSE(pline.onSetGripPoints(grip, 1, point, kx::GripDragMove));
}

class EntityPolylineNodes : public ::testing::Test {
protected:
    // Google Test's ASSERT macros cannot be used in a constructor, so each test checks the pointer
    // itself before using it. The fixture does not delete the polyline.
    EntityPolylineNodes() { pline_ = drawing_.add<DbPolyline>("pline"); }
    // Resetting the editor here instead of at the end of each test also covers tests that an
    // ASSERT leaves early.
    ~EntityPolylineNodes() override { drawing_.scene.view.setEditor("DefaultEditor"); }

    // Right-clicks the polyline at the point on the grip and picks the entry.
    bool menu(const QPointF& point, int gripIndex, const QString& pick) {
        // The pick must be set before the menu opens, because the choice is made while
        // onContextMenu is still running. The result tells whether the polyline carried out an
        // entry.
        driver_.pick = pick;
        kx::ContextMenu contextMenu(drawing_.scene.view, QPoint(0, 0));
        std::string command;
        return pline_->onContextMenu(drawing_.scene.view, contextMenu, point, gripIndex, command);
    }

    shapetest::Drawing drawing_;
    shapetest::MenuDriver driver_;
    DbPolyline* pline_ = nullptr;
};

TEST_F(EntityPolylineNodes, AddGoesIntoTheNearestSegmentAsOneUndoStep) {
    ASSERT_NE(pline_, nullptr);
    const QPolygonF start = polygonOf({{0, 0}, {10, 0}, {10, 10}});
    pline_->importFrom(QPen(), QBrush(), start);
    // A grip index of -1 means that no vertex was under the click. The point is the same as in the
    // successful call below, so the editor is the only difference.
    EXPECT_FALSE(menu({11, 5}, -1, "添加节点"));
    EXPECT_FALSE(driver_.showed("添加节点")) << "only with the grip editor";
    EXPECT_EQ(pline_->points(), start);

    entitytest::useEditor(drawing_.scene.view, "GripEditor");
    // The point (11, 5) is 1 away from the second segment and about 5.1 from the first, so it goes
    // between (10, 0) and (10, 10). The clicked position itself becomes the vertex; it is not
    // projected onto the segment.
    ASSERT_TRUE(menu({11, 5}, -1, "添加节点"));
    EXPECT_EQ(pline_->points(), polygonOf({{0, 0}, {10, 0}, {11, 5}, {10, 10}}));
    // There is exactly one undo entry, so the importFrom call that set up the shape was not
    // recorded. Undo therefore leads back to the three starting vertices and not to an empty
    // polyline.
    EXPECT_EQ(drawing_.undoNames(), std::vector<std::string>{"添加折线节点"});
    ASSERT_TRUE(drawing_.scene.model.undo());
    EXPECT_EQ(pline_->points(), start);
    ASSERT_TRUE(drawing_.scene.model.redo());
    EXPECT_EQ(pline_->points().size(), 4);

    // Equally near both segments: the earlier one wins.
    pline_->importFrom(QPen(), QBrush(), start);
    // The nearest point of both segments is their shared vertex (10, 0), about 1.41 away. The new
    // vertex lands at index 1, inside the first segment.
    ASSERT_TRUE(menu({11, -1}, -1, "添加节点"));
    EXPECT_EQ(pline_->points()[1], QPointF(11, -1));
}

TEST_F(EntityPolylineNodes, FilledClosingSegmentGivesANewFirstVertex) {
    ASSERT_NE(pline_, nullptr);
    entitytest::useEditor(drawing_.scene.view, "GripEditor");
    pline_->importFrom(QPen(), QBrush(Qt::red), polygonOf({{0, 0}, {10, 0}, {10, 10}}));
    // With a brush the side from (10, 10) back to (0, 0) takes part in the search. It is about
    // 1.41 from (4, 6), the others are at least 6 away. The new vertex goes to the front of the
    // list, which gives the same outline as appending it.
    ASSERT_TRUE(menu({4, 6}, -1, "添加节点"));
    EXPECT_EQ(pline_->points(), polygonOf({{4, 6}, {0, 0}, {10, 0}, {10, 10}}));

    pline_->importFrom(QPen(), QBrush(), polygonOf({{0, 0}}));
    EXPECT_FALSE(menu({4, 6}, -1, "添加节点")) << "one open vertex has no segment";
    EXPECT_EQ(pline_->points().size(), 1);
}

TEST_F(EntityPolylineNodes, RemoveKeepsAtLeastTwoVertices) {
    ASSERT_NE(pline_, nullptr);
    entitytest::useEditor(drawing_.scene.view, "GripEditor");
    pline_->importFrom(QPen(), QBrush(), polygonOf({{0, 0}, {10, 0}, {10, 10}}));
    // Index 5 is past the three vertices. The removal must be refused before the list is touched.
    EXPECT_FALSE(menu({0, 0}, 5, "删除节点")) << "no such vertex";
    // A click on a grip offers removal and not adding, so the grip index decides which of the two
    // entries the menu shows.
    ASSERT_TRUE(menu({10, 0}, 1, "删除节点"));
    EXPECT_TRUE(driver_.showed("删除节点"));
    EXPECT_FALSE(driver_.showed("添加节点"));
    EXPECT_EQ(pline_->points(), polygonOf({{0, 0}, {10, 10}}));
    EXPECT_EQ(drawing_.undoNames(), std::vector<std::string>{"删除折线节点"});
    // Two vertices are left, the least a polyline may keep through this menu. The refusal must
    // come before an undo step is opened, or an empty step would show up in the list.
    EXPECT_FALSE(menu({0, 0}, 0, "删除节点"));
    EXPECT_EQ(pline_->points().size(), 2);
    EXPECT_EQ(drawing_.undoNames().size(), 1u) << "a refused removal records nothing";
}

// ---- rectangle

TEST(EntityRectangle, EffectiveCornerRadius) {
    struct Case {
        double r, width, height, expected;
    };
    // The result does not grow steadily with the radius: on the 10 by 10 square 15 gives 7.5,
    // while 20 gives 0. Zero and negative radii also mean a square corner.
    const Case cases[] = {
        {5, 10, 20, 5},     // exactly half the shorter side
        {6, 10, 10, 3},     // 0.6 x width on a square is halved
        {15, 10, 10, 7.5},  // 1.5 x width still rounds
        {20, 10, 10, 0},    // beyond 1.5 x width: a square corner
        {0, 10, 10, 0},    {-1, 10, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(DbRectangle::effectiveRadius(c.r, c.width, c.height), c.expected)
            << c.r << " on " << c.width << "x" << c.height;
    }
}

TEST(EntityRectangle, SizeAndRadiiWritesRefuseOutOfRange) {
    std::unique_ptr<kx::DbObject> object(kx::createObject("rectangle", nullptr));
    auto* rect = dynamic_cast<DbRectangle*>(object.get());
    ASSERT_NE(rect, nullptr);
    // A new rectangle has a width of 0, a value that the property itself refuses when it is
    // written.
    EXPECT_EQ(rect->width(), 0);
    ASSERT_EQ(setReal(*rect, "width", 30), kx::RES_SUCCESS);
    ASSERT_EQ(setReal(*rect, "height", 20), kx::RES_SUCCESS);
    // NaN makes every ordered comparison false, so a check written as "value <= 0" would let it
    // through. The old size is read back below to show that no bad value was stored.
    for (double bad : {0.0, -5.0, std::nan("")}) {
        EXPECT_EQ(setReal(*rect, "width", bad), kx::RES_ERROR) << bad;
        EXPECT_EQ(setReal(*rect, "height", bad), kx::RES_ERROR) << bad;
    }
    EXPECT_EQ(rect->width(), 30);
    EXPECT_EQ(rect->height(), 20);
    // Radii have a different lower limit than the size: 0 is valid and means a square corner,
    // while negative values are refused.
    EXPECT_EQ(setReal(*rect, "lt_r", -1), kx::RES_ERROR);
    EXPECT_EQ(setReal(*rect, "lt_r", 0), kx::RES_SUCCESS);
    EXPECT_EQ(setReal(*rect, "rb_r", 4), kx::RES_SUCCESS);
    EXPECT_EQ(rect->set("width", Variable("wide")), kx::RES_ERROR);

    double w = 0;
    double h = 0;
    ASSERT_TRUE(rect->size(w, h));
    EXPECT_EQ(QSizeF(w, h), QSizeF(30, 20));
    // A resize with one bad side is refused as a whole. The valid call after it sets both sides
    // together.
    EXPECT_FALSE(rect->resize(0, 5));
    ASSERT_TRUE(rect->resize(8, 6));
    EXPECT_EQ(QSizeF(rect->width(), rect->height()), QSizeF(8, 6));

    kx::Data saved;
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(*rect, &saved);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(shapetest::savedHas(saved, "lt_r")) << "zero radii are left out";
    EXPECT_TRUE(shapetest::savedHas(saved, "rb_r"));
    EXPECT_EQ(realOf(*copy, "rb_r"), 4);
    EXPECT_EQ(realOf(*copy, "width"), 8);
    // The radius that was not saved reads back as 0, so leaving it out loses nothing.
    EXPECT_EQ(realOf(*copy, "lt_r"), 0);
}

TEST(EntityRectangle, HitTestEdgesOrArea) {
    Scene scene;
    Hooks<DbRectangle> rect("rectangle");
    rect.resize(20, 10);
    rect.set("pen", Variable(kx::KxPen(QPen(Qt::black, 2))));
    struct Case {
        QPointF point;
        bool fill;
        bool hit;
    };
    // The reach is half the pen plus the tolerance, 1 + 1 = 2. Without the area flag it is
    // measured from the edges, so the middle misses. With the flag the whole area counts and is
    // widened by the same 2: (-1.9, -1.9) hits and (-2.1, 5) misses.
    const Case cases[] = {
        {{10, 1.9}, false, true}, {{10, 2.1}, false, false}, {{10, 5}, false, false},
        {{21.9, 5}, false, true}, {{10, 5}, true, true},     {{-1.9, -1.9}, true, true},
        {{-2.1, 5}, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.onHintTest(scene.view, c.point, 1, c.fill), c.hit)
            << c.point.x() << "," << c.point.y() << " fill " << c.fill;
    }
    // A brush makes the middle count as a hit without the area flag.
    rect.set("brush", Variable(kx::KxBrush(QBrush(Qt::red))));
    EXPECT_TRUE(rect.onHintTest(scene.view, {10, 5}, 1, false));

    const QPolygonF inside = polygonOf({{5, 3}, {6, 3}, {6, 4}, {5, 4}, {5, 3}});
    EXPECT_TRUE(rect.onSelectByPolygon(scene.view, inside)) << "filled";
    rect.set("brush", Variable(kx::KxBrush(QBrush())));
    // This differs from the polyline, where an unfilled outline around the selection polygon is
    // not selected. The last polygon starts at x = 25, beyond the right edge at 20, and misses.
    EXPECT_TRUE(rect.onSelectByPolygon(scene.view, inside)) << "a point of it lies inside";
    EXPECT_FALSE(
        rect.onSelectByPolygon(scene.view, polygonOf({{25, 3}, {26, 3}, {26, 4}, {25, 3}})));
}

TEST(EntityRectangle, SizeGripsDragWithoutLowerBound) {
    shapetest::EntityTranslation translation;
    Scene scene;
    Hooks<DbRectangle> rect("rectangle");
    rect.resize(20, 10);
    {
        entitytest::useEditor(scene.view, "SelectEditor");
        kx::EntityGrip grip(scene.view, nullptr);
        EXPECT_EQ(rect.onGetGripPoints(grip), 0);
    }
    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, nullptr);
    ASSERT_EQ(rect.onGetGripPoints(grip), 2);
    ASSERT_EQ(grip.count(), 2);
    // The width grip sits on the right edge a quarter of the way down, 10 / 4 = 2.5, and the
    // height grip on the bottom edge a quarter of the way across, 20 / 4 = 5.
    EXPECT_EQ(grip.at(0)->point(), QPointF(20, 2.5));
    EXPECT_EQ(grip.at(1)->point(), QPointF(5, 10));
    EXPECT_EQ(grip.at(0)->tooltip(), L"宽度调节");
    EXPECT_EQ(grip.at(1)->tooltip(), L"高度调节");
    EXPECT_EQ(grip.at(0)->type(), kx::GripPoint::ControlPoint);

    // The width grip takes only x from the dragged point, so the 99 leaves the height at 10. The
    // -4 is stored as it is, unlike a write to the width property.
    QPointF point(-4, 99);
    ASSERT_TRUE(rect.onSetGripPoints(grip, 0, point, kx::GripDragMove));
    EXPECT_EQ(rect.width(), -4);
    EXPECT_EQ(rect.height(), 10);
    // The return value reports a change, so repeating the same drag gives false although the grip
    // and the editor are valid.
    EXPECT_FALSE(rect.onSetGripPoints(grip, 0, point, kx::GripDragMove)) << "unchanged";
    // The height grip takes only y, so the 0 in x has no effect on the width.
    point = QPointF(0, 3);
    ASSERT_TRUE(rect.onSetGripPoints(grip, 1, point, kx::GripDragMove));
    EXPECT_EQ(rect.height(), 3);
    scene.view.setEditor("DefaultEditor");
    point = QPointF(50, 50);
    EXPECT_FALSE(rect.onSetGripPoints(grip, 0, point, kx::GripDragMove));
}

TEST(EntityRectangle, PaintsRoundedCornersInItsFrame) {
    entitytest::ensureGuiApplication();
    Scene scene;
    std::unique_ptr<kx::DbObject> object(kx::createObject("rectangle", nullptr));
    auto* rect = dynamic_cast<DbRectangle*>(object.get());
    ASSERT_NE(rect, nullptr);
    rect->resize(40, 30);
    rect->setBase(QPointF(10, 5));
    rect->set("pen", Variable(kx::KxPen(QPen(Qt::NoPen))));
    rect->set("brush", Variable(kx::KxBrush(QBrush(Qt::red))));
    setReal(*rect, "lt_r", 10);
    setReal(*rect, "rb_r", 18);  // more than half the height: drawn with 9

    const QImage painted = shapetest::paint(*rect, scene.view, 60, 40);
    // The frame runs from (10, 5) to (50, 35). The radius of 10 gives an arc box of 20 by 20 in
    // the top left corner; the drawn radius of 9 gives one of 18 by 18, starting at (50 - 18, 35 -
    // 18) = (32, 17). Qt counts arc angles counterclockwise from three o'clock, so 90 to 180 is
    // the top left and 270 to 360 the bottom right.
    const QImage expected = shapetest::reference(60, 40, [](QPainter& painter) {
        QPainterPath path;
        path.moveTo(50, 35 - 9);
        path.lineTo(50, 5);
        path.lineTo(20, 5);
        path.arcTo(QRectF(10, 5, 20, 20), 90, 90);
        path.lineTo(10, 35);
        path.lineTo(41, 35);
        path.arcTo(QRectF(32, 17, 18, 18), 270, 90);
        path.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawPath(path);
    });
    // The full frame covers 40 x 30 = 1200 pixels and the corners take away only a few, so 1000
    // proves that the area was filled before the images are compared.
    EXPECT_GT(shapetest::nonWhitePixels(painted), 1000);
    EXPECT_LE(shapetest::differingPixels(painted, expected, 60), 4);
    // The centre of this corner's arc is (20, 15). The pixel at (11, 6) is about 12.7 away from
    // it, more than the radius of 10, and so stays white.
    EXPECT_EQ(painted.pixelColor(11, 6), QColor(Qt::white)) << "the rounded corner";
    EXPECT_EQ(painted.pixelColor(49, 6), QColor(Qt::red)) << "a square corner";
}

TEST(EntityRectangle, OutlineAnchorsAndMaskFollowTheFrame) {
    entitytest::ensureGuiApplication();
    Scene scene;
    DbRectangle rect(shapetest::classOf("rectangle"), nullptr);
    rect.resize(20, 10);
    rect.setBase(QPointF(100, 50));
    // Turning by 90 degrees around the base maps a local point (x, y) to (100 + y, 50 - x). The 20
    // by 10 frame then covers 100 to 110 in x and 30 to 50 in y.
    rect.setAngle(90);
    QPointF point;
    bool horizontal = false;
    QRectF bounds;
    // The anchors are the middles of the sides in the order top, left, bottom, right of the
    // unrotated frame. The local top middle (10, 0) lands at (100, 40). The flag follows the
    // turned frame: it is true for the anchors on the sides at y = 50 and y = 30.
    const struct {
        QPointF point;
        bool horizontal;
    } anchors[] = {{{100, 40}, false}, {{105, 50}, true}, {{110, 40}, false}, {{105, 30}, true}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(rect.anchorSlotAt(i, point, horizontal, &bounds)) << i;
        objecttest::expectNear(point, anchors[i].point);
        EXPECT_EQ(horizontal, anchors[i].horizontal) << i;
    }
    EXPECT_NEAR(bounds.left(), 100, 1e-9);
    EXPECT_NEAR(bounds.top(), 30, 1e-9);
    EXPECT_NEAR(bounds.width(), 10, 1e-9);
    EXPECT_NEAR(bounds.height(), 20, 1e-9);
    EXPECT_FALSE(rect.anchorSlotAt(4, point, horizontal, nullptr));
    EXPECT_FALSE(rect.anchorSlotAt(-1, point, horizontal, nullptr));

    QPainterPath path;
    ASSERT_TRUE(rect.onGetPainterPath(path));
    // The two points tell the turned frame from the unturned one, which would cover 100 to 120 by
    // 50 to 60 and so contain (105, 55) but not (105, 40).
    EXPECT_TRUE(path.contains(QPointF(105, 40)));
    EXPECT_FALSE(path.contains(QPointF(105, 55)));

    rect.setAngle(0);
    // The frame now covers 10 to 30 by 10 to 20. A mask left in local coordinates would cover 0 to
    // 20 by 0 to 10 and swap the two results: (5, 5) blue and (15, 15) white.
    rect.setBase(QPointF(10, 10));
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        rect.onClipChildren(scene.view, painter);
        painter.fillRect(0, 0, 40, 40, Qt::blue);
    }
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white)) << "the mask lies where it is drawn";

    DbRectangle copy(shapetest::classOf("rectangle"), nullptr);
    // The copy must take over the placement from the base class as well as the rectangle's own
    // size.
    copy = rect;
    EXPECT_EQ(copy.base(), QPointF(10, 10));
    EXPECT_EQ(copy.width(), 20);
}

}  // namespace
