// Colour texts, tool-tip texts and font records as Qt values, colours written back, and wide
// texts as Qt strings.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "guitestsupport.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/data/record.h"

namespace {

using kiv::gui::stringToColor;

// Empty parts are dropped before counting, so "10,,20,30" has three parts while ",,," has none.
// Fewer than three parts give fully transparent black, a missing fourth part means alpha 255, and
// a fifth part is ignored. A part keeps its low byte: 256 becomes 0, 300 becomes 44 and -1 becomes
// 255. Letters read as 0.
TEST(GuiConversion, ColourTextsReadEachPartLikeAtoiAndKeepItsLowByte) {
    struct Case {
        const char* text;
        QColor colour;
    };
    const Case cases[] = {
        {"255,0,0", QColor(255, 0, 0, 255)},
        {"0,0,255,128", QColor(0, 0, 255, 128)},
        {"10,20", QColor(0, 0, 0, 0)},
        {"", QColor(0, 0, 0, 0)},
        {",,,", QColor(0, 0, 0, 0)},
        {"1,2,3,4,5", QColor(1, 2, 3, 4)},
        {" 12, 34 ,56", QColor(12, 34, 56, 255)},
        {"a,b,c", QColor(0, 0, 0, 255)},
        {"256,300,-1", QColor(0, 44, 255, 255)},
        {"10,,20,30", QColor(10, 20, 30, 255)},
        // Far past the range of a number: read without overflow, then the low byte.
        {"99999999999999999999999,0,0", QColor(255, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        // rgba() packs alpha with red, green and blue, so this check covers all four channels and
        // leaves out QColor's internal spec. The next check repeats alpha so that a failure there
        // is plain to read.
        EXPECT_EQ(stringToColor(c.text).rgba(), c.colour.rgba()) << c.text;
        EXPECT_EQ(stringToColor(c.text).alpha(), c.colour.alpha()) << c.text;
    }
}

// The copy of basic-plane texts gives what Qt's own conversion gives, at the edges of the range
// it copies and past them.
TEST(GuiConversion, WideTextsBecomeTheStringsQtMakesOfThem) {
    // The text with an embedded null needs its explicit length 3, because a plain literal would
    // stop at the null. D7FF and E000 lie just outside the surrogate range, D800 and DFFF are lone
    // surrogates, and FFFF is the last basic-plane value. 0x10000 and 0x1F600 each take two QChars
    // and need a wchar_t wider than 16 bits.
    const std::wstring texts[] = {
        L"",
        L"ab",
        L"测点 12",
        std::wstring(L"a\0b", 3),
        std::wstring(1, wchar_t(0xFEFF)) + L"ab",  // a leading byte-order mark is dropped
        L"a" + std::wstring(1, wchar_t(0xFEFF)),
        L"a" + std::wstring(1, wchar_t(0xD7FF)) + std::wstring(1, wchar_t(0xE000)),
        L"a" + std::wstring(1, wchar_t(0xD800)),
        L"a" + std::wstring(1, wchar_t(0xDFFF)),
        L"a" + std::wstring(1, wchar_t(0xFFFF)),
        L"a" + std::wstring(1, wchar_t(0x10000)) + L"b",
        L"a" + std::wstring(1, wchar_t(0x1F600)),
        std::wstring(10000, L'字'),
    };
    for (const std::wstring& text : texts) {
        const QString expected = QString::fromStdWString(text);
        const QString converted = kiv::gui::platform::fromWide(text);
        // The length serves as the message because several of these texts have no readable printed
        // form.
        EXPECT_EQ(converted, expected) << text.size();
        EXPECT_EQ(converted.size(), expected.size()) << text.size();
    }
}

// Alpha is written only when it is not 255, so opaque red has three numbers and half-transparent
// red has four. The two forms differ for fully transparent black, which colorToText still writes
// out in full.
TEST(GuiConversion, ColoursAreWrittenInTheirTwoForms) {
    EXPECT_EQ(kiv::gui::colorToText(QColor(255, 0, 0)), "255,0,0");
    EXPECT_EQ(kiv::gui::colorToTextOrEmpty(QColor(255, 0, 0)), "255,0,0");
    EXPECT_EQ(kiv::gui::colorToText(QColor(255, 0, 0, 128)), "255,0,0,128");
    EXPECT_EQ(kiv::gui::colorToText(QColor(0, 0, 0, 0)), "0,0,0,0");
    EXPECT_EQ(kiv::gui::colorToTextOrEmpty(QColor(0, 0, 0, 0)), "");
    // Writing and reading are inverses here: 9,8,7,6 goes out with its fourth part and comes back
    // with alpha 6.
    EXPECT_EQ(stringToColor(kiv::gui::colorToText(QColor(9, 8, 7, 6))), QColor(9, 8, 7, 6));
}

// In these literals "\\n" is a backslash followed by the letter n, and that pair is what gets
// replaced.
TEST(GuiConversion, EscapedLineBreaksBecomeLineFeeds) {
    EXPECT_EQ(kiv::gui::toQString(L"a\\nb"), QString("a\nb"));
    // The backslash itself has no escape: of two backslashes before the n, the second joins the n
    // to make the line feed and the first stays in the text.
    EXPECT_EQ(kiv::gui::toQString(L"a\\\\nb"), QString("a\\\nb"));
    EXPECT_EQ(kiv::gui::toQString(L"\\n\\n"), QString("\n\n"));
    EXPECT_EQ(kiv::gui::toQString(L"plain \u4e2d"), QString::fromStdWString(L"plain \u4e2d"));
}

TEST(GuiConversion, FontRecordsApplyTheKeysPresent) {
    guitest::application();  // fonts need the Qt application
    QFont font("DejaVu Sans", 10);
    kiv::data::Record bold;
    bold.setValueByName("bold", true);
    // Without a name the passed font is changed in place, so family and size survive and only the
    // weight moves.
    EXPECT_TRUE(kiv::gui::recordToFont(bold, font));
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_EQ(font.weight(), QFont::Bold);

    kiv::data::Record named;
    named.setValueByName("name", std::wstring(L"DejaVu Serif"));
    named.setValueByName("size", 12);
    named.setValueByName("italic", true);
    named.setValueByName("underline", true);
    named.setValueByName("strikeout", true);
    EXPECT_TRUE(kiv::gui::recordToFont(named, font));
    EXPECT_EQ(font.family(), "DejaVu Serif");
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_EQ(font.weight(), QFont::Normal);  // a new font of that family
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());

    const QFont before = font;
    // False means that no key was applied, and the font must then equal the copy taken before the
    // call.
    EXPECT_FALSE(kiv::gui::recordToFont(kiv::data::Record(), font));
    EXPECT_EQ(font, before);
    kiv::data::Record narrowName;
    narrowName.setValueByName("name", std::string("DejaVu Sans"));
    EXPECT_FALSE(kiv::gui::recordToFont(narrowName, font));  // only a wide text names a family
    EXPECT_EQ(font, before);
}

}  // namespace
