/*
 * Applies the vertical meter's scale and colours to its RulerBar widget and reads them back. The
 * scale is checked before the widget is reached, while colour texts are checked by the helpers of
 * GaugeComponent, so refused input changes nothing in either case.
 */
#include "kiv.dkmview1/gauge/dkmvlinearmeterimpl.h"

namespace kiv::dkmview1 {

RESULT DkmVLinearMeterImpl::setMeterScale(double minValue, double maxValue, int longStep,
                                          int shortStep, int space) {
    // Written as a negated comparison so that a NaN limit is refused along with equal or reversed
    // ones. Equal steps pass: 0 to 100 with steps 10 and 10 is accepted, with long step 5 and
    // short step 10 refused. The long step need not be a multiple of the short one, and space is
    // not examined.
    if (!(minValue < maxValue) || shortStep < 1 || longStep < shortStep) return RESULT_NONE;
    return withUi([&](UIDkmVLinearMeter& ui) {
        ui.setRange(minValue, maxValue);
        ui.setSteps(longStep, shortStep);
        ui.setSpace(space);
    });
}

RESULT DkmVLinearMeterImpl::getMeterScale(double& minValue, double& maxValue, int& longStep,
                                          int& shortStep, int& space) {
    return withUi([&](UIDkmVLinearMeter& ui) {
        minValue = ui.minValue();
        maxValue = ui.maxValue();
        longStep = ui.longStep();
        shortStep = ui.shortStep();
        space = ui.space();
    });
}

RESULT DkmVLinearMeterImpl::setBackground(const std::string& start, const std::string& end) {
    // The order matters: the first text goes to the start setter, the second to the end setter,
    // and neither runs unless both texts parse.
    return applyColors(start, end, &RulerBar::setBgColorStart, &RulerBar::setBgColorEnd);
}

RESULT DkmVLinearMeterImpl::getBackground(std::string& start, std::string& end) {
    return readColors(start, end, &RulerBar::bgColorStart, &RulerBar::bgColorEnd);
}

RESULT DkmVLinearMeterImpl::setLineColor(const std::string& color) {
    return applyColor(color, &RulerBar::setLineColor);
}

RESULT DkmVLinearMeterImpl::getLineColor(std::string& out) {
    return readColor(out, &RulerBar::lineColor);
}

RESULT DkmVLinearMeterImpl::setBarBgColor(const std::string& color) {
    return applyColor(color, &RulerBar::setBarBgColor);
}

RESULT DkmVLinearMeterImpl::getBarBgColor(std::string& out) {
    return readColor(out, &RulerBar::barBgColor);
}

RESULT DkmVLinearMeterImpl::setBarColor(const std::string& color) {
    return applyColor(color, &RulerBar::setBarColor);
}

RESULT DkmVLinearMeterImpl::getBarColor(std::string& out) {
    return readColor(out, &RulerBar::barColor);
}

}  // namespace kiv::dkmview1
