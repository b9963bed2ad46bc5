// The dock view interfaces of the bundle as its declaration list gives them.

#include "kiv.pxlt/bundle.h"
#include "kiv.pxlt/idockview.h"
#include "kiv/kit/dockvaluerows.h"

namespace kiv::pxlt {

namespace {

// Hands back the builder it was given, so that callers can chain their own rows behind the shared
// ones.
template <class V>
kit::InterfaceBuilder<V>& declareDockRows(kit::InterfaceBuilder<V>& view) {
    return kit::declareDockValueRows<V>(view);
}

// The rows common to views that follow an editor. Note that hide is declared as "hideView", so a
// call by name has to use that, while the other rows here carry the method's own name.
template <class V>
kit::InterfaceBuilder<V>& declareDocumentViewRows(kit::InterfaceBuilder<V>& view) {
    // The word template is required in these chains: the builder's type depends on V, and without
    // it the "<" after procedure would be read as a comparison.
    kit::declareDockValueRows<V>(view)
        .template procedure<&V::createView>("createView", "")
        .template procedure<&V::show>("show", ")7")
        .template procedure<&V::hide>("hideView", "!o")
        .template procedure<&V::setEditor>("setEditor", "@ZEkiv.IComponent")
        .template procedure<&V::clearEditor>("clearEditor", "@ZEkiv.IComponent");
    return view;
}

// Taken by value, so the result of bundle.interface can be passed straight in; the helpers above
// take a reference and need a named builder.
template <class V>
void declarePropertyViewRows(kit::InterfaceBuilder<V> view) {
    declareDocumentViewRows(view)
        .template procedure<&V::onValueChanged>("onValueChanged", "#B #C #x")
        .template procedure<&V::onPropertyEdit>("onPropertyEdit", "#B #C")
        .template procedure<&V::onEditorCreate>("onEditorCreate", "!o")
        .template procedure<&V::onEditorActivate>("onEditorActivate", "!o")
        .template procedure<&V::onEditorDestroy>("onEditorDestroy", "!o");
}

// Each signature has one part per parameter: onTreeRange takes two pointers and two ints, hence
// "!o !o !l !l". Changing a method's parameters means changing its text here as well.
template <class V>
void declareTreeViewRows(kit::InterfaceBuilder<V> view) {
    declareDocumentViewRows(view)
        .template procedure<&V::onTreeEvent>("onTreeEvent", "!o !o !o")
        .template procedure<&V::onTreeItem>("onTreeItem", "!o !o")
        .template procedure<&V::onTreeItemAgain>("onTreeItemAgain", "!o !o")
        .template procedure<&V::onTreeRange>("onTreeRange", "!o !o !l !l")
        .template procedure<&V::onEntitySelect>("onEntitySelect", "#x");
}

}  // namespace

void declareViewInterfaces(kit::BundleBuilder& bundle) {
    using X = IExploreView;
    auto explorer = bundle.interface<X>(X::kInterfaceId);
    // The explorer and undo/redo views list createView and show themselves instead of using
    // declareDocumentViewRows, which would also declare "hideView", "setEditor" and "clearEditor"
    // and leave no place for the reserved rows before createView.
    declareDockRows(explorer)
        .procedure<&X::reserved109>("reserved109", "!l !o")
        .procedure<&X::isConnected>("isConnected", "")
        .procedure<&X::createView>("createView", "")
        .procedure<&X::show>("show", ")7")
        .procedure<&X::reserved113>("reserved113", "!o")
        .procedure<&X::reserved114>("reserved114", "@ZEkiv.IComponent")
        .procedure<&X::reserved115>("reserved115", "!7");
    using U = IUndoRedoView;
    auto undoRedo = bundle.interface<U>(U::kInterfaceId);
    declareDockRows(undoRedo)
        .procedure<&U::reserved207>("reserved207", "@ZEkiv.IComponent")
        .procedure<&U::createView>("createView", "")
        .procedure<&U::show>("show", ")7")
        .procedure<&U::reserved210>("reserved210", "!o");
    // Both property interfaces share one set of rows, as do both tree interfaces below. A row
    // added to a helper therefore needs its method in each interface of the pair, or this does not
    // compile.
    declarePropertyViewRows(bundle.interface<IPropertyView>(IPropertyView::kInterfaceId));
    declarePropertyViewRows(bundle.interface<IPropertyView1>(IPropertyView1::kInterfaceId));
    declareTreeViewRows(bundle.interface<IObjectTreeView>(IObjectTreeView::kInterfaceId));
    declareTreeViewRows(bundle.interface<IScriptTreeView>(IScriptTreeView::kInterfaceId));
}

}  // namespace kiv::pxlt
