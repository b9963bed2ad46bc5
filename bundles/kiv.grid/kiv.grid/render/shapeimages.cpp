/*
 * Decides whether a painter can take a ready-made shape image in place of the drawing itself, and
 * keeps a small set of such images. Callers ask copiesShapesExactly first and, if it refuses, draw
 * the shape directly.
 */
#include "kiv.grid/render/shapeimages.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace kiv::grid {

namespace {

// The raster engine's target (a widget's backing store, a pixmap's image) holds 32-bit pixels.
bool drawsOn32Bits(const QPaintEngine& engine) {
    const QPaintDevice* device = engine.paintDevice();
    // The device type check is what makes the cast to QImage below valid.
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

bool copiesShapesExactly(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || !drawsOn32Bits(*engine) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0) {
        return false;
    }
    // A shift of 3.0 passes and 3.5 does not: half a pixel would change the coverage along the
    // edges.
    const QTransform& transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

const QImage& ShapeImages::image(std::uint64_t key, const QSize& size,
                                 const std::function<void(QPainter&)>& draw) {
    for (const Drawn& one : drawn_) {
        if (one.key == key && one.image.size() == size) return one.image;
    }
    // Eviction follows insertion order, as a hit does not move its entry. Erasing and appending
    // move the elements, so a returned reference holds only until the next call that draws.
    if (drawn_.size() >= capacity_) drawn_.erase(drawn_.begin());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    drawn_.push_back({key, std::move(image)});
    return drawn_.back().image;
}

}  // namespace kiv::grid
