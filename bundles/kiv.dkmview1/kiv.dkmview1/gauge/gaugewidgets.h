#pragma once
// The Qt widgets of the three gauge components: each instrument bound to its component.

#include "kiv.dkmview1/gauge/boundgauge.h"
#include "kiv.dkmview1/instrument/gaugepanel.h"
#include "kiv.dkmview1/instrument/gaugewatch.h"
#include "kiv.dkmview1/instrument/rulerbar.h"

namespace kiv::dkmview1 {

class UIDkmGaugePanel : public BoundGauge<GaugePanel> {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    using BoundGauge<GaugePanel>::BoundGauge;
};

class UIDkmGaugeWatch : public BoundGauge<GaugeWatch> {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    using BoundGauge<GaugeWatch>::BoundGauge;
};

class UIDkmVLinearMeter : public BoundGauge<RulerBar> {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    using BoundGauge<RulerBar>::BoundGauge;
};

}  // namespace kiv::dkmview1
