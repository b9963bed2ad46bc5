// The view model's interface and class.

#include "kiv.grid/bundle.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/view/viewmodelimpl.h"

namespace kiv::grid {

void declareViewModelInterface(kit::BundleBuilder& bundle) {
    using V = IViewModel;
    // The component getters and the slot operations go through plugs; the selection and the
    // paint record travel in process only.
    bundle.interface<V>(V::kInterfaceId)
        .property<&V::allowEdit, &V::setAllowEdit>("AllowEdit", {"_allow"})
        .property<&V::focusGroupName, &V::setFocusGroupName>("FocusGroupName", {"_groupName"})
        .property<&V::recordTemplateCount, nullptr>("RecordTemplateCount", {"_count"})
        .property<&V::gridCount, nullptr>("GridCount", {"_count"})
        .procedure<&V::setDataModel>("setDataModel")
        .procedure<&V::addCellType>("addCellType")
        .procedure<&V::reservedViewModelOperation1>("reservedViewModelOperation1")
        .procedure<&V::setLayout>("setLayout")
        .procedure<&V::recordTemplate>("recordTemplate")
        .procedure<&V::findRecordTemplate>("findRecordTemplate")
        .procedure<&V::removeRecordTemplate>("removeRecordTemplate")
        .procedure<&V::recordTemplateNames>("recordTemplateNames")
        .procedure<&V::clearRecordTemplates>("clearRecordTemplates")
        .procedure<&V::cacheDbFactory>("cacheDbFactory")
        .procedure<&V::findGrid>("findGrid")
        .procedure<&V::reservedViewModelOperation2>("reservedViewModelOperation2")
        .procedure<&V::resetGrids>("resetGrids")
        .procedure<&V::reservedViewModelOperation3>("reservedViewModelOperation3")
        .procedure<&V::commitEdit>("commitEdit")
        .procedure<&V::cancelEdit>("cancelEdit")
        .procedure<&V::addAnimation>("addAnimation")
        .procedure<&V::animationFrame>("animationFrame")
        .procedure<&V::removeAnimation>("removeAnimation")
        .procedure<&V::reservedViewModelOperation4>("reservedViewModelOperation4")
        .procedure<&V::reservedViewModelOperation5>("reservedViewModelOperation5")
        .procedure<&V::reservedViewModelOperation6>("reservedViewModelOperation6")
        .procedure<&V::reservedViewModelOperation7>("reservedViewModelOperation7")
        .procedure<&V::reservedViewModelOperation8>("reservedViewModelOperation8")
        .procedure<&V::reservedViewModelOperation9>("reservedViewModelOperation9")
        .procedure<&V::resizeLayout>("resizeLayout")
        .procedure<&V::reservedViewModelOperation10>("reservedViewModelOperation10");
}

void declareViewModelClass(kit::BundleBuilder& bundle) {
    bundle.component<ViewModelImpl>(kViewModelClass)
        .implements<IViewModel>()
        .plugSlot("GridView", kit::componentType(IGridView::kInterfaceId), true)
        .plugSlot("StyleTable", kit::componentType(IStyleTable::kInterfaceId), true)
        .plugSlot("Resource", kit::componentType(gui::IResource::kInterfaceId), true);
}

}  // namespace kiv::grid
