/*
 * Pins down how values are stored: write turns a value into a DataVar holding a number, a text or
 * a subtree, and read turns that back and answers ReadOk, ReadNoParts or ReadFailed. One table of
 * samples goes through a full round, directly and by way of the data tree's text and buffer forms;
 * a second table fixes the exact stored text. The remaining tests mostly give hand-made input to
 * the readers, to show which defaults apply, what is skipped and what a failed read leaves behind.
 */
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QRadialGradient>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kx/data/data.h"
#include "kx/value/theme.h"
#include "kx/value/valuearrays.h"
#include "kx/value/values.h"
#include "log_testsupport.h"
#include "value_testsupport.h"

using kx::DataVar;
using kx::IValue;
using kx::Variable;
using valuetest::describe;

namespace {

using ValuePtr = std::unique_ptr<IValue, void (*)(IValue*)>;

// Values are counted by reference, so the deleter gives one reference back with dec() instead of
// calling delete. The pointer takes over the reference that came with the new value.
ValuePtr hold(IValue* v) {
    return ValuePtr(v, [](IValue* p) { p->dec(); });
}

QColor red() {
    return QColor(255, 0, 0);
}
QColor blue() {
    return QColor(0, 0, 255);
}

// Sets the QPen alone and no KxColor, so the colour has no name and is stored as a plain number.
kx::KxPen plainPen(const QPen& pen) {
    kx::KxPen p;
    p.setPen(pen);
    return p;
}

kx::KxBrush plainBrush(const QBrush& brush) {
    kx::KxBrush b;
    b.setBrush(brush);
    return b;
}

// Runs from the origin to (100, 0). The end is stored as "ep", while a start at the origin is left
// out.
QBrush linearRedToBlue() {
    QLinearGradient g(QPointF(0, 0), QPointF(100, 0));
    g.setColorAt(0, red());
    g.setColorAt(1, blue());
    return QBrush(g);
}

// Reads a variant into a fresh value of the same type and form as the model.
ValuePtr readBack(const IValue& model, const DataVar& var, Variable::ReadResult& answer) {
    // The type alone does not settle the class: the array flag chooses between the single value
    // and its list form.
    ValuePtr fresh = hold(kx::newDefaultValue(model.type(), model.isArray()));
    answer = fresh->read(var);
    return fresh;
}

// Theme items are process-wide: every test here starts and ends with an empty theme.
class ValueEncodingTest : public ::testing::Test {
protected:
    // Reading a named colour takes its RGB from the theme, so an "accent" left behind by another
    // test would change results here.
    void SetUp() override { kx::currentTheme().copyFrom(kx::Theme()); }
    void TearDown() override { kx::currentTheme().copyFrom(kx::Theme()); }
};

// make returns a new value object each time, and the caller has to give its reference back, which
// the tests do through hold().
struct Case {
    const char* name;
    std::function<IValue*()> make;
};

// One non-default value per type and form; each must survive writing and reading unchanged.
std::vector<Case> roundTripCases() {
    // Style, cap, join, width, alpha, dash offset and the cosmetic flag all differ from the
    // defaults, so a part lost in writing shows in the comparison. QPen wants dash patterns with
    // an even number of entries.
    QPen dashed(QBrush(QColor(10, 20, 30, 40)), 2.5, Qt::CustomDashLine, Qt::RoundCap,
                Qt::MiterJoin);
    dashed.setDashPattern({4, 2.5, 1, 3});
    dashed.setDashOffset(1.5);
    dashed.setCosmetic(true);

    // The focal point differs from the centre, so both have to be stored. It lies inside the
    // circle: its distance is about 5.66 against a radius of 7.5.
    QRadialGradient radial(QPointF(5, 6), 7.5, QPointF(1, 2));
    radial.setStops({{0, red()}, {0.25, QColor(1, 2, 3, 4)}, {1, blue()}});
    radial.setSpread(QGradient::ReflectSpread);
    QConicalGradient conical(QPointF(-3, 4), 30);
    conical.setColorAt(0.5, red());

    QFont font;
    font.setFamily("Noto Sans CJK SC");
    font.setPixelSize(13);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);

    // Covers a fraction, a negative number and 1e-05, which is written with an exponent that the
    // reader has to take back.
    kx::Curve curve;
    curve.nodes = {{kx::Curve::MoveTo, 0, 0},
                   {kx::Curve::LineTo, 10.5, -20},
                   {kx::Curve::CurveTo1, 1e-05, 3},
                   {kx::Curve::CurveTo2, 4, 5}};

    // Lambdas that use the pens, gradients, font or curve above capture them by copy, since the
    // table outlives this function. The first integer, -5000000000, does not fit into 32 bits.
    return {
        {"int", [] { return new kx::ValueInt(-5000000000LL); }},
        {"real", [] { return new kx::ValueReal(0.1); }},
        {"bool", [] { return new kx::ValueBool(true); }},
        {"string", [] { return new kx::ValueString("温度 t1"); }},
        {"color", [] { return new kx::ValueColor(kx::KxColor(QColor(1, 2, 3, 4))); }},
        {"named color", [] { return new kx::ValueColor(kx::KxColor("accent", red())); }},
        {"pen", [=] { return new kx::ValuePen(plainPen(dashed)); }},
        {"solid brush", [] { return new kx::ValueBrush(plainBrush(QBrush(red()))); }},
        {"pattern brush",
         [] { return new kx::ValueBrush(plainBrush(QBrush(blue(), Qt::Dense3Pattern))); }},
        {"linear brush", [] { return new kx::ValueBrush(kx::KxBrush(linearRedToBlue())); }},
        {"radial brush", [=] { return new kx::ValueBrush(kx::KxBrush(QBrush(radial))); }},
        {"conical brush", [=] { return new kx::ValueBrush(kx::KxBrush(QBrush(conical))); }},
        {"font", [=] { return new kx::ValueFont(font); }},
        {"point", [] { return new kx::ValuePoint2d(QPointF(-1.25, 3e10)); }},
        {"size", [] { return new kx::ValueSize(QSizeF(0, 7.5)); }},
        {"rect", [] { return new kx::ValueRect(QRectF(0, -2, 30, 40)); }},
        {"curve", [=] { return new kx::ValueCurve(curve); }},
        {"time", [] { return new kx::ValueTime(kx::Time(23, 59, 59, 999)); }},
        {"date", [] { return new kx::ValueDate(kx::Date(-5, 3, 1)); }},
        {"datetime",
         [] { return new kx::ValueDateTime(kx::DateTime(2024, 2, 29, 12, 30, 15, 250)); }},
        {"int list",
         [] {
             // 4294967297 is 2^32 + 1 and would come back as 1 if it were cut to 32 bits.
             return new kx::ValueIntArray({1, 4294967297LL, -7});
         }},
        {"real list",
         [] {
             return new kx::ValueRealArray({0.5, 100, 1e-05, -2.25});
         }},
        {"bool list",
         [] {
             return new kx::ValueBoolArray({true, false, true});
         }},
        {"string list",
         [] {
             // The empty string in the middle must keep its place and not be dropped.
             return new kx::ValueStringArray({"a", "", "文字"});
         }},
        {"color list",
         [] {
             return new kx::ValueColorArray({kx::KxColor(red()), kx::KxColor("x", blue())});
         }},
        {"pen list",
         [=] {
             // The default pen in the middle must come back as an element of its own between two
             // others.
             return new kx::ValuePenArray({plainPen(dashed), kx::KxPen(), plainPen(QPen(red()))});
         }},
        {"brush list",
         [] {
             return new kx::ValueBrushArray(
                 {plainBrush(QBrush(red())), kx::KxBrush(linearRedToBlue())});
         }},
        {"font list",
         [=] {
             return new kx::ValueFontArray({font, QFont()});
         }},
        {"point list",
         [] {
             return new kx::ValuePointArray({{1, 2}, {-3.5, 0}});
         }},
        {"size list",
         [] {
             return new kx::ValueSizeArray({{1, 2}, {3, 4}});
         }},
        {"rect list",
         [] {
             return new kx::ValueRectArray({{1, 2, 3, 4}, {0, 0, 5, 6}});
         }},
        {"time list",
         [] {
             return new kx::ValueTimeArray({kx::Time(1, 2, 3, 4), kx::Time()});
         }},
        {"date list", [] { return new kx::ValueDateArray({kx::Date(2024, 2, 29)}); }},
        {"datetime list",
         [] { return new kx::ValueDateTimeArray({kx::DateTime(2000, 1, 1, 0, 0, 0, 1)}); }},
    };
}

// Some writers leave out parts that have their default, such as the x of a rectangle at x 0.
// Reading into a fresh value therefore also shows that the reader fills in the same defaults.
TEST_F(ValueEncodingTest, EveryTypeSurvivesWritingAndReading) {
    for (const Case& c : roundTripCases()) {
        SCOPED_TRACE(c.name);
        ValuePtr original = hold(c.make());
        DataVar var;
        original->write(var);
        Variable::ReadResult answer;
        ValuePtr back = readBack(*original, var, answer);
        EXPECT_EQ(answer, Variable::ReadOk);
        EXPECT_TRUE(original->equal(back.get())) << describe(var);
    }
}

// Drawing files carry the encodings in the data tree's text and buffer forms.
TEST_F(ValueEncodingTest, EncodingsSurviveTheTreesTextAndBufferForms) {
    for (const Case& c : roundTripCases()) {
        SCOPED_TRACE(c.name);
        ValuePtr original = hold(c.make());
        kx::Data tree("object");
        // The value writes straight into the entry "value" of the tree, as a part of a larger
        // object would.
        original->write(tree("value", true));

        std::string text;
        ASSERT_TRUE(tree.writeToString(text));
        kx::Data fromText;
        ASSERT_TRUE(fromText.readFromString(text)) << text;
        std::string buffer;
        ASSERT_TRUE(tree.writeToBuffer(buffer));
        kx::Data fromBuffer;
        int pos = 0;
        ASSERT_TRUE(fromBuffer.readFromBuffer(buffer, pos));

        // Both copies must give the value back. The text form is printed on failure for either
        // one, as the buffer form is not meant for reading.
        for (const kx::Data* stored : {&fromText, &fromBuffer}) {
            Variable::ReadResult answer;
            ValuePtr back = readBack(*original, stored->getValue("value"), answer);
            EXPECT_EQ(answer, Variable::ReadOk);
            EXPECT_TRUE(original->equal(back.get())) << text;
        }
    }
}

// A data value holds a copy of the tree, compared by content with as() and by keyword. A reference
// is stored as its own kind, DT_DATAREF, and must lead back to the very same tree, which is()
// checks.
TEST_F(ValueEncodingTest, DataAndReferencesRoundTrip) {
    kx::Data tree("node");
    tree.setValue("p", 1LL);
    tree.push("child").setValue("q", "x");

    DataVar var;
    kx::ValueData(tree).write(var);
    // The typed null selects the constructor that takes a pointer.
    kx::ValueData copy(static_cast<kx::Data*>(nullptr));
    ASSERT_EQ(copy.read(var), Variable::ReadOk);
    EXPECT_TRUE(copy.value().as(tree));
    EXPECT_EQ(copy.value().keyword(), "node");

    kx::ValueDataRef ref(tree);
    ref.write(var);
    EXPECT_EQ(var.type(), kx::DT_DATAREF);
    kx::ValueDataRef back(static_cast<kx::Data*>(nullptr));
    ASSERT_EQ(back.read(var), Variable::ReadOk);
    EXPECT_TRUE(back.value().is(tree));
}

// encoding is what describe() gives for the written variant: a letter for the kind (i, r, s or b)
// and the value, or braces around a subtree with its keys in name order.
struct Golden {
    const char* name;
    std::function<IValue*()> make;
    const char* encoding;
};

TEST_F(ValueEncodingTest, WritesTheStoredForms) {
    QPen zeroWidth;
    // Qt reports a pen of width 0 as cosmetic, which is why its encoding has "co" and no "w".
    zeroWidth.setWidthF(0);
    // Alpha 128 makes the stored colour 0x80FF0000 = 2164195328. Style, cap and join are stored as
    // their Qt enum numbers 3, 0 and 128.
    QPen dotted(QBrush(QColor(255, 0, 0, 128)), 0.5, Qt::DotLine, Qt::FlatCap, Qt::RoundJoin);
    QBrush scaled = linearRedToBlue();
    // Stored under "mx" as six numbers, the two scale factors in first and fourth place:
    // 2,0,0,0.5,0,0.
    scaled.setTransform(QTransform::fromScale(2, 0.5));
    QFont font;
    font.setFamily("Sans");
    font.setPixelSize(12);
    font.setBold(true);
    kx::Curve curve;
    // Kind 7 is none of the kinds above and is written with the letter C, the one that reads back
    // as CurveTo2.
    curve.nodes = {{kx::Curve::MoveTo, 0, 0},
                   {kx::Curve::LineTo, 10.5, 20},
                   {kx::Curve::CurveTo1, 1e-05, 3},
                   {7, 1, 2}};
    kx::KxPen namedPen;
    namedPen.setColor(kx::KxColor("primary", red()));

    // Unnamed red is stored as the unsigned number 0xFFFF0000 = 4294901760; after a name and "@"
    // the same 32 bits appear signed, as -65536. Parts with their default are left out, so a solid
    // black brush is "{}". Dates and times pack their fields into decimal digits: 2024, 2, 29
    // becomes 20240229, and 23:59:59.999 becomes 235959999.
    const std::vector<Golden> table = {
        {"unnamed red", [] { return new kx::ValueColor(kx::KxColor(red())); }, "i:4294901760"},
        {"named red", [] { return new kx::ValueColor(kx::KxColor("primary", red())); },
         "s:primary@-65536"},
        {"default pen", [] { return new kx::ValuePen(kx::KxPen()); }, "{w=r:1}"},
        {"zero-width pen", [=] { return new kx::ValuePen(plainPen(zeroWidth)); }, "{co=b:1}"},
        {"dotted pen", [=] { return new kx::ValuePen(plainPen(dotted)); },
         "{c=i:2164195328;cs=i:0;js=i:128;s=i:3;w=r:0.5}"},
        {"named pen", [=] { return new kx::ValuePen(namedPen); }, "{c=s:primary@-65536;w=r:1}"},
        {"no fill", [] { return new kx::ValueBrush(kx::KxBrush(QBrush())); }, "{s=i:0}"},
        {"black brush", [] { return new kx::ValueBrush(plainBrush(QBrush(Qt::black))); }, "{}"},
        {"linear gradient", [] { return new kx::ValueBrush(kx::KxBrush(linearRedToBlue())); },
         "{ep=s:100,0;gc=s:0,4294901760,1,4278190335;s=i:15}"},
        {"gradient matrix", [=] { return new kx::ValueBrush(kx::KxBrush(scaled)); },
         "{ep=s:100,0;gc=s:0,4294901760,1,4278190335;mx=s:2,0,0,0.5,0,0;s=i:15}"},
        {"font", [=] { return new kx::ValueFont(font); }, "{b=b:1;n=s:Sans;s=r:12}"},
        {"point", [] { return new kx::ValuePoint2d(QPointF(1, 2)); }, "{x=r:1;y=r:2}"},
        {"size", [] { return new kx::ValueSize(QSizeF()); }, "{h=r:-1;w=r:-1}"},
        {"rect at origin", [] { return new kx::ValueRect(QRectF(0, 5, 3, 4)); },
         "{h=r:4;w=r:3;y=r:5}"},
        {"curve", [=] { return new kx::ValueCurve(curve); }, "s:M0,0L10.5,20B1e-05,3C1,2"},
        {"date", [] { return new kx::ValueDate(kx::Date(0, 1, 1)); }, "i:-101"},
        {"time", [] { return new kx::ValueTime(kx::Time(23, 59, 59, 999)); }, "i:235959999"},
        {"datetime", [] { return new kx::ValueDateTime(kx::DateTime()); }, "i:101000000000"},
        {"int list",
         [] {
             // Lists of numbers become one comma-separated text instead of a subtree.
             return new kx::ValueIntArray({1, 4294967297LL});
         },
         "s:1,4294967297"},
        {"real list",
         [] {
             // 1.0 / 3 is stored with ten digits, so a real in a list can lose precision in
             // storage; the round trip samples are short enough to come back equal.
             return new kx::ValueRealArray({0.5, 100, 1e-05, 1.0 / 3});
         },
         "s:0.5,100,1e-05,0.3333333333"},
        {"bool list",
         [] {
             // One character per element and no separator, so three flags give "101".
             return new kx::ValueBoolArray({true, false, true});
         },
         "s:101"},
        {"point list",
         [] {
             // Commas separate the coordinates and a bar separates the points.
             return new kx::ValuePointArray({{1, 2}, {3.5, -4}});
         },
         "s:1,2|3.5,-4"},
        {"brush list",
         [] {
             // The black brush has nothing to store, yet its empty node keeps position 1 in the
             // list.
             return new kx::ValueBrushArray(
                 {plainBrush(QBrush(red())), plainBrush(QBrush(Qt::black))});
         },
         "{0={c=i:4294901760};1={}}"},
        {"string list",
         [] {
             return new kx::ValueStringArray({"a", "b"});
         },
         "{0=s:a;1=s:b}"},
        {"date list", [] { return new kx::ValueDateArray({kx::Date(2024, 2, 29)}); },
         "{0=i:20240229}"},
        {"object", [] { return new kx::ValueObject(kx::DbObjectReader()); }, "s:untouched"},
    };
    for (const Golden& g : table) {
        SCOPED_TRACE(g.name);
        ValuePtr value = hold(g.make());
        // Starts with a known text so that a writer which writes nothing can be told apart; the
        // object row expects just that.
        DataVar var("untouched");
        value->write(var);
        EXPECT_EQ(describe(var), g.encoding);
    }
}

// Texts that a reader accepts though no writer produces them, and the answers of readers.
TEST_F(ValueEncodingTest, ColourReaderAcceptsIntsNamesAndComponentLists) {
    struct Row {
        DataVar var;
        Variable::ReadResult answer;
        QRgb rgba;
    };
    // A number is taken as it stands, alpha included, so 255 is blue with alpha 0. A list of three
    // components gets alpha 255, and a fourth component sets it: 128 gives 0x80. Texts with two
    // components or two "@" fail.
    const std::vector<Row> rows = {
        {DataVar(255LL), Variable::ReadOk, 0x000000FFu},
        {DataVar(true), Variable::ReadOk, 0x00000001u},
        {DataVar("255,0,0"), Variable::ReadOk, 0xFFFF0000u},
        {DataVar("0,0,255,128"), Variable::ReadOk, 0x800000FFu},
        {DataVar("255,0"), Variable::ReadFailed, 0x12345678u},
        {DataVar("a@1@2"), Variable::ReadFailed, 0x12345678u},
        {DataVar("x", true), Variable::ReadFailed, 0x12345678u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(describe(row.var));
        // The start colour is one that no successful row produces, so finding it again proves that
        // a failed read left the colour alone.
        kx::KxColor color(QColor::fromRgba(0x12345678u));
        EXPECT_EQ(kx::ValueColor::read(row.var, color), row.answer);
        EXPECT_EQ(color.color().rgba(), row.rgba);
        EXPECT_TRUE(color.name().empty());
    }
}

TEST_F(ValueEncodingTest, NamedColourTakesThemeRgbAndStoredAlpha) {
    kx::currentTheme().append("accent", QColor(0, 255, 0));
    kx::KxColor color;

    ASSERT_EQ(kx::ValueColor::read(DataVar("accent@-65536"), color), Variable::ReadOk);
    EXPECT_EQ(color.color().rgba(), 0xFF00FF00u);  // theme green, alpha 255 kept from theme
    EXPECT_EQ(color.name(), "accent");

    kx::KxColor translucent;
    // The stored number supplies alpha 0x7F and the theme supplies green, which together give
    // 0x7F00FF00; the stored red is not used.
    kx::ValueColor::read(DataVar("accent@2147418112"), translucent);  // 0x7FFF0000
    EXPECT_EQ(translucent.color().rgba(), 0x7F00FF00u);

    kx::KxColor unknown;
    // A name the theme does not know falls back to the stored number, and the colour still keeps
    // the name.
    kx::ValueColor::read(DataVar("other@-65536"), unknown);
    EXPECT_EQ(unknown.color().rgba(), 0xFFFF0000u);
    EXPECT_EQ(unknown.name(), "other");
}

// ReadNoParts differs from a failure: the input is a subtree, but without usable parts. The target
// may change all the same: the pen goes back to solid, square and bevel while its width stays 3,
// whereas font, point and rectangle are left as they were.
TEST_F(ValueEncodingTest, EmptySubtreesGiveDefaultsAndAnswerNoParts) {
    DataVar empty;
    empty.init(kx::DT_DATA);

    kx::KxPen pen(QPen(QBrush(Qt::red), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    EXPECT_EQ(kx::ValuePen::read(empty, pen), Variable::ReadNoParts);
    EXPECT_EQ(pen.pen().style(), Qt::SolidLine);
    EXPECT_EQ(pen.pen().capStyle(), Qt::SquareCap);
    EXPECT_EQ(pen.pen().joinStyle(), Qt::BevelJoin);
    EXPECT_EQ(pen.pen().widthF(), 3);

    // A missing style means a solid brush, which matches the writer leaving it out for solid
    // black.
    kx::KxBrush brush(QBrush(Qt::red, Qt::CrossPattern));
    EXPECT_EQ(kx::ValueBrush::read(empty, brush), Variable::ReadNoParts);
    EXPECT_EQ(brush.brush().style(), Qt::SolidPattern);

    QFont font("Serif");
    EXPECT_EQ(kx::ValueFont::read(empty, font), Variable::ReadNoParts);
    EXPECT_EQ(font.family(), "Serif");

    QPointF point(1, 2);
    EXPECT_EQ(kx::ValuePoint2d::read(empty, point), Variable::ReadNoParts);
    QRectF rect(1, 2, 3, 4);
    // A width alone is not enough: the rectangle is not changed in part but keeps all four
    // numbers.
    kx::Data onlyWidth;
    onlyWidth.setValue("w", 5.0);
    EXPECT_EQ(kx::ValueRect::read(DataVar(onlyWidth), rect), Variable::ReadNoParts);
    EXPECT_EQ(rect, QRectF(1, 2, 3, 4));

    // Subtree encodings refuse other kinds.
    EXPECT_EQ(kx::ValuePen::read(DataVar(1LL), pen), Variable::ReadFailed);
    QSizeF size;
    EXPECT_EQ(kx::ValueSize::read(DataVar("w"), size), Variable::ReadFailed);
}

// Once the subtree has a name, missing keys no longer leave the target alone: the size drops from
// 20 to 4 and bold is turned off.
TEST_F(ValueEncodingTest, FontReaderDefaults) {
    kx::Data onlyName;
    onlyName.setValue("n", "Sans");
    QFont font;
    font.setPixelSize(20);
    font.setBold(true);
    ASSERT_EQ(kx::ValueFont::read(DataVar(onlyName), font), Variable::ReadOk);
    EXPECT_EQ(font.family(), "Sans");
    EXPECT_EQ(font.pixelSize(), 4);
    EXPECT_FALSE(font.bold());

    // A QFont sized in points answers -1 for its pixel size, so the point size does not get into
    // the stored form.
    QFont points("Sans", 11);
    DataVar var;
    kx::ValueFont::write(var, points);
    QFont back;
    back.setPixelSize(17);
    kx::ValueFont::read(var, back);
    EXPECT_EQ(back.pixelSize(), 17);  // written as -1, which sets nothing
}

TEST_F(ValueEncodingTest, BrushGradientReading) {
    // A single "gc" token sets no stops, and then neither "spr" nor "mx" is read.
    kx::Data node;
    // "s" 15 selects a linear gradient. "gc" is a list of position and colour in turn, so the lone
    // 0.5 makes no pair.
    node.setValue("s", 15LL).setValue("ep", "10,0").setValue("gc", "0.5");
    node.setValue("spr", 2LL).setValue("mx", "2,0,0,2,0,0");
    kx::KxBrush brush;
    ASSERT_EQ(kx::ValueBrush::read(DataVar(node), brush), Variable::ReadOk);
    // The style number fixed the kind of gradient, so a static_cast is enough to reach its own
    // members.
    const auto* linear = static_cast<const QLinearGradient*>(brush.brush().gradient());
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->stops(), QLinearGradient().stops());
    EXPECT_EQ(linear->spread(), QGradient::PadSpread);
    EXPECT_TRUE(brush.brush().transform().isIdentity());
    EXPECT_EQ(linear->finalStop(), QPointF(10, 0));

    // Malformed point keys are (0, 0); the colour token's leading number is truncated.
    kx::Data radial;
    // "cp" has three numbers instead of two and therefore counts as (0, 0), while "r" is read from
    // text as 2.5.
    radial.setValue("s", 16LL).setValue("cp", "1,2,3").setValue("r", "2.5");
    // The pairs are 0 with 4278190335.9, cut to 0xFF0000FF, and 1 with "junk", which gives colour
    // 0. The last 0.5 has no colour and is dropped, so two stops remain.
    radial.setValue("gc", "0,4278190335.9,1,junk,0.5").setValue("cm", 2LL);
    radial.setValue("mx", "1,0,0,1,5,6");
    ASSERT_EQ(kx::ValueBrush::read(DataVar(radial), brush), Variable::ReadOk);
    const auto* g = static_cast<const QRadialGradient*>(brush.brush().gradient());
    EXPECT_EQ(g->center(), QPointF(0, 0));
    EXPECT_EQ(g->radius(), 2.5);
    EXPECT_EQ(g->coordinateMode(), QGradient::ObjectBoundingMode);
    ASSERT_EQ(g->stops().size(), 2);
    EXPECT_EQ(g->stops()[0].second.rgba(), 0xFF0000FFu);
    EXPECT_EQ(g->stops()[1].second.rgba(), 0u);
    EXPECT_EQ(brush.brush().transform(), QTransform(1, 0, 0, 1, 5, 6));
}

// The matrix turns the end (10, 0) into (0, 10), and scaling the line to length 1 gives the stored
// "ep" 0,1. The two stops are the black and white of a gradient without stops of its own.
TEST_F(ValueEncodingTest, ObjectBoundingGradientIsNormalisedThroughItsMatrix) {
    QLinearGradient g(QPointF(0, 0), QPointF(10, 0));
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    QBrush brush(g);
    brush.setTransform(QTransform().rotate(90));
    DataVar var;
    kx::ValueBrush::write(var, kx::KxBrush(brush));
    // The unit line from (0, 0) pointing down; no matrix is written outside logical mode.
    EXPECT_EQ(describe(var), "{ep=s:0,1;gc=s:0,4278190080,1,4294967295;s=i:15}");

    // The radius 2 is scaled by 3 to the stored 6. The line from centre to focal point has length
    // 0, and dividing by that length would give nan, so this case needs separate care and no point
    // is stored.
    QRadialGradient same(QPointF(4, 4), 2, QPointF(4, 4));
    same.setCoordinateMode(QGradient::ObjectBoundingMode);
    QBrush scaled(same);
    scaled.setTransform(QTransform::fromScale(3, 3));
    kx::ValueBrush::write(var, kx::KxBrush(scaled));
    // Centre and focal point coincide: a zero-length line, no "nan" in the stored form.
    EXPECT_EQ(describe(var), "{gc=s:0,4278190080,1,4294967295;r=s:6;s=i:16}");
}

// Numbers that name no style must not be turned into Qt enum values. They are passed over and the
// read still answers ReadOk: the pen ends up with solid, square and bevel, while the brush keeps
// the pattern it had.
TEST_F(ValueEncodingTest, CraftedStylesAreNotHandedToQt) {
    kx::Data pen;
    pen.setValue("s", 99LL).setValue("cs", 7LL).setValue("js", -1LL);
    kx::KxPen p;
    EXPECT_EQ(kx::ValuePen::read(DataVar(pen), p), Variable::ReadOk);
    EXPECT_EQ(p.pen().style(), Qt::SolidLine);
    EXPECT_EQ(p.pen().capStyle(), Qt::SquareCap);
    EXPECT_EQ(p.pen().joinStyle(), Qt::BevelJoin);

    kx::Data brush;
    brush.setValue("s", 24LL);  // a texture without an image
    kx::KxBrush b(QBrush(Qt::red, Qt::CrossPattern));
    EXPECT_EQ(kx::ValueBrush::read(DataVar(brush), b), Variable::ReadOk);
    EXPECT_EQ(b.brush().style(), Qt::CrossPattern);
}

// Reading stops at "x", so the valid 1 behind it is lost too and the pattern is 4, 2.
TEST_F(ValueEncodingTest, PenDashPatternStopsAtFirstBadNumber) {
    kx::Data node;
    node.setValue("s", 6LL).setValue("dp", "4,2,x,1");
    kx::KxPen pen;
    kx::ValuePen::read(DataVar(node), pen);
    EXPECT_EQ(pen.pen().dashPattern(), QVector<qreal>({4, 2}));

    // Without "s" the pattern is not read at all.
    kx::Data noStyle;
    noStyle.setValue("dp", "4,2");
    kx::KxPen solid;
    kx::ValuePen::read(DataVar(noStyle), solid);
    EXPECT_EQ(solid.pen().style(), Qt::SolidLine);
}

// Covers how a curve text is cut into nodes and how much of it a failed read leaves in the curve.
TEST_F(ValueEncodingTest, CurveTexts) {
    struct Row {
        const char* text;
        Variable::ReadResult answer;
        size_t nodes;
    };
    // An extra number after a pair fails the read, and the node it follows is not stored: "M0,0,1"
    // leaves 0 nodes and "M0,0L1,1,2" leaves 1.
    const std::vector<Row> rows = {
        {"M0,0L10,0", Variable::ReadOk, 2},
        {"L10,0M5,5", Variable::ReadOk, 1},  // a trailing MoveTo is dropped
        {"", Variable::ReadOk, 0},
        {"M0,0,1", Variable::ReadFailed, 0},
        {"M0,0L1,1,2", Variable::ReadFailed, 1},  // keeps what was read before the comma
        {"m0,0l1,1", Variable::ReadFailed, 0},    // lower case letters are no kinds
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        kx::Curve curve;
        // Three nodes from before make leftovers visible. The expected counts show that the old
        // nodes go even when the read fails.
        curve.nodes = {{1, 9, 9}, {1, 8, 8}, {1, 7, 7}};
        EXPECT_EQ(kx::ValueCurve::read(DataVar(row.text), curve), row.answer);
        EXPECT_EQ(curve.nodes.size(), row.nodes);
    }
    kx::Curve curve;
    // Blanks around the numbers are accepted, and 3e1 is read as 30.
    kx::ValueCurve::read(DataVar("M1,2B 3e1 ,-4.5C5,6"), curve);
    ASSERT_EQ(curve.nodes.size(), 3u);
    EXPECT_EQ(curve.nodes[1].kind, kx::Curve::CurveTo1);
    EXPECT_EQ(curve.nodes[1].x, 30);
    EXPECT_EQ(curve.nodes[1].y, -4.5);
    EXPECT_EQ(curve.nodes[2].kind, kx::Curve::CurveTo2);
}

TEST_F(ValueEncodingTest, TextListReading) {
    kx::ValuePointArray points(static_cast<std::vector<QPointF>*>(nullptr));
    // The second point has one coordinate and is dropped, without turning the answer into a
    // failure.
    ASSERT_EQ(points.read(DataVar("1,2|3")), Variable::ReadOk);
    EXPECT_EQ(points.value(), std::vector<QPointF>({{1, 2}}));

    kx::ValueBoolArray bools(static_cast<std::vector<bool>*>(nullptr));
    // The "x" counts as true, so each character still gives one element.
    bools.read(DataVar("10x0"));
    EXPECT_EQ(bools.value(), std::vector<bool>({true, false, true, false}));

    kx::ValueIntArray ints(static_cast<std::vector<long long>*>(nullptr));
    // Empty tokens are skipped, "x" gives 0, and the last number is the largest that 64 bits with
    // a sign can hold. Three elements remain.
    ints.read(DataVar(",,-3,,x,9223372036854775807,"));
    EXPECT_EQ(ints.value(), std::vector<long long>({-3, 0, 9223372036854775807LL}));

    kx::Data tree;
    // A subtree is no text list: the read fails and the three numbers from before stay.
    EXPECT_EQ(ints.read(DataVar(tree)), Variable::ReadFailed);
    EXPECT_EQ(ints.value().size(), 3u);
}

// Names sort as text, with "10" before "2", so the reader has to order by number to get b, c, k.
// "x" counts as index 0 and, coming later, replaces "a". The gap between 2 and 10 leaves no empty
// elements.
TEST_F(ValueEncodingTest, SubtreeListsReadInIndexOrder) {
    kx::Data node;
    node.setValue("0", "a").setValue("1", "b").setValue("10", "k").setValue("2", "c");
    node.setValue("x", "replaced");  // no leading digits: index 0, later in name order
    kx::ValueStringArray list(static_cast<std::vector<std::string>*>(nullptr));
    ASSERT_EQ(list.read(DataVar(node)), Variable::ReadOk);
    EXPECT_EQ(list.value(), std::vector<std::string>({"replaced", "b", "c", "k"}));
}

// One bad element must not cost the whole list: the subtree at index 1 is no string and is passed
// over, "c" moves up to second place, and the answer is still ReadOk. The log is then the one
// trace of the loss, so its line is checked too.
TEST_F(ValueEncodingTest, UnreadableListElementIsSkippedAndLogged) {
    // Has to exist before the read, as it collects the lines logged while it is active.
    basetest::LogCatcher collector;

    kx::Data node;
    node.setValue("0", "a").push("unused");
    node.setValue("1", kx::Data("sub")).setValue("2", "c");
    kx::ValueStringArray list(static_cast<std::vector<std::string>*>(nullptr));
    EXPECT_EQ(list.read(DataVar(node)), Variable::ReadOk);
    collector.stop();

    EXPECT_EQ(list.value(), std::vector<std::string>({"a", "c"}));
    const std::vector<std::wstring> lines = collector.texts();
    ASSERT_EQ(lines.size(), 1u);
    const std::wstring& line = lines[0];
    // rfind with position 0 tests for a prefix. Start, separator and end of the line are checked,
    // and the text between them is left open.
    EXPECT_EQ(line.rfind(L"Array|3|[", 0), 0u) << kx::toString(line);
    EXPECT_NE(line.find(L" , "), std::wstring::npos);
    const std::wstring message = L"读取String数组错误";
    // The subtraction below is unsigned and would wrap around for a line shorter than the message.
    ASSERT_GT(line.size(), message.size());
    EXPECT_EQ(line.substr(line.size() - message.size()), message);
}

// An object cannot be stored: write leaves the variant at 3, and read answers ReadFailed and keeps
// the object the value already had.
TEST_F(ValueEncodingTest, ObjectsHaveNoEncoding) {
    valuetest::PlainObject object;
    kx::ValueObject value{kx::DbObjectReader(&object)};
    DataVar var(3LL);
    value.write(var);
    EXPECT_EQ(describe(var), "i:3");
    EXPECT_EQ(value.read(var), Variable::ReadFailed);
    EXPECT_TRUE(value.value().is(&object));
}

}  // namespace
