// The value texts of colours, pens and brushes: the forms written, what is read and what is
// refused, and round trips under a decimal-comma locale.

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <string>

#include "grid3testing.h"
#include "kiv.grid3/value/colortext.h"
#include "kiv.grid3/value/valuetexts.h"
#include "kiv.gui/widget/conversions.h"

namespace {

using G3::formatBrushText;
using G3::formatPenText;
using G3::parseBrushText;
using G3::parsePenText;

// Returns the written form, so that a pen can be compared with its text in one expression.
std::string penText(const QPen& pen) {
    std::string text;
    formatPenText(pen, text);
    return text;
}

std::string brushText(const QBrush& brush) {
    std::string text;
    formatBrushText(brush, text);
    return text;
}

// Qt's setDashPattern also switches the pen to the custom dash style, which is why these pens are
// written with style 6.
QPen dashedPen(double width, const QVector<qreal>& pattern) {
    QPen pen(Qt::black);
    pen.setWidthF(width);
    pen.setDashPattern(pattern);
    return pen;
}

TEST(ValueTexts, ColoursArePackedRedLow) {
    // Alpha takes the top byte and red the lowest: opaque red is 255 * 16777216 + 255 =
    // 4278190335, and opaque black is 255 less. Read back, 0x80332211 gives red 0x11, green 0x22,
    // blue 0x33 and alpha 0x80.
    EXPECT_EQ(G3::packColor(QColor(255, 0, 0)), 4278190335u);
    EXPECT_EQ(G3::packColor(QColor(0, 0, 0)), 4278190080u);
    EXPECT_EQ(G3::unpackColor(0x80332211u), QColor(0x11, 0x22, 0x33, 0x80));
    // An opaque colour is written without its alpha; any other gets it as a fourth part.
    EXPECT_EQ(kiv::gui::colorToText(QColor(1, 2, 3)), "1,2,3");
    EXPECT_EQ(kiv::gui::colorToText(QColor(1, 2, 3, 4)), "1,2,3,4");
}

TEST(ValueTexts, ColourTextsNeedThreeParts) {
    // A missing alpha counts as 255. Parts beyond a byte keep their low eight bits, so 257 becomes
    // 1 and 511 becomes 255.
    const struct {
        const char* text;
        bool read;
        QColor colour;
    } cases[] = {{"10,20", false, QColor(9, 9, 9)},
                 {"", false, QColor(9, 9, 9)},
                 {"255,0,0", true, QColor(255, 0, 0, 255)},
                 {"1,2,3,4", true, QColor(1, 2, 3, 4)},
                 {"257,2,3,511", true, QColor(1, 2, 3, 255)}};
    for (const auto& each : cases) {
        // Starts from a colour that no readable case yields, so a refused text is seen to leave it
        // alone.
        QColor colour(9, 9, 9);
        EXPECT_EQ(G3::parseColorText(each.text, colour), each.read) << each.text;
        EXPECT_EQ(colour, each.colour) << each.text;
    }
}

TEST(ValueTexts, PensAndBrushesAreWrittenInTheirForms) {
    EXPECT_EQ(brushText(QBrush(QColor(255, 0, 0), Qt::SolidPattern)), "4278190335#1");
    EXPECT_EQ(brushText(QBrush()), "4278190080#0");
    // The parts are colour, width, cap, join and style, the last three as Qt's enum values: 16 is
    // the square cap, 64 the bevel join and 1 the solid line. A dash pattern follows as a sixth
    // part.
    EXPECT_EQ(penText(QPen()), "4278190080#1#16#64#1");
    EXPECT_EQ(penText(dashedPen(2, {2, 5, 5, 5})), "4278190080#2#16#64#6#2,5,5,5");
    EXPECT_EQ(penText(dashedPen(0.5, {1.5, 2})), "4278190080#0.5#16#64#6#1.5,2");
    QPen custom;
    // A custom style without a pattern of its own is written without the sixth part.
    custom.setStyle(Qt::CustomDashLine);
    EXPECT_EQ(penText(custom), "4278190080#1#16#64#6");
    QPen wide;
    // Widths are written with six significant digits, so a finer width does not survive a round
    // trip exactly.
    wide.setWidthF(1.23456789);
    EXPECT_EQ(penText(wide), "4278190080#1.23457#16#64#1");
}

TEST(ValueTexts, PenTextsReadPartByPart) {
    // Five or six parts are read, four or seven refused with the pen untouched. Inside a readable
    // text, a part that is empty or no valid number keeps the pen's own value. Dashes are read up
    // to the first bad entry, so "3,2,x,4" leaves 3,2, and Qt completes an odd pattern with a 1,
    // so "2,2,1" becomes 2,2,1,1.
    const struct {
        const char* text;
        bool read;
        const char* after;  // the pen written again
    } cases[] = {
        {"4278190335#3#32#128#2", true, "4278190335#3#32#128#2"},
        {"4278190080#2#x#64#1", true, "4278190080#2#16#64#1"},  // the cap stays square
        {"4278190080#2#16#64#6#3,2,x,4", true, "4278190080#2#16#64#6#3,2"},
        {"4278190080#2#16#64#6#2,2,1", true, "4278190080#2#16#64#6#2,2,1,1"},
        {"4278190080#2#16#64#6#1.5,2", true, "4278190080#2#16#64#6"},
        {"-1#2#16#64#1", true, "4278190080#2#16#64#1"},
        {"4278190080#2#16#64", false, "4278190080#1#16#64#1"},
        {"4278190080#2#16#64#6#2,2#1", false, "4278190080#1#16#64#1"},
        {"", false, "4278190080#1#16#64#1"},
        {"4278190335##32#128#", true, "4278190335#1#32#128#1"},  // empty parts keep theirs
        {"####", true, "4278190080#1#16#64#1"},
        {"#####", true, "4278190080#1#16#64#1"},
        {"######", false, "4278190080#1#16#64#1"},
        {"4278190080#2#16#64#3#2,2", true, "4278190080#2#16#64#3"},  // a pattern for dashes only
    };
    for (const auto& each : cases) {
        QPen pen;
        EXPECT_EQ(parsePenText(each.text, pen), each.read) << each.text;
        EXPECT_EQ(penText(pen), each.after) << each.text;
    }
}

TEST(ValueTexts, BrushTextsNeedTwoParts) {
    // Exactly two parts are needed, so even a trailing separator refuses the text. Each part
    // stands alone: "x#9" keeps the black colour and still takes style 9.
    const struct {
        const char* text;
        bool read;
        const char* after;
    } cases[] = {{"4278190335#1", true, "4278190335#1"},
                 {"4278190335#24", true, "4278190335#24"},
                 {"4278190335#15", true, "4278190335#15"},
                 {"x#9", true, "4278190080#9"},
                 {"4278190335", false, "4278190080#0"},
                 {"4278190335#1#", false, "4278190080#0"},
                 {"#", true, "4278190080#0"},
                 {"#1", true, "4278190080#1"}};
    for (const auto& each : cases) {
        QBrush brush;
        EXPECT_EQ(parseBrushText(each.text, brush), each.read) << each.text;
        EXPECT_EQ(brushText(brush), each.after) << each.text;
    }
    QBrush red;
    ASSERT_TRUE(parseBrushText("4278190335#1", red));
    EXPECT_EQ(red, QBrush(QColor(255, 0, 0), Qt::SolidPattern));
}

// Qt's own number reading follows the C library's locale once the application set it.
TEST(ValueTexts, RoundTripsIgnoreADecimalCommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The locale's name is spelled differently between systems, so both forms are tried. A failed
    // call changes nothing, so the skip has nothing to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "de_DE.utf8") == nullptr) {
        GTEST_SKIP() << "no German locale";
    }
    const QLocale qtPrevious;
    QLocale::setDefault(QLocale(QLocale::German));
    // The fractional widths are the ones a decimal comma would spoil, as in "2,5" for 2.5.
    const QPen pens[] = {dashedPen(2.5, {2, 5, 5, 5}), dashedPen(0.25, {3, 1}), QPen()};
    for (const QPen& pen : pens) {
        const std::string text = penText(pen);
        // Starts red, so that equality with the black pens shows the colour was really taken from
        // the text.
        QPen back(Qt::red);
        ASSERT_TRUE(parsePenText(text, back)) << text;
        EXPECT_EQ(back, pen) << text;
    }
    EXPECT_EQ(penText(dashedPen(2.5, {2, 5})), "4278190080#2.5#16#64#6#2,5");
    EXPECT_EQ(penText(dashedPen(0.25, {3, 1})), "4278190080#0.25#16#64#6#3,1");
    // Both locales apply to the whole process and would otherwise carry over into later tests.
    QLocale::setDefault(qtPrevious);
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
