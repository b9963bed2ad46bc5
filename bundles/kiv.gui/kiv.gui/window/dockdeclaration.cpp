// The dock widget and the dock view: the dock properties follow the widget's in the order names
// are compared.

#include "kiv.gui/bundle.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.gui/window/dockwidgetimpls.h"

namespace kiv::gui {

namespace {

constexpr const char* kDockComponentOut = ")ZEkiv.IComponent";
constexpr const char* kDockComponentIn = "@ZEkiv.IComponent";

template <class Builder>
void declareDockSignals(Builder& component) {
    declareSignals(component, {kDockVisibilitySignal, kDestroyEventSignal});
}

}  // namespace

void declareDockInterfaces(kit::BundleBuilder& bundle) {
    using D = IDockWidget;
    bundle.interface<IDockWidget>(D::kInterfaceId, IWidget::kInterfaceId)
        .property<&D::isFloating, &D::setFloating>("Floating", ")7", "!7", {"_floating"})
        .property<&D::features, &D::setFeatures>("Features", ")l", "!l", {"_features"})
        .property<&D::titleBarWidget, &D::setTitleBarWidget>("TitleBarWidget", kDockComponentOut,
                                                             kDockComponentIn, {"_titleBarWidget"})
        .property<&D::widget, &D::setWidget>("Widget", kDockComponentOut, kDockComponentIn,
                                             {"_widget"})
        .procedure<&D::createDock>("createWithTitle", "#C @ZEkiv.IComponent @ZEkiv.IComponent")
        .procedure<&D::setAllowedAreas>("setAllowedAreas", "!l")
        .procedure<&D::allowedAreas>("allowedAreas", ")l");
    using V = IDockView;
    bundle.interface<IDockView>(V::kInterfaceId, IDockWidget::kInterfaceId)
        .procedure<&V::setToolBar>("setUiDefine", kDockComponentIn);
}

void declareDockViewClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<DockViewImpl, IDockView>(bundle, "kiv.gui.DockView");
    declareDockSignals(component);
}

void declareDockWidgetClass(kit::BundleBuilder& bundle) {
    auto component =
        declareWidgetComponent<DockWidgetImpl, IDockWidget>(bundle, "kiv.gui.DockWidget");
    declareDockSignals(component);
}

}  // namespace kiv::gui
