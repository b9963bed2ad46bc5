// The view model's interface and class.

#include "kiv.grid/bundle.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/view/gridviewimpl.h"
#include "kiv.grid/view/viewmodelimpl.h"
#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/container/focuswidgetdeclaration.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::grid {

// Each string is the name a member is registered under, kept apart from the member pointer, so
// renaming a C++ method leaves its registered name as it was. A property row takes a getter and a
// setter; with nullptr in the setter's place, as for RecordTemplateCount and GridCount, the row
// has no setter.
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

// The three slot names are the ones ViewModelImpl gives its slots in its constructor and passes to
// install in its setters. They are plain strings in each place, so a name changed here has to
// change there too.
void declareViewModelClass(kit::BundleBuilder& bundle) {
    // Each slot is typed by the interface id that ViewModelImpl registers for the same slot in its
    // plug table.
    bundle.component<ViewModelImpl>(kViewModelClass)
        .implements<IViewModel>()
        .plugSlot("GridView", kit::componentType(IGridView::kInterfaceId), true)
        .plugSlot("StyleTable", kit::componentType(IStyleTable::kInterfaceId), true)
        .plugSlot("Resource", kit::componentType(gui::IResource::kInterfaceId), true);
}

// Declares a chain of three interfaces: IWidget, IFocusWidget on top of it, and IGridView on top
// of that. The first two belong to the gui side and are entered as foreign interfaces, with their
// rows filled in by the gui helpers; just the rows of IGridView are listed here.
void declareGridViewInterface(kit::BundleBuilder& bundle) {
    gui::declareWidgetRows(bundle.foreignInterface<gui::IWidget>(gui::IWidget::kInterfaceId));
    // The second id names the interface this one extends, as the IGridView declaration below does
    // with IFocusWidget.
    gui::declareFocusWidgetRows(bundle.foreignInterface<gui::IFocusWidget>(
        gui::IFocusWidget::kInterfaceId, gui::IWidget::kInterfaceId));
    using G = IGridView;
    // The component getters and the slot go through plugs; the canvas in process only.
    bundle.interface<G>(G::kInterfaceId, gui::IFocusWidget::kInterfaceId)
        .property<&G::scale, &G::setScale>("Scale", {"_scale"})
        .procedure<&G::nextId>("nextId")
        .procedure<&G::repaint>("repaint")
        .procedure<&G::relayout>("relayout")
        .procedure<&G::reservedGridViewOperation1>("reservedGridViewOperation1")
        .procedure<&G::clearHover>("clearHover")
        .procedure<&G::isPainting>("isPainting")
        .procedure<&G::gridRepainted>("gridRepainted");
}

// The counterpart of the view model's declaration: this class has a slot for a view model, and the
// view model has one for a grid view.
void declareGridViewClass(kit::BundleBuilder& bundle) {
    // The implementing class and its interface are template arguments of the gui helper, so there
    // is no implements call as for the view model. The focus group slot takes its name from the
    // constant of FocusGroupSlot, not from a string repeated here.
    gui::declareWidgetComponent<GridViewImpl, IGridView>(bundle, kGridViewClass)
        .plugSlot(gui::FocusGroupSlot::kName, kit::componentType(gui::IFocusGroup::kInterfaceId),
                  true)
        .plugSlot("ViewModel", kit::componentType(IViewModel::kInterfaceId), true);
}

}  // namespace kiv::grid
