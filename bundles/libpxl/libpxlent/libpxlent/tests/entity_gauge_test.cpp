// The dial gauge: its class, properties, painting over a table of ranges, bounds, saving and
// copies.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <climits>
#include <cmath>

#include "instrument_testsupport.h"
#include "libpxlent/entities/gaugewatch.h"

namespace {

using instrumenttest::kPi;
using instrumenttest::Probe;
using instrumenttest::Recording;
using kx::DbGaugeWatch;
using kx::Variable;
using Type = kx::ParameterTable::Type;

// One dial unit in scene coordinates, about 0.505. 99 units make 50, half the side of the dial's
// square, so radii below can be written in whole units: the pointer's 60 units come to about 30.3.
constexpr double kUnit = 100.0 / 198;

// Gives every test its own gauge with the class's default values, which several expectations below
// rely on, such as the range 0 to 100 and the unit km/h.
std::unique_ptr<DbGaugeWatch> gauge() {
    return objecttest::make<DbGaugeWatch>("gaugewatch");
}

// The number texts among the recorded texts: all but the title and the read-out, which come last.
QStringList numbers(const Recording& recording) {
    // Relies on the title and read-out being painted after the numbers, and on both being there. A
    // dial without numbers records just those two texts and yields an empty list.
    QStringList texts = recording.textList();
    return texts.mid(0, texts.size() - 2);
}

// The centre of a recorded number: its baseline start moved by half its advance and a quarter
// of the font height.
QPointF gaugeNumberCentre(const painttest::RecordedText& text) {
    // The metrics come from the recorded font, so the result follows the size the gauge really
    // used. The vertical shift is negative because y grows downwards and the glyphs stand above
    // the baseline. The shift is added after mapping, so it suits text that is moved but neither
    // scaled nor turned.
    const QFontMetricsF metrics(text.font);
    return text.mapped() + QPointF(metrics.horizontalAdvance(text.text) / 2, -metrics.height() / 4);
}

// Where the pointer's tip ends up: the corner of the pointer furthest from the centre.
QPointF pointerTip(const Recording& recording) {
    // The pointer is recognised by its radial gradient brush, and the first such shape is taken.
    // Another radially filled shape painted before it would be mistaken for the pointer.
    for (const auto& shape : recording.shapes) {
        if (shape.brush.style() != Qt::RadialGradientPattern) continue;
        const QPainterPath mapped = shape.mapped();
        QPointF tip;
        for (int i = 0; i < mapped.elementCount(); ++i) {
            const QPointF corner = mapped.elementAt(i);
            // Distances are measured from the origin, so the recording must have the dial's centre
            // there. The tip also starts at the origin, which any real corner beats.
            if (QLineF(QPointF(), corner).length() > QLineF(QPointF(), tip).length()) tip = corner;
        }
        return tip;
    }
    // Reports the failure without ending the test; the origin returned next then fails the
    // caller's position check too.
    ADD_FAILURE() << "no pointer drawn";
    return {};
}

// The point at radius r after turning straight down by a clockwise angle in degrees.
QPointF clockwiseFromDown(double r, double degrees) {
    // With y growing downwards, 0 degrees gives (0, r), 90 gives (-r, 0) on the left and 180 gives
    // (0, -r) at the top. The default start of 60 degrees therefore lies at the lower left, at
    // about (-0.87 r, 0.5 r).
    const double a = degrees * kPi / 180;
    return {-r * std::sin(a), r * std::cos(a)};
}

TEST(EntityGauge, ClassDeclaresItsPropertiesWithOnlyTheValueBindable) {
    using instrumenttest::DeclaredProperty;
    // The rows and the comma-separated string name the same seventeen properties, but the string
    // puts scaleMinor ahead of scaleMajor. Value is the one row with an access other than 15.
    instrumenttest::expectDeclared(
        "gaugewatch",
        {{"minValue", Type::TypeReal, 15, ""},
         {"maxValue", Type::TypeReal, 15, ""},
         {"value", Type::TypeReal, 271, ""},
         {"precision", Type::TypeInt, 15, ""},
         {"unit", Type::TypeString, 15, ""},
         {"title", Type::TypeString, 15, ""},
         {"scaleMajor", Type::TypeInt, 15, ""},
         {"scaleMinor", Type::TypeInt, 15, ""},
         {"startAngle", Type::TypeInt, 15, ""},
         {"endAngle", Type::TypeInt, 15, ""},
         {"animation", Type::TypeBool, 15, ""},
         {"animationStep", Type::TypeReal, 15, ""},
         {"crownColorStart", Type::TypeColor, 15, ""},
         {"crownColorEnd", Type::TypeColor, 15, ""},
         {"foreground", Type::TypeColor, 15, ""},
         {"background", Type::TypeColor, 15, ""},
         {"pointerColor", Type::TypeColor, 15, ""}},
        "minValue,maxValue,value,precision,unit,title,scaleMinor,scaleMajor,startAngle,endAngle,"
        "animation,animationStep,crownColorStart,crownColorEnd,foreground,background,"
        "pointerColor");
    EXPECT_TRUE(kx::ClassDefine::classDefineMap().at("gaugewatch")->supportDataBindDefine());
}

TEST(EntityGauge, NewGaugeShowsElevenNumbersAndHundredAndOneTicksClockwiseFromLowerLeft) {
    auto dial = gauge();
    ASSERT_TRUE(dial);
    entitytest::Scene scene;
    const Recording recording = instrumenttest::record(*dial, scene.view);

    // Ten major divisions of ten minor ones give 100 gaps and so 101 ticks. The last tick closes
    // the scale at 60 + 2.4 * 100 = 300 degrees.
    ASSERT_EQ(recording.lines.size(), 101u);
    for (size_t k = 0; k < recording.lines.size(); ++k) {
        SCOPED_TRACE(k);
        const auto& tick = recording.lines[k];
        // Every tenth tick, both ends included, is a major one: three times as wide as the rest
        // and, by the end points below, twice as long.
        const bool major = k % 10 == 0;
        EXPECT_NEAR(tick.pen.widthF(), major ? 1.5 * kUnit : 0.5 * kUnit, 1e-9);
        EXPECT_EQ(tick.pen.capStyle(), Qt::RoundCap);
        EXPECT_EQ(tick.pen.color(), QColor(255, 255, 255));
        // 60 degrees clockwise from straight down, then 2.4 degrees a tick.
        const double turn = 60 + 2.4 * static_cast<double>(k);
        // All ticks share the outer radius of 72 units. They differ at the inner end: 62 units
        // makes a major tick 10 units long, 67 makes a minor one 5.
        objecttest::expectNear(tick.mapped().p2(), clockwiseFromDown(72 * kUnit, turn), 1e-6);
        objecttest::expectNear(tick.mapped().p1(),
                               clockwiseFromDown((major ? 62 : 67) * kUnit, turn), 1e-6);
    }

    const QStringList expected = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
    EXPECT_EQ(numbers(recording), expected);
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        // This angle runs the other way from the ticks' turn: anticlockwise from the right,
        // starting at 210 degrees and falling 24 per number to -30. The sine is negated for the
        // downward y axis, so 210 degrees lands at the lower left, in line with the tick at turn
        // 60.
        const double theta = (210.0 - 24.0 * i) * kPi / 180;
        // Text positions are kept in 1/64 units.
        objecttest::expectNear(gaugeNumberCentre(recording.texts[i]),
                               QPointF(std::cos(theta) * 82 * kUnit, -std::sin(theta) * 82 * kUnit),
                               0.02);
    }
    const QStringList texts = recording.textList();
    // The title is painted just before the read-out, the order that numbers() depends on.
    EXPECT_EQ(texts.at(texts.size() - 2), QString::fromUtf8("时速表"));
    EXPECT_EQ(texts.last(), QStringLiteral("0 km/h"));
    objecttest::expectNear(pointerTip(recording), clockwiseFromDown(60 * kUnit, 60), 1e-6);
    EXPECT_TRUE(instrumenttest::allFinite(recording));
}

// The turn is 60 + 2.4 * value on the default range. The last two cases leave the range on
// purpose: 125 gives 360 degrees, straight down, and -10 gives 36, short of the first tick. One
// gauge serves all cases, so each value must fully replace the one before.
TEST(EntityGauge, PointerTurnsWithTheValueUnclamped) {
    struct Case {
        double value;
        double turn;  // clockwise from straight down
    };
    const Case cases[] = {{0, 60}, {50, 180}, {100, 300}, {125, 360}, {-10, 36}};
    entitytest::Scene scene;
    auto dial = gauge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_EQ(dial->set("value", Variable(c.value)), kx::RES_SUCCESS);
        objecttest::expectNear(pointerTip(instrumenttest::record(*dial, scene.view)),
                               clockwiseFromDown(60 * kUnit, c.turn), 1e-6);
    }
}

// A value that comes as text, as a text-valued variable delivers it, moves the pointer to the
// number it holds; a text without one is refused and leaves the pointer where it was.
TEST(EntityGauge, ATextValueMovesThePointerToItsNumber) {
    entitytest::Scene scene;
    auto dial = gauge();
    ASSERT_EQ(dial->set("value", Variable("50")), kx::RES_SUCCESS);
    objecttest::expectNear(pointerTip(instrumenttest::record(*dial, scene.view)),
                           clockwiseFromDown(60 * kUnit, 180), 1e-6);
    // Leading blanks and a trailing unit are skipped over: the text counts as 100 and turns the
    // pointer to 60 + 240 = 300 degrees.
    ASSERT_EQ(dial->set("value", Variable(" 100 km/h")), kx::RES_SUCCESS);
    objecttest::expectNear(pointerTip(instrumenttest::record(*dial, scene.view)),
                           clockwiseFromDown(60 * kUnit, 300), 1e-6);
    // The text holds no number, so the write fails. The pointer must still stand at 300 degrees
    // from the write before, not fall back to the start.
    EXPECT_EQ(dial->set("value", Variable("满量程")), kx::RES_ERROR);
    objecttest::expectNear(pointerTip(instrumenttest::record(*dial, scene.view)),
                           clockwiseFromDown(60 * kUnit, 300), 1e-6);
}

TEST(EntityGauge, PrecisionSetsTheDecimalsOfNumbersAndReadOut) {
    struct Case {
        long long precision;
        QString first;
        QString readOut;
    };
    // The second precision is 2^32 + 1, whose low 32 bits are 1, hence one decimal. INT_MAX shows
    // the upper limit: thirty decimals are written however many are asked for.
    const Case cases[] = {
        {2, "0.00", "0.00 km/h"},
        {(1LL << 32) + 1, "0.0", "0.0 km/h"},  // only the low 32 bits count
        {INT_MAX, QString("0.") + QString(30, '0'), QString("0.") + QString(30, '0') + " km/h"},
    };
    entitytest::Scene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        // A new gauge per case keeps one precision from leaking into the next.
        auto dial = gauge();
        ASSERT_EQ(dial->set("precision", Variable(c.precision)), kx::RES_SUCCESS);
        const Recording recording = instrumenttest::record(*dial, scene.view);
        // The first text is the number at the scale's start and the last is the read-out, so one
        // precision is checked in both places.
        EXPECT_EQ(recording.texts.front().text, c.first);
        EXPECT_EQ(recording.texts.back().text, c.readOut);
    }
}

// Divisions and ranges, the degenerate ones included: the dial paints the rest and never
// produces a coordinate that is not a number.
TEST(EntityGauge, DivisionsAndRangesAcrossTheDegenerateOnes) {
    // The expected counts follow major * minor + 1 ticks and major + 1 numbers, with nothing drawn
    // when the sum is not positive. So -1 x 10 gives no ticks, while -2 x -5 has the product 10
    // and gives 11 ticks yet no numbers. With 4 x 0 one tick remains beside five numbers. Two
    // LLONG_MIN counts reach the limit of 10001 ticks.
    struct Case {
        long long major;
        long long minor;
        double min;
        double max;
        size_t ticks;
        QStringList numbers;
    };
    const Case cases[] = {
        {10, 10, 0, 100, 101, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        {2, 5, -1, 1, 11, {"-1", "0", "1"}},
        {-1, 10, 0, 100, 0, {}},
        {10, -1, 0, 100, 0, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        {-2, -5, 0, 100, 11, {}},
        {4, 0, 0, 100, 1, {"0", "25", "50", "75", "100"}},
        {0, 10, 0, 100, 1, {"0"}},
        {0, 0, 0, 100, 1, {"0"}},
        {2, 2, 50, 50, 5, {"50", "50", "50"}},
        {LLONG_MIN, LLONG_MIN, 0, 100, 10001, {}},
    };
    entitytest::Scene scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.major << " x " << c.minor << " " << c.min << ".." << c.max);
        auto dial = gauge();
        dial->set("scaleMajor", Variable(c.major));
        dial->set("scaleMinor", Variable(c.minor));
        dial->set("minValue", Variable(c.min));
        dial->set("maxValue", Variable(c.max));
        // Thirty lies outside the ranges -1 to 1 and 50 to 50, and the read-out below must still
        // show it as it is.
        dial->set("value", Variable(30.0));
        const Recording recording = instrumenttest::record(*dial, scene.view);
        EXPECT_EQ(recording.lines.size(), c.ticks);
        EXPECT_EQ(numbers(recording), c.numbers);
        EXPECT_TRUE(recording.textList().contains(QStringLiteral("30 km/h")));
        // Matters most where a division by zero threatens: no major divisions, no minor ones, or a
        // range of 50 to 50 with no width.
        EXPECT_TRUE(instrumenttest::allFinite(recording));
    }
}

TEST(EntityGauge, HugeDivisionCountsAreCut) {
    entitytest::Scene scene;
    auto dial = gauge();
    // The low 32 bits of 2^40 are all zero, so cutting the count down that way, as precision does,
    // would leave a single tick. The full count has to be limited instead. The product of both
    // counts, 2^80, would not fit in 64 bits either.
    dial->set("scaleMajor", Variable(1LL << 40));
    dial->set("scaleMinor", Variable(1LL << 40));
    const Recording recording = instrumenttest::record(*dial, scene.view);
    // Ticks and numbers are each limited to 10000 divisions, plus one for the closing end.
    EXPECT_EQ(recording.lines.size(), 10001u);
    EXPECT_EQ(numbers(recording).size(), 10001);
    EXPECT_TRUE(instrumenttest::allFinite(recording));
}

TEST(EntityGauge, PropertiesReadBackAndRefuseWrongTypes) {
    auto dial = gauge();
    const QColor red(255, 0, 0);
    struct Write {
        const char* name;
        Variable value;
    };
    // Covers all seventeen declared properties; a newly declared one needs its own entry here. The
    // values differ from the defaults that other tests show, such as the range 0 to 100, so a
    // write that was accepted but dropped would be seen there.
    const Write writes[] = {
        {"minValue", Variable(-5.5)},
        {"maxValue", Variable(55.0)},
        {"value", Variable(12.25)},
        {"precision", Variable(3LL)},
        {"unit", Variable("℃")},
        {"title", Variable("温度")},
        {"scaleMajor", Variable(5LL)},
        {"scaleMinor", Variable(4LL)},
        {"startAngle", Variable(45LL)},
        {"endAngle", Variable(30LL)},
        {"animation", Variable(true)},
        {"animationStep", Variable(2.5)},
        {"crownColorStart", Variable(kx::KxColor(red))},
        {"crownColorEnd", Variable(kx::KxColor(red))},
        {"foreground", Variable(kx::KxColor(red))},
        {"background", Variable(kx::KxColor(red))},
        {"pointerColor", Variable(kx::KxColor(red))},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        ASSERT_EQ(dial->set(write.name, write.value), kx::RES_SUCCESS);
        Variable read;
        ASSERT_EQ(dial->get(write.name, read), kx::RES_SUCCESS);
        EXPECT_TRUE(read.equal(write.value));
    }

    // A number is no colour and a colour is no number: both writes return an error. Reading
    // minValue afterwards shows that the refused write left the earlier -5.5 in place.
    EXPECT_EQ(dial->set("foreground", Variable(1.5)), kx::RES_ERROR);
    EXPECT_EQ(dial->set("minValue", Variable(kx::KxColor(QColor(Qt::blue)))), kx::RES_ERROR);
    Variable minValue;
    dial->get("minValue", minValue);
    double min = 0;
    ASSERT_TRUE(minValue.get(min));
    EXPECT_EQ(min, -5.5);
    Probe<DbGaugeWatch> probe("gaugewatch");
    // An undeclared name gives RES_UNDEFINE_PROPERTY from both the setter and the getter, distinct
    // from the RES_ERROR of a wrong type, so a caller can tell the two apart.
    EXPECT_EQ(probe.onSet("width", Variable(3.0), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    Variable none;
    EXPECT_EQ(probe.onGet("width", none, kx::PRR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
}

TEST(EntityGauge, BoundsHitsAndSelectionCoverTheDialSquare) {
    Probe<DbGaugeWatch> dial("gaugewatch");
    entitytest::Scene scene;
    QRectF bounds;
    ASSERT_TRUE(dial.onGetBoundRect(bounds));
    EXPECT_EQ(bounds, QRectF(-50, -50, 100, 100));
    // The point (49, 49) is about 69 from the centre, well outside the round dial but inside its
    // square, so it is the square that counts as hit. The next point lies just past the right edge
    // and misses even with 5 as the third argument.
    EXPECT_TRUE(dial.onHintTest(scene.view, QPointF(49, 49), 0, false));
    EXPECT_FALSE(dial.onHintTest(scene.view, QPointF(51, 0), 5, false));
    // This triangle only overlaps the square's corner, which is enough to select the gauge. The
    // second one starts at (60, 60) and touches nothing.
    EXPECT_TRUE(
        dial.onSelectByPolygon(scene.view, entitytest::poly({{40, 40}, {60, 40}, {60, 60}})));
    EXPECT_FALSE(
        dial.onSelectByPolygon(scene.view, entitytest::poly({{60, 60}, {70, 60}, {70, 70}})));
    EXPECT_TRUE(dial.showBaseGripPoint());
}

TEST(EntityGauge, PaintsBezelFaceAndPointerIntoAnImage) {
    auto dial = gauge();
    entitytest::Scene scene;
    dial->set("crownColorStart", Variable(kx::KxColor(QColor(250, 200, 0))));
    // The centre goes to the middle of the 120 pixel image, so the dial covers 10 to 110 on both
    // axes and leaves a white margin.
    const QImage image = instrumenttest::paint(*dial, scene.view, QSize(120, 120), QPointF(60, 60));
    // A disc of radius 50 has about 7850 pixels, so the bound leaves room for white marks and
    // smoothed edges while still failing for a dial that is mostly unpainted.
    EXPECT_GT(instrumenttest::nonWhitePixels(image), 6000);
    EXPECT_EQ(image.pixelColor(60, 60 + 86 * kUnit), QColor(65, 65, 65)) << "the face";
    // The sample lies 96 units, about 48.5 pixels, above the centre, inside the outer rim. Limits
    // stand in for an exact colour because the rim blends from one crown colour to the other.
    const QColor bezel = image.pixelColor(60, 60 - 96 * kUnit);
    EXPECT_GT(bezel.red(), 230);
    EXPECT_LT(bezel.blue(), 40) << "the bezel's top colour";
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white)) << "outside the dial";
}

// On an image the pointer covers the face along its direction and leaves the opposite side bare.
TEST(EntityGauge, PaintedPointerLiesAlongItsTurn) {
    struct Case {
        double value;
        double turn;  // clockwise from straight down
    };
    const Case cases[] = {{0, 60}, {25, 120}, {50, 180}, {100, 300}};
    entitytest::Scene scene;
    auto dial = gauge();
    dial->set("pointerColor", Variable(kx::KxColor(QColor(255, 0, 0))));
    const QPointF centre(60, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_EQ(dial->set("value", Variable(c.value)), kx::RES_SUCCESS);
        const QImage image = instrumenttest::paint(*dial, scene.view, QSize(120, 120), centre);
        // Twenty units are about 10 pixels from the centre, well within the pointer's 60. The
        // point at turn + 180 mirrors it through the centre, so a pointer drawn the wrong way
        // round fails both checks.
        const QPointF along = centre + clockwiseFromDown(20 * kUnit, c.turn);
        const QPointF opposite = centre + clockwiseFromDown(20 * kUnit, c.turn + 180);
        // A red needle outlined in white: well off the grey face.
        const QColor needle = image.pixelColor(std::floor(along.x()), std::floor(along.y()));
        // The face has 65 in its red channel, so the needle must exceed 125; the margin allows for
        // gradient and outline mixing into the sampled pixel.
        EXPECT_GT(needle.red() - 65, 60) << "the pointer";
        EXPECT_EQ(image.pixelColor(std::floor(opposite.x()), std::floor(opposite.y())),
                  QColor(65, 65, 65))
            << "the face";
    }
}

TEST(EntityGauge, SavedAndReloadedEqual) {
    auto dial = gauge();
    dial->set("title", Variable("压力"));
    dial->set("value", Variable(33.5));
    dial->set("scaleMajor", Variable(8LL));
    // A partly transparent colour, so that the alpha value has to survive the saving as well.
    dial->set("pointerColor", Variable(kx::KxColor(QColor(10, 20, 30, 40))));
    dial->setBase(QPointF(5, 6));
    std::unique_ptr<kx::DbObject> reloaded;
    kx::Data saved("saved");
    instrumenttest::saveAndReload(*dial, reloaded, saved);
    std::string title;
    // Looks into the saved data itself, while the value below is read from the reloaded gauge, so
    // both sides of the round trip are seen.
    ASSERT_TRUE(saved.getValue("title", title));
    EXPECT_EQ(title, "压力");
    Variable value;
    reloaded->get("value", value);
    double read = 0;
    ASSERT_TRUE(value.get(read));
    EXPECT_EQ(read, 33.5);
}

TEST(EntityGauge, CopyTakesEveryValueAndKeepsItsOwnColours) {
    auto source = gauge();
    auto target = gauge();
    source->set("unit", Variable("bar"));
    source->set("maxValue", Variable(16.0));
    source->set("foreground", Variable(kx::KxColor(QColor(1, 2, 3))));
    source->setAngle(30);
    *target = *source;
    entitytest::Scene scene;
    // Equal texts cover the copied unit and range at once: the unit shows in the read-out and the
    // maximum of 16 in the scale's numbers.
    EXPECT_EQ(instrumenttest::record(*target, scene.view).textList(),
              instrumenttest::record(*source, scene.view).textList());
    EXPECT_DOUBLE_EQ(target->angle(), 30);

    // Changing the source after the assignment shows whether the two gauges share a colour. The
    // target must still answer (1, 2, 3), the colour at the time of the copy.
    source->set("foreground", Variable(kx::KxColor(QColor(9, 9, 9))));
    Variable colour;
    target->get("foreground", colour);
    kx::KxColor read;
    ASSERT_TRUE(colour.get(read));
    EXPECT_EQ(read.color(), QColor(1, 2, 3));
}

}  // namespace
