#include "kiv.grid/listview/listviewimpl.h"

#include "kiv/component/metaobject.h"

namespace kiv::grid {

ListViewImpl::ListViewImpl(MetaObject* meta, IComponent* parent)
    : dataModel_(kDataModelSlot, this) {
    plugs_.slot(focusGroup_, gui::IFocusGroup::kInterfaceId)
        .slot(
            dataModel_, IListViewDataModel::kInterfaceId,
            [this](IComponent* model) {
                UiListView* ui = binder().ui();
                if (ui != nullptr && IListViewDataModel::cast(model) != nullptr)
                    ui->setDataModel(model);
            },
            [this](IComponent* model) {
                UiListView* ui = binder().ui();
                if (ui != nullptr && IListViewDataModel::cast(model) != nullptr)
                    ui->dataModelRemoved(model);
            })
        .emptiedByName();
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
    return plugs_.getPlugs(name, out);
}

bool ListViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void ListViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

void ListViewImpl::onInstallPlug(const std::string& name, IComponent* plug) {
    plugs_.routeInstall(name, plug);
}

void ListViewImpl::onUninstallPlug(const std::string& name, IComponent* plug) {
    plugs_.routeUninstall(name, plug);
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
