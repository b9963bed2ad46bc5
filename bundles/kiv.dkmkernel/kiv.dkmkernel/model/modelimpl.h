#pragma once
// The runtime data model component: a data definition over its dictionary, with the plug slot
// "ModelServer".

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmkernel/dictionary/dictionarydatadefine.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/kernelcomponent.h"
#include "kiv.dkmkernel/model/modelobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::dkmkernel {

class ModelImpl : public DictionaryDataDefine<KernelComponent<kit::PlugsByTable<IModel>>>,
                  public ModelObjectOwner {
public:
    ModelImpl(MetaObject* meta, IComponent* parent);
    ~ModelImpl() override;
    // Stops the model and ends its threads before the runtime tears the component down.
    void release() override;

    // Read under the server lock, as plugging and unplugging take it.
    bool getPlugs(const std::string& slotName, std::vector<IComponent*>& out) override;

    // The dictionary record: loaded only while nothing runs (new or stopped).
    RESULT loadDefine(const data::Record& dictionary) override;

    bool setModelServer(IComponent* server) override;
    bool clearModelServer() override;
    RESULT getState(int& state) override;
    RESULT start() override;
    RESULT pause() override;
    RESULT resume() override;
    RESULT stop() override;
    RESULT getVariableReader(const std::string& name, IComponent*& reader) override;
    RESULT getDeviceNames(std::vector<std::string>& names) override;
    RESULT getDevice(const std::string& path, IComponent*& device) override;
    RESULT setStartTime(const DateTime& time) override;
    RESULT getStartTime(DateTime& time) override;

    ModelObject& modelObject() { return object_; }

    // ModelObjectOwner.
    IModel& model() override { return *this; }
    int modelState() const override { return state_.load(); }
    IModelServer* modelServer() override;

protected:
    const CVariableDefineMap& dictionary() const override { return object_.dictionary(); }

private:
    // stop, with an escaping exception logged and dropped.
    void stopQuietly();

    mutable std::mutex serverLock_;  // the slot against the work thread
    PlugSlotS<IModelServer> server_;
    ModelObject object_;
    std::atomic<int> state_{kModelNew};
    mutable std::mutex timeLock_;
    DateTime startTime_;
};

}  // namespace kiv::dkmkernel
