/*
 * Draws a text by copying ready pixels, with draw() as the way in and stampOf() giving the stamp
 * from stamps_ or making it on a miss. Callers have to ask canStamp() first, because draw()
 * dereferences rasterTarget() unchecked. One opaque colour under all covered pixels leads to a
 * copy, built on the first need for that colour; anything else falls back to the caller's draw
 * function on the real painter.
 */
#include "kiv.gui/funcmodel/textstamps.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "kiv.gui/funcmodel/devicepixels.h"

namespace ds {

namespace {

// A new QImage holds uninitialised memory, so it must be filled before its alpha is tested.
QImage clearImage(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Only hints, transform, pen and font are carried over; a draw function that counts on the
// painter's brush or clip finds the defaults.
void drawInto(QImage& image, const QPainter& painter, const QTransform& transform,
              const std::function<void(QPainter&)>& draw) {
    QPainter stampPainter(&image);
    stampPainter.setRenderHints(painter.renderHints());
    stampPainter.setTransform(transform);
    stampPainter.setPen(painter.pen());
    stampPainter.setFont(painter.font());
    draw(stampPainter);
}

}  // namespace

bool TextStamps::Key::operator==(const Key& other) const {
    return text == other.text && size == other.size && flags == other.flags &&
           scaleX == other.scaleX && scaleY == other.scaleY && fractionX == other.fractionX &&
           fractionY == other.fractionY && colour == other.colour && hints == other.hints;
}

// Flags, scales and hints are left out, which costs only collisions, as operator== tells such keys
// apart. The shift keeps equal fractions, say 0.5 and 0.5, from cancelling out in the XOR.
uint qHash(const TextStamps::Key& key, uint seed) {
    return ::qHash(key.text, seed) ^ ::qHash(key.size.width() * 8191 + key.size.height(), seed) ^
           ::qHash(key.fractionX, seed) ^ (::qHash(key.fractionY, seed) << 1) ^ key.colour;
}

bool TextStamps::canStamp(const QPainter& painter) {
    const QImage* image = rasterTarget(painter);
    const QPen& pen = painter.pen();
    QPoint offset;
    return image != nullptr &&
           (image->format() == QImage::Format_ARGB32_Premultiplied ||
            image->format() == QImage::Format_RGB32) &&
           image->devicePixelRatioF() == 1 && painter.device()->devicePixelRatioF() == 1 &&
           painter.transform().type() <= QTransform::TxScale &&
           wholePixelRedirection(painter, &offset) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1 && pen.style() != Qt::NoPen &&
           pen.brush().style() == Qt::SolidPattern && pen.brush().transform().isIdentity();
}

TextStamps::Stamp& TextStamps::stampOf(const Key& key, const QRect& device, const QPoint& whole,
                                       const QPainter& painter,
                                       const std::function<void(QPainter&)>& draw) {
    if (Stamp* kept = stamps_.find(key)) return *kept;
    Stamp stamp{device.topLeft() - whole, device.size(), {}, {}};
    // Drawn over nothing, a pixel the glyphs cover at all keeps some alpha.
    QImage mask = clearImage(device.size());
    // The translation is multiplied on the right, so it acts after the scale and counts in device
    // pixels.
    drawInto(mask, painter,
             painter.deviceTransform() * QTransform::fromTranslate(-device.x(), -device.y()), draw);
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(line[x]) != 0) stamp.covered.emplace_back(x, y);
        }
    }
    return stamps_.insert(key, std::move(stamp), qint64(device.width()) * device.height());
}

void TextStamps::draw(QPainter& painter, const QRect& rect, int flags, const QString& text,
                      int reach, const std::function<void(QPainter&)>& draw) {
    const QTransform transform = painter.deviceTransform();
    const QPointF corner = transform.map(QPointF(rect.topLeft()));
    // Floor keeps the fraction from 0 up to 1 for negative positions too: -0.25 gives whole -1 and
    // fraction 0.75, where a cast alone would give 0 and -0.25.
    const QPoint whole(int(std::floor(corner.x())), int(std::floor(corner.y())));
    const Key key{text,
                  rect.size(),
                  flags,
                  transform.m11(),
                  transform.m22(),
                  corner.x() - whole.x(),
                  corner.y() - whole.y(),
                  painter.pen().color().rgba(),
                  int(painter.renderHints())};
    const QRect device =
        transform.mapRect(QRectF(rect)).toAlignedRect().adjusted(-reach, -reach, reach, reach);
    Stamp& stamp = stampOf(key, device, whole, painter, draw);
    if (stamp.covered.empty()) return;
    // The colour under every covered pixel, or none.
    const QImage& target = *rasterTarget(painter);
    // With a corner at 10.25 and a reach of 2, the stamp starts at 8 and its offset is -2; the
    // same text at 50.25 then lands at 48.
    const QPoint at = whole + stamp.offset;
    // The loop below reads raw scan lines, so the whole stamp must lie inside the image.
    if (!target.rect().contains(QRect(at, stamp.size))) return draw(painter);
    QRgb under = 0;
    for (const QPoint& pixel : stamp.covered) {
        const QPoint p = at + pixel;
        const QRgb colour = reinterpret_cast<const QRgb*>(target.constScanLine(p.y()))[p.x()];
        if (&pixel == &stamp.covered.front()) {
            if (qAlpha(colour) != 255) return draw(painter);
            under = colour;
        } else if (colour != under) {
            return draw(painter);
        }
    }
    auto over = std::find_if(stamp.over.begin(), stamp.over.end(),
                             [under](const auto& entry) { return entry.first == under; });
    if (over == stamp.over.end()) {
        // The colour added first goes first: a fifth one drops the earliest, however recently that
        // was used.
        if (int(stamp.over.size()) >= kMostColours) stamp.over.erase(stamp.over.begin());
        QImage drawn(stamp.size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(under);
        drawInto(drawn, painter, transform * QTransform::fromTranslate(-at.x(), -at.y()), draw);
        QImage image = clearImage(stamp.size);
        // Uncovered pixels stay clear, so the copy leaves the target alone there.
        for (const QPoint& pixel : stamp.covered) image.setPixel(pixel, drawn.pixel(pixel));
        stamp.over.emplace_back(under, std::move(image));
        // The insertion may have moved the vector's storage, so the iterator is taken anew.
        over = stamp.over.end() - 1;
    }
    drawAtDevicePixel(painter, at, over->second);
}

}  // namespace ds
