// What both property views share: rows of composite values, whole values and single members
// converted back by type key, the definitions' extension by enumerated properties with its
// messages, the font list, and the id and label checks.

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <string>
#include <vector>

#include "kiv.pxlt/properties/displaytexts.h"
#include "kiv.pxlt/properties/propertytemplates.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kx/base/datetime.h"
#include "kx/data/data.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "pxlttesting.h"

namespace {

using kiv::data::Record;
using kiv::data::Variant;
using kiv::pxlt::PropertyTemplates;
using Conversion = PropertyTemplates::Conversion;

// The smallest definitions the tests need: one meta type for fonts, no metas and no row templates.
// Later counts start from these numbers, so one added enumeration makes them two, one and one.
const char* const kDefinitions =
    "d{ metadefine{ metametas{ metameta{ wstring name=\"FontFamily\"; set{ item{ } } } }"
    " metas{ } } repeat{ } }";

// The enumeration read into the tree: its one top child.
const kx::Data& enumeration(kx::Data& tree, const std::string& text) {
    EXPECT_TRUE(tree.readFromString(text)) << text;
    // A tree with a single child and no properties is a mere wrapper around the enumeration. An
    // enumeration with just one item is not mistaken for a wrapper, because its "t" property makes
    // the property count non-zero. The reference returned points into the tree, so callers keep
    // the tree alive beside it.
    if (tree.count() == 1 && tree.propertyCount() == 0) return tree.const_at(0);
    return tree;
}

class PropertyTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt wants its application object in place before fonts are used, so this comes first.
        pxlttest::qtApplication();
        // Messages are collected instead of shown, which lets the tests compare their exact text
        // and number.
        templates.setLog([this](const std::wstring& text) { logged.push_back(text); });
        ASSERT_TRUE(definitions.loadFromString(kDefinitions));
    }

    // The prefix is part of each key this object accepts: "pxlproperty1.INT" finds no entry here
    // although INT itself is known.
    PropertyTemplates templates{"pxlproperty."};
    Record definitions;
    std::vector<std::wstring> logged;
};

struct WholeValue {
    const char* key;
    Variant value;
    Conversion expected;
};

TEST_F(PropertyTemplatesTest, WholeValuesConvertOnlyFromTheirOwnKind) {
    // Refused means that the key is known but the value does not fit; NoEntry means that the key
    // has no conversion of a whole value. The variant's type must match exactly, without widening:
    // 5 fits INT while 5LL does not. For COLOR, -16776961 has the same 32 bits as 4278190335u and
    // is refused all the same, because it is signed. Texts are checked for content as well, so a
    // pen with two parts instead of five is refused.
    const WholeValue rows[] = {
        {"pxlproperty.INT", Variant(5), Conversion::Converted},
        {"pxlproperty.INT", Variant(5LL), Conversion::Refused},
        {"pxlproperty.INT", Variant(), Conversion::Refused},
        {"pxlproperty.REAL", Variant(1.5), Conversion::Converted},
        {"pxlproperty.REAL", Variant(1.5f), Conversion::Refused},
        {"pxlproperty.BOOL", Variant(true), Conversion::Converted},
        {"pxlproperty.STRING", Variant(std::string("a")), Conversion::Converted},
        {"pxlproperty.STRING", Variant(std::wstring(L"a")), Conversion::Refused},
        {"pxlproperty.COLOR", Variant(4278190335u), Conversion::Converted},
        {"pxlproperty.COLOR", Variant(-16776961), Conversion::Refused},
        {"pxlproperty.PEN", Variant(std::string("4278190335#1.5#16#64#1")), Conversion::Converted},
        {"pxlproperty.PEN", Variant(std::string("1#2")), Conversion::Refused},
        {"pxlproperty.BRUSH", Variant(std::string("4278190335#1")), Conversion::Converted},
        {"pxlproperty.BRUSH", Variant(std::string("4278190335")), Conversion::Refused},
        {"pxlproperty.FONT", Variant(std::string("Sans,12,x")), Conversion::Refused},
        {"pxlproperty.TIME", Variant(3600000), Conversion::Converted},
        {"pxlproperty.DATE", Variant(20260101), Conversion::Converted},
        {"pxlproperty.DATETIME", Variant(123456789LL), Conversion::Converted},
        {"pxlproperty.DATETIME", Variant(5), Conversion::Refused},
        {"pxlproperty.POINT", Variant(std::string("(x:1 ,y:2)")), Conversion::NoEntry},
        {"pxlproperty.CATEGORY", Variant(5), Conversion::NoEntry},
        {"pxlproperty.PEN_COLOR", Variant(5u), Conversion::NoEntry},
        {"pxlproperty1.INT", Variant(5), Conversion::NoEntry},
        {"pxlproperty.int", Variant(5), Conversion::NoEntry},
    };
    for (const WholeValue& row : rows) {
        // A fresh variable for each row keeps the result of one conversion from reaching the next.
        kx::Variable out;
        EXPECT_EQ(templates.convertValue(row.key, row.value, out), row.expected)
            << row.key << " of kind " << row.value.type();
    }
    kx::Variable number;
    // The table above has already checked the outcome of this call, so it is ignored here and the
    // converted value is examined.
    templates.convertValue("pxlproperty.INT", Variant(5), number);
    long long whole = 0;
    // The int that went in is read back as a long long, the form in which the variable gives out
    // whole numbers here.
    EXPECT_TRUE(number.get(whole));
    EXPECT_EQ(whole, 5);
    kx::Variable pen;
    templates.convertValue("pxlproperty.PEN", Variant(std::string("4278190335#1.5#16#64#1")), pen);
    kx::KxPen written;
    ASSERT_TRUE(pen.get(written));
    // The first part of the pen text is the colour word with red in its lowest byte, 0xFF0000FF;
    // the second is the width.
    EXPECT_EQ(written.pen().color(), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(written.pen().widthF(), 1.5);
    kx::Variable color;
    templates.convertValue("pxlproperty.COLOR", Variant(4278190335u), color);
    kx::KxColor colour;
    ASSERT_TRUE(color.get(colour));
    EXPECT_EQ(colour.color(), QColor(Qt::red));
}

TEST_F(PropertyTemplatesTest, AFontTextInPointsGetsItsPixelSizeAtNinetySixDots) {
    // Pixels are points times 96 divided by 72. So 12 points give 16 and 9 give 12, while 10 give
    // 13.33, which is stored as the whole number 13.
    const std::pair<double, int> sizes[] = {{12, 16}, {9, 12}, {10, 13}};
    for (const auto& [points, pixels] : sizes) {
        QFont font(QStringLiteral("Sans"));
        // Setting points leaves the font's pixel size unset, so the text made from it carries just
        // the point size and the conversion has to work out the pixels.
        font.setPointSizeF(points);
        kx::Variable out;
        ASSERT_EQ(
            templates.convertValue("pxlproperty.FONT", Variant(font.toString().toStdString()), out),
            Conversion::Converted);
        QFont made;
        ASSERT_TRUE(out.get(made));
        EXPECT_EQ(made.pixelSize(), pixels) << points;
    }
    // A font given in pixels keeps them.
    QFont pixelFont(QStringLiteral("Sans"));
    // 21 would become 28 if it were scaled like a point size, so a wrong branch would show.
    pixelFont.setPixelSize(21);
    kx::Variable out;
    ASSERT_EQ(templates.convertValue("pxlproperty.FONT",
                                     Variant(pixelFont.toString().toStdString()), out),
              Conversion::Converted);
    QFont made;
    ASSERT_TRUE(out.get(made));
    EXPECT_EQ(made.pixelSize(), 21);
}

TEST_F(PropertyTemplatesTest, AMemberChangesAloneAndTheWholeCompositeComesBack) {
    // Moving x keeps the right edge where it is, as QRectF::setX does. The edge lies at 10 + 20 =
    // 30, so with x at 15 the width shrinks from 20 to 15. Code that expects the rectangle to
    // shift as a whole would be surprised here.
    kx::Variable rect{QRectF(10, 10, 20, 20)};
    ASSERT_EQ(templates.convertSubValue("pxlproperty.RECT_X", Variant(15.0), rect),
              Conversion::Converted);
    QRectF moved;
    rect.get(moved);
    EXPECT_EQ(moved, QRectF(15, 10, 15, 20));
    // Starts again from the original rectangle, because convertSubValue changes the variable it is
    // given. Setting the width keeps the left edge and moves the right one to 15.
    kx::Variable other{QRectF(10, 10, 20, 20)};
    templates.convertSubValue("pxlproperty.RECT_WIDTH", Variant(5.0), other);
    other.get(moved);
    EXPECT_EQ(moved, QRectF(10, 10, 5, 20));

    kx::Variable brush{kx::KxBrush(QBrush(Qt::red))};
    // 24 is Qt's texture pattern, which needs an image that a bare style number cannot supply. The
    // call reports Converted, yet the brush stays the solid red one.
    ASSERT_EQ(templates.convertSubValue("pxlproperty.BRUSH_STYLE", Variant(24), brush),
              Conversion::Converted);
    kx::KxBrush kept;
    brush.get(kept);
    EXPECT_EQ(kept.brush(), QBrush(Qt::red));
    // 15 is Qt's linear gradient, and here the style does change.
    ASSERT_EQ(templates.convertSubValue("pxlproperty.BRUSH_STYLE", Variant(15), brush),
              Conversion::Converted);
    brush.get(kept);
    EXPECT_EQ(kept.brush().style(), Qt::LinearGradientPattern);
    // 20 lies in the gap between Qt's gradient styles and its texture pattern, so it names no
    // style and is refused.
    EXPECT_EQ(templates.convertSubValue("pxlproperty.BRUSH_STYLE", Variant(20), brush),
              Conversion::Refused);

    kx::Variable font{QFont(QStringLiteral("Sans"))};
    // The same font goes through both rounds, first to normal and then to bold. The boolean ends
    // up as a font weight, 50 or 75.
    for (const auto& [bold, weight] : {std::pair<bool, int>{false, 50}, {true, 75}}) {
        ASSERT_EQ(templates.convertSubValue("pxlproperty.FONT_BOLD", Variant(bold), font),
                  Conversion::Converted);
        QFont made;
        font.get(made);
        EXPECT_EQ(made.weight(), weight);
    }
    // A kerning member is converted, although no row shows it.
    EXPECT_EQ(templates.convertSubValue("pxlproperty.FONT_KERNING", Variant(false), font),
              Conversion::Converted);

    QPen pen(Qt::blue);
    pen.setWidthF(1);
    kx::Variable penValue{kx::KxPen(pen)};
    // The member is written into the existing pen, so the blue colour checked below has to survive
    // the new width.
    ASSERT_EQ(templates.convertSubValue("pxlproperty.PEN_WIDTH", Variant(2.5), penValue),
              Conversion::Converted);
    kx::KxPen widened;
    penValue.get(widened);
    EXPECT_DOUBLE_EQ(widened.pen().widthF(), 2.5);
    EXPECT_EQ(widened.pen().color(), QColor(Qt::blue));

    // The wrong composite, the wrong kind of value, an unknown key.
    kx::Variable point{QPointF(1, 2)};
    // The key is known but belongs to a rectangle, and the variable holds a point: this is Refused
    // and not NoEntry.
    EXPECT_EQ(templates.convertSubValue("pxlproperty.RECT_X", Variant(1.0), point),
              Conversion::Refused);
    // The composite is right this time, but the value is an int where the member wants a double;
    // whole numbers are not widened here either.
    EXPECT_EQ(templates.convertSubValue("pxlproperty.POINT_X", Variant(1), point),
              Conversion::Refused);
    // Points have no such member, so the key itself is unknown although its first part is
    // familiar.
    EXPECT_EQ(templates.convertSubValue("pxlproperty.POINT_Z", Variant(1.0), point),
              Conversion::NoEntry);
    // Qt's pen styles end at 6, the custom dash line, so 7 is out of range.
    EXPECT_EQ(templates.convertSubValue("pxlproperty.PEN_STYLE", Variant(7), penValue),
              Conversion::Refused);
}

TEST_F(PropertyTemplatesTest, CompositeRowsCarryTheirMembersWithOrWithoutValues) {
    QPen pen(QColor(255, 0, 0));
    pen.setWidthF(1.5);
    Record row;
    // The flag says whether the member rows get values. Their number and order do not depend on
    // it, as the second half of this test shows with the same pen.
    PropertyTemplates::addPenRows(row, true, pen);
    ASSERT_EQ(row.count(), 4u);
    const char* names[] = {"color", "width", "style", "cosmetic"};
    for (unsigned int i = 0; i < 4; ++i) EXPECT_EQ(row.const_at(i).keyword(), names[i]);
    unsigned int word = 0;
    row.const_at(0).getValueByName("value", word);
    EXPECT_EQ(word, 4278190335u);
    double width = 0;
    row.const_at(1).getValueByName("value", width);
    EXPECT_DOUBLE_EQ(width, 1.5);
    int style = 0;
    row.const_at(2).getValueByName("value", style);
    // A pen made from a colour alone draws a solid line, which is 1 in Qt's numbering.
    EXPECT_EQ(style, 1);
    std::wstring label;
    row.const_at(1).getValueByName("label", label);
    EXPECT_EQ(label, L"笔宽");

    Record empty;
    PropertyTemplates::addPenRows(empty, false, pen);
    ASSERT_EQ(empty.count(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        // Without values the rows still exist but hold no "value", so a missing value can be told
        // from a real zero.
        EXPECT_FALSE(empty.const_at(i).getValueByName("value").isValueValid()) << i;
    }

    Record size;
    // A composite row carries its members twice: once as text in its own value and once as child
    // rows, here two for width and height.
    ASSERT_TRUE(PropertyTemplates::fillValueRow(size, kx::Variable(QSizeF(3, 4)), ""));
    std::string text;
    size.getValueByName("value", text);
    EXPECT_EQ(text, "(w:3, h:4)");
    ASSERT_EQ(size.count(), 2u);
    Record point;
    ASSERT_TRUE(PropertyTemplates::fillValueRow(point, kx::Variable(QPointF(1, 2)), ""));
    EXPECT_EQ(point.const_at(1).keyword(), "y");

    Record enumerated;
    // A given enumeration key takes the place of the type that would follow from the value, so
    // this whole number is shown as a "c_p" row.
    ASSERT_TRUE(PropertyTemplates::fillValueRow(enumerated, kx::Variable(3LL), "c_p"));
    std::wstring rowType;
    enumerated.getValueByName("*", rowType);
    EXPECT_EQ(rowType, L"c_p");
    Record curve;
    // An empty variable has no row type. The method answers false, and callers have to check that
    // before using the row.
    EXPECT_FALSE(PropertyTemplates::fillValueRow(curve, kx::Variable(), ""));
}

TEST_F(PropertyTemplatesTest, AnEnumerationAddsItsMetaTypeMetaAndRowTemplateOnce) {
    // Item "b" has no "v" on purpose. It is left out with one message, while the items around it
    // are kept.
    kx::Data tree;
    const kx::Data& real = enumeration(
        tree, "e{ t=\"real\"; a{ k=\"一\"; v=\"1.5\"; } b{ k=\"二\"; } c{ k=\"三\"; v=\"3\"; } }");
    templates.registerEnumeration(definitions, real, "c_p");
    // The second registration must add nothing. It must not read the items again either: the
    // message about "b" is expected just once below.
    templates.registerEnumeration(definitions, real, "c_p");
    const Record& metaTypes = definitions.const_atPath("metadefine/metametas");
    // The font type from the starting definitions plus the new one, which is appended at index 1.
    ASSERT_EQ(metaTypes.count(), 2u);
    const Record& added = metaTypes.const_at(1);
    std::string valueType;
    added.getValueByName("valuetype", valueType);
    // The enumeration's own word "real" is translated into the type name the definitions use.
    EXPECT_EQ(valueType, "double");
    const Record& choices = added.const_at("set");
    ASSERT_EQ(choices.count(), 2u);
    std::wstring label;
    choices.const_at(1).getValueByName("label", label);
    // The skipped item leaves no gap: "c" moves up to index 1, directly behind "a".
    EXPECT_EQ(label, L"三");
    EXPECT_EQ(logged, (std::vector<std::wstring>{L"枚举c_p的item定义错误，缺失k或v。"}));
    ASSERT_EQ(definitions.const_atPath("metadefine/metas").count(), 1u);
    const Record& meta = definitions.const_atPath("metadefine/metas").const_at(0);
    std::wstring metaType;
    meta.const_at(2).getValueByName("metameta", metaType);
    // The meta refers to its meta type by the prefixed name, the same text that serves as the
    // keyword of the row template below. If the three names differ, they no longer find each
    // other.
    EXPECT_EQ(metaType, L"pxlproperty.c_p");
    const Record& repeat = definitions.const_at("repeat");
    ASSERT_EQ(repeat.count(), 1u);
    EXPECT_EQ(repeat.const_at(0).keyword(), "pxlproperty.c_p");
    EXPECT_EQ(repeat.const_at(0).count(), 2u);
}

TEST_F(PropertyTemplatesTest, AnUnknownValueTypeIsLoggedAndTheMetaIsStillAdded) {
    kx::Data floating;
    // An unknown type word costs two messages, first the cause and then the failed enumeration.
    // The meta type is not added, so its count stays at the font entry alone, but the meta and the
    // row template are.
    templates.registerEnumeration(
        definitions, enumeration(floating, "e{ t=\"float\"; a{ k=\"A\"; v=\"1\"; } }"), "c_q");
    EXPECT_EQ(logged,
              (std::vector<std::wstring>{L"错误的枚举类型float。", L"加载枚举类型c_q失败。"}));
    EXPECT_EQ(definitions.const_atPath("metadefine/metametas").count(), 1u);
    EXPECT_EQ(definitions.const_atPath("metadefine/metas").count(), 1u);
    EXPECT_EQ(definitions.const_at("repeat").count(), 1u);

    Record bare;
    // These definitions have no "repeat" block. That is reported with a single message although
    // the enumeration itself is well formed, and the meta types stay empty, so no half of the
    // enumeration is left behind there.
    ASSERT_TRUE(bare.loadFromString("d{ metadefine{ metametas{ } metas{ } } }"));
    logged.clear();
    kx::Data integer;
    templates.registerEnumeration(
        bare, enumeration(integer, "e{ t=\"int\"; a{ k=\"A\"; v=\"1\"; } }"), "k");
    EXPECT_EQ(logged, (std::vector<std::wstring>{L"加载枚举类型k失败。"}));
    EXPECT_EQ(bare.const_atPath("metadefine/metametas").count(), 0u);
}

TEST_F(PropertyTemplatesTest, TheFontListNeedsItsMetaType) {
    // The font list is written into the choices of the "FontFamily" meta type, so that entry has
    // to exist beforehand.
    ASSERT_TRUE(PropertyTemplates::fillFontFamilies(definitions));
    const Record& choices =
        definitions.const_atPath("metadefine/metametas").const_at(0).const_at("set");
    // The installed families differ from one machine to the next, so no names or numbers are
    // expected, just a non-empty label on each choice.
    for (unsigned int i = 0; i < choices.count(); ++i) {
        std::wstring label;
        EXPECT_TRUE(choices.const_at(i).getValueByName("label", label));
        EXPECT_FALSE(label.empty());
    }
    Record none;
    ASSERT_TRUE(none.loadFromString("d{ metadefine{ metametas{ } } }"));
    // With no such meta type there is nowhere to put the list, and the method answers false
    // instead of creating the entry.
    EXPECT_FALSE(PropertyTemplates::fillFontFamilies(none));
}

TEST(ObjectIds, StartWithALetterAndHoldLettersDigitsAndUnderscores) {
    // One letter alone is enough, and upper case is allowed.
    for (const char* good : {"a1", "Pump_2", "ab", "a"}) {
        EXPECT_TRUE(kiv::pxlt::isValidObjectId(good)) << good;
    }
    // Digits and underscores are fine later on but not in first place. A letter outside ASCII is
    // refused too, as are the empty text, a hyphen and a space.
    for (const char* bad : {"1a", "_a", "ab-c", "泵1", "", "a b"}) {
        EXPECT_FALSE(kiv::pxlt::isValidObjectId(bad)) << bad;
    }
    // Quotation marks are escaped along with the angle brackets and the ampersand. The ampersands
    // of the new entities must not be escaped again, otherwise "<" would end up as "&amp;lt;".
    EXPECT_EQ(kiv::pxlt::escapeHtml(L"<b>&\"x\""), L"&lt;b&gt;&amp;&quot;x&quot;");
}

}  // namespace
