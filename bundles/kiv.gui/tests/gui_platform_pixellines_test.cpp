// Lines and outlines drawn as filled rectangles where they can be give the pixels drawLine and
// drawRect give, for every pen, transform, clip and painter set-up.

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <functional>

#include "guitestsupport.h"
#include "kiv.gui/platform/pixellines.h"

namespace {

struct PainterSetUp {
    const char* name;
    QPen pen;
    QTransform transform;
    bool antialiased;
    QPainter::CompositionMode mode;
    QRect clip = QRect();
    // As a widget's exposed area bounds its paint.
    QRegion systemClip = QRegion();
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
};

QPen linePen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine,
             Qt::PenCapStyle cap = Qt::SquareCap) {
    QPen pen(color);
    pen.setWidthF(width);
    pen.setStyle(style);
    pen.setCapStyle(cap);
    return pen;
}

const PainterSetUp kPainterSetUps[] = {
    {"opaque", linePen(QColor(100, 100, 100), 1), QTransform(), false,
     QPainter::CompositionMode_SourceOver},
    {"translucent", linePen(QColor(150, 150, 150, 80), 1), QTransform(), false,
     QPainter::CompositionMode_SourceOver},
    {"cosmetic", linePen(QColor(150, 150, 150, 40), 0), QTransform(), false,
     QPainter::CompositionMode_SourceOver},
    {"whole-pixel translation", linePen(QColor(20, 30, 200, 120), 1),
     QTransform::fromTranslate(7, -3), false, QPainter::CompositionMode_SourceOver},
    {"half-pixel translation", linePen(QColor(20, 30, 200, 120), 1),
     QTransform::fromTranslate(0.5, 2), false, QPainter::CompositionMode_SourceOver},
    {"scaled down", linePen(QColor(150, 150, 150, 80), 1), QTransform::fromScale(0.3, 0.3), false,
     QPainter::CompositionMode_SourceOver},
    {"scaled up", linePen(QColor(100, 100, 100), 1), QTransform::fromScale(2, 2), false,
     QPainter::CompositionMode_SourceOver},
    {"two pixels wide", linePen(QColor(100, 100, 200, 80), 2), QTransform(), false,
     QPainter::CompositionMode_SourceOver},
    {"half a pixel wide", linePen(QColor(100, 100, 100), 0.5), QTransform(), false,
     QPainter::CompositionMode_SourceOver},
    {"dotted", linePen(QColor(100, 100, 100), 1, Qt::DotLine), QTransform(), false,
     QPainter::CompositionMode_SourceOver},
    {"flat cap", linePen(QColor(100, 100, 100, 90), 1, Qt::SolidLine, Qt::FlatCap), QTransform(),
     false, QPainter::CompositionMode_SourceOver},
    {"antialiased", linePen(QColor(100, 100, 100, 200), 1), QTransform(), true,
     QPainter::CompositionMode_SourceOver},
    {"plus", linePen(QColor(100, 100, 100, 200), 1), QTransform(), false,
     QPainter::CompositionMode_Plus},
    {"clipped", linePen(QColor(150, 150, 150, 80), 1), QTransform(), false,
     QPainter::CompositionMode_SourceOver, QRect(12, 8, 30, 25)},
    {"exposed area", linePen(QColor(150, 150, 150, 80), 1), QTransform(), false,
     QPainter::CompositionMode_SourceOver, QRect(), QRegion(12, 8, 30, 25)},
    {"exposed areas", linePen(QColor(100, 100, 100), 1), QTransform(), false,
     QPainter::CompositionMode_SourceOver, QRect(),
     QRegion(12, 8, 30, 25) + QRegion(50, 30, 20, 30)},
    // A translucent fill blends apart from a stroke on a 16-bit surface.
    {"16-bit surface", linePen(QColor(0, 0, 0, 50), 1), QTransform(), false,
     QPainter::CompositionMode_SourceOver, QRect(), QRegion(), QImage::Format_RGB16},
};

// A background with texture, so that a pixel blended twice or once too few shows.
QImage drawnOnTexture(const PainterSetUp& painterSetUp,
                      const std::function<void(QPainter&)>& draw) {
    QImage image(90, 70, painterSetUp.format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(40 + 2 * x, 200 - 2 * y, (x * y) % 255, 255));
    }
    // The engine takes the exposed areas as it begins.
    if (!painterSetUp.systemClip.isEmpty())
        image.paintEngine()->setSystemClip(painterSetUp.systemClip);
    QPainter painter(&image);
    painter.setTransform(painterSetUp.transform);
    painter.setRenderHint(QPainter::Antialiasing, painterSetUp.antialiased);
    painter.setCompositionMode(painterSetUp.mode);
    painter.setPen(painterSetUp.pen);
    if (!painterSetUp.clip.isNull()) painter.setClipRect(painterSetUp.clip);
    draw(painter);
    return image;
}

TEST(PixelLines, ParallelLinesAreTheLinesDrawnOneByOne) {
    const struct {
        QLine line;
        int count;
    } kLines[] = {
        {QLine(10, 5, 10, 40), 1},  {QLine(10, 5, 10, 40), 2},  {QLine(10, 40, 10, 5), 2},
        {QLine(3, 20, 60, 20), 2},  {QLine(60, 21, 3, 21), 3},  {QLine(30, 30, 30, 30), 1},
        {QLine(-5, 10, 20, 10), 2}, {QLine(85, 60, 95, 60), 2}, {QLine(4, 4, 30, 25), 2},
        {QLine(8, 9, 8, 10), 4},
    };
    for (const PainterSetUp& painterSetUp : kPainterSetUps) {
        for (const auto& each : kLines) {
            const QImage expected = drawnOnTexture(painterSetUp, [&](QPainter& painter) {
                const bool vertical = each.line.x1() == each.line.x2();
                for (int i = 0; i < each.count; ++i)
                    painter.drawLine(
                        QLineF(vertical ? each.line.translated(i, 0) : each.line.translated(0, i)));
            });
            const QImage image = drawnOnTexture(painterSetUp, [&](QPainter& painter) {
                kiv::gui::platform::drawParallelLines(painter, each.line, each.count);
            });
            EXPECT_EQ(image, expected)
                << painterSetUp.name << ", line " << each.line.x1() << "," << each.line.y1()
                << " to " << each.line.x2() << "," << each.line.y2() << " times " << each.count;
        }
    }
}

TEST(PixelLines, OutlinesAreTheRectanglesDrawn) {
    const QRect kRects[] = {
        QRect(10, 5, 40, 30),
        QRect(3, 3, 1, 1),
        QRect(20, 10, 1, 30),
        QRect(20, 10, 30, 1),
        QRect(20, 10, 2, 2),
        QRect(-5, -4, 30, 20),
        QRect(70, 50, 40, 40),
        QRect(30, 30, 0, 10),
        QRect(0, 0, 89, 69),
        QRect(0, 0, 90, 70),
        QRect(1, 1, 88, 68),
        // Cut by the top or the bottom edge only, or past it.
        QRect(10, -4, 30, 20),
        QRect(10, -10, 30, 10),
        QRect(10, -40, 30, 20),
        QRect(10, 55, 30, 30),
        QRect(10, 69, 30, 5),
        QRect(10, 70, 30, 5),
        QRect(0, -5, 89, 80),
        QRect(60, -3, 2, 2),
    };
    for (const PainterSetUp& painterSetUp : kPainterSetUps) {
        for (const QRect& r : kRects) {
            const QImage expected =
                drawnOnTexture(painterSetUp, [&](QPainter& painter) { painter.drawRect(r); });
            const QImage image = drawnOnTexture(painterSetUp, [&](QPainter& painter) {
                kiv::gui::platform::drawOutline(painter, r);
            });
            EXPECT_EQ(image, expected) << painterSetUp.name << ", rect " << r.x() << "," << r.y()
                                       << " " << r.width() << "x" << r.height();
        }
        // The exposed areas hold: nothing is drawn past them.
        if (!painterSetUp.systemClip.isEmpty()) {
            const QImage image = drawnOnTexture(painterSetUp, [](QPainter& painter) {
                kiv::gui::platform::drawOutline(painter, QRect(20, 15, 40, 30));
            });
            const QImage bare = drawnOnTexture(painterSetUp, [](QPainter&) {});
            EXPECT_EQ(image.pixel(20, 40), bare.pixel(20, 40)) << painterSetUp.name;
            EXPECT_NE(image.pixel(20, 20), bare.pixel(20, 20)) << painterSetUp.name;
        }
    }
}

// Paints one outline, drawn by drawRect or filled.
class OutlineWidget : public QWidget {
public:
    QRect outline;
    bool filled = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(linePen(QColor(150, 150, 150, 80), 1));
        if (filled) {
            kiv::gui::platform::drawOutline(painter, outline);
        } else {
            painter.drawRect(outline);
        }
    }
};

// A widget drawn into a smaller image at an offset: an outline the image's edge cuts is drawn
// as drawRect draws it, though it lies inside the widget (cut by the right edge, by the bottom
// one, by both).
TEST(PixelLines, AnOutlineCutByTheImageAWidgetIsDrawnIntoIsTheRectangleDrawn) {
    guitest::application();
    OutlineWidget widget;
    widget.resize(200, 100);
    for (const QRect& outline :
         {QRect(40, 10, 30, 20), QRect(10, 25, 20, 30), QRect(45, 30, 30, 30)}) {
        QImage images[2];
        for (int i = 0; i < 2; ++i) {
            widget.outline = outline;
            widget.filled = i == 1;
            images[i] = QImage(60, 40, QImage::Format_ARGB32_Premultiplied);
            images[i].fill(Qt::white);
            widget.render(&images[i], QPoint(5, 3));
        }
        EXPECT_EQ(images[1], images[0]) << outline.x() << "," << outline.y();
    }
}

}  // namespace
