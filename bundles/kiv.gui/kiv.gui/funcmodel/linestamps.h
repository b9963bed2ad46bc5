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

#include "kiv.gui/funcmodel/keptimages.h"

class QPainter;

namespace ds {

class LineStamps {
public:
    // Draws `line` as painter.drawLine(line) draws it with the painter's pen.
    void draw(QPainter& painter, const QLineF& line);

private:
    struct Key {
        // Both ends from the whole device pixel of the first, in device pixels.
        QPointF from;
        QPointF to;
        double scaleX;
        double scaleY;
        double width;
        QRgb colour;
        int cap;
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
