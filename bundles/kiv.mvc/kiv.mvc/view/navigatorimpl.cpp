#include "kiv.mvc/view/navigatorimpl.h"

#include "kiv.mvc/plugnames.h"

namespace kiv::mvc {

DBNavigatorImpl::DBNavigatorImpl()
    : listManager_("BusinessObjectListManager", this),
      list_("_dataSet", this),
      metaManager_("MetaManager", this),
      styleManager_("StyleManager", this) {}

// The bar hears its four removals in slot order before its runtime data goes.
DBNavigatorImpl::~DBNavigatorImpl() {
    for (detail::SinglePlugSlot* slot : slots()) slot->unplug();
    runtimeData().release();
}

std::vector<detail::SinglePlugSlot*> DBNavigatorImpl::slots() {
    return {&listManager_, &list_, &metaManager_, &styleManager_};
}

IComponent* DBNavigatorImpl::getPlug(const std::string& name) {
    if (name == "widget") return widget();
    if (name == "designUiComponent") return designUiComponent();
    return nullptr;
}

bool DBNavigatorImpl::getPlugs(const std::string& slot, std::vector<IComponent*>& out) {
    for (detail::SinglePlugSlot* candidate : slots()) {
        if (!listsSlot(slot, candidate->name().c_str())) continue;
        appendPlug(out, candidate->component());
        return true;
    }
    return false;
}

// The plugged object must itself be of the slot's interface type.
bool DBNavigatorImpl::installPlugToSlot(const std::string& slot, IComponent* plug) {
    if (plug == nullptr) return false;
    if (namesSlot(slot, "BusinessObjectListManager")) {
        return dynamic_cast<IBusinessObjectListManager*>(plug) != nullptr &&
               installBusinessObjectListManager(plug);
    }
    if (namesSlot(slot, "_dataSet")) {
        return dynamic_cast<IBusinessObjectList*>(plug) != nullptr &&
               installBusinessObjectList(plug);
    }
    if (namesSlot(slot, "MetaManager")) {
        return dynamic_cast<IMetaManager*>(plug) != nullptr && installMetaManager(plug);
    }
    if (namesSlot(slot, "StyleManager")) {
        return dynamic_cast<IStyleManager*>(plug) != nullptr && installStyleManager(plug);
    }
    return false;
}

// Without a slot name, every slot whose interface the component answers is emptied.
void DBNavigatorImpl::uninstallPlugFromSlot(const std::string& slot, IComponent* plug) {
    const char* const ids[] = {IBusinessObjectListManager::kInterfaceId,
                               IBusinessObjectList::kInterfaceId, IMetaManager::kInterfaceId,
                               IStyleManager::kInterfaceId};
    int i = 0;
    for (detail::SinglePlugSlot* candidate : slots()) {
        const char* id = ids[i++];
        if (slot.empty() ? fitsSlot(plug, id) : slot == candidate->name()) candidate->unplug();
    }
}

RESULT DBNavigatorImpl::setDataset(const std::string& name) {
    dataset_ = name;
    return RESULT_OK;
}

RESULT DBNavigatorImpl::getDataset(std::string& name) {
    name = dataset_;
    return RESULT_OK;
}

RESULT DBNavigatorImpl::setQueryDialogModule(const std::wstring& id) {
    queryDialogModule_ = id;
    return RESULT_OK;
}

RESULT DBNavigatorImpl::getQueryDialogModule(std::wstring& id) {
    id = queryDialogModule_;
    return RESULT_OK;
}

bool DBNavigatorImpl::installBusinessObjectListManager(IComponent* manager) {
    return listManager_.plug(manager);
}

bool DBNavigatorImpl::installBusinessObjectList(IComponent* list) {
    return list_.plug(list);
}

bool DBNavigatorImpl::installMetaManager(IComponent* manager) {
    return metaManager_.plug(manager);
}

bool DBNavigatorImpl::installStyleManager(IComponent* manager) {
    return styleManager_.plug(manager);
}

bool DBNavigatorImpl::uninstallBusinessObjectListManager(IComponent*) {
    return listManager_.unplug();
}

bool DBNavigatorImpl::uninstallBusinessObjectList(IComponent*) {
    return list_.unplug();
}

bool DBNavigatorImpl::uninstallMetaManager(IComponent*) {
    return metaManager_.unplug();
}

bool DBNavigatorImpl::uninstallStyleManager(IComponent*) {
    return styleManager_.unplug();
}

RESULT DBNavigatorImpl::renderImage(int, int, int, IComponent*& image) {
    image = nullptr;
    return RESULT_NONE;
}

RESULT DBNavigatorImpl::renderDevice(int, int, int, int, int, IComponent*& device, bool& flag) {
    device = nullptr;
    flag = false;
    return RESULT_NONE;
}

}  // namespace kiv::mvc
