#pragma once
// DialComponent<Interface, UiX>: what the two round gauges (dial and speedometer) share: the
// scale (range and divisions, set as one), the scale angles and the unit.

#include <QString>
#include <string>

#include "kiv.dkmview1/gauge/gaugecomponent.h"

namespace kiv::dkmview1 {

template <class Interface, class UiX>
class DialComponent : public GaugeComponent<Interface, UiX> {
public:
    using GaugeComponent<Interface, UiX>::GaugeComponent;

    // Refused as a whole: a range whose minimum is not below its maximum, a division count
    // below 1.
    RESULT setMeterScale(double minValue, double maxValue, int scaleMajor,
                         int scaleMinor) override {
        if (!(minValue < maxValue) || scaleMajor <= 0 || scaleMinor <= 0) return RESULT_NONE;
        return this->withUi([&](UiX& ui) {
            ui.setRange(minValue, maxValue);
            ui.setScaleMajor(scaleMajor);
            ui.setScaleMinor(scaleMinor);
        });
    }
    RESULT getMeterScale(double& minValue, double& maxValue, int& scaleMajor,
                         int& scaleMinor) override {
        return this->withUi([&](UiX& ui) {
            minValue = ui.minValue();
            maxValue = ui.maxValue();
            scaleMajor = ui.scaleMajor();
            scaleMinor = ui.scaleMinor();
        });
    }
    // Both truncated toward zero.
    RESULT setScaleAngle(double startAngle, double endAngle) override {
        this->withUi([&](UiX& ui) {
            ui.setStartAngle(truncatedInt(startAngle));
            ui.setEndAngle(truncatedInt(endAngle));
        });
        return RESULT_OK;
    }
    RESULT getScaleAngle(double& startAngle, double& endAngle) override {
        return this->withUi([&](UiX& ui) {
            startAngle = ui.startAngle();
            endAngle = ui.endAngle();
        });
    }
    RESULT setUnit(const std::wstring& unit) override {
        this->withUi([&](UiX& ui) { ui.setUnit(QString::fromStdWString(unit)); });
        return RESULT_OK;
    }
    RESULT getUnit(std::wstring& out) override {
        return this->withUi([&](UiX& ui) { out = ui.unit().toStdWString(); });
    }
};

}  // namespace kiv::dkmview1
