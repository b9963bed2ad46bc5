#pragma once
// UiKx::Antline: a polyline drawn with its own dashed pen whose dash offset moves a little at
// every animation tick, so that the dashes march along the line.

#include <QPen>

#include "kiv.gui/display/uikx/shapeparts.h"

namespace kiv::gui::UiKx {

class Antline : public Polyline {
public:
    static constexpr qreal kOffsetLimit = 10000000;

    Antline(Part* parent, const std::string& id);
    const char* kind() const override { return "antline"; }
    bool update(const data::Record& record) override;
    bool setValue(const std::string& name, const data::Record& in) override;
    bool value(const std::string& name, data::Record& out) const override;
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;
    bool step() override;

    // "color", "width" and "style" (a pen style name or a dash list; anything else leaves the
    // style) of the record, each when present.
    void applyPenRecord(const data::Record& record);
    const QPen& pen() const { return pen_; }
    float speed() const { return speed_; }

private:
    void readMotion(const data::Record& record);

    bool opposite_ = false;
    int interval_ = 1;
    float speed_ = 1;
    QPen pen_;
};

}  // namespace kiv::gui::UiKx
