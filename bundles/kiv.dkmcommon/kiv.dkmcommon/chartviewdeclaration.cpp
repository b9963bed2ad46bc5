// The chart views and the features they use, as the bundle declares them.

#include "kiv.dkmcommon/bundle.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/isyncchartview.h"
#include "kiv.dkmcommon/simplechartviewimpl.h"
#include "kiv.dkmcommon/syncchartviewimpl.h"

namespace kiv::dkmcommon {

// Procedures take their table positions from the order of these calls, so moving or dropping one
// shifts those that follow it. The reserved entries carry an empty key and keep the places between
// named ones filled.
void declareChartViewInterfaces(kit::BundleBuilder& bundle) {
    bundle.interface<IChartView>(kChartViewId)
        .procedure<&IChartView::fieldCount>("fieldCount", ")l")
        .procedure<&IChartView::isTracing>("isTracing", ")7")
        .procedure<&IChartView::setTracing>("setTracing", "!7")
        .procedure<&IChartView::showPreprocessData>("showPreprocessData", ")7")
        .procedure<&IChartView::setShowPreprocessData>("setShowPreprocessData", "!7")
        .procedure<&IChartView::timeRange>("timeRange", ")n )n")
        .procedure<&IChartView::sliceTimeRange>("sliceTimeRange", ")l )l")
        .procedure<&IChartView::fieldBuffer>("fieldBuffer", "#B )ZEkiv.dkmcommon.IFieldBuffer")
        .procedure<&IChartView::findBuffer>("findBuffer", "#B )ZEkiv.dkmcommon.IFieldBuffer")
        .procedure<&IChartView::reserved1>("reserved1", "")
        .procedure<&IChartView::addFields>("addFields", "*B")
        .procedure<&IChartView::reserved2>("reserved2", "")
        .procedure<&IChartView::reserved3>("reserved3", "")
        .procedure<&IChartView::sliceInfo>("sliceInfo", ")l )l")
        .procedure<&IChartView::setDisplayedSlice>("setDisplayedSlice", "!l");
    // The second id ties this interface to IChartView, whose procedures are not listed again.
    bundle.interface<ISimpleChartView>(kSimpleChartViewId, kChartViewId)
        .procedure<&ISimpleChartView::addFrame>("addFrame", "!ZEkiv.dkmcommon.IFrame")
        .procedure<&ISimpleChartView::clear>("clear", "");
    // onMessage takes its key from kOnMessageKey, the same constant the sync request feature uses,
    // so the two declarations of the message cannot drift apart.
    bundle.interface<ISyncChartView>(kSyncChartViewId, kChartViewId)
        .procedure<&ISyncChartView::storageName>("storageName", ")C")
        .procedure<&ISyncChartView::setStorageName>("setStorageName", "#C")
        .procedure<&ISyncChartView::fillFrame>("fillFrame", "!l !7 !ZEkiv.dkmcommon.IFrameWriter")
        .procedure<&ISyncChartView::clearSlices>("clearSlices", "")
        .procedure<&ISyncChartView::loadStorage>("loadStorage", "")
        .procedure<&ISyncChartView::reserved4>("reserved4", "")
        .procedure<&ISyncChartView::viewId>("viewId", ")B")
        .procedure<&ISyncChartView::onMessage>("onMessage", kOnMessageKey)
        .procedure<&ISyncChartView::addFrame>("addFrame", "!ZEkiv.dkmcommon.IFrame")
        .procedure<&ISyncChartView::reserved5>("reserved5", "");
}

// The features describe what a plugged chart or client offers by service name and key, not by a
// C++ interface; the plug slots of the view classes refer to them by feature id.
void declareChartFeatures(kit::BundleBuilder& bundle) {
    bundle.feature(kChartFeature)
        .service(kSetChartViewProcedure, kSetChartViewKey)
        .service(kGetFieldsProcedure, kGetFieldsKey)
        .service(kOnFrameProcedure, "")
        .service(kOnDatachangedProcedure, "")
        .service(kOnLoadendProcedure, kOnLoadendKey);
    bundle.feature(kSyncClientFeature)
        .service(kAddSyncRequestProcedure, kAddSyncRequestKey)
        .service(kSendCommandProcedure, kSendCommandKey);
    // Here the view is the provider: declareSyncChartView attaches this feature to the view class,
    // while the chart and client features are only asked for in plug slots.
    bundle.feature(kSyncRequestFeature).service(kOnMessageProcedure, kOnMessageKey);
    // Declared for the bundle with the same signal and key constants that declareSyncChartView
    // attaches to its class; the simple view does not carry it.
    bundle.signal(kTracingChangedSignal, kTracingChangedKey,
                  "a synchronised chart view's tracing flag was set");
}

// Getters and setters are named through IChartView although the class implements ISimpleChartView,
// and each repeats the key its procedure has in the interface table, so a changed key has to be
// changed in both places. FieldCount has a null setter and an empty setter key, which leaves it
// read-only.
void declareSimpleChartView(kit::BundleBuilder& bundle) {
    bundle.component<SimpleChartViewImpl>(kSimpleChartViewClass)
        .implements<ISimpleChartView>()
        .property<&IChartView::isTracing, &IChartView::setTracing>(
            "ChartTrace", ")7", "!7", {"_tracing"}, "onFrame after each frame, else onDatachanged")
        .property<&IChartView::showPreprocessData, &IChartView::setShowPreprocessData>(
            "ShowPreprocessData", ")7", "!7", {"_showPreprocessData"}, "accepted; reads false")
        .property<&IChartView::fieldCount, nullptr>("FieldCount", ")l", "", {"_count"},
                                                    "the number of charted fields")
        .plugSlot("Chart", kit::featureType(kChartFeature), true)
        .plugSlot("define", kit::componentType(kDataDefineId), true);
}

// Differs from the simple view by StorageName, by the request feature and the tracing signal, and
// by a slot for the client; the names and keys of the shared properties are the same in both.
void declareSyncChartView(kit::BundleBuilder& bundle) {
    bundle.component<SyncChartViewImpl>(kSyncChartViewClass)
        .implements<ISyncChartView>()
        .property<&IChartView::isTracing, &IChartView::setTracing>(
            "ChartTrace", ")7", "!7", {"_tracing"}, "onFrame after each live frame")
        .property<&IChartView::showPreprocessData, &IChartView::setShowPreprocessData>(
            "ShowPreprocessData", ")7", "!7", {"_showPreprocessData"}, "accepted; reads false")
        .property<&ISyncChartView::storageName, &ISyncChartView::setStorageName>(
            "StorageName", ")C", "#C", {"_url"}, "the storage whose slices are shown")
        .property<&IChartView::fieldCount, nullptr>("FieldCount", ")l", "", {"_count"}, "reads 0")
        .feature(kSyncRequestFeature)
        .signal(kTracingChangedSignal, kTracingChangedKey)
        .plugSlot("Chart", kit::featureType(kChartFeature), true)
        .plugSlot("define", kit::componentType(kDataDefineId), true)
        .plugSlot("client", kit::featureType(kSyncClientFeature), true);
}

}  // namespace kiv::dkmcommon
