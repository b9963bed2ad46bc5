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

}  // namespace kiv::dkmcommon
