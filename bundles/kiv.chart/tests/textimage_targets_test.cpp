/*
 * Paints one text through a kc::TextImage and again as plain glyphs, then compares the two images
 * pixel by pixel. The first three tests go through keptThenPainted, which paints on one target
 * until the image is kept, moves to a second target, and answers with the route taken plus the
 * pixel difference. The last test paints both ways itself, because it needs a tighter reach and a
 * lower place in the image.
 */
#include "kiv.chart/textimage.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <string>

#include "charttestkit.h"
#include "kivtest/imagedifference.h"

namespace {

namespace kc = kiv::chart;

QImage filled(QImage::Format format, QColor c, QSize size = QSize(160, 48)) {
    QImage image(size, format);
    image.fill(c);
    return image;
}

// Colours change from pixel to pixel, so a blend shifted by one pixel shows: (0, 0) is (0, 0, 40),
// (1, 0) is (37, 5, 41) and (0, 1) is (11, 67, 40).
QImage stripes(QImage::Format format) {
    QImage image(160, 48, format);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 160; ++x)
            image.setPixel(x, y,
                           qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 67) % 256, 40 + x % 90));
    return image;
}

// Prepared with the same default font that paintInto sets on its painter, so the size read for the
// reach belongs to the layout that is painted.
QStaticText laidOut(const QString& s) {
    QStaticText t(s);
    t.setTextFormat(Qt::PlainText);
    t.prepare(QTransform(), QFont());
    return t;
}

void paintInto(QImage& target, const QStaticText& text, kc::TextImage* kept,
               QColor pen = Qt::black) {
    QPainter p(&target);
    p.setFont(QFont());
    p.setPen(pen);
    // Four units of room on each side: the origin moves by -4, so the width needs 8 more. A text
    // 100 wide gets a reach from -4 to 104.
    const QRectF reach(-4, -4, text.size().width() + 8, text.size().height() + 8);
    if (kept)
        kept->paint(p, QPointF(9.25, 7), text, reach);
    else
        p.drawStaticText(QPointF(9.25, 7), text);
}

// Keep on `first`, then paint on `second`: against its glyphs.
std::string keptThenPainted(const QImage& first, const QImage& second, QColor pen = Qt::black) {
    const QStaticText text = laidOut(QStringLiteral("field 0: 1.96658 m"));
    kc::TextImage kept;
    // Three paints alike, since blending starts with the third. Each goes onto a new copy of
    // `first`, so no paint lands on the ink of the one before.
    for (int i = 0; i < 3; ++i) {
        QImage img = first;
        paintInto(img, text, &kept, pen);
    }
    if (!kept.blended()) return "not kept";
    QImage expected = second;
    paintInto(expected, text, nullptr, pen);
    QImage painted = second;
    paintInto(painted, text, &kept, pen);
    // Asked again after the fourth paint, since the new target may have sent the text back to
    // glyphs. Equal pixels leave nothing after the prefix.
    return std::string(kept.blended() ? "blended: " : "glyphs: ") +
           kivtest::imageDifference(painted, expected);
}

// An image kept over one target format is blended into another only where that gives the
// glyphs' pixels.
TEST(TextImageTargets, AnImageKeptInOneFormatPaintsTheGlyphsPixelsInAnother) {
    charttest::application();
    const QImage base = filled(QImage::Format_ARGB32_Premultiplied, Qt::white);
    for (QImage::Format f : {QImage::Format_RGB16, QImage::Format_RGB888, QImage::Format_RGB444,
                             QImage::Format_ARGB32, QImage::Format_RGBA8888_Premultiplied}) {
        SCOPED_TRACE(std::to_string(f));
        // Either route is accepted here; what counts is that no pixel difference is reported.
        EXPECT_EQ(keptThenPainted(base, stripes(f)).find("pixels"), std::string::npos);
        EXPECT_EQ(keptThenPainted(base, filled(f, Qt::white)).find("pixels"), std::string::npos);
    }
}

// The kept image blends over any background and with a translucent pen as its glyphs would.
TEST(TextImageTargets, AnImageKeptOverOneBackgroundBlendsOverOthers) {
    charttest::application();
    // The whole string is compared, so this demands both the blended route and an empty
    // difference.
    EXPECT_EQ(keptThenPainted(filled(QImage::Format_ARGB32_Premultiplied, Qt::white),
                              stripes(QImage::Format_ARGB32_Premultiplied)),
              "blended: ");
    EXPECT_EQ(keptThenPainted(filled(QImage::Format_ARGB32_Premultiplied, Qt::transparent),
                              filled(QImage::Format_ARGB32_Premultiplied, Qt::white)),
              "blended: ");
    EXPECT_EQ(keptThenPainted(filled(QImage::Format_ARGB32_Premultiplied, Qt::white),
                              filled(QImage::Format_ARGB32_Premultiplied, Qt::transparent)),
              "blended: ");
    // The translucent pen is used for the keeping paints too, so the kept image itself holds
    // half-covered ink.
    EXPECT_EQ(keptThenPainted(filled(QImage::Format_ARGB32_Premultiplied, Qt::white),
                              filled(QImage::Format_ARGB32_Premultiplied, Qt::white),
                              QColor(0, 0, 0, 128)),
              "blended: ");
    EXPECT_EQ(keptThenPainted(filled(QImage::Format_ARGB32_Premultiplied, Qt::white),
                              stripes(QImage::Format_ARGB32_Premultiplied), QColor(200, 0, 0, 128)),
              "blended: ");
}

TEST(TextImageTargets, AnImageOfOtherDotsPerMetreStillBlends) {
    charttest::application();
    QImage hi = filled(QImage::Format_ARGB32_Premultiplied, Qt::white);
    // Changes the resolution the image reports, while its size, format and pixels stay those of
    // the first target.
    hi.setDotsPerMeterX(hi.dotsPerMeterX() * 2);
    hi.setDotsPerMeterY(hi.dotsPerMeterY() * 2);
    EXPECT_EQ(keptThenPainted(filled(QImage::Format_ARGB32_Premultiplied, Qt::white), hi),
              "blended: ");
}

// Accents stacked past the given reach keep the text as glyphs, never a cut image.
TEST(TextImageTargets, InkPastTheReachIsNeverCut) {
    charttest::application();
    // Eight combining acute accents on one letter pile up above the line, while the reach below
    // starts at the text's own top (y = 0). Painting at y = 40 leaves room in the image for them
    // to show.
    const QString s = QStringLiteral("a") + QString(8, QChar(0x0301)) + QStringLiteral(" 5 m");
    const QStaticText text = laidOut(s);
    kc::TextImage kept;
    std::string out;
    for (int i = 0; i < 4; ++i) {
        QImage expected(160, 80, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QImage painted = expected;
        // Both images get the same painter set-up, so a difference can come only from the text's
        // route. The cast gives both pairs one type, which the braced list needs.
        for (auto [img, k] :
             {std::pair{&expected, (kc::TextImage*)nullptr}, std::pair{&painted, &kept}}) {
            QPainter p(img);
            p.setFont(QFont());
            p.setPen(Qt::black);
            const QRectF reach(-5, 0, text.size().width() + 13, text.size().height());
            if (k)
                k->paint(p, QPointF(9, 40), text, reach);
            else
                p.drawStaticText(QPointF(9, 40), text);
        }
        // One entry for each paint, such as "0:;" for glyphs without a difference, so a failure
        // shows which paint went wrong and by which route.
        out += std::to_string(kept.blended()) + ":" + kivtest::imageDifference(painted, expected) +
               ";";
    }
    EXPECT_EQ(out.find("pixels"), std::string::npos) << out;
}
}  // namespace
