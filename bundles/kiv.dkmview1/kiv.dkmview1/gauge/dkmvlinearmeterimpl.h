/*
 * Declares the meter's scale and colour operations on top of GaugeComponent, which supplies the
 * widget's creation, precision, field binding and frame updates.
 */
#pragma once
// DkmVLinearMeterImpl ("kiv.dkmview1.VLinearMeter"): the vertical linear meter component; every
// setting lives in its RulerBar widget.

#include "kiv.dkmview1/gauge/gaugecomponent.h"
#include "kiv.dkmview1/gauge/gaugewidgets.h"
#include "kiv.dkmview1/idkmvlinearmeter.h"

namespace kiv::dkmview1 {

// Derives from GaugeComponent directly, not from DialComponent, because its scale is described by
// a long step, a short step and a space instead of division counts, and it has no angles or unit.
// Settings are lost with the widget, as no copy is held here.
class DkmVLinearMeterImpl : public GaugeComponent<IDkmVLinearMeter, UIDkmVLinearMeter> {
public:
    using GaugeComponent::GaugeComponent;

    RESULT setMeterScale(double minValue, double maxValue, int longStep, int shortStep,
                         int space) override;
    RESULT getMeterScale(double& minValue, double& maxValue, int& longStep, int& shortStep,
                         int& space) override;
    RESULT setBackground(const std::string& start, const std::string& end) override;
    RESULT getBackground(std::string& start, std::string& end) override;
    RESULT setLineColor(const std::string& color) override;
    RESULT getLineColor(std::string& out) override;
    RESULT setBarBgColor(const std::string& color) override;
    RESULT getBarBgColor(std::string& out) override;
    RESULT setBarColor(const std::string& color) override;
    RESULT getBarColor(std::string& out) override;
};

}  // namespace kiv::dkmview1
