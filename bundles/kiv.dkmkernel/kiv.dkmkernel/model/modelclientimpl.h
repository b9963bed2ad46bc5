#pragma once
// The model client component: a data definition over its own dictionary (client mode), with
// the plug slots "Views" and "FrameReceiver". A model server in another process feeds it
// frames, the last frame at login, alarm records and device status through remote calls; it
// keeps the current value of every field (frame writer 1) and the last frame (frame writer 2)
// and serves its views, receivers and signals on its run-later.

#include <list>
#include <memory>
#include <vector>

#include "kiv.dkmcommon/features.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/dictionary/dictionarydatadefine.h"
#include "kiv.dkmkernel/dictionary/warningmanager.h"
#include "kiv.dkmkernel/features.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/kernelcomponent.h"
#include "kiv.dkmkernel/model/serverwatch.h"
#include "kiv.dkmkernel/model/spareframes.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/plugtable.h"
#include "kiv/support/lock.h"

namespace kiv {
class MetaObject;
}

namespace kiv::dkmkernel {

class ModelClientImpl
    : public DictionaryDataDefine<KernelComponent<kit::PlugsByTable<IModelClient>>> {
public:
    ModelClientImpl(MetaObject* meta, IComponent* parent);
    ~ModelClientImpl() override;

    RESULT onRunLater(const std::list<data::Variant>& items) override;

    // Loads the dictionary in client mode; on success every view is given the client as its
    // data definition. RESULT_NONE when the dictionary does not load.
    RESULT loadDefine(const data::Record& dictionary) override;

    bool addView(IComponent* view) override;
    bool addFrameReceiver(IComponent* receiver) override;
    bool removeView(IComponent* view) override;
    bool removeFrameReceiver(IComponent* receiver) override;
    RESULT attachServer(const Feature& server) override;
    RESULT onReceiveFrame(const ByteArray& frame) override;
    RESULT onReceiveLastFrameOnLogin(const ByteArray& frame) override;
    RESULT onReceiveWarning(const data::Record& events) override;
    RESULT onDeviceStatus(int status) override;
    RESULT writeData(const data::Record& request) override;
    RESULT queryData(unsigned long long queryId, const std::vector<std::string>& fields,
                     long long from, long long to) override;
    RESULT onQueryResult(unsigned long long queryId, const data::Record& rows) override;

    // The client's own fault table (the data-definition lookups answer from it).
    WarningManager& warningStore() { return warnings_; }

protected:
    const CVariableDefineMap& dictionary() const override { return dictionary_; }
    bool asClient() const override { return true; }

private:
    enum RunLaterCode : int { kDeviceStatus = 0, kLastFrame = 1, kFrames = 2, kAlarms = 3 };
    // The device status given when the session to the server closes or fails.
    static constexpr int kServerLost = -1;

    // False when the run-later queue refused the item.
    bool queue(RunLaterCode code);
    // Watches the session of the remote call being served, when it is a new one.
    void watchCallingSession();
    std::vector<IComponent*> viewComponents() const;
    void tellViews(const char* procedure, IComponent* argument);
    void sendDeviceStatus();
    void applyLastFrame();
    void applyFrames();
    void sendAlarms();
    void announceCurrent();

    FeaturePlugSlotM<feature::View> views_;
    FeaturePlugSlotM<dkmcommon::feature::StorageFrameReceiver> frameReceivers_;
    Lock lock_;
    ByteArray lastFrame_{0, 512};
    data::Record pendingAlarms_;
    std::vector<HeldFrame> pendingFrames_;
    SpareFrames spareFrames_;    // applied frames whose blocks take the next ones
    bool framesQueued_ = false;  // a run-later item will take the pending frames
    int deviceStatus_ = 0;
    dkmcommon::FrameWriter current_;  // frame writer 1: every field's latest value
    dkmcommon::FrameWriter last_;     // frame writer 2: exactly the last frame
    ComponentWeakHandle server_;
    CVariableDefineMap dictionary_;
    WarningManager warnings_{&dictionary_};
    ServerWatch serverWatch_{[this] { onDeviceStatus(kServerLost); }};
};

}  // namespace kiv::dkmkernel
