/*
 * Presents a PxlPaintEngine as a paint device, so that a QPainter can be opened on it. Painted
 * entities arrive through paintEngine() and texts through addText(), and both end in the same
 * engine's target set or content tree. The target is read as each entity is emitted, so set it
 * before painting.
 */
#include "kiv.pxlt/svg/svg2pxlgenerator.h"

#include <QtGlobal>

#include "kiv.pxlt/svg/pxlpaintengine.h"

namespace kiv::pxlt {

// The engine lives and dies with the device, so a painter on it must have ended before the device
// is destroyed.
struct Svg2PxlGenerator::Private {
    PxlPaintEngine engine;
};

Svg2PxlGenerator::Svg2PxlGenerator() : d_(std::make_unique<Private>()) {}

Svg2PxlGenerator::~Svg2PxlGenerator() = default;

QPaintEngine* Svg2PxlGenerator::paintEngine() const {
    return &d_->engine;
}

void Svg2PxlGenerator::setTargetSet(kx::DbSet* set) {
    d_->engine.setTargetSet(set);
}

kx::Data& Svg2PxlGenerator::content() {
    return d_->engine.content();
}

void Svg2PxlGenerator::addText(const QString& text, const QFont& font, const QColor& color,
                               int anchor, const QPointF& point, double opacity) {
    d_->engine.addText(text, font, color, anchor, point, opacity);
}

int Svg2PxlGenerator::metric(PaintDeviceMetric metric) const {
    const PxlPaintEngine& engine = d_->engine;
    switch (metric) {
        case PdmWidth:
            return engine.size().width();
        case PdmHeight:
            return engine.size().height();
        case PdmWidthMM:
            // Converts units to millimetres at 25.4 per inch. With the engine's initial width of
            // -1 and 72 units per inch, -0.35 rounds to 0.
            return qRound(engine.size().width() * 25.4 / engine.resolution());
        case PdmHeightMM:
            return qRound(engine.size().height() * 25.4 / engine.resolution());
        case PdmNumColors:
            return -1;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return engine.resolution();
        default:
            qWarning("QSvgGenerator::metric(), unhandled metric %d\n", metric);
            return 0;
    }
}

}  // namespace kiv::pxlt
