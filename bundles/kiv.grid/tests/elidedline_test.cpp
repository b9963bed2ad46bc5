// A cell's line of text painted by drawElidedLine looks exactly as the measure-then-drawText
// way paints it: texts that fit, that fit only with the last pixel, that are elided, and the
// ones (line breaks, tabs, trailing blanks, decorated fonts) that go through drawText itself.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextOption>

#include "kiv.grid/style/elidedline.h"
#include "kivtest/bundletesting.h"

namespace {

constexpr int kHeight = 22;

// How the cell text was painted before: measured, elided when wider, then drawText.
void drawMeasuredThenText(QPainter& painter, const QFontMetrics& metrics, int width,
                          const QString& text) {
    QString shown = text;
    // The comparison is strict, so a text exactly as wide as the cell stays whole, although the
    // box drawn into below is one pixel narrower. NoWrap matters for that case: with wrapping, a
    // text with blanks could break onto a second line.
    if (metrics.horizontalAdvance(shown) > width)
        shown = metrics.elidedText(shown, Qt::ElideRight, width);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(QRectF(3, 2, width - 1, kHeight), shown, option);
}

template <class Draw>
QImage paintedWith(const QFont& font, int width, Draw draw) {
    // The image is larger than the box at (3, 2), so ink that strays past the box is kept and
    // shows up in a comparison. Both ways of drawing get the same image format, background, font
    // and pen, which leaves the drawing itself as the only difference.
    QImage image(width + 10, kHeight + 6, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(20, 30, 160));
    draw(painter);
    return image;
}

struct LineCase {
    const char* name;
    QString text;
    int width;  // < 0: the text's own width plus this, minus one
    bool underline;
};

TEST(ElidedLine, PaintsAsMeasuringThenDrawingTextDoes) {
    // Qt's fonts need a running application object, so this comes before the first QFont.
    kivtest::testApplication();
    const QString order = QString::fromUtf8("订单 1,234 号");
    const LineCase cases[] = {
        {"fits wide", order, 200, false},
        {"fits exactly", order, 0, false},
        {"one pixel short", order, -1, false},
        {"elided", order, 30, false},
        {"narrower than the ellipsis", order, 4, false},
        {"latin", QStringLiteral("Wide words, ligatures: fi fl"), 90, false},
        {"inner blanks", QStringLiteral("a    b"), 120, false},
        {"trailing blank", QStringLiteral("abc  "), 120, false},
        {"tab", QStringLiteral("a\tb"), 120, false},
        {"line break", QStringLiteral("top\nbottom"), 120, false},
        {"carriage return", QStringLiteral("a\rb"), 120, false},
        {"mnemonic sign", QStringLiteral("&Save"), 120, false},
        {"right to left", QString::fromUtf8("שלום עולם"), 120, false},
        {"underlined", order, 200, true},
        {"empty", QString(), 50, false},
    };
    for (const LineCase& c : cases) {
        QFont font(QStringLiteral("Noto Sans CJK SC"), 10);
        font.setUnderline(c.underline);
        const QFontMetrics metrics(font);
        // A width of 0 or less is counted from the text's own width. For a text 100 pixels wide, 0
        // gives 100, which just fits, and -1 gives 99, which forces the elision.
        const int width = c.width > 0 ? c.width : metrics.horizontalAdvance(c.text) + c.width;
        const QImage expected = paintedWith(font, width, [&](QPainter& painter) {
            drawMeasuredThenText(painter, metrics, width, c.text);
        });
        const QImage drawn = paintedWith(font, width, [&](QPainter& painter) {
            kiv::grid::drawElidedLine(painter, metrics, 3, 2, width, kHeight, c.text);
        });
        // Equality of images compares the pixels, so even a slightly different shade at the edge
        // of a glyph fails the case.
        EXPECT_TRUE(drawn == expected) << c.name;
    }
}

TEST(ElidedLine, InksTheCellButNothingRightOfItsBox) {
    kivtest::testApplication();
    const QFont font(QStringLiteral("Noto Sans CJK SC"), 10);
    const QFontMetrics metrics(font);
    const QString text = QString::fromUtf8("订单订单订单订单订单订单");
    const int width = 60;
    const QImage drawn = paintedWith(font, width, [&](QPainter& painter) {
        kiv::grid::drawElidedLine(painter, metrics, 3, 2, width, kHeight, text);
    });
    int inkedInside = 0;
    int inkedRight = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // The background is opaque white, so any other value is ink, faint smoothing included.
            // The box starts at 3 and is 59 wide, so columns up to 61 count as inside and columns
            // 62 to 69 must stay white.
            const bool inked = drawn.pixel(x, y) != 0xFFFFFFFFu;
            (x < 3 + width - 1 ? inkedInside : inkedRight) += inked ? 1 : 0;
        }
    }
    EXPECT_GT(inkedInside, 0);
    EXPECT_EQ(inkedRight, 0);
}

}  // namespace
