// A kept text painted again and again: each paint gives the pixels its glyphs paint, whether it
// blends its kept image or paints the glyphs, wherever the painter puts it, whatever clips it and
// whatever changes between paints; painted alike into a raster image, it blends the image.

#include "kiv.chart/textimage.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <functional>
#include <string>
#include <vector>

#include "charttestkit.h"
#include "kivtest/imagedifference.h"

namespace {

namespace kc = kiv::chart;

const QSize kSize(160, 48);

// A background no two neighbouring pixels share, so that a blend off by a pixel or a level shows.
QImage background(QImage::Format format) {
    QImage image(kSize, format);
    for (int y = 0; y < kSize.height(); ++y) {
        for (int x = 0; x < kSize.width(); ++x) {
            image.setPixel(x, y,
                           qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 67) % 256, 40 + x % 90));
        }
    }
    return image;
}

// How a paint sets its painter up.
struct Paint {
    QPointF at;         // the text's place
    QPointF translate;  // the painter's
    QColor colour = Qt::black;
    QFont font;
    std::function<void(QPainter&)> clip = [](QPainter&) {};
};

QStaticText laidOut(const QString& content, const QFont& font) {
    QStaticText text(content);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), font);
    return text;
}

// Painted into `target` by the kept text, or by the painter's glyphs when `kept` is null.
void paintInto(QImage& target, const Paint& paint, const QStaticText& text, kc::TextImage* kept) {
    QPainter painter(&target);
    painter.translate(paint.translate);
    paint.clip(painter);
    painter.setFont(paint.font);
    painter.setPen(paint.colour);
    const QRectF reach(-4, -4, text.size().width() + 8, text.size().height() + 8);
    if (kept == nullptr) {
        painter.drawStaticText(paint.at, text);
    } else {
        kept->paint(painter, paint.at, text, reach);
    }
}

// The kept text's paints of `paints` in turn, each into a fresh background, against its glyphs.
// Answers which paints blended.
std::vector<bool> paintedInTurn(QImage::Format format, const std::vector<Paint>& paints,
                                const QStaticText& text) {
    kc::TextImage kept;
    std::vector<bool> blended;
    for (std::size_t i = 0; i < paints.size(); ++i) {
        SCOPED_TRACE("paint " + std::to_string(i));
        QImage expected = background(format);
        paintInto(expected, paints[i], text, nullptr);
        QImage painted = background(format);
        paintInto(painted, paints[i], text, &kept);
        EXPECT_EQ(kivtest::imageDifference(painted, expected), "");
        blended.push_back(kept.blended());
    }
    return blended;
}

TEST(TextImageTest, PaintedAlikeItBlendsTheGlyphsPixelsFromTheThirdPaintOn) {
    charttest::application();
    QFont bold;
    bold.setPointSize(15);
    bold.setBold(true);
    struct Case {
        const char* name;
        QImage::Format format;
        Paint paint;
    };
    const Case cases[] = {
        {"at whole pixels", QImage::Format_ARGB32_Premultiplied, {{12, 9}, {}}},
        {"at fractions, moved by fractions",
         QImage::Format_ARGB32_Premultiplied,
         {{12.3, 9.7}, {3.4, 1.25}}},
        {"large and bold, in a colour",
         QImage::Format_ARGB32_Premultiplied,
         {{5, 3}, {2, 1}, QColor(200, 30, 90), bold}},
        {"into opaque pixels", QImage::Format_RGB32, {{7.5, 6}, {1, 2}}},
        {"under a clip that holds it",
         QImage::Format_RGB32,
         {{7, 6}, {}, Qt::black, QFont(), [](QPainter& p) { p.setClipRect(0, 0, 160, 48); }}},
    };
    const QStaticText text = laidOut(QStringLiteral("field 3: -8.12345 m³/h"), QFont());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStaticText shown = laidOut(text.text(), c.paint.font);
        const std::vector<Paint> paints(5, c.paint);
        EXPECT_EQ(paintedInTurn(c.format, paints, shown),
                  (std::vector<bool>{false, false, true, true, true}));
    }
}

// Whatever changes between paints paints what the glyphs paint, and the kept image is blended
// again only after two paints alike.
TEST(TextImageTest, ALookChangedSincePaintsWhatItsGlyphsPaint) {
    charttest::application();
    const Paint base{{10, 8}, {2, 3}};
    Paint fraction = base;
    fraction.at = QPointF(10.5, 8);
    Paint moved = base;
    moved.translate = QPointF(9, 4);
    Paint colour = base;
    colour.colour = Qt::darkGreen;
    Paint font = base;
    font.font.setPointSize(14);
    Paint scaled = base;
    scaled.clip = [](QPainter& p) { p.scale(1.5, 1.5); };
    // Kept under no clip, then painted under one through the text: the image is clipped too.
    Paint cut = base;
    cut.clip = [](QPainter& p) { p.setClipRect(0, 0, 60, 14); };
    Paint covered = base;
    covered.clip = [](QPainter& p) {
        p.setClipRegion(QRegion(0, 0, 40, 48) + QRegion(70, 0, 90, 20));
    };
    const QStaticText text = laidOut(QStringLiteral("value 42.5 mg"), QFont());
    struct Case {
        const char* name;
        Paint changed;
        std::vector<bool> blended;  // of base twice, base, changed, changed, changed, base
    };
    const Case cases[] = {
        {"placed at another fraction", fraction, {false, false, true, false, false, true, false}},
        {"moved by whole pixels", moved, {false, false, true, true, true, true, true}},
        {"in another colour", colour, {false, false, true, false, false, true, false}},
        {"in another font", font, {false, false, true, false, false, true, false}},
        {"scaled", scaled, {false, false, true, false, false, false, false}},
        {"clipped through", cut, {false, false, true, true, true, true, true}},
        {"under a region", covered, {false, false, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Paint> paints = {base, base, base, c.changed, c.changed, c.changed, base};
        EXPECT_EQ(paintedInTurn(QImage::Format_ARGB32_Premultiplied, paints, text), c.blended);
    }
}

// A new text forgets the kept image: its first paints are its own glyphs.
TEST(TextImageTest, ResetPaintsTheNewTextsGlyphs) {
    charttest::application();
    const Paint paint{{6, 5}, {}};
    kc::TextImage kept;
    const QStaticText first = laidOut(QStringLiteral("12.5 m"), QFont());
    const QStaticText second = laidOut(QStringLiteral("12.6 m"), QFont());
    for (int i = 0; i < 3; ++i) {
        QImage image = background(QImage::Format_ARGB32_Premultiplied);
        paintInto(image, paint, first, &kept);
    }
    ASSERT_TRUE(kept.blended());
    kept.reset();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QImage expected = background(QImage::Format_ARGB32_Premultiplied);
        paintInto(expected, paint, second, nullptr);
        QImage painted = background(QImage::Format_ARGB32_Premultiplied);
        paintInto(painted, paint, second, &kept);
        EXPECT_EQ(kivtest::imageDifference(painted, expected), "");
        EXPECT_EQ(kept.blended(), i == 2);
    }
}

// A text of no ink (spaces) painted alike blends nothing: the pixels stay as they were.
TEST(TextImageTest, ATextOfNoInkLeavesThePixels) {
    charttest::application();
    const std::vector<Paint> paints(4, Paint{{8, 6}, {}});
    EXPECT_EQ(paintedInTurn(QImage::Format_ARGB32_Premultiplied, paints,
                            laidOut(QStringLiteral("   "), QFont())),
              (std::vector<bool>{false, false, true, true}));
}

// Into images whose pixels a blend may round otherwise than a glyph's blit, each paint still
// gives the glyphs' pixels (the image is not kept where its blend would differ).
TEST(TextImageTest, IntoOtherFormatsItPaintsWhatItsGlyphsPaint) {
    charttest::application();
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_RGB16,
                                      QImage::Format_RGB888, QImage::Format_RGBA8888_Premultiplied};
    const QStaticText text = laidOut(QStringLiteral("field 0: 1.96658"), QFont());
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(std::to_string(format));
        const std::vector<Paint> paints(4, Paint{{9.25, 7}, {1, 1}});
        paintedInTurn(format, paints, text);
    }
}

}  // namespace
