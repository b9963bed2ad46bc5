#include "kiv.gui/funcmodel/keptlayer.h"

#include <QPaintEngine>
#include <QPainter>

namespace ds {

namespace {

// The opaque top left rectangle of an image whose opaque part is one filled rectangle at the
// top left and clear past it, without an alpha channel, so that drawing it copies the pixels;
// any other image as it is.
QImage withoutAlpha(const QImage& image) {
    auto alphaAt = [&image](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
    };
    int width = 0;
    while (width < image.width() && alphaAt(width, 0) == 255) ++width;
    int height = 0;
    while (height < image.height() && alphaAt(0, height) == 255) ++height;
    if (width == 0 || height == 0) return image;
    // Only the strips past the rectangle's edges: the fill left no hole inside it.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = y < height ? width : 0; x < image.width(); ++x) {
            if (alphaAt(x, y) != 0) return image;
        }
    }
    return image.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
}

// Whether drawing a copy of the opaque pixels gives the pixels drawing them gives.
bool copiesAsDrawn(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    const QPaintEngine* engine = painter.paintEngine();
    return device != nullptr && device->devicePixelRatioF() == 1 && engine != nullptr &&
           engine->type() == QPaintEngine::Raster &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1;
}

}  // namespace

void KeptLayer::paint(QPainter& painter, const QSize& canvas, bool opaque,
                      const QVector<double>& key, const std::function<void(QPainter&)>& draw) {
    if (!opaque || !copiesAsDrawn(painter)) {
        drop();
        draw(painter);
        return;
    }
    // Drawn directly while it changes and above the size cap; kept from its second like paint.
    const QTransform& transform = painter.worldTransform();
    const bool same = canvas_ == canvas && transform_ == transform && key_ == key;
    if (!same || qint64(canvas.width() + 1) * (canvas.height() + 1) > kMostKeptPixels) {
        image_ = QImage();
        canvas_ = canvas;
        transform_ = transform;
        key_ = key;
        draw(painter);
        return;
    }
    if (image_.isNull()) {
        QImage layer(canvas + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter layerPainter(&layer);
            layerPainter.setTransform(transform);
            draw(layerPainter);
        }
        image_ = withoutAlpha(layer);
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(0, 0, image_);
    painter.restore();
}

void KeptLayer::drop() {
    image_ = QImage();
    canvas_ = QSize();
    key_.clear();
}

}  // namespace ds
