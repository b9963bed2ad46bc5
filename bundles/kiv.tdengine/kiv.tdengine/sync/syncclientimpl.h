#pragma once
// SyncClientImpl ("kiv.tdengine.SyncClient"): the synchronisation client of the synchronised
// chart views over the frames the storage adapter stored. It reads the adapter's table through
// the adapter's store client (the embedded store, or the store's client library when the run
// tree's configuration names one) on a connection of its own (sliceserver.h), made from the
// adapter's configuration record on the first request; the definition plugged into "define"
// names the fields and their storage names.
//
// Answers are delivered at once through the view's request feature, on the thread of the
// request and never under the client's lock (a view asks again from inside an answer). A bad
// request is answered with a message that carries the reason as its text (a view ignores it),
// logged on the channel "SyncClient", and the request answers 0. When the configuration names a
// "storageName", only requests for that storage are served. Live frames given to `addFrame`
// follow the days: a frame past a view's newest day makes it a new slice of that view.

#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.tdengine/sync/isyncclient.h"
#include "kiv.tdengine/sync/sliceserver.h"
#include "kiv.tdengine/tdengineimpl.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv::tdengine {

class SyncClientImpl final : public kit::PlugsByTable<ISyncClient> {
public:
    SyncClientImpl();
    explicit SyncClientImpl(ClientSource source);
    ~SyncClientImpl() override;

    IComponent* getPlug(const std::string& name) override { return plugs_.getPlug(name); }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    // A module's record of the client is the adapter's configuration record.
    RESULT read(const data::Record& config) override { return setConfig(config); }

    RESULT addSyncRequest(const Feature& request) override;
    RESULT removeSyncRequest(const Feature& request) override;
    RESULT sendCommand(const std::string& viewId, const data::Record& request) override;
    RESULT setConfig(const data::Record& config) override;
    RESULT setDataDefine(dkmcommon::IDataDefine* define) override;
    RESULT addFrame(dkmcommon::IFrame* frame) override;

private:
    struct View {
        std::string id;
        Feature request;
        SliceSession session;
    };

    // The live view of the id, or null; views gone are dropped first. The lock is held.
    View* viewOf(const std::string& id);

    PlugSlotS<dkmcommon::IDataDefine> define_;
    std::mutex mutex_;  // the server, the views and the definition slot
    SliceServer server_;
    std::vector<View> views_;
};

}  // namespace kiv::tdengine
