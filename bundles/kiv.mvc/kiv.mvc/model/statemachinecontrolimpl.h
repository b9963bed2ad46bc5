#pragma once
// The component that starts a module's MVC screen: its initialisation announces itself with
// "kiv.mvc.signal.module.ComponentInit", hands the data-set, meta and style managers to the
// view set and has it load its UI.

#include <string>
#include <vector>

#include "kiv.mvc/imodel.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/data/record.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

using DBViewSet = TypedFeature<feature::kDBViewSet>;

class MVCStateMachineControlImpl : public kit::PlugsByTable<IMVCStateMachineControl> {
public:
    MVCStateMachineControlImpl();
    ~MVCStateMachineControlImpl() override;

    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    bool setStyleManager(IComponent* manager) override;
    bool setMetaManager(IComponent* manager) override;
    bool setDatasetManager(IComponent* manager) override;
    bool setDBViewSet(IComponent* viewSet) override;
    bool clearStyleManager() override;
    bool clearMetaManager() override;
    bool clearDatasetManager() override;
    bool clearDBViewSet() override;
    RESULT onComponentInit() override;
    RESULT getData() override;
    RESULT onComponentStart() override { return RESULT_OK; }
    RESULT onComponentStop() override { return RESULT_OK; }
    RESULT onStateChanged(const std::string&, int, const data::Record&) override {
        return RESULT_OK;
    }

private:
    PlugSlotS<IStyleManager> styleManager_;
    PlugSlotS<IMetaManager> metaManager_;
    PlugSlotS<IBusinessObjectListManager> datasetManager_;
    FeaturePlugSlotS<DBViewSet> viewSet_;
    std::wstring text_;
    long long number_ = 0;
    data::Record record_;
};

}  // namespace kiv::mvc
