#include "kiv.gui/funcmodel/linestamps.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <utility>

#include "kiv.gui/funcmodel/devicepixels.h"
#include "kiv.gui/funcmodel/textstamps.h"

namespace ds {

bool LineStamps::Key::operator==(const Key& other) const {
    return from == other.from && to == other.to && scaleX == other.scaleX &&
           scaleY == other.scaleY && width == other.width && colour == other.colour &&
           cap == other.cap;
}

uint qHash(const LineStamps::Key& key, uint seed) {
    return ::qHash(key.from.x(), seed) ^ (::qHash(key.from.y(), seed) << 1) ^
           ::qHash(key.to.x(), seed) ^ (::qHash(key.to.y(), seed) << 2) ^ key.colour;
}

void LineStamps::draw(QPainter& painter, const QLineF& line) {
    const QPen& pen = painter.pen();
    const QPaintEngine* engine = painter.paintEngine();
    if (!TextStamps::canStamp(painter) || pen.style() != Qt::SolidLine ||
        painter.testRenderHint(QPainter::Antialiasing) || painter.hasClipping() ||
        engine == nullptr) {
        painter.drawLine(line);
        return;
    }
    const QTransform transform = painter.deviceTransform();
    const QLineF device = transform.map(line);
    const QPoint whole(int(std::floor(device.x1())), int(std::floor(device.y1())));
    // The stroke reaches half its width past the line, and a pixel for the rounding.
    const double scale = std::max(std::abs(transform.m11()), std::abs(transform.m22()));
    const int reach = int(std::ceil(pen.widthF() * scale)) + 2;
    const QRect bounds = QRectF(device.p1(), device.p2())
                             .normalized()
                             .toAlignedRect()
                             .adjusted(-reach, -reach, reach, reach);
    // Near the image's or the exposed area's edges the stroker clips the line: stroked there.
    const QImage& target = *rasterTarget(painter);
    const QRegion systemClip = engine->systemClip();
    if (!target.rect().adjusted(2, 2, -2, -2).contains(bounds) ||
        (!systemClip.isEmpty() &&
         !systemClip.boundingRect().adjusted(2, 2, -2, -2).contains(bounds))) {
        painter.drawLine(line);
        return;
    }
    const Key key{device.p1() - whole, device.p2() - whole, transform.m11(),    transform.m22(),
                  pen.widthF(),        pen.color().rgba(),  int(pen.capStyle())};
    Stamp* kept = stamps_.find(key);
    if (kept == nullptr) {
        Stamp stamp{QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied),
                    bounds.topLeft() - whole};
        stamp.image.fill(Qt::transparent);
        {
            QPainter stampPainter(&stamp.image);
            stampPainter.setRenderHints(painter.renderHints());
            stampPainter.setTransform(transform *
                                      QTransform::fromTranslate(-bounds.x(), -bounds.y()));
            stampPainter.setPen(pen);
            stampPainter.drawLine(line);
        }
        kept = &stamps_.insert(key, std::move(stamp), qint64(bounds.width()) * bounds.height());
    }
    drawAtDevicePixel(painter, whole + kept->offset, kept->image);
}

}  // namespace ds
