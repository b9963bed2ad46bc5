#include "kiv.gui/funcmodel/devicepixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace ds {

const QImage* rasterTarget(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) return nullptr;
    const QPaintDevice* target = engine->paintDevice();
    if (target == nullptr || target->devType() != QInternal::Image) return nullptr;
    return static_cast<const QImage*>(target);
}

bool wholePixelRedirection(const QPainter& painter, QPoint* offset) {
    const QTransform& world = painter.transform();
    const QTransform& device = painter.deviceTransform();
    if (device.m11() != world.m11() || device.m22() != world.m22() ||
        device.type() > QTransform::TxScale)
        return false;
    const double dx = device.dx() - world.dx();
    const double dy = device.dy() - world.dy();
    *offset = QPoint(int(std::lround(dx)), int(std::lround(dy)));
    return dx == offset->x() && dy == offset->y();
}

void drawAtDevicePixel(QPainter& painter, const QPoint& at, const QImage& image) {
    QPoint offset;
    wholePixelRedirection(painter, &offset);
    const QTransform world = painter.transform();
    painter.resetTransform();
    painter.drawImage(at - offset, image);
    painter.setTransform(world);
}

}  // namespace ds
