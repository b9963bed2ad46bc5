// The layout items: their interfaces and the grid component.

#include "kiv.grid/bundle.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/ilayoutitem.h"
#include "kiv.grid/layout/gridimpl.h"
#include "kiv.grid/layout/layoutimpls.h"
#include "kiv.gui/signals.h"

namespace kiv::grid {

// Publishes the base interface that grids and layouts both build on. A property joins a reader and
// a writer under one name and lists a published name for each value, in parameter order: "Size"
// yields "_width" from the first reference of size and "_height" from the second. A null writer
// makes the property read-only, as with "MinSize". The strings are independent of the C++ names
// (margins is published as "Marge"), so renaming a method leaves callers by name unaffected, while
// changing a string breaks them.
void declareLayoutItemInterface(kit::BundleBuilder& bundle) {
    using L = ILayoutItem;
    // The paint record is handed over in process only: no procedure.
    bundle.interface<L>(L::kInterfaceId, IEditorRenderHelper::kInterfaceId)
        .property<&L::size, &L::setSize>("Size", {"_width", "_height"})
        .property<&L::minimumSize, nullptr>("MinSize", {"_minWidth", "_minHeight"})
        .property<&L::position, &L::setPosition>("Position", {"_left", "_top"})
        .property<&L::alignment, &L::setAlignment>("Alignment", {"_alignment"})
        .property<&L::margins, &L::setMargins>("Marge", {"_left", "_top", "_right", "_bottom"})
        .procedure<&L::setSizeHints>("setSizeHints")
        .procedure<&L::isFixedWidth>("isFixedWidth")
        .procedure<&L::isFixedHeight>("isFixedHeight")
        .procedure<&L::reservedLayoutItemOperation1>("reservedLayoutItemOperation1")
        .procedure<&L::layout>("layout")
        .procedure<&L::reservedLayoutItemOperation2>("reservedLayoutItemOperation2");
}

// Publishes the grid's operations by name. Callers must match the strings letter for letter,
// "_horiGridVisiable" included, and some differ from the method behind them: commitEdit is reached
// as "endEdit" and editorChanged as "onEditorDataChanged". Methods of IGrid that are not listed,
// such as attachGrid, viewModel and the two axis getters, can be called from C++ only; attachGrid
// takes a raw Grid pointer, which has no meaning outside the process.
void declareGridInterface(kit::BundleBuilder& bundle) {
    using G = IGrid;
    // The second id names the parent interface, so a grid also answers to the layout item's
    // properties and procedures, and "Size" or "layout" need no second entry here.
    bundle.interface<G>(G::kInterfaceId, ILayoutItem::kInterfaceId)
        .property<&G::id, nullptr>("Id", {"_id"})
        .property<&G::repeatOrientation, &G::setRepeatOrientation>("RepeatOrientation",
                                                                   {"_orientation"})
        .property<&G::gridLinesVisible, &G::setGridLinesVisible>(
            "Visibility", {"_horiGridVisiable", "_vertGridVisiable"})
        .property<&G::selectMode, &G::setSelectMode>("SelectMode", {"_bMode"})
        .property<&G::supportHighlight, &G::setSupportHighlight>("SupportHighlight",
                                                                 {"_bHighlight"})
        .property<&G::supportResize, &G::setSupportResize>("SupportResize", {"_bResize"})
        .property<&G::highlightColor, &G::setHighlightColor>("HighlightColor", {"_color"})
        .property<&G::selectedColor, &G::setSelectedColor>("SelectedColor", {"_color"})
        .property<&G::gridColor, &G::setGridColor>("GridColor", {"_color"})
        .property<&G::startGridLine, &G::setStartGridLine>("StartGridLine", {"_gx", "_gy"})
        .property<&G::stretchLastHoriCell, &G::setStretchLastHoriCell>("StretchLastHoriCell",
                                                                       {"_bStretch"})
        .property<&G::allowDragHoriSize, &G::setAllowDragHoriSize>("AllowDragHoriSize", {"_allow"})
        .property<&G::allowDragVertSize, &G::setAllowDragVertSize>("AllowDragVertSize", {"_allow"})
        .property<&G::backgroundColor, &G::setBackgroundColor>("BackgroundColor", {"_bkColor"})
        .property<&G::drawShadow, &G::setDrawShadow>("DrawShadow", {"_bShadow"})
        .property<&G::borderStyle, &G::setBorderStyle>("BorderStyle", {"_style", "_color"})
        .procedure<&G::setColumnConstraint>("setColumnConstraint")
        .procedure<&G::rowOf>("rowOf")
        .procedure<&G::hasOpenChildren>("hasOpenChildren")
        .procedure<&G::scrollToRow>("scrollToRow")
        .procedure<&G::scrollToCell>("scrollToCell")
        .procedure<&G::setScrollPos>("setScrollPos")
        .procedure<&G::connectScrollBars>("connectScrollBars")
        .procedure<&G::relayout>("relayout")
        .procedure<&G::redraw>("redraw")
        .procedure<&G::reservedGridOperation1>("reservedGridOperation1")
        .procedure<&G::selectRow>("selectRow")
        .procedure<&G::reservedGridOperation2>("reservedGridOperation2")
        .procedure<&G::reservedGridOperation3>("reservedGridOperation3")
        .procedure<&G::clearRows>("clearRows")
        .procedure<&G::isAttached>("isAttached")
        .procedure<&G::setAlternateColors>("setAlternateColors")
        .procedure<&G::topRow>("topRow")
        .procedure<&G::childRow>("childRow")
        .procedure<&G::expandRow>("expandRow")
        .procedure<&G::collapseRow>("collapseRow")
        .procedure<&G::resetRenders>("resetRenders")
        .procedure<&G::reservedGridOperation4>("reservedGridOperation4")
        .procedure<&G::refreshRows>("refreshRows")
        .procedure<&G::reorderChildren>("reorderChildren")
        .procedure<&G::appendChild>("appendChild")
        .procedure<&G::insertChild>("insertChild")
        .procedure<&G::removeChild>("removeChild")
        .procedure<&G::swapChildren>("swapChildren")
        .procedure<&G::moveChild>("moveChild")
        .procedure<&G::commitEdit>("endEdit")
        .procedure<&G::cancelEdit>("cancelEdit")
        .procedure<&G::nextEdit>("nextEdit")
        .procedure<&G::editorChanged>("onEditorDataChanged")
        .procedure<&G::onHoriScrollChanged>("onHoriScrollChanged")
        .procedure<&G::onVertScrollChanged>("onVertScrollChanged");
}

// Publishes what the layouts have in common, on top of the layout item interface. setViewModel is
// listed before createGrid, and that is also the order of use: makeGrid in LayoutBase yields null
// while no view model is set.
void declareLayoutInterfaces(kit::BundleBuilder& bundle) {
    using L = ILayout;
    // The hit-test query is handed over in process only: no procedure.
    bundle.interface<L>(L::kInterfaceId, ILayoutItem::kInterfaceId)
        .procedure<&L::reservedLayoutOperation1>("reservedLayoutOperation1")
        .procedure<&L::setViewModel>("setViewModel")
        .procedure<&L::createGrid>("createGrid")
        .procedure<&L::reservedLayoutOperation2>("reservedLayoutOperation2")
        .procedure<&L::reservedLayoutOperation3>("reservedLayoutOperation3")
        .procedure<&L::reservedLayoutOperation4>("reservedLayoutOperation4")
        .procedure<&L::clear>("clear");
    // The three kinds of layout add no members to ILayout. Each still gets an id of its own, so
    // that a caller can ask for one particular kind, and inherits createGrid, clear and the rest
    // through the parent id.
    bundle.interface<IFixedLayout>(IFixedLayout::kInterfaceId, L::kInterfaceId);
    bundle.interface<IVLayout>(IVLayout::kInterfaceId, L::kInterfaceId);
    bundle.interface<IHLayout>(IHLayout::kInterfaceId, L::kInterfaceId);
}

// Ties the component name, by which the layout is created, to its implementing class. Only the
// most derived interface is named, since its parents are already given by the interface
// declarations. Unlike the grid, the layouts declare neither plugs nor signal slots.
void declareFixedLayoutClass(kit::BundleBuilder& bundle) {
    bundle.component<FixedLayoutImpl>("kiv.grid.FixedLayout").implements<IFixedLayout>();
}

// Same pattern as the fixed layout, with its own component name and interface; the name and the
// interface have to be changed together with the class they describe.
void declareVLayoutClass(kit::BundleBuilder& bundle) {
    bundle.component<VLayoutImpl>("kiv.grid.VLayout").implements<IVLayout>();
}

// The horizontal counterpart of the declaration above, differing from it in nothing but the class,
// the name and the interface.
void declareHLayoutClass(kit::BundleBuilder& bundle) {
    bundle.component<HLayoutImpl>("kiv.grid.HLayout").implements<IHLayout>();
}

// Declares the grid component together with its notification, its one plug and its two signal
// slots. IGrid has to be published by declareGridInterface as well, because this function only
// refers to the interface and describes none of its members.
void declareGridClass(kit::BundleBuilder& bundle) {
    bundle.notification("kiv.grid.notify.test.render", "!m",
                        "the milliseconds the last redraw handling took");
    // The scroll bars' value signal reaches the scroll procedures.
    const std::string valueChanged = gui::kSliderValueChangedSignal.id;
    // Derived from the method's signature instead of being written out, so it follows a change of
    // onHoriScrollChanged. It serves the vertical slot too, which is right only because both
    // methods take a single int and return RESULT.
    const std::string key =
        kit::keyOfSignature(kit::procedureSignature<&IGrid::onHoriScrollChanged>());
    // The plug type admits components of IAxis, the same interface that GridImpl's refAxis_ slot
    // is typed with, so the two must change together. Both signal slots listen for the same signal
    // id; what separates horizontal from vertical is the slot a scroll bar is connected to, not
    // anything in the signal.
    bundle.component<GridImpl>("kiv.grid.Grid")
        .implements<IGrid>()
        .plug("RefAxis", kit::componentType(IAxis::kInterfaceId))
        .signalSlot<&IGrid::onHoriScrollChanged>("onHoriScrollChanged", valueChanged, key)
        .signalSlot<&IGrid::onVertScrollChanged>("onVertScrollChanged", valueChanged, key);
}

}  // namespace kiv::grid
