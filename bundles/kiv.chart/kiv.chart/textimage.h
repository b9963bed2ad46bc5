#pragma once
// TextImage: a kept text's glyphs painted once alone into an image and blended from then on, so
// that a text painted again alike costs a blend of its pixels rather than a blit of each glyph
// (Qt's raster engine blends a glyph's coverage pixel by pixel). The image is taken only once
// blending it gave the very pixels the glyphs painted: into a raster image under a translation
// alone, glyphs whose blend a clear image holds (not subpixel antialiasing, say); other texts
// keep being painted as glyphs.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QStaticText>

namespace kiv::chart {

class TextImage {
public:
    // Forgets what was painted: the text changed.
    void reset();
    // Paints `text` at `at` in the painter's font and pen, as drawStaticText does. `reach` (from
    // `at`, in the painter's units) holds every pixel its glyphs paint.
    void paint(QPainter& painter, const QPointF& at, const QStaticText& text, const QRectF& reach);
    // Whether the last paint blended the kept image.
    bool blended() const { return blended_; }

private:
    // What the pixels depend on besides the text.
    struct Look {
        QFont font;
        QColor colour;
        QPainter::RenderHints hints;
        QPointF fraction;  // of the text's place on the device
        QRect area;        // the image's device pixels from the text's whole pixel
        QImage::Format format = QImage::Format_Invalid;  // of the target image
    };

    bool isLook(const QPainter& painter, const QPointF& fraction, const QRect& area,
                QImage::Format format) const;
    // Paints the glyphs, and keeps them as the image when blending it gives the same pixels.
    void keep(QPainter& painter, const QPointF& at, const QStaticText& text, const QRect& device);

    Look look_;
    QImage image_;       // the glyphs' pixels that are not clear
    QPoint inkAt_;       // image_'s place in the look's area
    int paints_ = 0;     // paints of the text in look_ as glyphs
    bool kept_ = false;  // image_ holds the text in look_
    bool blended_ = false;
};

}  // namespace kiv::chart
