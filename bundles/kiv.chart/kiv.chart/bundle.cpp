// The declaration of the bundle kiv.chart: the chart component and its interface, whose first
// procedures are those of the feature the chart views plug.

#include "kiv.chart/chartimpl.h"
#include "kiv.chart/ichart.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv/kit/entry.h"

namespace kiv::chart {

namespace {

// Runs once the bundle is asked for its declaration; it describes interface and component to the
// builder and creates no chart.
void declareBundle(kit::BundleBuilder& bundle) {
    using dkmcommon::kChartFeature;
    bundle.name(kBundleName);
    bundle.known({kChartFeature, dkmcommon::kChartViewId, "kiv.gui.IWidget"});
    // The first five procedures take their names from the constants of dkmcommon, which keeps them
    // in step with the feature. Put new procedures after them so that the shared ones stay in
    // front.
    bundle.interface<IChart>(kChartId)
        .procedure<&IChart::setChartView>(dkmcommon::kSetChartViewProcedure,
                                          dkmcommon::kSetChartViewKey)
        .procedure<&IChart::getFields>(dkmcommon::kGetFieldsProcedure, dkmcommon::kGetFieldsKey)
        .procedure<&IChart::onFrame>(dkmcommon::kOnFrameProcedure, "")
        .procedure<&IChart::onDatachanged>(dkmcommon::kOnDatachangedProcedure, "")
        .procedure<&IChart::onLoadend>(dkmcommon::kOnLoadendProcedure, dkmcommon::kOnLoadendKey)
        .procedure<&IChart::setFields>("setFields", "*B")
        .procedure<&IChart::fields>("fields", "+B")
        .procedure<&IChart::showIn>("showIn", "!ZEkiv.gui.IWidget !l !l !l !l")
        .procedure<&IChart::hide>("hide", "")
        .property<&IChart::windowSize, &IChart::setWindowSize>("WindowSize", ")l", "!l",
                                                               {"_points"})
        .property<&IChart::windowSeconds, &IChart::setWindowSeconds>("WindowSeconds", ")l", "!l",
                                                                     {"_seconds"});
    // The feature is declared beside the interface, since chart views look for that and not for
    // IChart.
    bundle.component<ChartImpl>(kChartClass).implements<IChart>().feature(kChartFeature);
}

}  // namespace

}  // namespace kiv::chart

// Stands outside the namespaces and so names the function in full; the unnamed namespace still
// lets it be reached from within this file.
KIV_BUNDLE(kiv::chart::declareBundle)
