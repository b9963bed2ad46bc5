#pragma once
// A paint device that turns what is painted on it into drawing entities (see PxlPaintEngine).

#include <QPaintDevice>
#include <memory>

class QColor;
class QFont;
class QPointF;
class QString;

namespace kx {
class Data;
class DbSet;
}  // namespace kx

namespace kiv::pxlt {

class PxlPaintEngine;

class Svg2PxlGenerator : public QPaintDevice {
public:
    Svg2PxlGenerator();
    ~Svg2PxlGenerator() override;
    Svg2PxlGenerator(const Svg2PxlGenerator&) = delete;
    Svg2PxlGenerator& operator=(const Svg2PxlGenerator&) = delete;

    QPaintEngine* paintEngine() const override;
    // Members of the set from then on; null writes the entities into content().
    void setTargetSet(kx::DbSet* set);
    // The entities painted without a target set, under "content".
    kx::Data& content();
    // A text entity (see PxlPaintEngine::addText), not painted through a painter.
    void addText(const QString& text, const QFont& font, const QColor& color, int anchor,
                 const QPointF& point, double opacity);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace kiv::pxlt
