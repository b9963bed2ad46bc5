// The straight rulers: their classes, tick and label layout on either side, the warning line,
// degenerate divisions and ranges, bounds, saving and copies.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <climits>

#include "instrument_testsupport.h"
#include "libpxlent/entities/scaleline.h"

namespace {

using instrumenttest::Probe;
using instrumenttest::Recording;
using kx::DbHScaleLine;
using kx::DbVScaleLine;
using kx::Variable;
using Type = kx::ParameterTable::Type;

// Checks the horizontal and vertical rulers by recording the lines and texts they draw and
// comparing these with positions worked out by hand. Lines are sorted by pen colour, red for the
// warning line and blue for the ruler itself, so a test that relies on ticks() must leave
// lineColor blue. Both rulers are 200 long and 50 across, centred on the origin, and start with
// the range 0 to 100. Further tests cover degenerate divisions, property access, hit tests, saving
// and copying.
std::unique_ptr<DbHScaleLine> hruler() {
    return objecttest::make<DbHScaleLine>("hscaleline");
}

std::unique_ptr<DbVScaleLine> vruler() {
    return objecttest::make<DbVScaleLine>("vscaleline");
}

// Text positions are kept in 1/64 units.
constexpr double kTextTolerance = 0.02;

// Endpoints are compared in order, so a line drawn in the opposite direction fails even if it
// covers the same points.
void expectLine(const QLineF& actual, const QLineF& expected) {
    EXPECT_NEAR(actual.x1(), expected.x1(), 1e-9);
    EXPECT_NEAR(actual.y1(), expected.y1(), 1e-9);
    EXPECT_NEAR(actual.x2(), expected.x2(), 1e-9);
    EXPECT_NEAR(actual.y2(), expected.y2(), 1e-9);
}

// The lines drawn with the red warning pen.
std::vector<QLineF> warningLines(const Recording& recording) {
    std::vector<QLineF> lines;
    for (const auto& line : recording.lines)
        if (line.pen.color() == QColor(255, 0, 0)) lines.push_back(line.mapped());
    return lines;
}

// Selects by the default blue line colour, so the base line is included too once majorLineWidth
// makes it visible. The pen is kept with each line because callers tell major from minor ticks by
// its width.
std::vector<painttest::RecordedLine> ticks(const Recording& recording) {
    std::vector<painttest::RecordedLine> lines;
    for (const auto& line : recording.lines)
        if (line.pen.color() == QColor(0, 0, 255)) lines.push_back(line);
    return lines;
}

// The two rulers differ in just the enum behind tickPosition and the type of warningWidth, hence
// the two parameters. Access is 15 throughout except for length, which has 1 and cannot be
// written.
std::vector<instrumenttest::DeclaredProperty> rulerProperties(const char* align,
                                                              Type warningWidth) {
    return {{"minValue", Type::TypeReal, 15, ""},
            {"maxValue", Type::TypeReal, 15, ""},
            {"tickPosition", Type::TypeInt, 15, align},
            {"precision", Type::TypeInt, 15, ""},
            {"scaleMajor", Type::TypeInt, 15, ""},
            {"scaleMinor", Type::TypeInt, 15, ""},
            {"tickLength", Type::TypeInt, 15, ""},
            {"majorLineWidth", Type::TypeReal, 15, ""},
            {"majorTickWidth", Type::TypeReal, 15, ""},
            {"minorTickWidth", Type::TypeReal, 15, ""},
            {"lineColor", Type::TypeColor, 15, ""},
            {"showLabel", Type::TypeBool, 15, ""},
            {"labelColor", Type::TypeColor, 15, ""},
            {"unit", Type::TypeString, 15, ""},
            {"warning1StartValue", Type::TypeReal, 15, ""},
            {"warning1EndValue", Type::TypeReal, 15, ""},
            {"warning1Color", Type::TypeColor, 15, ""},
            {"warningWidth", warningWidth, 15, ""},
            {"font", Type::TypeFont, 15, ""},
            {"length", Type::TypeReal, 1, ""}};
}

// This order is separate from the declaration order above: here scaleMinor comes before
// scaleMajor, there it is the other way round.
const char kRulerOrder[] =
    "minValue,maxValue,tickPosition,precision,scaleMinor,scaleMajor,tickLength,majorLineWidth,"
    "majorTickWidth,minorTickWidth,lineColor,showLabel,labelColor,unit,warning1StartValue,"
    "warning1EndValue,warning1Color,warningWidth,font,length";

// The enum entries fix the meaning of tickPosition: 0 is top or left, 1 is bottom or right. The
// layout tests below rely on these numbers.
TEST(EntityScaleLine, ClassesDeclareTheirSidesAndWarningWidthTypes) {
    instrumenttest::expectDeclared("hscaleline", rulerProperties("align_v", Type::TypeReal),
                                   kRulerOrder);
    instrumenttest::expectDeclared("vscaleline", rulerProperties("align_h", Type::TypeInt),
                                   kRulerOrder);
    EXPECT_EQ(instrumenttest::enumEntries("hscaleline", "align_v"),
              (std::vector<std::string>{"TOP=0", "BOTTOM=1"}));
    EXPECT_EQ(instrumenttest::enumEntries("vscaleline", "align_h"),
              (std::vector<std::string>{"LEFT=0", "RIGHT=1"}));
}

TEST(EntityScaleLine, NewHorizontalRulerStandsOnItsBottomEdgeWithLabelsAbove) {
    auto ruler = hruler();
    ASSERT_TRUE(ruler);
    entitytest::Scene scene;
    const Recording recording = instrumenttest::record(*ruler, scene.view);

    const auto drawn = ticks(recording);
    // Ten major divisions of ten minor ones give 100 steps and, with both ends, 101 ticks. The
    // size is asserted before the loop indexes the list.
    ASSERT_EQ(drawn.size(), 101u);
    for (int i = 0; i <= 100; ++i) {
        SCOPED_TRACE(i);
        const bool major = i % 10 == 0;
        // One step is 200 / 100 = 2 units, and the ruler starts at x = -100; tick 50 therefore
        // stands at 0.
        const double x = 2.0 * i - 100;
        // Ticks end on the lower edge at y = 25. A major tick is 20 long and starts at 5, a minor
        // one is half that and starts at 15.
        expectLine(drawn[i].mapped(), QLineF(x, major ? 5 : 15, x, 25));
        EXPECT_DOUBLE_EQ(drawn[i].pen.widthF(), major ? 1.5 : 0.5);
        EXPECT_EQ(drawn[i].pen.capStyle(), Qt::RoundCap);
    }

    const auto warning = warningLines(recording);
    ASSERT_EQ(warning.size(), 1u);
    // The default warning range runs from 90 to 100, and value v lies at 2v - 100, which gives x =
    // 80 to 100.
    expectLine(warning.front(), QLineF(80, 1, 100, 1));

    ASSERT_EQ(recording.texts.size(), 11u);
    for (int j = 0; j <= 10; ++j) {
        SCOPED_TRACE(j);
        const auto& label = recording.texts[j];
        EXPECT_EQ(label.text, QString::number(10 * j));
        const QFontMetricsF metrics(label.font);
        EXPECT_EQ(label.font.pixelSize(), 11);
        // Each label is centred on its major tick, so half the text width is taken off. Positions
        // are multiples of 1/64 = 0.015625, which is why the tolerance is 0.02.
        EXPECT_NEAR(label.mapped().x(), 20.0 * j - metrics.horizontalAdvance(label.text) / 2 - 100,
                    kTextTolerance);
        EXPECT_NEAR(label.mapped().y(), -1 - metrics.height() / 4, kTextTolerance);
    }
}

TEST(EntityScaleLine, TopSideMovesTicksUpAndLabelsBelowThem) {
    auto ruler = hruler();
    entitytest::Scene scene;
    // 0 is TOP; a new ruler starts at the bottom.
    ASSERT_EQ(ruler->set("tickPosition", Variable(0LL)), kx::RES_SUCCESS);
    const Recording recording = instrumenttest::record(*ruler, scene.view);
    const auto drawn = ticks(recording);
    ASSERT_EQ(drawn.size(), 101u);
    // The ticks now hang from the upper edge at y = -25, with the major one reaching down to -5
    // and the minor one to -15.
    expectLine(drawn[0].mapped(), QLineF(-100, -25, -100, -5));
    expectLine(drawn[1].mapped(), QLineF(-98, -25, -98, -15));
    // The warning line is not a mirror image of the other side: it lies at y = -2 here but at y =
    // 1 when the ticks stand at the bottom.
    expectLine(warningLines(recording).front(), QLineF(80, -2, 100, -2));
    const auto& label = recording.texts.front();
    EXPECT_NEAR(label.mapped().y(), 1 + 3 * QFontMetricsF(label.font).height() / 4, kTextTolerance);
}

TEST(EntityScaleLine, NewVerticalRulerRunsUpItsRightEdge) {
    auto ruler = vruler();
    ASSERT_TRUE(ruler);
    entitytest::Scene scene;
    const Recording recording = instrumenttest::record(*ruler, scene.view);
    const auto drawn = ticks(recording);
    ASSERT_EQ(drawn.size(), 101u);
    // Ticks are drawn from y = -100 towards 100, while the labels further down start with minValue
    // at y = 100. The two lists thus run in opposite directions, and tick 0 belongs to label 10.
    expectLine(drawn[0].mapped(), QLineF(5, -100, 25, -100));
    expectLine(drawn[1].mapped(), QLineF(15, -98, 25, -98));
    expectLine(drawn[100].mapped(), QLineF(5, 100, 25, 100));
    // Values grow upwards, so v lies at y = 100 - 2v: 90 gives -80 and 100 gives -100.
    expectLine(warningLines(recording).front(), QLineF(1, -80, 1, -100));

    ASSERT_EQ(recording.texts.size(), 11u);
    for (int j : {0, 10}) {
        const auto& label = recording.texts[j];
        const QFontMetricsF metrics(label.font);
        EXPECT_EQ(label.text, QString::number(10 * j));
        // On this side the labels are aligned at their right end, 3 units left of the centre, so
        // the start depends on the text width.
        EXPECT_NEAR(label.mapped().x(), -3 - metrics.horizontalAdvance(label.text), kTextTolerance);
        EXPECT_NEAR(label.mapped().y(), 100 - 20.0 * j + metrics.height() / 4, kTextTolerance)
            << "minValue at the bottom";
    }

    ruler->set("tickPosition", Variable(0LL));
    const Recording left = instrumenttest::record(*ruler, scene.view);
    expectLine(ticks(left)[1].mapped(), QLineF(-25, -98, -15, -98));
    // With the ticks on the left, the labels share a left start that does not depend on their
    // width. The sum comes to 2 - 22 + 3 + 20 + 5 = 8.
    EXPECT_NEAR(left.texts.front().mapped().x(), 2 + (-25 + 3) + 3 + 20 + 5, kTextTolerance);
}

TEST(EntityScaleLine, ShortTicksHalveByIntegerHorizontallyAndExactlyVertically) {
    entitytest::Scene scene;
    auto horizontal = hruler();
    // With an odd length the rounding shows. The major tick starts at 25 - 5 = 20, and the minor
    // one is shortened by 5 / 2 = 2 in whole numbers, so it runs from 22 to 25 and is 3 long.
    horizontal->set("tickLength", Variable(5LL));
    expectLine(ticks(instrumenttest::record(*horizontal, scene.view))[1].mapped(),
               QLineF(-98, 22, -98, 25));
    auto vertical = vruler();
    // The vertical ruler halves 5 to 2.5, so the same setting starts the minor tick at 22.5.
    vertical->set("tickLength", Variable(5LL));
    expectLine(ticks(instrumenttest::record(*vertical, scene.view))[1].mapped(),
               QLineF(22.5, -98, 25, -98));
}

TEST(EntityScaleLine, LabelsCarryTheUnitAndCanBeHidden) {
    entitytest::Scene scene;
    auto ruler = hruler();
    ruler->set("unit", Variable("%"));
    ruler->set("precision", Variable(1LL));
    // Label 5 stands at value 50; one decimal place and the unit, with no space between, make it
    // "50.0%".
    EXPECT_EQ(instrumenttest::record(*ruler, scene.view).texts[5].text, QStringLiteral("50.0%"));
    ruler->set("showLabel", Variable(false));
    const Recording hidden = instrumenttest::record(*ruler, scene.view);
    // Hiding the labels must leave the ticks and the warning line alone.
    EXPECT_TRUE(hidden.texts.empty());
    EXPECT_EQ(ticks(hidden).size(), 101u);
    EXPECT_EQ(warningLines(hidden).size(), 1u);
}

TEST(EntityScaleLine, BaseLineRunsAlongTheTickEdge) {
    entitytest::Scene scene;
    auto ruler = vruler();
    ruler->set("majorLineWidth", Variable(3.0));
    const auto drawn = ticks(instrumenttest::record(*ruler, scene.view));
    // One line more than the usual 101: the base line is drawn as soon as its width is above zero,
    // and it comes first in the list.
    ASSERT_EQ(drawn.size(), 102u);
    // It follows the edge where the ticks end, x = 25 for a right-hand ruler, over the full
    // length. Its flat caps keep it from reaching past the ends, unlike the round caps of the
    // ticks.
    expectLine(drawn.front().mapped(), QLineF(25, -100, 25, 100));
    EXPECT_EQ(drawn.front().pen.capStyle(), Qt::FlatCap);
    EXPECT_DOUBLE_EQ(drawn.front().pen.widthF(), 3);
}

// Divisions and ranges, the degenerate ones included: a degenerate ruler draws nothing at all
// and leaves the painter as it found it.
TEST(EntityScaleLine, DivisionsAndRangesAcrossTheDegenerateOnes) {
    struct Case {
        const char* what;
        long long major;
        long long minor;
        double minorWidth;
        double max;
        size_t ticks;
        size_t majors;
        size_t labels;
    };
    // Ticks number major * minor + 1 and labels major + 1, so 1 and 4 give 5 and 2. A minor count
    // below 1 still gives one step per major division, but -3 marks just indices 0, 3, 6 and 9 as
    // major, 4 of 11. The huge counts stop at 10000 steps, 10001 ticks, with majors at the two
    // ends alone. A major count below 1 or a span of 0.00005 draws nothing.
    const Case cases[] = {
        {"defaults", 10, 10, 0.5, 100, 101, 11, 11},
        {"no minor width", 10, 10, 0, 100, 11, 11, 11},
        {"minor 0", 10, 0, 0.5, 100, 11, 11, 11},
        {"minor -3", 10, -3, 0.5, 100, 11, 4, 11},
        {"major 1", 1, 4, 0.5, 100, 5, 2, 2},
        {"major 0", 0, 10, 0.5, 100, 0, 0, 0},
        {"major -5", -5, 10, 0.5, 100, 0, 0, 0},
        {"empty range", 10, 10, 0.5, 0.00005, 0, 0, 0},
        {"huge", LLONG_MAX, LLONG_MAX, 0.5, 100, 10001, 2, 10001},
    };
    entitytest::Scene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both rulers go through the same table, so the counts must not depend on direction.
        std::unique_ptr<kx::DbEntity> rulers[] = {hruler(), vruler()};
        for (auto& ruler : rulers) {
            ruler->set("scaleMajor", Variable(c.major));
            ruler->set("scaleMinor", Variable(c.minor));
            ruler->set("minorTickWidth", Variable(c.minorWidth));
            ruler->set("maxValue", Variable(c.max));
            const Recording recording = instrumenttest::record(*ruler, scene.view);
            const auto drawn = ticks(recording);
            EXPECT_EQ(drawn.size(), c.ticks);
            size_t majors = 0;
            // 1.5 is the default major tick width and is exact in binary, so comparing with == is
            // reliable. The widths used for minor ticks here are 0.5 and 0.
            for (const auto& tick : drawn)
                if (tick.pen.widthF() == 1.5) ++majors;
            EXPECT_EQ(majors, c.majors);
            EXPECT_EQ(recording.texts.size(), c.labels);
            // The warning line goes together with the ticks: a ruler that draws no ticks draws no
            // warning line either.
            EXPECT_EQ(warningLines(recording).size(), c.ticks > 0 ? 1u : 0u);
            EXPECT_TRUE(instrumenttest::allFinite(recording));

            QImage image(10, 10, QImage::Format_ARGB32);
            QPainter painter(&image);
            // An unusual pen and an offset are set first, so that any state draw() fails to
            // restore stands out. The pixels are not looked at.
            painter.setPen(QPen(Qt::green, 7));
            painter.translate(3, 4);
            ruler->draw(scene.view, painter);
            EXPECT_EQ(painter.pen(), QPen(Qt::green, 7));
            EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(3, 4));
        }
    }
}

TEST(EntityScaleLine, WarningLineMovesAtTheNextPaintAfterAChange) {
    entitytest::Scene scene;
    auto ruler = vruler();
    // Drawing once before the first change matters: geometry worked out for this paint must not
    // survive into the next one.
    expectLine(warningLines(instrumenttest::record(*ruler, scene.view)).front(),
               QLineF(1, -80, 1, -100));
    // The range is now 50 to 100, so 90 lies at 40 / 50 = 0.8 of the length, which is y = 100 -
    // 160 = -60. The end value 100 stays at -100.
    ruler->set("minValue", Variable(50.0));
    expectLine(warningLines(instrumenttest::record(*ruler, scene.view)).front(),
               QLineF(1, -60, 1, -100));
    ruler->set("tickPosition", Variable(0LL));
    expectLine(warningLines(instrumenttest::record(*ruler, scene.view)).front(),
               QLineF(-1, -60, -1, -100));
    // 0 lies a whole range below the minimum of 50, at (0 - 50) / 50 = -1 of the length, so y =
    // 100 + 200 = 300. The line is not cut off at the ruler's end.
    ruler->set("warning1StartValue", Variable(0.0));
    // A value outside the range reaches beyond the ruler.
    expectLine(warningLines(instrumenttest::record(*ruler, scene.view)).front(),
               QLineF(-1, 300, -1, -100));
}

TEST(EntityScaleLine, LengthIsReadOnlyAndNotStored) {
    Probe<DbHScaleLine> horizontal("hscaleline");
    Probe<DbVScaleLine> vertical("vscaleline");
    // Writing length is answered like an unknown name, although reading it works.
    EXPECT_EQ(horizontal.onSet("length", Variable(50.0), kx::PWR_NORMAL),
              kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(vertical.onSet("length", Variable(50.0), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    std::unique_ptr<kx::DbEntity> rulers[] = {hruler(), vruler()};
    for (auto& ruler : rulers) {
        Variable length;
        ASSERT_EQ(ruler->get("length", length), kx::RES_SUCCESS);
        double value = 0;
        ASSERT_TRUE(length.get(value));
        EXPECT_EQ(value, 200);
        std::unique_ptr<kx::DbObject> reloaded;
        kx::Data saved("saved");
        instrumenttest::saveAndReload(*ruler, reloaded, saved);
        // The length follows from the ruler itself, so it must not turn up in the saved data.
        EXPECT_FALSE(saved.getValue("length").isValid());
    }
}

TEST(EntityScaleLine, PropertiesReadBackAndRefuseWrongTypes) {
    auto ruler = hruler();
    QFont font;
    font.setPixelSize(17);
    struct Write {
        const char* name;
        Variable value;
    };
    // minValue drops to -1 before maxValue comes down to 1, so the range stays ascending after
    // every write.
    const Write writes[] = {
        {"minValue", Variable(-1.0)},
        {"maxValue", Variable(1.0)},
        {"tickPosition", Variable(0LL)},
        {"precision", Variable(2LL)},
        {"scaleMajor", Variable(4LL)},
        {"scaleMinor", Variable(2LL)},
        {"tickLength", Variable(8LL)},
        {"majorLineWidth", Variable(1.0)},
        {"majorTickWidth", Variable(2.0)},
        {"minorTickWidth", Variable(1.0)},
        {"showLabel", Variable(false)},
        {"unit", Variable("mm")},
        {"warning1StartValue", Variable(0.5)},
        {"warning1EndValue", Variable(0.75)},
        {"warningWidth", Variable(4.0)},
        {"font", Variable(font)},
        {"lineColor", Variable(kx::KxColor(QColor(1, 2, 3)))},
        {"labelColor", Variable(kx::KxColor(QColor(4, 5, 6)))},
        {"warning1Color", Variable(kx::KxColor(QColor(7, 8, 9)))},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        ASSERT_EQ(ruler->set(write.name, write.value), kx::RES_SUCCESS);
        Variable read;
        ASSERT_EQ(ruler->get(write.name, read), kx::RES_SUCCESS);
        // Success of the write is not enough; the value read back must equal the one written.
        EXPECT_TRUE(read.equal(write.value));
    }
    // A number is no colour and no font. Such a value gives RES_ERROR, while a name the ruler does
    // not have gives RES_UNDEFINE_PROPERTY.
    EXPECT_EQ(ruler->set("lineColor", Variable(1.5)), kx::RES_ERROR);
    EXPECT_EQ(ruler->set("font", Variable(3LL)), kx::RES_ERROR);
    Probe<DbHScaleLine> probe("hscaleline");
    EXPECT_EQ(probe.onSet("radius", Variable(3.0), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
}

TEST(EntityScaleLine, BoundsHitsAndSelectionCoverTheFrame) {
    Probe<DbHScaleLine> horizontal("hscaleline");
    Probe<DbVScaleLine> vertical("vscaleline");
    entitytest::Scene scene;
    QRectF bounds;
    ASSERT_TRUE(horizontal.onGetBoundRect(bounds));
    // The frame is 200 x 50 around the origin, and the vertical ruler has the same frame turned,
    // 50 x 200.
    EXPECT_EQ(bounds, QRectF(-100, -25, 200, 50));
    ASSERT_TRUE(vertical.onGetBoundRect(bounds));
    EXPECT_EQ(bounds, QRectF(-25, -100, 50, 200));
    EXPECT_TRUE(horizontal.onHintTest(scene.view, QPointF(99, 24), 0, false));
    // The point is 1 unit below the frame and the tolerance is 3, yet it misses: the tolerance
    // does not widen the frame.
    EXPECT_FALSE(horizontal.onHintTest(scene.view, QPointF(0, 26), 3, false));
    // The same point hits the horizontal ruler, but the vertical one ends at x = 25.
    EXPECT_FALSE(vertical.onHintTest(scene.view, QPointF(99, 24), 0, false));
    // The segment starts inside the frame and leaves it, which is enough to select. The next one
    // begins at x = 30, past the edge at 25, and does not.
    EXPECT_TRUE(vertical.onSelectByPolygon(scene.view, entitytest::poly({{0, 0}, {40, 0}})));
    EXPECT_FALSE(vertical.onSelectByPolygon(scene.view, entitytest::poly({{30, 0}, {40, 0}})));
    EXPECT_TRUE(vertical.showBaseGripPoint());
}

TEST(EntityScaleLine, PaintsTicksAndWarningIntoAnImage) {
    entitytest::Scene scene;
    auto ruler = hruler();
    // Without minor ticks the space between two major ones is empty, which the last check needs.
    ruler->set("minorTickWidth", Variable(0.0));
    const QImage image =
        instrumenttest::paint(*ruler, scene.view, QSize(220, 60), QPointF(110, 30));
    EXPECT_GT(instrumenttest::nonWhitePixels(image), 200);
    // The origin is placed at (110, 30), so the major tick from y = 5 to 25 covers rows 35 to 55
    // and row 50 lies well inside it.
    const QColor tick = image.pixelColor(110, 50);  // the middle major tick at x = 0
    EXPECT_LT(tick.red(), 128);
    EXPECT_GT(tick.blue(), 200);
    // The warning line at x = 80 to 100 and y = 1 lands on columns 190 to 210 of row 31; column
    // 200 is its middle.
    const QColor warning = image.pixelColor(200, 31);
    EXPECT_GT(warning.red(), 200);
    EXPECT_LT(warning.blue(), 128);
    // Column 160 is x = 50, halfway between the major ticks at 40 and 60. A minor tick would stand
    // exactly there if it were drawn.
    EXPECT_EQ(image.pixelColor(160, 50), QColor(Qt::white)) << "between major ticks";
}

TEST(EntityScaleLine, SavedAndReloadedEqual) {
    auto ruler = vruler();
    // The unit contains a character outside ASCII and is part of every label, so damage to it in
    // saving would show in the compared texts.
    ruler->set("unit", Variable("°C"));
    ruler->set("tickPosition", Variable(0LL));
    ruler->set("warningWidth", Variable(3.0));
    ruler->setScaleY(2);
    std::unique_ptr<kx::DbObject> reloaded;
    kx::Data saved("saved");
    instrumenttest::saveAndReload(*ruler, reloaded, saved);
    entitytest::Scene scene;
    EXPECT_EQ(
        instrumenttest::record(*static_cast<kx::DbEntity*>(reloaded.get()), scene.view).textList(),
        instrumenttest::record(*ruler, scene.view).textList());
}

TEST(EntityScaleLine, CopyTakesEveryValueAndKeepsItsOwnColours) {
    entitytest::Scene scene;
    auto source = hruler();
    source->set("maxValue", Variable(10.0));
    source->set("unit", Variable("V"));
    // Set explicitly to the blue that ticks() looks for, so the target's colour can be checked
    // below by counting lines.
    source->set("lineColor", Variable(kx::KxColor(QColor(0, 0, 255))));
    auto target = hruler();
    *target = *source;
    const Recording copied = instrumenttest::record(*target, scene.view);
    EXPECT_EQ(copied.textList(), instrumenttest::record(*source, scene.view).textList());
    // With a maximum of 10 the eleven labels go up in ones, and the last reads "10V".
    EXPECT_EQ(copied.texts.back().text, QStringLiteral("10V"));

    // Changing the source after the copy must not reach the target: it still draws 101 blue lines,
    // so the colour is not shared between the two.
    source->set("lineColor", Variable(kx::KxColor(QColor(9, 9, 9))));
    EXPECT_EQ(ticks(instrumenttest::record(*target, scene.view)).size(), 101u);

    auto vertical = vruler();
    auto other = vruler();
    vertical->set("tickPosition", Variable(0LL));
    *other = *vertical;
    // x = -1 is the warning position of a left-hand ruler, so the side was copied as well; a ruler
    // still on its default side would have x = 1.
    expectLine(warningLines(instrumenttest::record(*other, scene.view)).front(),
               QLineF(-1, -80, -1, -100));
}

}  // namespace
