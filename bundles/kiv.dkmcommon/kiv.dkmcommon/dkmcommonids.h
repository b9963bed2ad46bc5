#pragma once
// Ids of the chart bundle that other bundles send, call or offer.

namespace kiv::dkmcommon {

constexpr const char* kBundleName = "kiv.dkmcommon";
constexpr const char* kDataDefineClass = "kiv.dkmcommon.DataDefine";

// Sent by a frame writer once per run-later delivery after value changes; no arguments.
constexpr const char* kFrameChangedSignal = "kiv.dkmcommon.signal.frame.changed";
// Sent by the data kernel after each computed or received frame; one argument, the frame.
constexpr const char* kFrameDataChangedSignal = "kiv.dkmcommon.signal.frame.datachanged";
constexpr const char* kFrameDataChangedKey = "~ZEkiv.dkmcommon.IFrame";
// Sent by the model client; one int32 device status.
constexpr const char* kDeviceStatusSignal = "kiv.dkmcommon.signal.client.deviceStatus";
constexpr const char* kDeviceStatusKey = "!l";

// Frame consumers: procedure "appendFrame" with one frame.
inline constexpr char kStorageFrameReceiverFeature[] = "kiv.dkmcommon.feature.StorageFrameReceiver";
constexpr const char* kAppendFrameProcedure = "appendFrame";
constexpr const char* kAppendFrameKey = "!ZEkiv.dkmcommon.IFrame";
// Storage servers: procedure "getStorageList" filling a record, one child per storage.
inline constexpr char kStorageServerFeature[] = "kiv.dkmcommon.feature.StorageServer";
constexpr const char* kGetStorageListProcedure = "getStorageList";
constexpr const char* kGetStorageListKey = ")x";

// The chart component that chart views drive (no deliverable provides one): told which view to
// draw (or null), asked once for the fields it wants, told to redraw after frames and when a
// slice finished loading.
inline constexpr char kChartFeature[] = "kiv.dkmcommon.feature.Chart";
constexpr const char* kSetChartViewProcedure = "setChartView";
constexpr const char* kSetChartViewKey = "!ZEkiv.dkmcommon.IChartView";
constexpr const char* kGetFieldsProcedure = "getFields";
constexpr const char* kGetFieldsKey = "+B";
constexpr const char* kOnFrameProcedure = "onFrame";
constexpr const char* kOnDatachangedProcedure = "onDatachanged";
constexpr const char* kOnLoadendProcedure = "onLoadend";
constexpr const char* kOnLoadendKey = "!7";
// The chart's setting of how many points of each field it keeps (record key "_points").
constexpr const char* kChartWindowProperty = "WindowSize";
constexpr const char* kChartWindowKey = "_points";

// The synchronisation client of a synchronised chart view (no deliverable provides one): told
// of the view's request feature, sent requests as the view id and a request record.
inline constexpr char kSyncClientFeature[] = "kiv.dkmcommon.feature.SyncClient";
inline constexpr char kSyncRequestFeature[] = "kiv.dkmcommon.feature.SyncRequest";
constexpr const char* kAddSyncRequestProcedure = "addSyncRequest";
constexpr const char* kAddSyncRequestKey = "!ZCkiv.dkmcommon.feature.SyncRequest";
// Withdraws a request feature given before; one never given is no change.
constexpr const char* kRemoveSyncRequestProcedure = "removeSyncRequest";
constexpr const char* kRemoveSyncRequestKey = kAddSyncRequestKey;
constexpr const char* kSendCommandProcedure = "sendCommand";
constexpr const char* kSendCommandKey = "#B #x";
constexpr const char* kOnMessageProcedure = "onMessage";
constexpr const char* kOnMessageKey = "#x #B";

// Sent by a synchronised chart view when its tracing flag is set; one bool.
constexpr const char* kTracingChangedSignal = "kiv.dkmcommon.signal.chartview.TracingChanged";
constexpr const char* kTracingChangedKey = "!7";

}  // namespace kiv::dkmcommon
