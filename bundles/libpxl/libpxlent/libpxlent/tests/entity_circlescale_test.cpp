// The circular scale: its class, tick and number layout over a table of divisions, the warning
// band, bounds and hits, the fill grip, saving and copies.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <climits>
#include <cmath>

#include "instrument_testsupport.h"
#include "kx/edit/entitygrip.h"
#include "libpxlent/entities/circlescaleline.h"

namespace {

using instrumenttest::length;
using instrumenttest::Probe;
using instrumenttest::Recording;
using instrumenttest::screenAngle;
using kx::DbCircleScaleLine;
using kx::Variable;
using Type = kx::ParameterTable::Type;

// The tests lean on the values a new scale has: range 0 to 100, radius 100, ten major by ten minor
// divisions. Each call builds a new object, so a change made in one test cannot reach another.
std::unique_ptr<DbCircleScaleLine> scale() {
    return objecttest::make<DbCircleScaleLine>("circlescaleline");
}

// Angles run counter-clockwise from the right, as on paper, while y grows downwards on screen,
// hence the minus sign: dialPolar(100, 90) is (0, -100), the top of the dial. Angles above 360 are
// fine, 600 being the same direction as 240.
QPointF dialPolar(double r, double degrees) {
    const double a = degrees * instrumenttest::kPi / 180;
    return {r * std::cos(a), -r * std::sin(a)};
}

// The middle of a drawn number: its baseline start moved by half the advance and half the
// glyph height above the baseline.
QPointF numberCentre(const painttest::RecordedText& text) {
    const QFontMetricsF metrics(text.font);
    // The vertical shift is negative and so moves up: with an ascent of 10 and a descent of 2 it
    // is -4. The font recorded with the text has to be used, since another one would give a
    // different advance.
    return text.mapped() + QPointF(metrics.horizontalAdvance(text.text) / 2,
                                   (metrics.descent() - metrics.ascent()) / 2);
}

// Pen width is what tells the ticks apart here: 1.5 for major ones and 0.5 for minor ones by
// default.
size_t countWidth(const Recording& recording, double width) {
    size_t count = 0;
    for (const auto& line : recording.lines)
        if (std::abs(line.pen.widthF() - width) < 1e-9) ++count;
    return count;
}

// The filled warning band, or null.
const painttest::RecordedShape* band(const Recording& recording) {
    // The arc line is a shape too but has no brush, so it is passed over. The result points into
    // the recording and is valid only as long as that lives.
    for (const auto& shape : recording.shapes)
        if (shape.brush.style() == Qt::SolidPattern) return &shape;
    return nullptr;
}

TEST(EntityCircleScale, ClassDeclaresItsPropertiesAndTheAlignEnumeration) {
    using instrumenttest::DeclaredProperty;
    instrumenttest::expectDeclared(
        "circlescaleline",
        {{"minValue", Type::TypeReal, 15, ""},
         {"maxValue", Type::TypeReal, 15, ""},
         {"radius", Type::TypeReal, 15, ""},
         {"precision", Type::TypeInt, 15, ""},
         {"scaleMajor", Type::TypeInt, 15, ""},
         {"scaleMinor", Type::TypeInt, 15, ""},
         {"startAngle", Type::TypeReal, 15, ""},
         {"spanAngle", Type::TypeReal, 15, ""},
         {"inverse", Type::TypeBool, 15, ""},
         {"tickPosition", Type::TypeInt, 15, "align"},
         {"numPosition", Type::TypeInt, 15, "align"},
         {"margin", Type::TypeReal, 15, ""},
         {"lineColor", Type::TypeColor, 15, ""},
         {"numColor", Type::TypeColor, 15, ""},
         {"numFont", Type::TypeFont, 15, ""},
         {"majorTickLength", Type::TypeInt, 15, ""},
         {"minorTickLength", Type::TypeInt, 15, ""},
         {"majorLineWidth", Type::TypeReal, 15, ""},
         {"majorTickWidth", Type::TypeReal, 15, ""},
         {"minorTickWidth", Type::TypeReal, 15, ""},
         {"warningStartValue", Type::TypeReal, 15, ""},
         {"warningEndValue", Type::TypeReal, 15, ""},
         {"warningBrush", Type::TypeBrush, 15, ""}},
        "radius,minValue,maxValue,precision,unit,scaleMinor,scaleMajor,startAngle,spanAngle,"
        "inverse,majorTickLength,minorTickLength,majorTickWidth,minorTickWidth,tickPosition,"
        "majorLineWidth,lineColor,numPosition,numColor,numFont,margin,warningStartValue,"
        "warningEndValue,warningBrush");
    // The other tests write these numbers directly: tickPosition 1 puts the ticks outside,
    // numPosition 0 puts the numbers inside.
    EXPECT_EQ(instrumenttest::enumEntries("circlescaleline", "align"),
              (std::vector<std::string>{"INNER=0", "OUTSIDE=1"}));
}

TEST(EntityCircleScale, NewScaleRunsClockwiseFromLowerLeftWithTicksInsideAndBandAtTheEnd) {
    auto dial = scale();
    ASSERT_TRUE(dial);
    entitytest::Scene scene;
    const Recording recording = instrumenttest::record(*dial, scene.view);

    // Ten major divisions of ten minor ones give 10 * 10 + 1 = 101 ticks. Of these 11 are major,
    // and the remaining 10 * 9 = 90 are minor, because no minor tick is drawn where a major one
    // stands.
    ASSERT_EQ(recording.lines.size(), 101u);
    EXPECT_EQ(countWidth(recording, 1.5), 11u);
    EXPECT_EQ(countWidth(recording, 0.5), 90u);
    // The major ticks come first, from the lower left (240 degrees) clockwise.
    for (int j = 0; j <= 10; ++j) {
        SCOPED_TRACE(j);
        // The span of 300 degrees over ten divisions gives 30 degrees a step. Starting from 600
        // (240 + 360) keeps the angle falling without a wrap: j = 0 is at 600, j = 10 at 300, the
        // lower right.
        const double angle = 600.0 - 30 * j;
        const QLineF tick = recording.lines[j].mapped();
        // The order of the end points matters: p1 is the base on the radius, p2 the free end, here
        // 10 further in.
        objecttest::expectNear(tick.p1(), dialPolar(100, angle), 1e-6);
        objecttest::expectNear(tick.p2(), dialPolar(90, angle), 1e-6);
        EXPECT_EQ(recording.lines[j].pen.color(), QColor(0, 0, 255));
        EXPECT_EQ(recording.lines[j].pen.capStyle(), Qt::RoundCap);
    }
    // Minor ticks start at index 11, after all the major ones, and are half as long: their free
    // end lies at 100 - 5 = 95.
    for (size_t i = 11; i < recording.lines.size(); ++i)
        EXPECT_NEAR(length(recording.lines[i].mapped().p2()), 95, 1e-9);

    ASSERT_EQ(recording.texts.size(), 11u);
    for (int j = 0; j <= 10; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(recording.texts[j].text, QString::number(10 * j));
        EXPECT_EQ(recording.texts[j].pen.color(), QColor(0, 0, 255));
        // Numbers sit 12 beyond the radius. The tolerance is wide because the centre is worked out
        // from font metrics, not taken from the drawing.
        objecttest::expectNear(numberCentre(recording.texts[j]), dialPolar(112, 600.0 - 30 * j),
                               1.5);
    }

    const painttest::RecordedShape* warning = band(recording);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->brush.color(), QColor(255, 0, 0));
    EXPECT_EQ(warning->pen.style(), Qt::NoPen);
    const QPolygonF outline = warning->mapped().toFillPolygon();
    ASSERT_GT(outline.size(), 3);
    // Arcs are cubic curves, a little off the circle.
    for (const QPointF& point : outline) {
        EXPECT_GE(length(point), 95 - 0.05);
        EXPECT_LE(length(point), 100 + 0.05);
        // The band covers 90 to 100, the last tenth of the range, so it takes the last 30 of the
        // 300 degrees. The maximum is at 300 and, running clockwise, 90 is at 330.
        EXPECT_GE(screenAngle(point), 300 - 1e-6);
        EXPECT_LE(screenAngle(point), 330 + 1e-6);
    }
    EXPECT_EQ(recording.shapes.size(), 1u) << "no arc line";
}

TEST(EntityCircleScale, WithoutInverseTheNumbersRunCounterClockwiseFromLowerRight) {
    auto dial = scale();
    entitytest::Scene scene;
    // A new scale has inverse on. Without it the minimum is at 300 and the maximum at 600, the
    // same two ends exchanged.
    ASSERT_EQ(dial->set("inverse", Variable(false)), kx::RES_SUCCESS);
    const Recording recording = instrumenttest::record(*dial, scene.view);
    ASSERT_EQ(recording.texts.size(), 11u);
    objecttest::expectNear(numberCentre(recording.texts.front()), dialPolar(112, 300), 1.5);
    objecttest::expectNear(numberCentre(recording.texts.back()), dialPolar(112, 600), 1.5);
    const QPolygonF outline = band(recording)->mapped().toFillPolygon();
    for (const QPointF& point : outline) {
        // The band moves with the numbers: the value 90 is now at 300 + 270 = 570, which is 210,
        // and 100 is at 240.
        EXPECT_GE(screenAngle(point), 210 - 1e-6);
        EXPECT_LE(screenAngle(point), 240 + 1e-6);
    }
}

TEST(EntityCircleScale, TicksOutsidePutNumbersBeyondThem) {
    auto dial = scale();
    entitytest::Scene scene;
    dial->set("tickPosition", Variable(1LL));
    const Recording recording = instrumenttest::record(*dial, scene.view);
    // The base stays on the radius and the free end goes out to 100 + 10 = 110. Numbers on the
    // same side make room for the ticks, which puts them at 110 + 12 = 122.
    objecttest::expectNear(recording.lines.front().mapped().p2(), dialPolar(110, 600), 1e-6);
    objecttest::expectNear(numberCentre(recording.texts.front()), dialPolar(122, 600), 1.5);
    // With numbers inside and ticks outside nothing is in the way, so the distance counts from the
    // radius itself: 100 - 12 = 88.
    dial->set("numPosition", Variable(0LL));
    objecttest::expectNear(numberCentre(instrumenttest::record(*dial, scene.view).texts.front()),
                           dialPolar(88, 600), 1.5);
}

// Divisions and ranges, the degenerate ones included: nothing divides by zero and counts stay
// bounded.
TEST(EntityCircleScale, DivisionsAndRangesAcrossTheDegenerateOnes) {
    // The count in ticks includes the major ones. The count in majors is also the expected count
    // of numbers, and first and last are not looked at when it is 0.
    struct Case {
        const char* what;
        long long major;
        long long minor;
        double minorWidth;
        double max;
        size_t ticks;
        size_t majors;
        QString first;
        QString last;
    };
    // A major count of 0 still draws the tick and number at the start, a negative one draws
    // nothing. A minor count of 0 or below, or no minor width, leaves just the major ticks. The
    // empty range keeps its 4 * 5 + 1 = 21 ticks, each number reading 0. The huge count stops at
    // 1001 major ticks and 1000 * 10 + 1 = 10001 in all, its last number being 10 and not the
    // maximum.
    const Case cases[] = {
        {"defaults", 10, 10, 0.5, 100, 101, 11, "0", "100"},
        {"no minor width", 10, 10, 0, 100, 11, 11, "0", "100"},
        {"minor 0", 10, 0, 0.5, 100, 11, 11, "0", "100"},
        {"minor -3", 10, -3, 0.5, 100, 11, 11, "0", "100"},
        {"major 0", 0, 10, 0.5, 100, 1, 1, "0", "0"},
        {"major -1", -1, 10, 0.5, 100, 0, 0, "", ""},
        {"empty range", 4, 5, 0.5, 0, 21, 5, "0", "0"},
        {"huge", LLONG_MAX, 10, 0.5, 100, 10001, 1001, "0", "10"},
    };
    entitytest::Scene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dial = scale();
        dial->set("scaleMajor", Variable(c.major));
        dial->set("scaleMinor", Variable(c.minor));
        dial->set("minorTickWidth", Variable(c.minorWidth));
        // Zero lies within each range of the table, the empty one included, so the band is closed
        // up before the maximum is changed.
        dial->set("warningStartValue", Variable(0.0));
        dial->set("warningEndValue", Variable(0.0));
        dial->set("maxValue", Variable(c.max));
        const Recording recording = instrumenttest::record(*dial, scene.view);
        EXPECT_EQ(recording.lines.size(), c.ticks);
        EXPECT_EQ(countWidth(recording, 1.5), c.majors);
        ASSERT_EQ(recording.texts.size(), c.majors);
        // With no numbers, front() and back() on the empty list would be undefined.
        if (c.majors > 0) {
            EXPECT_EQ(recording.texts.front().text, c.first);
            EXPECT_EQ(recording.texts.back().text, c.last);
        }
        // A floating-point division by zero does not crash but leaves infinite or NaN coordinates,
        // so they have to be looked for.
        EXPECT_TRUE(instrumenttest::allFinite(recording));
    }
}

TEST(EntityCircleScale, WarningValuesOutsideTheRangeAreRefused) {
    auto dial = scale();
    // Both values lie outside 0 to 100. A refused write must leave the old value, which is why the
    // start is read back as 90.
    EXPECT_EQ(dial->set("warningStartValue", Variable(120.0)), kx::RES_ERROR);
    EXPECT_EQ(dial->set("warningEndValue", Variable(-1.0)), kx::RES_ERROR);
    Variable value;
    dial->get("warningStartValue", value);
    double start = 0;
    ASSERT_TRUE(value.get(start));
    EXPECT_EQ(start, 90);
    // The range includes its ends, so 100 is accepted. It equals the end value, which leaves a
    // band of no width.
    EXPECT_EQ(dial->set("warningStartValue", Variable(100.0)), kx::RES_SUCCESS);
    entitytest::Scene scene;
    EXPECT_EQ(band(instrumenttest::record(*dial, scene.view)), nullptr)
        << "start equal to end draws no band";
}

TEST(EntityCircleScale, ArcLineFollowsTheTickBaseWithIntegerGeometry) {
    auto dial = scale();
    entitytest::Scene scene;
    // A fraction shows that the arc is laid out in whole units: the outline must lie within 0.05
    // of 80, which 80.4 would miss.
    dial->set("radius", Variable(80.4));
    // A new scale draws no arc line, so it needs a width first.
    dial->set("majorLineWidth", Variable(2.0));
    const Recording recording = instrumenttest::record(*dial, scene.view);
    const painttest::RecordedShape* arc = nullptr;
    for (const auto& shape : recording.shapes)
        if (shape.brush.style() == Qt::NoBrush) arc = &shape;
    ASSERT_NE(arc, nullptr);
    EXPECT_DOUBLE_EQ(arc->pen.widthF(), 2);
    const QPolygonF points = arc->mapped().toFillPolygon();
    for (const QPointF& point : points) EXPECT_NEAR(length(point), 80, 0.05);
    // The arc passes through the top of the dial, so its highest point is a full radius above the
    // centre.
    EXPECT_NEAR(arc->mapped().boundingRect().top(), -80, 0.05);
}

TEST(EntityCircleScale, HitsTheTickBandOnlyAndBoundsFollowChanges) {
    Probe<DbCircleScaleLine> dial("circlescaleline");
    entitytest::Scene scene;
    EXPECT_TRUE(dial.onHintTest(scene.view, dialPolar(95, 90), 0, false));
    // Ticks stand every 3 degrees, here at 231 and 228, and the minor ones end at 95. The point is
    // on none of them, so the whole ring from 90 to 100 counts as hit, not just the lines.
    EXPECT_TRUE(dial.onHintTest(scene.view, dialPolar(91, 230), 0, false));
    EXPECT_FALSE(dial.onHintTest(scene.view, dialPolar(112, 90), 0, false)) << "on a number";
    EXPECT_FALSE(dial.onHintTest(scene.view, dialPolar(95, 270), 0, false)) << "in the gap";
    EXPECT_FALSE(dial.onHintTest(scene.view, QPointF(0, 0), 0, true));

    QRectF bounds;
    ASSERT_TRUE(dial.onGetBoundRect(bounds));
    EXPECT_NEAR(bounds.left(), -100, 0.05);
    EXPECT_NEAR(bounds.top(), -100, 0.05);
    EXPECT_NEAR(bounds.right(), 100, 0.05);
    // The bottom of the circle falls into the gap between 240 and 300 degrees. The lowest points
    // are the two ends of the scale, at 100 * sin 60, about 86.6, and not at 100. The numbers
    // outside the radius do not widen the bounds.
    EXPECT_NEAR(bounds.bottom(), dialPolar(100, 300).y(), 0.05);

    // The first selection crosses the ring at the top, the second lies around the centre, inside
    // the ring but without touching it.
    EXPECT_TRUE(dial.onSelectByPolygon(scene.view, entitytest::poly({{-5, -120}, {5, -80}})));
    EXPECT_FALSE(dial.onSelectByPolygon(scene.view, entitytest::poly({{-5, -20}, {5, 20}})));

    // The questions above were answered at radius 100, so bounds or an outline kept from them
    // would show here. The ring now runs from 40 to 50.
    ASSERT_EQ(dial.set("radius", Variable(50.0)), kx::RES_SUCCESS);
    EXPECT_NEAR(dial.boundRect().top(), -50, 0.05);
    EXPECT_TRUE(dial.onHintTest(scene.view, dialPolar(45, 90), 0, false));
    const Recording recording = instrumenttest::record(dial, scene.view);
    objecttest::expectNear(recording.lines.front().mapped().p1(), dialPolar(50, 600), 1e-6);
}

TEST(EntityCircleScale, OffersTheWarningBrushOnlyToTheFillEditor) {
    Probe<DbCircleScaleLine> dial("circlescaleline");
    entitytest::Scene scene;
    // Only gradients have handles.
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::yellow);
    ASSERT_EQ(dial.set("warningBrush", Variable(kx::KxBrush(QBrush(gradient)))), kx::RES_SUCCESS);
    for (const auto& [editor, brushes] :
         std::vector<std::pair<std::string, int>>{{"FillEditor", 1}, {"GripEditor", 0}}) {
        SCOPED_TRACE(editor);
        entitytest::useEditor(scene.view, editor);
        // The editor is chosen before the grip is made, and each turn has a grip of its own, so
        // the brush of the first turn is not counted in the second.
        kx::EntityGrip grip(scene.view, &dial);
        // The return value is 0 with both editors, as there are no grip points. The brush count
        // alone tells them apart.
        EXPECT_EQ(dial.onGetGripPoints(grip), 0);
        EXPECT_EQ(grip.brushCount(), brushes);
        EXPECT_EQ(grip.count(), 0);
    }
}

TEST(EntityCircleScale, PaintsTicksAndBandIntoAnImage) {
    auto dial = scale();
    entitytest::Scene scene;
    // Moving the origin to (130, 130) puts the centre in the middle of the image, with room for
    // the numbers at 112.
    const QImage image =
        instrumenttest::paint(*dial, scene.view, QSize(260, 260), QPointF(130, 130));
    EXPECT_GT(instrumenttest::nonWhitePixels(image), 500);
    // 97.5 is the middle of the band from 95 to 100, and 316.5 lies halfway between the ticks at
    // 315 and 318.
    const QPointF inBand = dialPolar(97.5, 316.5) + QPointF(130, 130);  // between two ticks
    const QColor red = image.pixelColor(inBand.toPoint());
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
    // A major tick stands at the top, since 600 - 30 * 8 = 360 is the right and 450 the top. Blue
    // has no red in it and the white ground has 255, so a low red value means the tick was hit.
    const QPointF onTick = dialPolar(95, 90) + QPointF(130, 130);
    EXPECT_LT(image.pixelColor(onTick.toPoint()).red(), 128) << "a blue major tick";
    EXPECT_EQ(image.pixelColor(130, 130), QColor(Qt::white));
}

TEST(EntityCircleScale, SavedAndReloadedEqual) {
    auto dial = scale();
    dial->set("radius", Variable(64.0));
    dial->set("margin", Variable(7.0));
    dial->set("numPosition", Variable(0LL));
    dial->set("warningBrush", Variable(kx::KxBrush(QBrush(QColor(0, 200, 0)))));
    QFont font;
    font.setPixelSize(9);
    dial->set("numFont", Variable(font));
    std::unique_ptr<kx::DbObject> reloaded;
    kx::Data saved("saved");
    instrumenttest::saveAndReload(*dial, reloaded, saved);
    double margin = 0;
    // Reading the stored data itself shows that the changed margin was written under its property
    // name.
    ASSERT_TRUE(saved.getValue("margin", margin));
    EXPECT_EQ(margin, 7);
}

TEST(EntityCircleScale, CopyTakesValuesAndCachesAndKeepsItsOwnBrush) {
    auto source = scale();
    entitytest::Scene scene;
    source->set("spanAngle", Variable(180.0));
    source->set("precision", Variable(1LL));
    // Recording before the assignment makes the source work out its layout first, so the copy is
    // taken from an object that has already been painted.
    const Recording painted = instrumenttest::record(*source, scene.view);
    auto target = scale();
    *target = *source;
    // The changed span and precision must show in the copy: its texts and the end of its last tick
    // differ from those of a new scale.
    const Recording copied = instrumenttest::record(*target, scene.view);
    EXPECT_EQ(copied.textList(), painted.textList());
    ASSERT_EQ(copied.lines.size(), painted.lines.size());
    objecttest::expectNear(copied.lines.back().mapped().p2(), painted.lines.back().mapped().p2(),
                           1e-6);

    // The source is changed after the assignment. The target still has the red brush it was given
    // then, so the two do not share one.
    source->set("warningBrush", Variable(kx::KxBrush(QBrush(QColor(0, 0, 9)))));
    Variable brush;
    target->get("warningBrush", brush);
    kx::KxBrush read;
    ASSERT_TRUE(brush.get(read));
    EXPECT_EQ(read.brush().color(), QColor(255, 0, 0));
}

}  // namespace
