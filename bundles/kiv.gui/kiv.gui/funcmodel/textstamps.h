#pragma once
// ds::TextStamps: scaled texts over a plain colour drawn once into small images and then copied
// into place. A text drawn at the same size, scale, colour and fraction of a device pixel covers
// the same pixels by the same amounts wherever it lands, so over the same opaque colour it
// gives the same pixels: the stamp keeps which pixels the glyphs cover and, per colour found
// under them, those pixels as drawText leaves them; it is copied only where every covered
// pixel holds that colour, so the copy gives drawText's pixels without laying out, rasterising
// and clipping the glyphs again. Only plain raster painting into a 32-bit image qualifies (see
// canStamp); anything else is drawn directly.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "kiv.gui/funcmodel/keptimages.h"

class QPainter;

namespace ds {

class TextStamps {
public:
    // True when a stamp can give what drawing on `painter` gives: the raster engine on an
    // ARGB32_Premultiplied or RGB32 image at device pixel ratio 1, a scale and whole-pixel
    // translation only, source-over at full opacity and a solid pen.
    static bool canStamp(const QPainter& painter);
    // Copies the stamp of `text` in `rect` with `flags` under the painter's transform and pen;
    // `draw` paints the text, on a painter set up as `painter` but shifted by whole device
    // pixels, to make a stamp, and on `painter` itself where the pixels under the text are not
    // one opaque colour. `reach` is how far, in device pixels, the glyphs may lie outside
    // `rect`.
    void draw(QPainter& painter, const QRect& rect, int flags, const QString& text, int reach,
              const std::function<void(QPainter&)>& draw);

private:
    struct Key {
        QString text;
        QSize size;
        int flags;
        double scaleX;
        double scaleY;
        double fractionX;
        double fractionY;
        QRgb colour;
        int hints;
        bool operator==(const Key& other) const;
    };
    friend uint qHash(const Key& key, uint seed);
    struct Stamp {
        // The image's top left from the whole device pixel of the rectangle's top left corner.
        QPoint offset;
        QSize size;
        // The pixels the glyphs cover, in the image.
        std::vector<QPoint> covered;
        // Per colour under the text: the covered pixels as drawn over it, the rest clear.
        std::vector<std::pair<QRgb, QImage>> over;
    };
    static constexpr int kMostColours = 4;
    Stamp& stampOf(const Key& key, const QRect& device, const QPoint& whole,
                   const QPainter& painter, const std::function<void(QPainter&)>& draw);
    KeptImages<Key, Stamp> stamps_{16384, 2 * 1024 * 1024};
};

}  // namespace ds
