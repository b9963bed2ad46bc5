// A kept line gives the pixels QPainter::drawText gives from the same baseline, for plain and
// other texts, fonts, positions and transforms, and follows a changed text, font, layout
// direction or device.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <functional>

#include "guitestsupport.h"
#include "kiv.gui/platform/keptline.h"

namespace {

using kiv::gui::platform::KeptLine;

// Both sides of a comparison go through here and share image format, white ground and pen, so two
// images can differ only by what draw does. Comparing the images compares every pixel. draw runs
// after setPen and may replace the pen.
QImage painted(const QSize& size, const std::function<void(QPainter&)>& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(10, 180, 10));
    draw(painter);
    return image;
}

// The size is in points and not in pixels, so the same font comes out larger on a device with more
// dots per meter.
QFont pointFont(int points) {
    QFont font;
    font.setPointSize(points);
    return font;
}

// Texts need the Qt application's fonts.
class KeptLineTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(guitest::application(), nullptr); }
};

TEST_F(KeptLineTest, DrawsTheTextDrawTextDraws) {
    struct Case {
        const char* what;
        QString text;
        QFont font;
        QPointF at;
        // Rows that give no fifth value are drawn with this identity transform.
        QTransform transform = QTransform();
    };
    QFont underlined = pointFont(12);
    underlined.setUnderline(true);
    // Each position is a baseline and not a top left corner, which is why the 40 point row starts
    // at y 60. The CJK row starts at x 150 of a 240 pixel wide image, leaving 90 pixels for a
    // longer text, so clipping at the edge has to agree as well.
    const Case cases[] = {
        {"latin", QStringLiteral("Level 12.5 m"), pointFont(12), {3, 20}},
        {"CJK running past the image",
         QStringLiteral("测点 3-4 的一个很长很长的名称"),
         pointFont(13),
         {150, 30}},
        {"fractional baseline", QStringLiteral("Flow"), pointFont(9), {2.5, 17.25}},
        {"large font", QStringLiteral("Ag"), pointFont(40), {0, 60}},
        {"a tab, drawn by drawText", QStringLiteral("a\tb"), pointFont(12), {4, 20}},
        {"a trailing blank", QStringLiteral("end "), pointFont(12), {4, 20}},
        {"right to left", QStringLiteral("\u05d0\u05d1\u05d2 abc"), pointFont(12), {4, 20}},
        {"underlined", QStringLiteral("under"), underlined, {4, 20}},
        {"empty", QString(), pointFont(12), {4, 20}},
        {"scaled up",
         QStringLiteral("测点 Level"),
         pointFont(10),
         {3, 20},
         QTransform::fromScale(1.5, 1.5)},
        {"scaled down and moved",
         QStringLiteral("Flow 3"),
         pointFont(14),
         {2.5, 30.5},
         QTransform::fromScale(0.7, 0.6).translate(8, 3)},
        {"rotated", QStringLiteral("Angle"), pointFont(12), {40, 20}, QTransform().rotate(20)},
    };
    for (const Case& c : cases) {
        // A new line for each case keeps one case from profiting from what another left behind.
        KeptLine line;
        const auto drawKept = [&](QPainter& painter) {
            painter.setTransform(c.transform);
            painter.setFont(c.font);
            line.draw(painter, c.at, c.text);
        };
        const QImage expected = painted(QSize(240, 80), [&](QPainter& painter) {
            painter.setTransform(c.transform);
            painter.setFont(c.font);
            painter.drawText(c.at, c.text);
        });
        EXPECT_EQ(painted(QSize(240, 80), drawKept), expected) << c.what;
        // The second drawing goes to a new image and a new painter but uses the same KeptLine, so
        // it covers the draw that finds the text, font and transform unchanged.
        EXPECT_EQ(painted(QSize(240, 80), drawKept), expected) << c.what << ", drawn again";
    }
}

TEST_F(KeptLineTest, FollowsAChangedTextFontOrDevice) {
    // One line serves all the comparisons, and each step changes a single thing against the step
    // before: the text, then the point size, then the family. A line that missed one change would
    // repeat its former pixels.
    KeptLine line;
    const auto keptWith = [&line](const QFont& font, const QString& text) {
        return painted(QSize(200, 60), [&](QPainter& painter) {
            painter.setFont(font);
            line.draw(painter, QPointF(4, 30), text);
        });
    };
    const auto drawn = [](const QFont& font, const QString& text) {
        return painted(QSize(200, 60), [&](QPainter& painter) {
            painter.setFont(font);
            painter.drawText(QPointF(4, 30), text);
        });
    };
    EXPECT_EQ(keptWith(pointFont(12), "first"), drawn(pointFont(12), "first"));
    EXPECT_EQ(keptWith(pointFont(12), "second"), drawn(pointFont(12), "second"));
    EXPECT_EQ(keptWith(pointFont(16), "second"), drawn(pointFont(16), "second"));
    QFont family = pointFont(16);
    family.setFamily("monospace");
    EXPECT_EQ(keptWith(family, "second"), drawn(family, "second"));

    // An image of twice the resolution lays the same point size out larger.
    const auto atDpi = [](int dotsPerMeter, const std::function<void(QPainter&)>& draw) {
        // The resolution is set before the painter is opened on the image, so the 12 point font is
        // laid out for that resolution.
        QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setFont(pointFont(12));
        draw(painter);
        painter.end();
        return image;
    };
    // A new image tells the default resolution. If that is 3780 dots per meter, doubled is 7560
    // and doubled / 2 below gives back exactly 3780.
    const int doubled = 2 * QImage(1, 1, QImage::Format_ARGB32).dotsPerMeterY();
    // The image is thrown away. This draw only makes the line keep a layout for the default
    // resolution; without it the next draw would be the line's first and would show nothing about
    // a changed device.
    atDpi(doubled / 2, [&line](QPainter& painter) { line.draw(painter, {4, 30}, "dpi"); });
    EXPECT_EQ(atDpi(doubled,
                    [&line](QPainter& painter) {
                        line.draw(painter, {4, 30}, "dpi");
                    }),
              atDpi(doubled, [](QPainter& painter) { painter.drawText(QPointF(4, 30), "dpi"); }));
}

TEST_F(KeptLineTest, FollowsAChangedLayoutDirection) {
    // drawText on a right-to-left painter moves the neutral "!" to the line's start.
    const QString text = QStringLiteral("Level (m)!");
    const auto in = [](Qt::LayoutDirection direction, const std::function<void(QPainter&)>& draw) {
        return painted(QSize(200, 40), [&](QPainter& painter) {
            painter.setFont(pointFont(12));
            painter.setLayoutDirection(direction);
            draw(painter);
        });
    };
    const auto drawn = [&](QPainter& painter) { painter.drawText(QPointF(4, 20), text); };
    // The same line is used for all three directions, and the last one returns to the first, so
    // both changes have to be noticed and not only the one to right-to-left.
    KeptLine line;
    for (const Qt::LayoutDirection direction :
         {Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight}) {
        EXPECT_EQ(in(direction,
                     [&](QPainter& painter) {
                         line.draw(painter, {4, 20}, text);
                     }),
                  in(direction, drawn))
            << (direction == Qt::RightToLeft ? "right to left" : "left to right");
    }
    // If both directions gave the same pixels, a line that ignored the direction would pass the
    // loop above. This check keeps the chosen text meaningful.
    EXPECT_NE(in(Qt::LeftToRight, drawn), in(Qt::RightToLeft, drawn))
        << "the directions draw the same pixels, so the case shows nothing";
}

TEST_F(KeptLineTest, DrawsNothingWithoutAPen) {
    KeptLine line;
    // The empty function leaves the plain white image as the reference.
    const QImage blank = painted(QSize(100, 40), [](QPainter&) {});
    EXPECT_EQ(painted(QSize(100, 40),
                      [&line](QPainter& painter) {
                          // painted has already set a green pen, so it must be taken away here,
                          // inside the draw function, to have an effect.
                          painter.setPen(Qt::NoPen);
                          line.draw(painter, {4, 20}, "hidden");
                      }),
              blank);
}

}  // namespace
