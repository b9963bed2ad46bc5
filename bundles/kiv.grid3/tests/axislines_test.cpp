/*
 * Holds AxisLines to the exact pixels of QPainter. Each line or rectangle is painted on two equal
 * images, once through AxisLines and once by the painter itself, and the images are compared. The
 * setups vary pen, clip and transform, while the shapes vary scale, fraction and position. A
 * setup's preparation runs before the scale is combined in, and AxisLines is built once the pen
 * and transform are in place. The last test checks that the painter's own state is back after an
 * AxisLines object is gone.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <functional>
#include <vector>

#include "kiv.grid3/engine/axislines.h"

namespace {

struct PenCase {
    const char* name;
    QPen pen;
    std::function<void(QPainter&)> prepare;  // hints, clip or transform besides the scale
};

struct AxisLine {
    QPointF from;
    QPointF to;
};

// Lines along both axes over fractional scales and offsets, some past the image's edges, and
// the ones the runs leave to the painter: slanted, reversed, empty and left of the image.
std::vector<std::pair<double, AxisLine>> axisLineSweep() {
    std::vector<std::pair<double, AxisLine>> lines;
    for (const double scale : {0.37, 1.0, 1.5, 2.6457, 3.7795}) {
        for (int k = 0; k < 40; ++k) {
            // Dividing by the scale cancels the painter's scaling, so the device positions are the
            // same at each scale: at runs from 3.1 to 95.53 pixels. The first lines start at -2,
            // left of the image, and the last ones end at 123.67, past its 120 pixels.
            const double at = (3.1 + 2.37 * k) / scale;
            const double from = (0.61 * k - 2) / scale;
            const double to = (5.5 + 3.03 * k) / scale;
            lines.push_back({scale, {QPointF(from, at), QPointF(to, at)}});
            lines.push_back({scale, {QPointF(at, from), QPointF(at, to)}});
            // The same horizontal line with its ends moved down to whole device pixels, while its
            // height stays fractional. This covers ends that fall on a pixel boundary, where
            // rounding can tip either way.
            lines.push_back({scale,
                             {QPointF(std::floor(from * scale) / scale, at),
                              QPointF(std::floor(to * scale) / scale, at)}});
        }
        // These coordinates are not divided by the scale, so their device size varies: 40 is about
        // 15 pixels at 0.37 and 151 at 3.7795.
        lines.push_back({scale, {QPointF(2, 3), QPointF(40, 30)}});
        lines.push_back({scale, {QPointF(40, 9), QPointF(2, 9)}});
        lines.push_back({scale, {QPointF(9, 9), QPointF(9, 9)}});
        lines.push_back({scale, {QPointF(-4, 7), QPointF(30, 7)}});
    }
    return lines;
}

QImage paintAxisLine(const PenCase& setup, double scale, const AxisLine& line, bool runs) {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without the fill, the parts no line touches could
    // differ between the two images.
    image.fill(QColor(250, 250, 240));
    QPainter painter(&image);
    if (setup.prepare) setup.prepare(painter);
    // The true combines the scale with what the preparation set instead of replacing it. The scale
    // applies first, so a translate(3, 5) still moves by 3 and 5 device pixels at any scale.
    painter.setTransform(QTransform::fromScale(scale, scale), true);
    painter.setPen(setup.pen);
    if (runs) {
        AxisLines lines(painter);
        lines.draw(line.from, line.to);
    } else {
        painter.drawLine(line.from, line.to);
    }
    return image;
}

TEST(AxisLinesTest, DrawsThePixelsOfThePaintersOwnLine) {
    const QColor grey(120, 120, 120);
    // Width 0 makes a cosmetic pen, one pixel wide whatever the scale; the 1.5 of the wide pen
    // grows with it.
    const std::vector<PenCase> setups = {
        {"dotted", QPen(grey, 0, Qt::DotLine), nullptr},
        {"solid", QPen(grey, 0, Qt::SolidLine), nullptr},
        {"dotted in a clip", QPen(grey, 0, Qt::DotLine),
         [](QPainter& p) { p.setClipRect(QRect(13, 7, 41, 57)); }},
        {"solid, translated", QPen(grey, 0), [](QPainter& p) { p.translate(3, 5); }},
        {"dotted, placed in the device",  // as a child widget is in its window
         QPen(grey, 0, Qt::DotLine),
         [](QPainter& p) {
             // Viewport and window have equal sizes, so this is a pure shift by 17 and 9. It
             // belongs to the view transform, which QPainter::transform() does not include.
             p.setViewport(17, 9, 120, 120);
             p.setWindow(0, 0, 120, 120);
         }},
        {"dotted, placed at a fraction", QPen(grey, 0, Qt::DotLine),
         [](QPainter& p) { p.translate(3.3, 5.7); }},
        {"solid, placed and scaled", QPen(grey, 0),
         [](QPainter& p) {
             // A viewport twice the size of the window doubles the coordinates on top of the
             // sweep's own scale.
             p.setViewport(5, 3, 240, 240);
             p.setWindow(0, 0, 120, 120);
         }},
        {"dotted, smoothed", QPen(grey, 0, Qt::DotLine),
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"translucent", QPen(QColor(0, 0, 200, 90), 0, Qt::DotLine), nullptr},
        {"dashed", QPen(grey, 0, Qt::DashLine), nullptr},
        {"wide", QPen(grey, 1.5), nullptr},
    };
    const std::vector<std::pair<double, AxisLine>> lines = axisLineSweep();
    for (const PenCase& setup : setups) {
        // Differences are counted, so a failing setup gives one message with its total rather than
        // one for each line.
        int differing = 0;
        for (const auto& [scale, line] : lines) {
            if (paintAxisLine(setup, scale, line, true) !=
                paintAxisLine(setup, scale, line, false)) {
                ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << setup.name << " of " << lines.size() << " lines";
    }
}

TEST(AxisLinesTest, OutlinesARectangleAsThePainterDoes) {
    const QPen solid(QColor(90, 90, 90), 0);
    const std::vector<PenCase> setups = {
        {"solid", solid, nullptr},
        {"solid, placed in the device", solid,
         [](QPainter& p) {
             p.setViewport(7, 4, 120, 120);
             p.setWindow(0, 0, 120, 120);
         }},
        {"dotted", QPen(QColor(90, 90, 90), 0, Qt::DotLine), nullptr},
        {"filled", solid, [](QPainter& p) { p.setBrush(Qt::yellow); }},
    };
    // Bands along the device's edges (as a ruler's), rectangles inside it, and empty ones.
    std::vector<std::pair<double, QRectF>> rects;
    for (const double scale : {0.37, 1.0, 2.6457, 3.7795}) {
        for (int k = 0; k < 24; ++k) {
            const double w = (1.3 + 2.9 * k) / scale;
            const double h = (2.1 + 1.7 * k) / scale;
            // 120 / scale is the full height of the image once scaled, so this band reaches the
            // bottom edge exactly.
            rects.push_back({scale, QRectF(0, 0, w, 120 / scale)});
            rects.push_back({scale, QRectF(0, 0, 120 / scale, h)});
            rects.push_back({scale, QRectF((3.7 + k) / scale, (1.9 + 2 * k) / scale, w, h)});
        }
        rects.push_back({scale, QRectF(5, 5, 0, 9)});
        rects.push_back({scale, QRectF(-3, 5, 9, 9)});
    }
    for (const PenCase& setup : setups) {
        int differing = 0;
        for (const auto& [scale, rect] : rects) {
            QImage images[2];
            for (int runs = 0; runs < 2; ++runs) {
                images[runs] = QImage(120, 120, QImage::Format_ARGB32_Premultiplied);
                images[runs].fill(QColor(250, 250, 240));
                QPainter painter(&images[runs]);
                if (setup.prepare) setup.prepare(painter);
                painter.setTransform(QTransform::fromScale(scale, scale), true);
                painter.setPen(setup.pen);
                if (runs == 1) {
                    // The temporary is destroyed at the end of this statement, while the painter
                    // is still active.
                    AxisLines(painter).drawRect(rect);
                } else {
                    painter.drawRect(rect);
                }
            }
            if (images[0] != images[1]) ++differing;
        }
        EXPECT_EQ(differing, 0) << setup.name << " of " << rects.size() << " rectangles";
    }
}

TEST(AxisLinesTest, GivesThePainterBackItsTransformAndBrushOrigin) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setTransform(QTransform::fromScale(2.5, 2.5));
    painter.setBrushOrigin(QPointF(3, 4));
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    {
        AxisLines lines(painter);
        lines.draw(QPointF(1, 1), QPointF(10, 1));
        lines.draw(QPointF(1, 1), QPointF(10, 10));
    }
    EXPECT_EQ(painter.transform(), QTransform::fromScale(2.5, 2.5));
    EXPECT_EQ(painter.brushOrigin(), QPoint(3, 4));
}

}  // namespace
