#pragma once
// The model client component: a data definition over its own dictionary (client mode), with
// the plug slots "Views" and "FrameReceiver".

#include "kiv.dkmcommon/features.h"
#include "kiv.dkmkernel/dictionary.h"
#include "kiv.dkmkernel/dictionarydatadefine.h"
#include "kiv.dkmkernel/features.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/kernelcomponent.h"
#include "kiv/component/plugslots.h"

namespace kiv::dkmkernel {

class ModelClientImpl : public DictionaryDataDefine<KernelComponent<IModelClient>> {
public:
    ModelClientImpl();
    ~ModelClientImpl() override;

    bool getPlugs(const std::string& slotName, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& slotName, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) override;
    void onInstallPlug(const std::string& slotName, IComponent* plug) override;
    void onUninstallPlug(const std::string& slotName, IComponent* plug) override;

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

protected:
    const CVariableDefineMap& dictionary() const override { return dictionary_; }
    bool asClient() const override { return true; }

private:
    FeaturePlugSlotM<feature::View> views_;
    FeaturePlugSlotM<dkmcommon::feature::StorageFrameReceiver> frameReceivers_;
    CVariableDefineMap dictionary_;
};

}  // namespace kiv::dkmkernel
