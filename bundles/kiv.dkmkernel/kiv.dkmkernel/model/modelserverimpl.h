#pragma once
// The model server component: its plug slots "Views", "StorageFrameReceiver", "WebDataDevice"
// and "TDEngine", and the named plug "Model".

#include "kiv.dkmcommon/features.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/features.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/iwebdatadevice.h"
#include "kiv.dkmkernel/kernelcomponent.h"
#include "kiv.dkmkernel/model/remotequeryservice.h"
#include "kiv.tdengine/itdengine.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/plugtable.h"
#include "kiv/support/lock.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kiv::dkmkernel {

class ModelServerImpl : public KernelComponent<kit::PlugsByTable<IModelServer>> {
public:
    // Frames waiting for the owner thread to announce them, at most.
    static constexpr std::size_t kPendingFrameLimit = 1000;

    ModelServerImpl(MetaObject* meta, IComponent* parent);
    ~ModelServerImpl() override;

    RESULT onRunLater(const std::list<data::Variant>& items) override;

    IComponent* getPlug(const std::string& slotName) override;

    IComponent* model() override;
    bool addView(IComponent* view) override;
    bool setStorageFrameReceiver(IComponent* receiver) override;
    bool setWebDataDevice(IComponent* device) override;
    bool setTDEngine(IComponent* storage) override;
    bool removeView(IComponent* view) override;
    bool clearStorageFrameReceiver() override;
    bool clearWebDataDevice() override;
    bool clearTDEngine() override;

    RESULT setLoginRequired(int required) override;
    RESULT onRequestData(const data::Record& request) override;
    RESULT onSetData(const data::Record& request) override;
    RESULT onQueryData(unsigned long long queryId, const std::vector<std::string>& fields,
                       long long from, long long to) override;
    RESULT appendFrame(dkmcommon::IFrame* frame) override;
    RESULT onWriteData(const data::Record& request) override;
    RESULT appendWarnings(const data::Record& events) override;
    RESULT postDeviceStatus1() override;
    RESULT postDeviceStatus0() override;
    RESULT postDeviceStatusMinus1() override;
    RESULT setModel(IComponent* model) override;
    RESULT login(const std::wstring& name, const std::wstring& user, const std::wstring& password,
                 const std::wstring& options, IComponent* client) override;
    RESULT logout(const std::wstring& name) override;

private:
    // One active alarm, keyed by (variable index, alarm code).
    struct ActiveAlarm {
        int type = 0;
        int variable = 0;
        long long time = 0;
        int code = 0;
        double value = 0;
    };
    using AlarmKey = std::pair<int, int>;

    // Handles of the clients still alive (under lock_), used after it is released.
    std::vector<ComponentWeakHandle> liveClients() const;
    void forEachView(const std::function<void(Feature&)>& call);
    void postDeviceStatus(int status);
    bool isLoggedInSession() const;
    RESULT writeVariable(const data::Record& request, const char* service);
    void applyAlarmEvents(const data::Record& events);
    void announceFrames();
    void queryRows(const std::vector<std::string>& fields, long long from, long long to,
                   data::Record& rows);

    FeaturePlugSlotM<feature::View> views_;
    FeaturePlugSlotS<dkmcommon::feature::StorageFrameReceiver> storageFrameReceiver_;
    PlugSlotS<IWebDataDevice> webDataDevice_;
    PlugSlotS<tdengine::ITDEngine> storage_;
    ComponentWeakHandle model_;
    Lock lock_;
    std::map<std::wstring, ComponentWeakHandle> clients_;
    ByteArray lastFrame_{0, 512};
    dkmcommon::FrameWriter frameWriter_;
    // Frames written on the model's thread, announced on the owner thread through `announced_`.
    // Frames for the owner thread to announce; past kPendingFrameLimit the oldest go (the
    // storage and the clients have had them already), so a stalled owner thread cannot grow
    // the server without bound.
    std::deque<ByteArray> pendingFrames_;
    std::size_t droppedFrames_ = 0;
    dkmcommon::FrameWriter announced_;
    data::Record pendingAlarms_;
    std::map<AlarmKey, ActiveAlarm> activeAlarms_;
    unsigned char loginRequired_ = 1;
    // Serves the query for remote callers, answering the calling session.
    std::unique_ptr<RemoteQueryService> remoteQuery_;
};

}  // namespace kiv::dkmkernel
