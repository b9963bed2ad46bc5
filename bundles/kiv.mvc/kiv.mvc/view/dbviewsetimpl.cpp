/*
 * Keeps a set of views together with the dataset, meta and style managers they share, and passes
 * those managers on to the views. Plugging fills the slots, loadUI hands the managers to each view
 * and has it load, and bindViews connects the views to this component's node-select signal.
 * selectObjectNode then raises that signal, so it reaches only views that were in the set when
 * bindViews ran.
 */
#include "kiv.mvc/view/dbviewsetimpl.h"

#include "kiv.mvc/listsignals.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"

namespace kiv::mvc {

DBViewSetImpl::DBViewSetImpl()
    : views_("dbviewSet", this),
      datasetManager_("datasetManager", this),
      metaManager_("MetaManager", this),
      styleManager_("StyleManager", this) {
    plugs_.multiSlot(views_, nullptr)
        .slot(datasetManager_, IBusinessObjectListManager::kInterfaceId)
        .slot(metaManager_, IMetaManager::kInterfaceId)
        .slot(styleManager_, IStyleManager::kInterfaceId);
}

DBViewSetImpl::~DBViewSetImpl() {
    // The slots are emptied here, while the slot members still exist, and the runtime data is
    // released only after them.
    views_.clear();
    datasetManager_.unplug();
    metaManager_.unplug();
    styleManager_.unplug();
    runtimeData().release();
}

// A nameless removal takes out of "dbviewSet" only the view it names.

bool DBViewSetImpl::installDbviewSet(IComponent* view) {
    return views_.add(view);
}
bool DBViewSetImpl::installDatasetManager(IComponent* manager) {
    return datasetManager_.plug(manager);
}
bool DBViewSetImpl::installMetaManager(IComponent* manager) {
    return metaManager_.plug(manager);
}
bool DBViewSetImpl::installStyleManager(IComponent* manager) {
    return styleManager_.plug(manager);
}

bool DBViewSetImpl::uninstallDbviewSet(IComponent* view) {
    // Null stands for the whole set and answers true even when the set was already empty.
    if (view == nullptr) {
        views_.clear();
        return true;
    }
    return views_.remove(view);
}
// The argument is ignored: whichever manager is plugged leaves.
bool DBViewSetImpl::uninstallDatasetManager(IComponent*) {
    return datasetManager_.unplug();
}
bool DBViewSetImpl::uninstallMetaManager(IComponent*) {
    return metaManager_.unplug();
}
bool DBViewSetImpl::uninstallStyleManager(IComponent*) {
    return styleManager_.unplug();
}

RESULT DBViewSetImpl::loadUI() {
    std::vector<IComponent*> members;
    views_.components(members);
    // Loading one view can run code that removes others, so the loop walks weak handles and skips
    // a view that has gone. A view added meanwhile waits for the next call.
    std::vector<ComponentWeakHandle> views;
    views.reserve(members.size());
    for (IComponent* member : members) views.emplace_back(member);
    for (const ComponentWeakHandle& handle : views) {
        IComponent* view = handle.get();
        if (view == nullptr) continue;
        // Read anew for each view, so a manager replaced during one view's load reaches the next.
        IComponent* datasetManager = datasetManager_.component();
        // The managers go in before "loadUI" so that the view can use them while loading.
        view->installPlugToSlot("MetaManager", metaManager_.component());
        view->installPlugToSlot("StyleManager", styleManager_.component());
        view->installPlugToSlot("BusinessObjectListManager", datasetManager);
        callProcedure(view, "loadUI", datasetManager);
    }
    return RESULT_OK;
}

RESULT DBViewSetImpl::bindViews() {
    std::vector<IComponent*> members;
    views_.components(members);
    for (IComponent* view : members) {
        // The signal and its signature text must stay the same as in selectObjectNode.
        connectSignal(this, EventId(kObjectNodeSelectSignal, "#B #B !O"), view, "onObjectSelect",
                      false);
    }
    return RESULT_OK;
}

RESULT DBViewSetImpl::selectObjectNode(const std::string& list, const std::string& className,
                                       data::RecordRef object) {
    // The argument array takes non-const pointers, hence the local copies; the count 3 comes
    // first, then the arguments in signature order.
    std::string id = list;
    std::string name = className;
    void* args[] = {ProcArgs::countSlot(3), &id, &name, &object};
    runtimeData().sendEvent(EventId(kObjectNodeSelectSignal, "#B #B !O"), args);
    return RESULT_OK;
}

}  // namespace kiv::mvc
