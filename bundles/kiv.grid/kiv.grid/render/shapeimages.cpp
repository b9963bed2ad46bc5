#include "kiv.grid/render/shapeimages.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace kiv::grid {

bool copiesShapesExactly(const QPainter& painter) {
    if (painter.paintEngine() == nullptr || painter.paintEngine()->type() != QPaintEngine::Raster ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0) {
        return false;
    }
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
