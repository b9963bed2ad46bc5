// The list view: its interface, the list data model contract and the class.

#include "kiv.grid/bundle.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/listview/listviewimpl.h"
#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::grid {

void declareListViewInterfaces(kit::BundleBuilder& bundle) {
    using L = IListView;
    // The slot operations go through plugs.
    bundle.interface<L>(L::kInterfaceId, gui::IFocusWidget::kInterfaceId)
        .procedure<&L::reservedListViewOperation1>("reservedListViewOperation1")
        .procedure<&L::reservedListViewOperation2>("reservedListViewOperation2")
        .procedure<&L::reservedListViewOperation3>("reservedListViewOperation3")
        .procedure<&L::reservedListViewOperation4>("reservedListViewOperation4")
        .procedure<&L::reservedListViewOperation5>("reservedListViewOperation5")
        .procedure<&L::relayout>("relayout")
        .procedure<&L::reservedListViewOperation6>("reservedListViewOperation6");
    using D = IListViewDataModel;
    bundle.interface<D>(D::kInterfaceId)
        .procedure<&D::itemCount>("itemCount")
        .procedure<&D::viewMode>("viewMode")
        .procedure<&D::headerModuleId>("headerModuleId")
        .procedure<&D::itemTemplates>("itemTemplates")
        .procedure<&D::renderItem>("renderItem")
        .procedure<&D::itemPressed>("itemPressed")
        .procedure<&D::headerCreated>("headerCreated")
        .procedure<&D::headerReleased>("headerReleased");
}

void declareListViewClass(kit::BundleBuilder& bundle) {
    gui::declareWidgetComponent<ListViewImpl, IListView>(bundle, kListViewClass)
        .plugSlot(gui::FocusGroupSlot::kName, kit::componentType(gui::IFocusGroup::kInterfaceId),
                  true)
        .plugSlot(ListViewImpl::kDataModelSlot,
                  kit::componentType(IListViewDataModel::kInterfaceId), true);
}

}  // namespace kiv::grid
