#pragma once
// ds::LineStamps: scaled lines drawn once into small images and then copied into place. The
// raster engine strokes a thin solid line without antialiasing by blending each pixel it steps
// on once with the pen's colour at a coverage set by the pen's scaled width; a line whose ends
// lie at the same fractions of a device pixel steps on the same pixels wherever it lies, and a
// premultiplied copy of those pixels blends onto any background exactly as the stroke does. So
// the copy gives drawLine's pixels without stroking the line again. Painters a stamp cannot
// stand for (see TextStamps::canStamp, plus a solid line pen without antialiasing or clip)
// have the line drawn directly.

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <functional>

#include "kiv.gui/funcmodel/keptimages.h"

class QPainter;

namespace ds {

class LineStamps {
public:
    // Draws `line` as painter.drawLine(line) draws it with the painter's pen.
    void draw(QPainter& painter, const QLineF& line);
    // Draws the outline of `r` as painter.drawRect(r) draws it with the painter's pen and no
    // brush.
    void drawOutline(QPainter& painter, const QRect& r);

private:
    // Draws what `draw` draws on a painter, a stroke spanning `line` in the painter's
    // coordinates; `shape` tells strokes of one span apart.
    void stroke(QPainter& painter, const QLineF& line, int shape,
                const std::function<void(QPainter&)>& draw);
    struct Key {
        // Both ends from the whole device pixel of the first, in device pixels.
        QPointF from;
        QPointF to;
        double scaleX;
        double scaleY;
        double width;
        QRgb colour;
        // The line's cap style, or -1 for a rectangle's outline.
        int shape;
        int join;
        bool cosmetic;
        bool operator==(const Key& other) const;
    };
    friend uint qHash(const Key& key, uint seed);
    struct Stamp {
        QImage image;
        // The image's top left from the whole device pixel of the line's first end.
        QPoint offset;
    };
    KeptImages<Key, Stamp> stamps_{4096, 1024 * 1024};
};

}  // namespace ds
