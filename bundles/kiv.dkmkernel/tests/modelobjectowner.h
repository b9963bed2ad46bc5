#pragma once
// The owner of a model object that a test makes itself: a model component (whose runtime data
// sends the model's signals and whose definition the frame writers use), a server stand-in or
// none, and the running state.

#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/model/modelobject.h"

namespace kivtest {

class ModelObjectTestOwner : public kiv::dkmkernel::ModelObjectOwner {
public:
    ModelObjectTestOwner(kiv::dkmkernel::IModel* model, kiv::dkmkernel::IModelServer* server)
        : model_(model), server_(server) {}
    kiv::dkmkernel::IModel& model() override { return *model_; }
    int modelState() const override { return kiv::dkmkernel::kModelRunning; }
    kiv::dkmkernel::IModelServer* modelServer() override { return server_; }

private:
    kiv::dkmkernel::IModel* model_;
    kiv::dkmkernel::IModelServer* server_;
};

}  // namespace kivtest
