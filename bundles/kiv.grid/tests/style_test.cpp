// The style component over its entry: the values of a new entry, fonts, colours, the
// definition reader, the content rectangle and the properties by name.

#include <memory>
#include <string>
#include <vector>

#include "gridtesting.h"
#include "kiv.grid/istyle.h"
#include "kiv.grid/style/styleentry.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using gridtest::GridTest;
using kiv::IComponent;
using kiv::grid::CellBounds;
using kiv::grid::IStyle;
using kiv::grid::StyleEntry;
using kivtest::call;

// Checks a style on three levels: the IStyle methods called directly, the stored StyleEntry
// without a component, and properties and procedures reached by name. Most tests get a fresh style
// from the fixture, change it, and read it back through getters that write into reference
// arguments. Those arguments mostly start at a value the test does not expect, so a getter that
// writes nothing is caught. Colours are packed as alpha, blue, green, red from the high byte down,
// and alignments are bit sets such as 0x80 | 0x1 for vertically centred and left.
IStyle* styleOf(IComponent* component) {
    return IStyle::cast(component);
}

// The start values of the locals differ from the expected ones (fillStyle and sides at -1, italic
// true, the rest 0), so each getter has to write its output for the test to pass. The expected
// alignment 0x81 is 0x80 (vertical centre) plus 0x1 (left).
TEST_F(GridTest, ANewStyleIsArialTenPointsDemiBoldLeftAndCentred) {
    IStyle* style = styleOf(makeStyle("head"));
    ASSERT_NE(style, nullptr);
    std::string name;
    std::wstring family;
    int size = 0, weight = 0, alignment = 0, fillStyle = -1, sides = -1;
    unsigned int fill = 0, text = 0, border = 0;
    bool italic = true;
    EXPECT_EQ(style->name(name), kiv::RESULT_OK);
    style->getFontFamily(family);
    style->getPointSize(size);
    style->getWeight(weight);
    style->getItalic(italic);
    style->getAlignment(alignment);
    style->getFillStyle(fillStyle);
    style->getFillColor(fill);
    style->getTextColor(text);
    style->getBorderColor(border);
    style->getBorderStyleDefine(sides);
    EXPECT_EQ(name, "head");
    EXPECT_EQ(family, L"Arial");
    EXPECT_EQ(size, 10);
    EXPECT_EQ(weight, 63);
    EXPECT_FALSE(italic);
    EXPECT_EQ(alignment, 0x81);
    EXPECT_EQ(fillStyle, 0);
    EXPECT_EQ(fill, 0xFF9BC8C8u);  // (200, 200, 155)
    EXPECT_EQ(text, 0xFF000000u);
    EXPECT_EQ(border, 0xFF000000u);
    EXPECT_EQ(sides, 0);
}

// Bold is not stored separately: setBold writes a weight, 75 for true and 50 for false, and
// getBold compares the weight with a limit. Weight 60 reads as bold though setBold would never
// write it, and 57 is the highest weight that does not.
TEST_F(GridTest, BoldIsAWeightAboveFiftySeven) {
    IStyle* style = styleOf(makeStyle());
    ASSERT_NE(style, nullptr);
    struct Case {
        const char* what;
        bool setBold;
        int bold;    // -1: set the weight instead
        int weight;  // set, or expected after setBold
        bool readsBold;
    };
    const Case cases[] = {
        {"bold true", true, 1, 75, true},
        {"bold false", true, 0, 50, false},
        {"weight 60", false, -1, 60, true},
        {"weight 57", false, -1, 57, false},
    };
    // One style serves the cases in turn. That works because each case sets the weight itself, so
    // nothing carries over from the case before.
    for (const Case& c : cases) {
        if (c.setBold) {
            EXPECT_EQ(style->setBold(c.bold == 1), kiv::RESULT_OK) << c.what;
        } else {
            EXPECT_EQ(style->setWeight(c.weight), kiv::RESULT_OK) << c.what;
        }
        int weight = 0;
        // Starts as the opposite of the expected answer, so a getBold that writes nothing fails.
        bool bold = !c.readsBold;
        style->getWeight(weight);
        style->getBold(bold);
        EXPECT_EQ(weight, c.weight) << c.what;
        EXPECT_EQ(bold, c.readsBold) << c.what;
    }
}

// One colour goes to three setters. The text colour comes back whole as 0x12345678, while border
// and fill keep the low 24 bits and get 0xFF as their top byte, giving 0xFF345678.
TEST_F(GridTest, TextColourKeepsItsAlphaWhileBorderAndFillAreOpaque) {
    IStyle* style = styleOf(makeStyle());
    ASSERT_NE(style, nullptr);
    const unsigned int colour = 0x12345678u;
    style->setTextColor(colour);
    style->setBorderColor(colour);
    style->setFillColor(colour);
    unsigned int text = 0, border = 0, fill = 0;
    style->getTextColor(text);
    style->getBorderColor(border);
    style->getFillColor(fill);
    EXPECT_EQ(text, 0x12345678u);
    EXPECT_EQ(border, 0xFF345678u);
    EXPECT_EQ(fill, 0xFF345678u);
}

// A style made directly by its component name has no entry behind it. Getters and setters that
// need the entry answer RESULT_NONE, and the getter must leave the caller's variable alone, which
// the odd start value -3 shows.
TEST_F(GridTest, AStyleWithoutEntryAnswersZeroAndKeepsOutputs) {
    IStyle* loose = styleOf(make("kiv.grid.Style"));
    ASSERT_NE(loose, nullptr);
    int size = -3;
    EXPECT_EQ(loose->getPointSize(size), kiv::RESULT_NONE);
    EXPECT_EQ(size, -3);
    EXPECT_EQ(loose->setPointSize(12), kiv::RESULT_NONE);
    EXPECT_FALSE(loose->isReady());
    // Reading a definition does nothing without an entry and still answers 3.
    EXPECT_EQ(loose->loadDefine(kiv::data::Record("s")), kiv::RESULT_OK);
    // The getters that keep nothing write zero values.
    int policy = -1;
    EXPECT_EQ(loose->getEntitySizePolicy(policy), kiv::RESULT_OK);
    EXPECT_EQ(policy, 0);
    // The list goes in with one stop so that the getter has to empty it; an untouched list would
    // fail the check below.
    kiv::grid::GradientStops stops;
    stops.stops.push_back({0.5f, 7u});
    EXPECT_EQ(loose->getLinearGradient(stops), kiv::RESULT_OK);
    EXPECT_TRUE(stops.stops.empty());
}

// What loadDefine makes of a definition, read back through the style.
struct Read {
    int alignment = 0;
    int fillStyle = 0;
    int borderWidth = 0;
    // Index 0 is the left margin, as the leftmarge case below shows.
    int margins[4] = {0, 0, 0, 0};
    int weight = 0;
    bool italic = false;
    int decoration = 0;
    int size = 0;
};

// The answers of the getters are ignored on purpose of brevity only as far as the values show
// them: a getter that writes nothing leaves the zero from Read.
Read readBack(IStyle* style) {
    Read r;
    style->getAlignment(r.alignment);
    style->getFillStyle(r.fillStyle);
    style->getBorderWidth(r.borderWidth);
    style->margins(r.margins[0], r.margins[1], r.margins[2], r.margins[3]);
    style->getWeight(r.weight);
    style->getItalic(r.italic);
    style->getTextDecoration(r.decoration);
    style->getPointSize(r.size);
    return r;
}

// Each case loads one definition into a fresh style whose border width is 2 and whose margins are
// 1, then checks only the parts that definition touches. Together the cases fix which words ignore
// case, what an unknown word gives, and whether a missing key keeps the old value or resets it.
TEST_F(GridTest, DefinitionsAreReadPartByPart) {
    struct Case {
        const char* define;
        // A lambda without captures converts to this plain function pointer. The second argument
        // is the definition text, passed along so that a failure names its case.
        void (*check)(const Read&, const char*);
    };
    const Case cases[] = {
        {R"(s{ outline{ uint32 color=255; } })",
         [](const Read& r, const char* d) {
             // An outline block without margin keys sets the margins to 0, although they were 1
             // before. Compare the empty definition at the end, which leaves them at 1.
             for (int m : r.margins) EXPECT_EQ(m, 0) << d;
             EXPECT_EQ(r.alignment, 0x81) << d;
         }},
        {R"(s{ outline{ int32 width=0; int32 leftmarge=4; } })",
         [](const Read& r, const char* d) {
             // A width of 0 does not overwrite the border width, whereas a margin that is left out
             // does become 0.
             EXPECT_EQ(r.borderWidth, 2) << d;  // kept from before
             EXPECT_EQ(r.margins[0], 4) << d;
             EXPECT_EQ(r.margins[3], 0) << d;
         }},
        {R"(s{ outline{ string alignment=" Right | VCenter "; } })",
         [](const Read& r, const char* d) { EXPECT_EQ(r.alignment, 0x82) << d; }},
        {R"(s{ outline{ string alignment="center"; } })",
         [](const Read& r, const char* d) { EXPECT_EQ(r.alignment, 0x84) << d; }},
        {R"(s{ outline{ string alignment="middle|somewhere"; } })",
         [](const Read& r, const char* d) { EXPECT_EQ(r.alignment, 0x81) << d; }},
        {R"(s{ background{ string fillstyle="FS_RAISED"; } })",
         [](const Read& r, const char* d) { EXPECT_EQ(r.fillStyle, 2) << d; }},
        {R"(s{ background{ string fillstyle="fs_raised"; } })",
         [](const Read& r, const char* d) { EXPECT_EQ(r.fillStyle, 1) << d; }},
        {R"(s{ background{ string fillstyle="FS_RECESSED"; } })",
         [](const Read& r, const char* d) { EXPECT_EQ(r.fillStyle, 3) << d; }},
        {R"(s{ background{ uint32 color=65280; } })",
         [](const Read& r, const char* d) { EXPECT_EQ(r.fillStyle, 1) << d; }},
        {R"(s{ font{ string weight="BOLD"; string style="italic"; int32 size=14; } })",
         [](const Read& r, const char* d) {
             // The weight word matches in capitals here and as "Bold" elsewhere; both give 75.
             EXPECT_EQ(r.weight, 75) << d;
             EXPECT_TRUE(r.italic) << d;
             EXPECT_EQ(r.size, 14) << d;
         }},
        {R"(s{ font{ string weight="heavy"; string text_decoration="Line-through"; } })",
         [](const Read& r, const char* d) {
             // An unknown weight word ends at 63, the weight of a new style, while "Line-through"
             // is recognised in spite of its capital.
             EXPECT_EQ(r.weight, 63) << d;
             EXPECT_EQ(r.decoration, 3) << d;
         }},
        {R"(s{ font{ string style="Oblique"; string text_decoration="wavy"; } })",
         [](const Read& r, const char* d) {
             // Only the fill style names depend on case: "FS_RAISED" gives 2, but "fs_raised"
             // gives 1, the same as a background with no fillstyle at all. Here "Oblique" does not
             // count as italic, and an unknown decoration gives 0.
             EXPECT_FALSE(r.italic) << d;
             EXPECT_EQ(r.decoration, 0) << d;
         }},
        {R"(s{ })",
         [](const Read& r, const char* d) {
             // Without a background block the fill style stays 0; a block that holds just a colour
             // already makes it 1.
             EXPECT_EQ(r.fillStyle, 0) << d;
             EXPECT_EQ(r.margins[1], 1) << d;
         }},
    };
    for (const Case& c : cases) {
        IStyle* style = styleOf(makeStyle());
        ASSERT_NE(style, nullptr);
        // Width and margins are made non-zero before loading, since with zeros a kept value and a
        // reset one would look the same.
        style->setBorderWidth(2);
        style->setMarge(1, 1, 1, 1);
        kiv::data::Record define;
        ASSERT_TRUE(define.loadFromString(c.define)) << c.define;
        EXPECT_EQ(style->loadDefine(define), kiv::RESULT_OK) << c.define;
        c.check(readBack(style), c.define);
    }
}

// Bounds include their last pixel, so height 6 at the top covers rows 2 to 7. Width 10 covers
// columns 2 to 13 when left aligned, 86 to 97 when right aligned and 45 to 55 when centred, so the
// rectangle is a little wider than the content. Content of width 200 is cut to the inner area, 2
// to 97.
TEST_F(GridTest, ContentSitsInTheCellByMarginsAndAlignment) {
    struct Case {
        const char* what;
        int alignment;
        int width;
        int height;
        CellBounds expected;
    };
    // Cell (0, 0) to (99, 19), margins 2 on every side: (2, 2) to (97, 17) inside.
    const Case cases[] = {
        {"right, bottom", 0x2 | 0x40, 10, 6, {86, 12, 97, 17}},
        {"left, top", 0x1 | 0x20, 10, 6, {2, 2, 13, 7}},
        {"centre", 0x84, 10, 6, {45, 8, 55, 13}},
        {"centre, wider than the cell", 0x84, 200, 6, {2, 8, 97, 13}},
    };
    for (const Case& c : cases) {
        // The entry computes the rectangle alone, so neither a style component nor a font is
        // involved.
        StyleEntry entry;
        entry.alignment = c.alignment;
        entry.marginLeft = entry.marginTop = entry.marginRight = entry.marginBottom = 2;
        const CellBounds r = entry.contentRect({0, 0, 99, 19}, c.width, c.height);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    }
}

TEST_F(GridTest, MargeIsSetOnlyWithAllFourKeysAndReadAsFour) {
    IComponent* style = makeStyle();
    ASSERT_NE(style, nullptr);
    kiv::data::Record three;
    // The _bottom key is left out. The set must then be refused as a whole, not applied to the
    // three sides that are present.
    three.setValueByName("_left", 5).setValueByName("_top", 6).setValueByName("_right", 7);
    EXPECT_EQ(style->setProperty("Marge", three, kiv::Order()), kiv::RESULT_NONE);
    kiv::data::Record four;
    four.setValueByName("_left", 5).setValueByName("_top", 6).setValueByName("_right", 7);
    four.setValueByName("_bottom", 8);
    kiv::data::Record out;
    kiv::Order order;
    // Reads with a lower-case name what was set as "Marge", so property names do not depend on
    // case.
    ASSERT_EQ(style->getProperty("marge", out, order), kiv::RESULT_OK);
    int left = -1;
    EXPECT_TRUE(out.getValueByName("_left", left));
    EXPECT_EQ(left, 0);  // the three-key set changed nothing
    EXPECT_EQ(style->setProperty("Marge", four, kiv::Order()), kiv::RESULT_OK);
    kiv::data::Record again;
    kiv::Order keys;
    ASSERT_EQ(style->getProperty("Marge", again, keys), kiv::RESULT_OK);
    int values[4] = {};
    const char* names[] = {"_left", "_top", "_right", "_bottom"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(again.getValueByName(names[i], values[i])) << names[i];
        // The order object lists the keys as left, top, right, bottom, so a caller that walks it
        // gets the sides in that sequence.
        EXPECT_EQ(keys.getItem(i, ""), names[i]);
    }
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[3], 8);
    // An unknown property answers 17, which keeps it apart from the RESULT_NONE of a known
    // property given an incomplete record.
    EXPECT_EQ(style->setProperty("NoSuchProperty", four, kiv::Order()), 17);
}

// Both properties read the key _color, so one record can set both. Its top byte is 0, yet both
// colours come back opaque as 0xFF332211.
TEST_F(GridTest, BorderAndFillColourShareTheirKey) {
    IComponent* style = makeStyle();
    ASSERT_NE(style, nullptr);
    kiv::data::Record colour;
    colour.setValueByName("_color", 0x00332211u);
    EXPECT_EQ(style->setProperty("BorderColor", colour, kiv::Order()), kiv::RESULT_OK);
    EXPECT_EQ(style->setProperty("FillColor", colour, kiv::Order()), kiv::RESULT_OK);
    unsigned int border = 0, fill = 0;
    call(style, "getBorderColor", border);
    call(style, "getFillColor", fill);
    EXPECT_EQ(border, 0xFF332211u);
    EXPECT_EQ(fill, border);
}

}  // namespace
