#include "libpxlent/entities/paintcache.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace kx {
namespace {

std::atomic<bool> gPaintCacheOn{true};

// A picture larger than this many pixels is not kept (4 MiB); larger ones are drawn directly.
constexpr double kLayerPixelLimit = 1024.0 * 1024.0;
// Pixels around the mapped area for antialiased edges and rounding.
constexpr int kLayerMargin = 2;
// Moves within this much of a pixel, and mappings within this much, are the same.
constexpr double kLayerSame = 1e-6;

bool nearlySame(double a, double b) {
    return std::fabs(a - b) <= kLayerSame * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

bool sameLinear(const QTransform& a, const QTransform& b) {
    return nearlySame(a.m11(), b.m11()) && nearlySame(a.m12(), b.m12()) &&
           nearlySame(a.m21(), b.m21()) && nearlySame(a.m22(), b.m22());
}

QTransform linearPart(const QTransform& t) {
    return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
}

// Whole pixels of a move, false beyond what a device can have.
bool wholePixels(double move, int& whole) {
    const double floored = std::floor(move);
    if (!(std::fabs(floored) < 1e8)) return false;
    whole = static_cast<int>(floored);
    return true;
}

// Text that one shaped line draws as the painter draws it: no breaks, tabs or other controls.
bool isOneLine(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

// A cache may stand in: it is on and the painter paints pixels on a raster device.
bool paintsPixels(const QPainter& painter) {
    if (!paintcache::enabled() || !painter.isActive()) return false;
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Raster;
}

}  // namespace

namespace paintcache {

void setEnabled(bool on) {
    gPaintCacheOn.store(on, std::memory_order_relaxed);
}

bool enabled() {
    return gPaintCacheOn.load(std::memory_order_relaxed);
}

QSize deviceDpi(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device != nullptr ? QSize(device->logicalDpiX(), device->logicalDpiY()) : QSize(0, 0);
}

}  // namespace paintcache

// ---- RasterLayer

bool RasterLayer::usable(const QPainter& painter) {
    if (!paintsPixels(painter)) return false;
    if (painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // Turned or sheared, thin antialiased lines do not land alike on a picture moved by whole
    // pixels: those are drawn directly.
    return painter.deviceTransform().type() <= QTransform::TxScale;
}

bool RasterLayer::fits(const QPainter& painter, const QRectF& area) const {
    if (image_.isNull() || area != area_ || painter.renderHints() != hints_) return false;
    const QTransform t = painter.deviceTransform();
    if (!sameLinear(t, linear_)) return false;
    int x = 0;
    int y = 0;
    if (!wholePixels(t.dx(), x) || !wholePixels(t.dy(), y)) return false;
    return std::fabs(t.dx() - x - fraction_.x()) <= kLayerSame &&
           std::fabs(t.dy() - y - fraction_.y()) <= kLayerSame;
}

bool RasterLayer::begin(const QPainter& painter, const QRectF& area, QPainter& layer) {
    image_ = QImage();
    // The mapping onto the device's pixels: pixel ratio and redirection included.
    const QTransform t = painter.deviceTransform();
    int x = 0;
    int y = 0;
    if (!wholePixels(t.dx(), x) || !wholePixels(t.dy(), y)) return false;
    // The area as it lands on the device, with the whole-pixel move taken out.
    const QTransform placed = linearPart(t) * QTransform::fromTranslate(t.dx() - x, t.dy() - y);
    const QRectF mapped = placed.mapRect(area);
    if (!mapped.isValid() || !std::isfinite(mapped.width()) || !std::isfinite(mapped.height()))
        return false;
    const double left = std::floor(mapped.left()) - kLayerMargin;
    const double top = std::floor(mapped.top()) - kLayerMargin;
    const double width = std::ceil(mapped.right()) + kLayerMargin - left;
    const double height = std::ceil(mapped.bottom()) + kLayerMargin - top;
    if (!(width * height <= kLayerPixelLimit) || std::fabs(left) > 1e8 || std::fabs(top) > 1e8)
        return false;

    QImage image(static_cast<int>(width), static_cast<int>(height),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return false;
    image.fill(Qt::transparent);
    // Fonts resolve as on the device.
    const QSize dpi = paintcache::deviceDpi(painter);
    if (!dpi.isEmpty()) {
        image.setDotsPerMeterX(qRound(dpi.width() / 0.0254));
        image.setDotsPerMeterY(qRound(dpi.height() / 0.0254));
    }
    image_ = image;
    area_ = area;
    linear_ = linearPart(t);
    fraction_ = QPointF(t.dx() - x, t.dy() - y);
    hints_ = painter.renderHints();
    origin_ = QPoint(static_cast<int>(left), static_cast<int>(top));

    if (!layer.begin(&image_)) {
        image_ = QImage();
        return false;
    }
    layer.setRenderHints(painter.renderHints());
    layer.setLayoutDirection(painter.layoutDirection());
    layer.setFont(painter.font());
    layer.setPen(painter.pen());
    layer.setBrush(painter.brush());
    layer.setTransform(placed * QTransform::fromTranslate(-left, -top));
    return true;
}

void RasterLayer::blit(QPainter& painter) const {
    if (image_.isNull()) return;
    const QTransform t = painter.deviceTransform();
    // The picture was made for the fraction of the move; the whole pixels are added here.
    const QPoint at = origin_ + QPoint(static_cast<int>(std::floor(t.dx())),
                                       static_cast<int>(std::floor(t.dy())));
    painter.save();
    // Drawn in device pixels: what is left of the mapping after a reset (pixel ratio,
    // redirection) is undone.
    painter.resetTransform();
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.drawImage(at, image_);
    painter.restore();
}

// ---- ShapedText

void ShapedText::shape(const QPainter& painter, const QFont& font, const QString& text) {
    QPaintDevice* device = painter.device();
    text_ = text;
    font_ = font;
    dpi_ = paintcache::deviceDpi(painter);
    direction_ = painter.layoutDirection();
    shaped_ = true;
    runs_.clear();
    if (text.isEmpty() || font.underline() || font.overline() || font.strikeOut() ||
        !isOneLine(text)) {
        return;
    }
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setTextDirection(direction_);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // Positions relative to the start of the baseline.
    const double ascent = line.ascent();
    runs_ = layout.glyphRuns();
    for (QGlyphRun& run : runs_) {
        QVector<QPointF> positions = run.positions();
        for (QPointF& p : positions) p.ry() -= ascent;
        run.setPositions(positions);
    }
}

void ShapedText::draw(QPainter& painter, const QFont& font, const QString& text,
                      const QPointF& baseline) {
    if (!paintsPixels(painter)) {
        // Vector devices keep the text itself.
        painter.setFont(font);
        painter.drawText(baseline, text);
        return;
    }
    if (!shaped_ || text != text_ || paintcache::deviceDpi(painter) != dpi_ ||
        painter.layoutDirection() != direction_ || !(font == font_)) {
        shape(painter, font, text);
    }
    if (runs_.isEmpty()) {
        if (text.isEmpty()) return;
        painter.setFont(font);
        painter.drawText(baseline, text);
        return;
    }
    for (const QGlyphRun& run : runs_) painter.drawGlyphRun(baseline, run);
}

// ---- TextBounds

const QRectF& TextBounds::of(const QFont& font, const QString& text) {
    if (!measured_ || !paintcache::enabled() || text != text_ || !(font == font_)) {
        text_ = text;
        font_ = font;
        rect_ = QFontMetricsF(font).boundingRect(text);
        measured_ = true;
    }
    return rect_;
}

}  // namespace kx
