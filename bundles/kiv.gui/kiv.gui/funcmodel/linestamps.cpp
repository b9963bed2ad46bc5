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
           shape == other.shape && join == other.join && cosmetic == other.cosmetic;
}

uint qHash(const LineStamps::Key& key, uint seed) {
    return ::qHash(key.from.x(), seed) ^ (::qHash(key.from.y(), seed) << 1) ^
           ::qHash(key.to.x(), seed) ^ (::qHash(key.to.y(), seed) << 2) ^ key.colour;
}

void LineStamps::draw(QPainter& painter, const QLineF& line) {
    stroke(painter, line, painter.pen().capStyle(),
           [&line](QPainter& onto) { onto.drawLine(line); });
}

void LineStamps::drawOutline(QPainter& painter, const QRect& r) {
    // The outline's path runs along the rectangle's edges, its right and bottom one past them.
    const QLineF corners(r.topLeft(), QPointF(r.x() + r.width(), r.y() + r.height()));
    // Edges closer than a few device pixels may step on one pixel twice, which a copy blends once.
    const QRectF device = painter.deviceTransform().mapRect(QRectF(corners.p1(), corners.p2()));
    if (painter.brush().style() != Qt::NoBrush || device.width() < 3 || device.height() < 3) {
        painter.drawRect(r);
        return;
    }
    stroke(painter, corners, -1, [&r](QPainter& onto) { onto.drawRect(r); });
}

void LineStamps::stroke(QPainter& painter, const QLineF& line, int shape,
                        const std::function<void(QPainter&)>& draw) {
    const QPen& pen = painter.pen();
    const QPaintEngine* engine = painter.paintEngine();
    if (!TextStamps::canStamp(painter) || pen.style() != Qt::SolidLine ||
        painter.testRenderHint(QPainter::Antialiasing) || painter.hasClipping() ||
        engine == nullptr) {
        draw(painter);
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
        draw(painter);
        return;
    }
    const Key key{device.p1() - whole, device.p2() - whole, transform.m11(), transform.m22(),
                  pen.widthF(),        pen.color().rgba(),  shape,           int(pen.joinStyle()),
                  pen.isCosmetic()};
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
            draw(stampPainter);
        }
        kept = &stamps_.insert(key, std::move(stamp), qint64(bounds.width()) * bounds.height());
    }
    drawAtDevicePixel(painter, whole + kept->offset, kept->image);
}

}  // namespace ds
