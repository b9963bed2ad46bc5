/*
 * Adds the title and the colours, including the two-colour crown, to the scale, angles and unit of
 * DialComponent and to the frame handling of GaugeComponent.
 */
#pragma once
// DkmGaugeWatchImpl ("kiv.dkmview1.GaugeWatch"): the speedometer gauge component; every setting
// lives in its GaugeWatch widget.

#include "kiv.dkmview1/gauge/dialcomponent.h"
#include "kiv.dkmview1/gauge/gaugewidgets.h"
#include "kiv.dkmview1/idkmgaugewatch.h"

namespace kiv::dkmview1 {

// Stores nothing itself: a getter asks the widget, and a newly created widget begins with default
// settings, not with those of the one before.
class DkmGaugeWatchImpl : public DialComponent<IDkmGaugeWatch, UIDkmGaugeWatch> {
public:
    using DialComponent::DialComponent;

    RESULT setTitle(const std::wstring& title) override;
    RESULT getTitle(std::wstring& out) override;
    RESULT setBackground(const std::string& color) override;
    RESULT getBackground(std::string& out) override;
    RESULT setForeground(const std::string& color) override;
    RESULT getForeground(std::string& out) override;
    RESULT setPointerColor(const std::string& color) override;
    RESULT getPointerColor(std::string& out) override;
    RESULT setCrownColor(const std::string& start, const std::string& end) override;
    RESULT getCrownColor(std::string& start, std::string& end) override;
};

}  // namespace kiv::dkmview1
