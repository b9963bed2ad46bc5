// The opaque copy of a kept image: each opaque pixel replaces the target's, a clear one leaves
// it, wherever the rows start and end and whatever part of the image the target and the region
// take.

#include "kiv.chart/opaquecopy.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>

namespace {

namespace kc = kiv::chart;

constexpr QRgb kBackground = 0xff204060;

// Lines of two colours across clear pixels, with opaque and clear runs of every length and
// offset within groups of eight pixels, left out of columns 32 to 47 (whole clear groups, as a
// minute's thin lines leave most of the plot), and every fourth row a bar of seventeen opaque
// ones.
QImage lines(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (x >= 32 && x < 48) continue;
            if ((x * 7 + y * 3) % 11 < 4) image.setPixel(x, y, 0xffc01010);
            if (x % 13 == y % 5) image.setPixel(x, y, 0xff10c010);
            if (y % 4 == 1 && x >= 5 && x < 22) image.setPixel(x, y, 0xff1010c0);
        }
    }
    return image;
}

// What QPainter paints for the image at `at` under the region.
QImage painted(const QImage& image, QImage target, const QPoint& at, const QRegion& within) {
    QPainter painter(&target);
    painter.setClipRegion(within);
    painter.drawImage(at, image);
    painter.end();
    return target;
}

struct Placement {
    const char* name;
    QSize imageSize;
    QPoint at;
    QRegion within;
};

TEST(OpaqueCopyTest, CopiesWhatPaintingTheImageOverTheTargetPaints) {
    const QSize targetSize(61, 23);
    const Placement placements[] = {
        {"inside, rows of no whole group", QSize(7, 5), QPoint(3, 2), QRegion(0, 0, 61, 23)},
        {"inside, rows of groups and a tail", QSize(45, 17), QPoint(5, 3), QRegion(0, 0, 61, 23)},
        {"over the target's edges", QSize(80, 40), QPoint(-9, -6), QRegion(0, 0, 61, 23)},
        {"under a region of two rectangles", QSize(50, 20), QPoint(2, 1),
         QRegion(4, 2, 19, 9) + QRegion(30, 12, 25, 8)},
        {"outside the region", QSize(10, 10), QPoint(40, 10), QRegion(0, 0, 20, 5)},
    };
    const QImage::Format formats[] = {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32,
                                      QImage::Format_RGB32};
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        const QImage image = lines(placement.imageSize);
        ASSERT_TRUE(kc::opaqueOrClear(image));
        for (const QImage::Format format : formats) {
            SCOPED_TRACE(format);
            QImage target(targetSize, format);
            target.fill(kBackground);
            ASSERT_TRUE(kc::takesOpaqueCopies(target));
            const QImage expected = painted(image, target, placement.at, placement.within);
            kc::copyOpaquePixels(image, target, placement.at, placement.within);
            EXPECT_EQ(target, expected);
        }
    }
}

TEST(OpaqueCopyTest, AnImageWithAPartlyCoveredPixelIsNotOpaqueOrClear) {
    QImage image = lines(QSize(19, 3));
    EXPECT_TRUE(kc::opaqueOrClear(image));
    image.setPixel(17, 2, qPremultiply(qRgba(200, 0, 0, 128)));
    EXPECT_FALSE(kc::opaqueOrClear(image));
    // Another format is never taken for one.
    EXPECT_FALSE(kc::opaqueOrClear(lines(QSize(4, 4)).convertToFormat(QImage::Format_ARGB32)));
}

TEST(OpaqueCopyTest, TakesOnlyTargetsOfThirtyTwoBitPixels) {
    EXPECT_FALSE(kc::takesOpaqueCopies(QImage(4, 4, QImage::Format_RGB16)));
    EXPECT_FALSE(kc::takesOpaqueCopies(QImage(4, 4, QImage::Format_RGBA8888_Premultiplied)));
    EXPECT_FALSE(kc::takesOpaqueCopies(QImage()));
}

}  // namespace
