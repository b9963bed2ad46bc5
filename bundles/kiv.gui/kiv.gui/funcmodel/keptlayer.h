#pragma once
// ds::KeptLayer: an opaque drawing at the top left of a raster canvas (the model's background
// with its grid dots, the interface column), kept as an image from the second paint that draws
// it under the same key, and copied from then on. The first paint after a change of the key
// draws it directly, as does any paint that a copy would not give the same pixels (another
// paint engine, scaled device pixels, a composition other than source-over, a painter
// opacity) and any canvas above kMostKeptPixels. What the drawing depends on besides the
// canvas size and the painter's transform goes into the key.

#include <QImage>
#include <QSize>
#include <QTransform>
#include <QVector>
#include <functional>

class QPainter;

namespace ds {

class KeptLayer {
public:
    static constexpr qint64 kMostKeptPixels = 4 * 1024 * 1024;

    // Draws what `draw` draws with the painter as it is, directly or from the kept image; an
    // opaque drawing covers all it touches with opaque pixels.
    void paint(QPainter& painter, const QSize& canvas, bool opaque, const QVector<double>& key,
               const std::function<void(QPainter&)>& draw);
    // Forgets the image and the key: the next paint draws directly.
    void drop();

private:
    QImage image_;
    QSize canvas_;
    QTransform transform_;
    QVector<double> key_;
};

}  // namespace ds
