#include "kiv.mvc/view/tableviewimpls.h"

#include <vector>

#include "kiv.grid/gridids.h"
#include "kiv/component/componentinfo.h"

namespace kiv::mvc {

void ViewGridParts::make(IComponent* view) {
    viewModel_.____attach(createComponent(grid::kViewModelClass, nullptr));
    if (grid::IViewModel* model = viewModel_.get()) model->setDataModel(view);
    gridView_.____attach(createComponent(grid::kGridViewClass, nullptr));
    if (IComponent* grid = gridView_.component())
        grid->installPlugToSlot("ViewModel", viewModel_.component());
}

TableViewImpl::TableViewImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    parts_.make(this);
}

// The removal hooks reach the view model, which goes with this class's members.
TableViewImpl::~TableViewImpl() {
    unplugAll();
}

void TableViewImpl::onInstallPlug(const std::string& slot, IComponent* plug) {
    if (slot == "MetaManager") {
        IMetaManager* manager = IMetaManager::cast(plug);
        if (manager == nullptr) return;
        metaManager_.assign(plug);
        manager->installGridViewDefines(parts_.viewModel());
        factory_.assign(manager->dbFactory());
    } else if (slot == "StyleManager") {
        IStyleManager* manager = IStyleManager::cast(plug);
        grid::IViewModel* model = parts_.model();
        if (manager == nullptr || model == nullptr) return;
        model->setStyleTable(manager->styleTable());
    }
}

// The view model's style table goes only when it is the leaving manager's.
void TableViewImpl::onUninstallPlug(const std::string& slot, IComponent* plug) {
    if (slot != "StyleManager") return;
    IStyleManager* manager = IStyleManager::cast(plug);
    grid::IViewModel* model = parts_.model();
    if (manager == nullptr || model == nullptr) return;
    IComponent* table = manager->styleTable();
    std::vector<IComponent*> plugged;
    model->getPlugs("StyleTable", plugged);
    if (table != nullptr && !plugged.empty() && plugged.front() == table) model->clearStyleTable();
}

TreeViewImpl::TreeViewImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    parts_.make(this);
}

}  // namespace kiv::mvc
