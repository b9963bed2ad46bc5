// The property views' value texts: colour words, pen and brush texts both ways with wrong field
// counts, unparsable fields, codes outside Qt's enumerations and dash patterns, the fraction
// trimmer and the point, size and rectangle texts; the whole table again under a German locale.
// The labels a property row shows for colours, pens, brushes and fonts.

#include <gtest/gtest.h>

#include <QFont>
#include <QLinearGradient>
#include <QLocale>
#include <clocale>
#include <string>
#include <vector>

#include "kiv.pxlt/properties/displaytexts.h"

namespace {

using kiv::pxlt::brushToText;
using kiv::pxlt::colorFromWord;
using kiv::pxlt::colorToWord;
using kiv::pxlt::penToText;
using kiv::pxlt::textToBrush;
using kiv::pxlt::textToPen;

// Holds the text forms to exact strings and to exact pens and brushes in both directions.
// checkTexts() is one table run twice, first under the locale the process has and then with both
// the C library and Qt set to German, where a decimal comma could slip into the numbers. pen()
// builds the values on both sides of a comparison, and markerPen() gives each parse a starting pen
// whose attributes show through wherever the parser leaves one alone. The row labels have a test
// of their own, since they are written but not parsed here.
QPen pen(const QColor& color, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join,
         Qt::PenStyle style, QVector<qreal> dashes = {}) {
    QPen made(color);
    made.setWidthF(width);
    made.setCapStyle(cap);
    made.setJoinStyle(join);
    made.setStyle(style);
    // The pattern has to come after setStyle(), which clears any dash pattern the pen already
    // holds.
    if (!dashes.isEmpty()) made.setDashPattern(dashes);
    return made;
}

// A pen that no parsed text resembles, to see what a parse leaves.
QPen markerPen() {
    return pen(QColor(1, 2, 3, 4), 7.25, Qt::RoundCap, Qt::RoundJoin, Qt::DotLine);
}

// expected is the whole pen after the call, also for a refused text, where it equals the marker.
struct ParsedPen {
    const char* text;
    bool parsed;
    QPen expected;
};

void checkTexts() {
    // Alpha is the top byte and red the lowest: opaque red is 0xFF0000FF, which is 4278190335 in
    // decimal.
    EXPECT_EQ(colorToWord(QColor(255, 0, 0)), 4278190335u);
    EXPECT_EQ(colorToWord(QColor(0, 0, 0)), 4278190080u);
    EXPECT_EQ(colorToWord(QColor(255, 255, 255)), 4294967295u);
    // Zero also has zero alpha, so it reads as fully transparent black and not as opaque black.
    EXPECT_EQ(colorFromWord(0), QColor(0, 0, 0, 0));
    EXPECT_EQ(colorFromWord(0xFF0000FFu), QColor(255, 0, 0));

    // The fields are colour, width, cap, join and style, with the dash lengths as a sixth when the
    // pen has a pattern. Cap, join and style are Qt's own enumeration values, so a square cap
    // gives 16 and a bevel join 64. The width keeps six significant digits, which turns
    // 0.0000123456789 into 1.23457e-05.
    const struct {
        QPen pen;
        const char* text;
    } written[] = {
        {pen(Qt::red, 1.5, Qt::SquareCap, Qt::BevelJoin, Qt::SolidLine), "4278190335#1.5#16#64#1"},
        {pen(Qt::black, 2, Qt::FlatCap, Qt::MiterJoin, Qt::CustomDashLine, {4, 2}),
         "4278190080#2#0#0#6#4,2"},
        {pen(Qt::black, 2, Qt::FlatCap, Qt::MiterJoin, Qt::CustomDashLine), "4278190080#2#0#0#6"},
        {pen(Qt::black, 0.0000123456789, Qt::FlatCap, Qt::MiterJoin, Qt::SolidLine),
         "4278190080#1.23457e-05#0#0#1"},
        {pen(Qt::black, 2, Qt::FlatCap, Qt::MiterJoin, Qt::CustomDashLine, {2.5, 1}),
         "4278190080#2#0#0#6#2.5,1"},
    };
    for (const auto& row : written) {
        std::string text;
        EXPECT_TRUE(penToText(row.pen, text));
        EXPECT_EQ(text, row.text);
    }

    const QPen marker = markerPen();
    // A text needs five or six fields; four or seven are refused and the pen stays as it was.
    // Within an accepted text each field stands alone: "abc" leaves the width at the marker's 7.25
    // while the other four are applied. The list "4,2,x,1" ends at x and gives 4 and 2, and dash
    // lengths after a solid style are ignored.
    const ParsedPen parsed[] = {
        {"4278190335#1.5#16#64#1", true,
         pen(Qt::red, 1.5, Qt::SquareCap, Qt::BevelJoin, Qt::SolidLine)},
        {"4278190335#1.5#16#64", false, marker},
        {"4278190335#1.5#16#64#1#2#3", false, marker},
        {"4278190335#abc#16#64#1", true,
         pen(Qt::red, 7.25, Qt::SquareCap, Qt::BevelJoin, Qt::SolidLine)},
        {"0#1#0#0#6", true,
         pen(QColor(0, 0, 0, 0), 1, Qt::FlatCap, Qt::MiterJoin, Qt::CustomDashLine)},
        {"0#1#0#0#6#4,2,x,1", true,
         pen(QColor(0, 0, 0, 0), 1, Qt::FlatCap, Qt::MiterJoin, Qt::CustomDashLine, {4, 2})},
        {"0#1#0#0#1#4,2", true,
         pen(QColor(0, 0, 0, 0), 1, Qt::FlatCap, Qt::MiterJoin, Qt::SolidLine)},
        // Codes outside Qt's enumerations leave their attribute.
        {"0#1#17#65#9", true, pen(QColor(0, 0, 0, 0), 1, Qt::RoundCap, Qt::RoundJoin, Qt::DotLine)},
        {"0#1#-16#64#-1", true,
         pen(QColor(0, 0, 0, 0), 1, Qt::RoundCap, Qt::BevelJoin, Qt::DotLine)},
    };
    for (const ParsedPen& row : parsed) {
        // Each row starts from a new marker pen, so nothing set by one text can hide what the next
        // one leaves out.
        QPen made = markerPen();
        EXPECT_EQ(textToPen(row.text, made), row.parsed) << row.text;
        EXPECT_EQ(made.color(), row.expected.color()) << row.text;
        EXPECT_DOUBLE_EQ(made.widthF(), row.expected.widthF()) << row.text;
        EXPECT_EQ(made.capStyle(), row.expected.capStyle()) << row.text;
        EXPECT_EQ(made.joinStyle(), row.expected.joinStyle()) << row.text;
        EXPECT_EQ(made.style(), row.expected.style()) << row.text;
        // Dash lengths are compared only where the row expects some; a custom style without a
        // pattern has none to compare.
        if (row.expected.style() == Qt::CustomDashLine && !row.expected.dashPattern().isEmpty()) {
            EXPECT_EQ(made.dashPattern(), row.expected.dashPattern()) << row.text;
        }
    }
    // An entry that is not an integer stops the pattern; nothing read leaves it as it was.
    QPen dashed = pen(Qt::black, 1, Qt::FlatCap, Qt::MiterJoin, Qt::CustomDashLine, {3, 5});
    EXPECT_TRUE(textToPen("0#1#0#0#6#2.5,1", dashed));
    EXPECT_EQ(dashed.dashPattern(), (QVector<qreal>{3, 5}));

    std::string text;
    EXPECT_TRUE(brushToText(QBrush(Qt::red), text));
    EXPECT_EQ(text, "4278190335#1");
    QBrush brush(QColor(1, 2, 3), Qt::Dense3Pattern);
    EXPECT_TRUE(textToBrush("4278190335#1", brush));
    EXPECT_EQ(brush.color(), QColor(Qt::red));
    EXPECT_EQ(brush.style(), Qt::SolidPattern);
    // A brush takes exactly two fields. One or three are refused, and both style and colour stay.
    for (const char* refused : {"4278190335", "4278190335#1#1"}) {
        QBrush kept(QColor(1, 2, 3), Qt::Dense3Pattern);
        EXPECT_FALSE(textToBrush(refused, kept)) << refused;
        EXPECT_EQ(kept.style(), Qt::Dense3Pattern) << refused;
        EXPECT_EQ(kept.color(), QColor(1, 2, 3)) << refused;
    }
    // An unknown style code is not a refusal: the call returns true and the style is left alone.
    for (const char* unknown : {"0#20", "0#-1", "0#99"}) {
        QBrush kept(QColor(1, 2, 3), Qt::Dense3Pattern);
        EXPECT_TRUE(textToBrush(unknown, kept)) << unknown;
        EXPECT_EQ(kept.style(), Qt::Dense3Pattern) << unknown;
    }

    // Zeros go from the end of the fraction, and the point goes too when no digit is left after
    // it: 12.50 becomes 12.5 and 12.00 becomes 12. The zeros of 100 stay because it has no point.
    const std::pair<const char*, const char*> trimmed[] = {
        {"12.50", "12.5"}, {"12.00", "12"}, {"1.05", "1.05"}, {"100", "100"},
        {"-0.00", "-0"},   {"nan", "nan"},  {"inf", "inf"},   {"", ""}};
    for (const auto& [before, after] : trimmed) {
        EXPECT_EQ(kiv::pxlt::trimFraction(before), after) << before;
    }
    EXPECT_EQ(kiv::pxlt::pointText(QPointF(10, 20.5), 2), "(x:10 ,y:20.5)");
    // -0.004 rounds to -0.00 at two places, and trimming keeps its sign, hence -0.
    EXPECT_EQ(kiv::pxlt::pointText(QPointF(0.004, -0.004), 2), "(x:0 ,y:-0)");
    EXPECT_EQ(kiv::pxlt::rectText(QRectF(0, 0, 100, 50), 2), "(x:0 ,y:0, w:100, h:50)");
    EXPECT_EQ(kiv::pxlt::sizeText(QSizeF(64.25, 32), 2), "(w:64.25, h:32)");
    // Neither 2.675 nor 1.005 has an exact double and both are stored slightly low. They round to
    // 2.67 and 1.00, and the second is then trimmed to 1.
    EXPECT_EQ(kiv::pxlt::sizeText(QSizeF(2.675, 1.005), 2), "(w:2.67, h:1)");
    EXPECT_EQ(kiv::pxlt::fixedText(1.5, 1), "1.5");
}

TEST(DisplayTexts, WriteAndReadEveryFormInTheCLocale) {
    checkTexts();
}

TEST(DisplayTexts, AGermanLocaleChangesNoNumber) {
    // The name is copied because setlocale() returns storage that a later call may overwrite.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Systems spell the UTF-8 locale differently, so a second spelling is tried before the test is
    // skipped.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "de_DE.utf8") == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    // Qt keeps a default locale apart from the C library's, so both are switched and both are put
    // back.
    const QLocale qtPrevious;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    checkTexts();
    // The table uses only EXPECT checks, so it does not return early on a failure and the old
    // locales are restored for the tests that follow.
    QLocale::setDefault(qtPrevious);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(DisplayLabels, ColoursPensBrushesAndFontsInWordsAndPlainNumbers) {
    struct Case {
        std::wstring shown;
        std::wstring expected;
    };
    QFont bold(QStringLiteral("Noto Sans CJK SC"));
    // The size is labelled in the unit it was set in: 16px for this font, 10.5pt for the next one.
    bold.setPixelSize(16);
    bold.setBold(true);
    QFont styled(QStringLiteral("DejaVu Sans"));
    styled.setPointSizeF(10.5);
    styled.setItalic(true);
    styled.setUnderline(true);
    styled.setStrikeOut(true);
    // The braces matter: with parentheses this line would declare a function instead of a brush.
    QBrush gradient{QLinearGradient()};
    gradient.setColor(QColor(1, 2, 3));
    // Alpha is added to a colour only when it is not opaque, so 10,20,30,128 has four numbers and
    // 255,0,0 three. A pen or brush without a style shows the one word, with no width or colour.
    const Case cases[] = {
        {kiv::pxlt::colorLabel(QColor(255, 0, 0)), L"255,0,0"},
        {kiv::pxlt::colorLabel(QColor(10, 20, 30, 128)), L"10,20,30,128"},
        {kiv::pxlt::penLabel(
             pen(QColor(255, 0, 0), 1.5, Qt::SquareCap, Qt::BevelJoin, Qt::SolidLine)),
         L"实线 1.5 255,0,0"},
        {kiv::pxlt::penLabel(pen(QColor(0, 0, 0), 2, Qt::FlatCap, Qt::MiterJoin, Qt::DashDotLine)),
         L"点划线 2 0,0,0"},
        {kiv::pxlt::penLabel(
             pen(QColor(0, 0, 0, 0), 3, Qt::FlatCap, Qt::MiterJoin, Qt::CustomDashLine, {4, 2})),
         L"自定义 3 0,0,0,0"},
        {kiv::pxlt::penLabel(QPen(Qt::NoPen)), L"无"},
        {kiv::pxlt::brushLabel(QBrush(QColor(0, 0, 255))), L"实心 0,0,255"},
        {kiv::pxlt::brushLabel(QBrush(QColor(0, 128, 0), Qt::CrossPattern)), L"十字 0,128,0"},
        {kiv::pxlt::brushLabel(gradient), L"线性渐变 1,2,3"},
        {kiv::pxlt::brushLabel(QBrush()), L"无"},
        {kiv::pxlt::fontLabel(bold), L"Noto Sans CJK SC 16px 加粗"},
        {kiv::pxlt::fontLabel(styled), L"DejaVu Sans 10.5pt 斜体 下划线 中划线"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);
}

}  // namespace
