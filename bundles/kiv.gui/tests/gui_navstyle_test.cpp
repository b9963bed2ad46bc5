// The navigation style: its defaults, and how a style record and a widget's define record are
// read over them.

#include <gtest/gtest.h>

#include <string>

#include "kiv.gui/navigation/uinavstyle.h"
#include "kiv/data/record.h"

namespace {

using kiv::data::Record;
using kiv::gui::UiNavStyle;

// Reads records built in place into a UiNavStyle and checks field by field what changed. A read
// writes over what the style already holds, so a key that is absent or holds an unusable value
// type leaves the earlier value standing. Reads therefore stack: a style record goes over the
// defaults, and a define record goes over a copied section.
TEST(GuiNavStyle, AnEmptyRecordKeepsEveryDefault) {
    UiNavStyle style;
    EXPECT_TRUE(style.read(Record()));
    EXPECT_EQ(style.background, QColor(0, 32, 80, 255));
    EXPECT_EQ(style.color, QColor(240, 240, 240, 255));
    EXPECT_EQ(style.navigator.size, 40);
    EXPECT_EQ(style.spliter.ratio, 50);
    EXPECT_EQ(style.command.hover.background, QColor(220, 220, 220, 128));
    EXPECT_EQ(style.command.selected.background, QColor(220, 220, 200, 255));
    EXPECT_EQ(style.command.font.pointSize(), 11);
    EXPECT_EQ(style.area.size, QSize(180, 70));
    EXPECT_EQ(style.area.selected.background, QColor(10, 42, 90, 255));
    EXPECT_EQ(style.area.font.pointSize(), 12);
    EXPECT_EQ(style.menu.countCol, 5);
    EXPECT_EQ(style.menu.groupFont.pointSize(), 14);
    EXPECT_EQ(style.client_command.margin, style.command.margin);
}

TEST(GuiNavStyle, OnlyANarrowTextIsAColour) {
    const struct {
        const char* text;
        QColor expected;
    } cases[] = {
        {"255,0,0", QColor(255, 0, 0, 255)},
        {"255,0,0,128", QColor(255, 0, 0, 128)},
        {"300,0,0", QColor(44, 0, 0, 255)},
        {"red", QColor(0, 0, 0, 0)},
    };
    // A missing fourth number means alpha 255. Components wrap to eight bits, so 300 becomes 300 -
    // 256 = 44. Text without numbers is still taken as a colour, four zeros, and does not fall
    // back to the default.
    for (const auto& c : cases) {
        UiNavStyle style;
        Record record;
        record.setValueByName("color", std::string(c.text));
        style.read(record);
        EXPECT_EQ(style.color, c.expected) << c.text;
    }
    // A number and a wide text are no colour texts, so both defaults survive, unlike the narrow
    // "red" above, which replaced its default.
    UiNavStyle style;
    Record record;
    record.setValueByName("color", 255);
    record.setValueByName("background", std::wstring(L"1,2,3"));
    style.read(record);
    EXPECT_EQ(style.color, QColor(240, 240, 240, 255));
    EXPECT_EQ(style.background, QColor(0, 32, 80, 255));
}

TEST(GuiNavStyle, SectionsTakeTheirOwnKeysOnly) {
    Record record;
    // Only the width is named, so the height keeps its default and the size becomes 50 by 68.
    record.get("area").get("imagesize").setValueByName("width", 50);
    record.get("command").get("hover").setValueByName("color", std::string("1,2,3"));
    record.get("client_navigator").setValueByName("size", 24);
    record.get("menu").get("normal").setValueByName("background", std::string("9,9,9"));
    // Text that is no number leaves the count at 5.
    record.get("menu").setValueByName("count_col", std::string("many"));
    UiNavStyle style;
    style.read(record);
    EXPECT_EQ(style.area.imagesize, QSize(50, 68));
    EXPECT_EQ(style.command.hover.color, QColor(1, 2, 3));
    EXPECT_EQ(style.command.hover.background, QColor(220, 220, 220, 128));
    // The client sections have keys of their own: the hover colour given under "command" does not
    // reach client_command.
    EXPECT_EQ(style.client_command.hover.color, QColor(200, 200, 200));
    EXPECT_EQ(style.client_navigator.size, 24);
    EXPECT_EQ(style.navigator.size, 40);
    EXPECT_EQ(style.menu.countCol, 5);
    EXPECT_EQ(style.menu.groupColor, QColor(17, 96, 183));
}

TEST(GuiNavStyle, FontRecordsChangeOnlyWhatTheyName) {
    Record record;
    Record& area = record.get("area").get("font");
    area.setValueByName("name", std::wstring(L"Noto Serif"));
    area.setValueByName("size", 17);
    record.get("command").get("font").setValueByName("bold", true);
    UiNavStyle style;
    style.read(record);
    EXPECT_EQ(style.area.font.family(), "Noto Serif");
    EXPECT_EQ(style.area.font.pointSize(), 17);
    EXPECT_EQ(style.command.font.pointSize(), 11);
    EXPECT_EQ(style.command.font.weight(), 75);
    // The second read goes over the same style, so false has to be written as normal weight, 50;
    // skipping it would leave the 75 of the first read.
    record.get("command").get("font").setValueByName("bold", false);
    style.read(record);
    EXPECT_EQ(style.command.font.weight(), 50);
}

TEST(GuiNavStyle, AWidgetDefineOverridesItsCopyAlone) {
    UiNavStyle window;
    Record style;
    style.get("menu").setValueByName("space", 6);
    window.read(style);
    // The copies are taken after the window's read, so both start with space 6.
    UiNavStyle::Menu first = window.menu;
    UiNavStyle::Menu second = window.menu;
    Record define;
    define.setValueByName("count_col", 3);
    second.read(define);
    // An empty define keeps the values of the copy and does not go back to the defaults.
    first.read(Record());
    EXPECT_EQ(first.countCol, 5);
    EXPECT_EQ(second.countCol, 3);
    EXPECT_EQ(first.space, 6);
    EXPECT_EQ(second.space, 6);
    EXPECT_EQ(window.menu.countCol, 5);
}

}  // namespace
