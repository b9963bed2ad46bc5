#pragma once
// The synchronisation client of the synchronised chart views (feature
// "kiv.dkmcommon.feature.SyncClient"): it answers a view's requests for the slice list, a
// slice's field layout and its data chunks from the frames the storage adapter stored.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}
namespace kiv::dkmcommon {
class IDataDefine;
class IFrame;
}  // namespace kiv::dkmcommon

namespace kiv::tdengine {

constexpr const char* kSyncClientId = "kiv.tdengine.ISyncClient";
constexpr const char* kSyncClientClass = "kiv.tdengine.SyncClient";

class ISyncClient : public BasicComponent {
public:
    KIV_INTERFACE(ISyncClient, kSyncClientId)

    // A view's request feature ("kiv.dkmcommon.feature.SyncRequest"); its answers go there.
    virtual RESULT addSyncRequest(const Feature& request) = 0;
    // Drops the view of that request feature (its view is no longer told of anything); a
    // request never given changes nothing.
    virtual RESULT removeSyncRequest(const Feature& request) = 0;
    // One request of the view with that id; 0 (and a failure message) for a bad request.
    virtual RESULT sendCommand(const std::string& viewId, const data::Record& request) = 0;
    // The store to read: the storage adapter's configuration record.
    virtual RESULT setConfig(const data::Record& config) = 0;
    // The definition of the stored frames (field names, types, storage names); null clears it.
    virtual RESULT setDataDefine(dkmcommon::IDataDefine* define) = 0;
    // A live frame, given before the views take it: a frame past a view's newest day begins a
    // new period, and the view is told "newstorage" and "newslice" at once.
    virtual RESULT addFrame(dkmcommon::IFrame* frame) = 0;
};

}  // namespace kiv::tdengine
