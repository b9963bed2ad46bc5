/*
 * Adds the dial's text, scale precision, colours and ring to what it inherits: range, divisions,
 * angles and unit come from DialComponent, and value precision, field binding and frame updates
 * from GaugeComponent beneath it.
 */
#pragma once
// DkmGaugePanelImpl ("kiv.dkmview1.GaugePanel"): the dial gauge component; every setting lives
// in its GaugePanel widget.

#include "kiv.dkmview1/gauge/dialcomponent.h"
#include "kiv.dkmview1/gauge/gaugewidgets.h"
#include "kiv.dkmview1/idkmgaugepanel.h"

namespace kiv::dkmview1 {

// Has no data members of its own, so settings do not survive a replacement of the Qt widget and
// must be made again. The inherited constructor already creates the widget.
class DkmGaugePanelImpl : public DialComponent<IDkmGaugePanel, UIDkmGaugePanel> {
public:
    using DialComponent::DialComponent;

    RESULT setScalePrecision(int precision) override;
    RESULT getScalePrecision(int& out) override;
    RESULT setText(const std::wstring& text) override;
    RESULT getText(std::wstring& out) override;
    RESULT setBackground(const std::string& color) override;
    RESULT getBackground(std::string& out) override;
    RESULT setTextColor(const std::string& color) override;
    RESULT getTextColor(std::string& out) override;
    RESULT setPointerColor(const std::string& color) override;
    RESULT getPointerColor(std::string& out) override;
    RESULT setScaleColor(const std::string& color) override;
    RESULT getScaleColor(std::string& out) override;
    RESULT setRingInfo(int ringWidth, const std::string& color) override;
    RESULT getRingInfo(int& ringWidth, std::string& color) override;
};

}  // namespace kiv::dkmview1
