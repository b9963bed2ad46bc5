// The list widget: its properties in the order names are compared ("Count" read only) and its
// item procedures.

#include "kiv.gui/bundle.h"
#include "kiv.gui/input/listwidgetimpl.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

void declareListWidgetInterfaces(kit::BundleBuilder& bundle) {
    using L = IListWidget;
    bundle.interface<IListWidget>(L::kInterfaceId, IWidget::kInterfaceId)
        .property<&L::isSorted, &L::setSorted>("Sorted", ")7", "!7", {"_sorted"})
        .property<&L::viewMode, &L::setViewMode>("ViewMode", ")l", "!l", {"_viewMode"})
        .property<&L::gridSize, &L::setGridSize>("GridSize", ")l )l", "!l !l", {"_w", "_h"})
        .property<&L::isWrapping, &L::setWrapping>("Wrapping", ")7", "!7", {"_wrapping"})
        .property<&L::wordWrap, &L::setWordWrap>("WordWrap", ")7", "!7", {"_wordWrap"})
        .property<&L::spacing, &L::setSpacing>("Spacing", ")l", "!l", {"_spacing"})
        .property<&L::iconSize, &L::setIconSize>("IconSize", ")l )l", "!l !l", {"_w", "_h"})
        .property<&L::currentRow, &L::setCurrentRow>("CurrentRow", ")l", "!l", {"_row"})
        .property<&L::count, nullptr>("Count", ")l", "", {"_count"})
        .procedure<&L::addItem>("addItem", "#C #C @ZEkiv.gui.IIcon")
        .procedure<&L::insertItem>("insertItem", "!l #C #C @ZEkiv.gui.IIcon")
        .procedure<&L::itemText>("itemText", "!l )C")
        .procedure<&L::removeItem>("removeItem", "!l")
        .procedure<&L::clear>("clear", "")
        .procedure<&L::setItem>("setItem", "!l #C #C @ZEkiv.gui.IIcon");
}

void declareListWidgetClass(kit::BundleBuilder& bundle) {
    auto component =
        declareWidgetComponent<ListWidgetImpl, IListWidget>(bundle, "kiv.gui.ListWidget");
    declareSignals(component,
                   {kCurrentChangedSignal, kItemDoubleClickedSignal, kContextMenuSignal});
}

}  // namespace kiv::gui
