#include "kiv.grid/listview/listviewimpl.h"

#include "kiv/base/textutils.h"
#include "kiv/component/metaobject.h"

namespace kiv::grid {

ListViewImpl::ListViewImpl(MetaObject* meta, IComponent* parent)
    : dataModel_(kDataModelSlot, this) {
    plugs_.slot(focusGroup_, gui::IFocusGroup::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// The widget is told first: it hears nothing more, and the data model gets no headerReleased
// (the widget releases its header when it goes).
ListViewImpl::~ListViewImpl() {
    if (UiListView* ui = binder().ui()) ui->setOwner(nullptr);
    binder().releaseWidget();
    dataModel_.unplug();
    focusGroup_.unplug();
}

RESULT ListViewImpl::createWidget(IComponent* parent) {
    const RESULT made = WidgetComponent::createWidget(parent);
    if (UiListView* ui = binder().ui()) ui->setOwner(this);
    return made;
}

IComponent* ListViewImpl::getPlug(const std::string& name) {
    if (name == "designUiComponent") return designUiComponent();
    if (name == kDataModelSlot) return dataModel();
    return nullptr;
}

bool ListViewImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    if (plugs_.getPlugs(name, out)) return true;
    if (!equalsIgnoringCase(name, kDataModelSlot)) return false;
    out.push_back(dataModel_.component());
    return true;
}

bool ListViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    if (name == kDataModelSlot) {
        return IListViewDataModel::cast(plug) != nullptr && setDataModel(plug);
    }
    return plugs_.install(name, plug);
}

// With no name the plug says which slots it leaves; with no name and no plug both are emptied.
void ListViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    if (name == kDataModelSlot) {
        removeDataModel();
        return;
    }
    if (name.empty()) {
        plugs_.uninstall(name, plug);
        if (plug == nullptr || IListViewDataModel::cast(plug) != nullptr) removeDataModel();
        return;
    }
    plugs_.uninstall(name, plug);
}

void ListViewImpl::onInstallPlug(const std::string& name, IComponent* plug) {
    if (name != kDataModelSlot || IListViewDataModel::cast(plug) == nullptr) return;
    if (UiListView* ui = binder().ui()) ui->setDataModel(plug);
}

void ListViewImpl::onUninstallPlug(const std::string& name, IComponent* plug) {
    if (name != kDataModelSlot || IListViewDataModel::cast(plug) == nullptr) return;
    if (UiListView* ui = binder().ui()) ui->dataModelRemoved(plug);
}

bool ListViewImpl::setDataModel(IComponent* model) {
    dataModel_.unplug();
    dataModel_.plug(IListViewDataModel::cast(model) != nullptr ? model : nullptr);
    return true;
}

bool ListViewImpl::removeDataModel() {
    dataModel_.unplug();
    return true;
}

RESULT ListViewImpl::relayout() {
    if (UiListView* ui = binder().ui()) ui->reset();
    return RESULT_OK;
}

}  // namespace kiv::grid
