#include "kiv.grid3/data/dataviewslot.h"

#include "kiv/kit/declaration.h"

namespace kiv::grid3 {

bool DataViewSlot::getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
    if (!kit::CaseBlindEqual()(name, kName)) return false;
    out.push_back(slot_.component());
    return true;
}

bool DataViewSlot::canInstall(const std::string& name, IComponent* plug) {
    return name == kName && mvc3::IDataView::cast(plug) != nullptr;
}

bool DataViewSlot::canUninstall(const std::string& name, IComponent* plug) {
    if (!name.empty() && name != kName) return false;
    return plug == nullptr || mvc3::IDataView::cast(plug) != nullptr;
}

bool DataViewSlot::concerns(const std::string& name, IComponent* plug) {
    return name == kName && plug != nullptr && plug->as(mvc3::IDataView::kInterfaceId) != nullptr;
}

IComponent* dbViewOf(IComponent* dataView) {
    mvc3::IDataView* view = mvc3::IDataView::cast(dataView);
    IComponent* dbView = nullptr;
    if (view == nullptr || view->getDBView(dbView) != RESULT_OK) return nullptr;
    return dbView;
}

}  // namespace kiv::grid3
