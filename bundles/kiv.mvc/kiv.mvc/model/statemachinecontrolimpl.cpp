#include "kiv.mvc/model/statemachinecontrolimpl.h"

#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"

namespace kiv::mvc {

namespace {

constexpr const char* kStyleManagerSlot = "styleManager";
constexpr const char* kMetaManagerSlot = "metaManager";
constexpr const char* kDatasetManagerSlot = "datasetManager";
constexpr const char* kViewSetSlot = "dbviewSet";

}  // namespace

MVCStateMachineControlImpl::MVCStateMachineControlImpl()
    : styleManager_(kStyleManagerSlot, this),
      metaManager_(kMetaManagerSlot, this),
      datasetManager_(kDatasetManagerSlot, this),
      viewSet_(kViewSetSlot, this) {
    plugs_.slot(styleManager_, IStyleManager::kInterfaceId)
        .slot(metaManager_, IMetaManager::kInterfaceId)
        .slot(datasetManager_, IBusinessObjectListManager::kInterfaceId)
        .featureSlot(viewSet_);
}

MVCStateMachineControlImpl::~MVCStateMachineControlImpl() {
    styleManager_.unplug();
    metaManager_.unplug();
    datasetManager_.unplug();
    viewSet_.detach();
    runtimeData().release();
}

// A manager must be of its slot's type; a refused one leaves the slot as it was.

bool MVCStateMachineControlImpl::setStyleManager(IComponent* manager) {
    return styleManager_.plug(manager);
}

bool MVCStateMachineControlImpl::setMetaManager(IComponent* manager) {
    return metaManager_.plug(manager);
}

bool MVCStateMachineControlImpl::setDatasetManager(IComponent* manager) {
    return datasetManager_.plug(manager);
}

bool MVCStateMachineControlImpl::setDBViewSet(IComponent* viewSet) {
    return viewSet_.plug(viewSet);
}

bool MVCStateMachineControlImpl::clearStyleManager() {
    return styleManager_.unplug();
}

bool MVCStateMachineControlImpl::clearMetaManager() {
    return metaManager_.unplug();
}

bool MVCStateMachineControlImpl::clearDatasetManager() {
    return datasetManager_.unplug();
}

bool MVCStateMachineControlImpl::clearDBViewSet() {
    viewSet_.detach();
    return true;
}

// Each step asks the view set anew: a step may have unbound it.
RESULT MVCStateMachineControlImpl::onComponentInit() {
    void* none[] = {ProcArgs::countSlot(0)};
    runtimeData().sendEvent(EventId(kComponentInitSignal, ""), none);
    const char* const names[] = {"datasetManager", "MetaManager", "StyleManager"};
    const detail::SinglePlugSlot* const managers[] = {&datasetManager_, &metaManager_,
                                                      &styleManager_};
    for (int i = 0; i < 3; ++i) {
        IComponent* viewSet = viewSet_.component();
        if (viewSet == nullptr) return RESULT_OK;
        viewSet->installPlugToSlot(names[i], managers[i]->component());
    }
    if (IComponent* viewSet = viewSet_.component()) viewSet->kpc("loadUI", none);
    return RESULT_OK;
}

RESULT MVCStateMachineControlImpl::getData() {
    IBusinessObjectListManager* manager = datasetManager_.get();
    return manager != nullptr ? manager->getData() : RESULT_NONE;
}

}  // namespace kiv::mvc
