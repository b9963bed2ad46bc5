#pragma once
// The chart bundle's declaration, one function per family; bundle.cpp calls them in the order
// that gives each class and procedure its table position.

#include "kiv/kit/builder.h"

namespace kiv::dkmcommon {

// The value-buffer, field-buffer, chart-view and warning-style interfaces with their procedures.
void declareBufferInterfaces(kit::BundleBuilder& bundle);
void declareChartViewInterfaces(kit::BundleBuilder& bundle);
// The chart features, the views' signal.
void declareChartFeatures(kit::BundleBuilder& bundle);

// One class each.
void declareDateTimeBuffer(kit::BundleBuilder& bundle);
void declareUInt32Buffer(kit::BundleBuilder& bundle);
void declareBoolBuffer(kit::BundleBuilder& bundle);
void declareInt32Buffer(kit::BundleBuilder& bundle);
void declareDoubleBuffer(kit::BundleBuilder& bundle);
void declareFieldBuffer(kit::BundleBuilder& bundle);
void declareWarningStyle(kit::BundleBuilder& bundle);
void declareSimpleChartView(kit::BundleBuilder& bundle);
void declareSyncChartView(kit::BundleBuilder& bundle);

}  // namespace kiv::dkmcommon
