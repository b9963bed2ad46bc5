// The test bundle kiv.dkmcommontest: the chart and synchronisation client stand-ins.

#include "chartdoubles.h"
#include "kiv.dkmcommon/datadefinedeclaration.h"
#include "kiv/kit/entry.h"
#include "storagedefine.h"

namespace kiv::dkmcommontest {

namespace {

// These ids are used twice below, on the component that offers the feature and in the known list,
// so both places have to keep the same spelling.
constexpr char kChartFeatureId[] = "kiv.dkmcommon.feature.Chart";
constexpr char kSyncClientFeatureId[] = "kiv.dkmcommon.feature.SyncClient";

void declareTestBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.dkmcommontest");
    bundle.interface(kChartDoubleId);
    bundle.interface(kSyncClientDoubleId);
    // The quoted procedure names are what callers use: the fixture's journalOf, for example, calls
    // "journal" by that text, so renaming the C++ method alone leaves callers working, while
    // changing the string does not.
    bundle.component<ChartDouble>(kChartClass)
        .interface(kChartDoubleId)
        .feature(kChartFeatureId)
        .procedure<&ChartDouble::setChartView>("setChartView", "!ZEkiv.dkmcommon.IChartView")
        .procedure<&ChartDouble::getFields>("getFields", "+B")
        .procedure<&ChartDouble::onFrame>("onFrame", "")
        .procedure<&ChartDouble::onDatachanged>("onDatachanged", "")
        .procedure<&ChartDouble::onLoadend>("onLoadend", "!7")
        .procedure<&ChartDouble::wantFields>("wantFields", "*B")
        .procedure<&ChartDouble::journal>("journal", "+B")
        .property<&ChartDouble::windowSize, &ChartDouble::setWindowSize>("WindowSize", ")l", "!l",
                                                                         {"_points"});
    bundle.component<SyncClientDouble>(kSyncClientClass)
        .interface(kSyncClientDoubleId)
        .feature(kSyncClientFeatureId)
        .procedure<&SyncClientDouble::addSyncRequest>("addSyncRequest",
                                                      "!ZCkiv.dkmcommon.feature.SyncRequest")
        .procedure<&SyncClientDouble::sendCommand>("sendCommand", "#B #x")
        .procedure<&SyncClientDouble::deliver>("deliver", "#x")
        .procedure<&SyncClientDouble::journal>("journal", "+B");
    // The definition interface belongs to kiv.dkmcommon, so its procedures come from that bundle's
    // own helper instead of being listed again here. StorageDefine can then be declared as an
    // implementation of it.
    auto define = bundle.foreignInterface<dkmcommon::IDataDefine>(dkmcommon::kDataDefineId);
    dkmcommon::declareDataDefineProcedures(define);
    bundle.component<StorageDefine>(kStorageDefineClass).implements<dkmcommon::IDataDefine>();
    // Beside the two features, this names the ids that occur inside the signature strings of
    // addSyncRequest and setChartView above.
    bundle.known({kChartFeatureId, kSyncClientFeatureId, "kiv.dkmcommon.feature.SyncRequest",
                  "kiv.dkmcommon.IChartView"});
}

}  // namespace

}  // namespace kiv::dkmcommontest

KIV_BUNDLE(kiv::dkmcommontest::declareTestBundle)
