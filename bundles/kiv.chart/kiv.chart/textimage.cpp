#include "kiv.chart/textimage.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cmath>

namespace kiv::chart {

namespace {

// Pixels around the image that a check of its blend holds too: glyphs painting past the reach
// show there.
constexpr int kCheckMargin = 4;

// The painter paints the device's pixels moved by its translation alone, blending over them.
bool movesOnly(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Raster &&
           painter.deviceTransform().type() <= QTransform::TxTranslate &&
           painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.pen().style() == Qt::SolidLine &&
           painter.pen().brush().style() == Qt::SolidPattern;
}

// The image the painter paints into, if any.
QImage* imageTarget(QPainter& painter) {
    QPaintDevice* target = painter.paintEngine()->paintDevice();
    if (target == nullptr || target->devType() != QInternal::Image) return nullptr;
    return static_cast<QImage*>(target);
}

// No clip of the painter's bounds the device's pixels short (a clip cutting in elsewhere cuts
// the glyphs, which the check then finds painted otherwise).
bool unclipped(QPainter& painter, const QRect& device) {
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty() && !system.boundingRect().contains(device)) return false;
    if (!painter.hasClipping()) return true;
    const QTransform& t = painter.deviceTransform();
    return painter.clipBoundingRect().contains(QRectF(device).translated(-t.dx(), -t.dy()));
}

// The pixels of the image that are not clear (a clear pixel blends nothing).
QRect inkOf(const QImage& image) {
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

void TextImage::reset() {
    paints_ = 0;
    kept_ = false;
    image_ = QImage();
}

bool TextImage::isLook(const QPainter& painter, const QPointF& fraction, const QRect& area,
                       QImage::Format format) const {
    return look_.format == format && look_.fraction == fraction && look_.area == area &&
           look_.colour == painter.pen().color() && look_.hints == painter.renderHints() &&
           look_.font == painter.font();
}

void TextImage::paint(QPainter& painter, const QPointF& at, const QStaticText& text,
                      const QRectF& reach) {
    blended_ = false;
    if (!movesOnly(painter)) {
        reset();
        painter.drawStaticText(at, text);
        return;
    }
    const QTransform& t = painter.deviceTransform();
    const QPointF onDevice = at + QPointF(t.dx(), t.dy());
    const QPointF whole(std::floor(onDevice.x()), std::floor(onDevice.y()));
    const QPointF fraction = onDevice - whole;
    const QPoint from(static_cast<int>(std::floor(reach.left())),
                      static_cast<int>(std::floor(reach.top())));
    const QPoint to(static_cast<int>(std::ceil(reach.right())),
                    static_cast<int>(std::ceil(reach.bottom())));
    const QRect area(from, to - QPoint(1, 1));
    const QImage* target = imageTarget(painter);
    const QImage::Format format = target == nullptr ? QImage::Format_Invalid : target->format();
    if (!isLook(painter, fraction, area, format)) {
        reset();
        look_ = Look{painter.font(), painter.pen().color(), painter.renderHints(), fraction, area,
                     format};
    }
    const QRect device = area.translated(whole.toPoint());
    if (kept_) {
        if (!image_.isNull()) {
            painter.drawImage(QPointF(device.topLeft() + inkAt_) - QPointF(t.dx(), t.dy()), image_);
        }
        blended_ = true;
        return;
    }
    // A text painted once is left as glyphs: a live value changes before it is painted again.
    if (paints_ == INT_MAX || ++paints_ < 2) {
        painter.drawStaticText(at, text);
        return;
    }
    keep(painter, at, text, device);
}

void TextImage::keep(QPainter& painter, const QPointF& at, const QStaticText& text,
                     const QRect& device) {
    QImage* target = imageTarget(painter);
    const QRect checked = target == nullptr ? QRect()
                                            : device.adjusted(-kCheckMargin, -kCheckMargin,
                                                              kCheckMargin, kCheckMargin) &
                                                  target->rect();
    if (checked.isEmpty() || !unclipped(painter, checked)) {
        // Another paint may hold it.
        painter.drawStaticText(at, text);
        return;
    }
    QImage blended = target->copy(checked);
    painter.drawStaticText(at, text);
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter alone(&image);
        alone.setRenderHints(look_.hints);
        alone.setFont(look_.font);
        alone.setPen(painter.pen());
        const QTransform& t = painter.deviceTransform();
        alone.drawStaticText(at + QPointF(t.dx(), t.dy()) - QPointF(device.topLeft()), text);
    }
    {
        QPainter over(&blended);
        over.drawImage(device.topLeft() - checked.topLeft(), image);
    }
    if (blended == target->copy(checked)) {
        const QRect ink = inkOf(image);
        image_ = ink.isEmpty() ? QImage() : image.copy(ink);
        inkAt_ = ink.topLeft();
        kept_ = true;
    } else {
        paints_ = INT_MAX;  // glyphs for good, until the text or its look changes
    }
}

}  // namespace kiv::chart
