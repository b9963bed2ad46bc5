// The chart's time axis item: whatever its labels' font and texts, it paints inside the bounds
// it gives, so that the view repaints all of it.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFont>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <string>

#include "charttestkit.h"
#include "kiv.chart/charttimescale.h"

namespace {

namespace kc = kiv::chart;

// Noon in local time, so the number depends on the machine's time zone.
double at(int year, int month, int day) {
    return static_cast<double>(
        QDateTime(QDate(year, month, day), QTime(12, 0)).toMSecsSinceEpoch());
}

QFont wideFont() {
    QFont font;
    font.setPixelSize(22);
    // At 250 percent each character advances two and a half times its normal width, which makes
    // the labels far wider than the default font's.
    font.setLetterSpacing(QFont::PercentageSpacing, 250);
    return font;
}

struct Case {
    const char* name;
    QFont font;
    QString format;
    // Placed over the first range, then over the second.
    double firstFrom, firstTo, secondFrom, secondTo;
};

// The painted pixels outside the item's bounds, and whether it painted below the plot (labels).
struct Painted {
    int outside = 0;
    bool labelled = false;
};

Painted paintedBy(kc::ChartTimeScale& scale, const QRectF& plot) {
    // The 300 x 120 plot at (300, 10) leaves 300 pixels free on either side and 130 below, so
    // labels that overrun the bounds still land on the image and are counted.
    QImage image(900, 260, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The scope ends the painter before the pixels are read.
        QPainter painter(&image);
        scale.paint(&painter, nullptr, nullptr);
    }
    // Rounded outwards, so a pixel the bounds cover only in part counts as inside.
    const QRect bounds = scale.boundingRect().toAlignedRect();
    Painted painted;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
            if (!bounds.contains(x, y)) ++painted.outside;
            // The plot ends at 130, so only rows from 137 down count as labels, not marks close
            // under its edge.
            if (y > plot.bottom() + 6) painted.labelled = true;
        }
    }
    return painted;
}

TEST(ChartTimeScaleTest, PaintsInsideItsBoundsWhateverItsLabels) {
    charttest::application();
    const double day = 86400000.0;
    // In the last case an English "May 1" grows to "September 20", so bounds kept from the first
    // placing would be too narrow.
    const Case cases[] = {
        {"the default font", QFont(), "HH:mm:ss", at(2026, 12, 30), at(2026, 12, 30) + 60000,
         at(2026, 12, 30) + 60000, at(2026, 12, 30) + 120000},
        {"a wide font", wideFont(), "HH:mm:ss", at(2026, 12, 30), at(2026, 12, 30) + 60000,
         at(2026, 12, 30) + 60000, at(2026, 12, 30) + 120000},
        {"labels that widen when placed again", wideFont(), "MMMM d", at(2026, 5, 1),
         at(2026, 5, 1) + 5 * day, at(2026, 9, 20), at(2026, 9, 20) + 5 * day},
    };
    const QRectF plot(300, 10, 300, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QGraphicsScene scene;
        auto* scale = new kc::ChartTimeScale(nullptr, 6, c.format);
        // The scene owns the item from here and deletes it at the end of each round.
        scene.addItem(scale);
        scale->setLook(QPen(Qt::black), QPen(Qt::gray), c.font, Qt::black);
        scale->place(plot, c.firstFrom, c.firstTo);
        const Painted first = paintedBy(*scale, plot);
        // Without this, an item that painted no labels would pass the bounds checks.
        EXPECT_TRUE(first.labelled);
        EXPECT_EQ(first.outside, 0);
        scale->place(plot, c.secondFrom, c.secondTo);
        EXPECT_EQ(paintedBy(*scale, plot).outside, 0);
    }
}

}  // namespace
