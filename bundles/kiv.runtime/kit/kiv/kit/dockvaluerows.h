#pragma once
// The declaration rows of the dock values (kiv/kit/dockvalues.h): the properties "Title",
// "DockArea", "Moveable", "IconId" and "Closeable" with their record keys, in that order; the
// first four also set where the view's interface has the setters; and the feature and plugs a
// dock view declares.

#include "kiv/kit/builder.h"

namespace kiv::kit {

// V is the view's interface; the builder is its interface's or a class's.
template <class V, class Builder>
Builder& declareDockValueRows(Builder& view) {
    if constexpr (V::kDockValuesSettable) {
        view.template property<&V::title, &V::setTitle>("Title", {"_title"})
            .template property<&V::dockArea, &V::setDockArea>("DockArea", {"_dockArea"})
            .template property<&V::isMoveable, &V::setMoveable>("Moveable", {"_moveable"})
            .template property<&V::iconId, &V::setIconId>("IconId", {"_iconId"});
    } else {
        view.template property<&V::title, nullptr>("Title", {"_title"})
            .template property<&V::dockArea, nullptr>("DockArea", {"_dockArea"})
            .template property<&V::isMoveable, nullptr>("Moveable", {"_moveable"})
            .template property<&V::iconId, nullptr>("IconId", {"_iconId"});
    }
    return view.template property<&V::isCloseable, nullptr>("Closeable", {"_closeable"});
}

// What the workbench reads of a dock view besides its values: the view feature and the plugs
// "uiDefine", "focusUnit" and "application".
template <class Builder>
Builder& declareDockViewPlugs(Builder& view) {
    view.feature("kiv.workbench.feature.View")
        .plug("uiDefine", componentType("kiv.gui.IUiDefine"))
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"))
        .plug("application", componentType("kiv.workbench.IApplication"));
    return view;
}

}  // namespace kiv::kit
