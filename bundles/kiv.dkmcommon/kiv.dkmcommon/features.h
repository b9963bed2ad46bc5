#pragma once
// The feature types of the chart bundle, as typed feature handles.

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv/component/typedfeature.h"

namespace kiv::dkmcommon::feature {

using StorageFrameReceiver = TypedFeature<kStorageFrameReceiverFeature>;
using StorageServer = TypedFeature<kStorageServerFeature>;
using Chart = TypedFeature<kChartFeature>;
using SyncClient = TypedFeature<kSyncClientFeature>;
using SyncRequest = TypedFeature<kSyncRequestFeature>;

}  // namespace kiv::dkmcommon::feature
