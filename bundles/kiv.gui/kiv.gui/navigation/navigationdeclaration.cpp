// The navigation button, separator line and style manager.

#include "kiv.gui/bundle.h"
#include "kiv.gui/navigation/navigationbuttonimpl.h"
#include "kiv.gui/navigation/navigationspliterimpl.h"
#include "kiv.gui/navigation/navigationstylemanageimpl.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

// Describes the navigation interfaces to the bundle, binding names to member pointers. The
// signature text of an entry follows the C++ parameters in number and order, as do a property's
// argument names: Image has three of each, for url, width and height. A changed method signature
// therefore needs its text changed here as well.
void declareNavigationInterfaces(kit::BundleBuilder& bundle) {
    bundle.notification(kNavigationStyleChanged, kNavigationStyleChangedKey);
    using W = INavigationWidget;
    // The second id names the base interface and repeats the C++ inheritance: INavigationWidget
    // extends IWidget here, and INavigationButton extends INavigationWidget below.
    bundle.interface<INavigationWidget>(W::kInterfaceId, IWidget::kInterfaceId)
        .property<&W::navigationStatus, &W::setNavigationStatus>("NavigationStatus", ")l", "!l",
                                                                 {"_status"})
        .procedure<&W::setLinkedComponent>("setLinkedComponent", "@ZEkiv.IComponent");
    using B = INavigationButton;
    bundle.interface<INavigationButton>(B::kInterfaceId, W::kInterfaceId)
        .property<&B::image, &B::setImage>("Image", ")C )l )l", "#C !l !l",
                                           {"_url", "_width", "_height"})
        .property<&B::margin, &B::setMargin>("Margin", ")l", "!l", {"_margin"})
        .property<&B::labelFont, &B::setLabelFont>(
            "LabelFont", ")C )l )l )7 )7", "#C !l !l !7 !7",
            {"_family", "_pointSize", "_weight", "_bold", "_italic"})
        .property<&B::labelColor, &B::setLabelColor>("LabelColor", ")B", "#B", {"_color"})
        .property<&B::asButton, &B::setAsButton>("Button", ")7", "!7", {"_asButton"})
        .property<&B::highlightColor, &B::setHighlightColor>("HighlightColor", ")B", "#B",
                                                             {"_color"})
        .property<&B::border, &B::setBorder>("Border", ")B )l", "#B !l", {"_color", "_width"})
        .property<&B::bkColor, &B::setBkColor>("BkColor", ")B", "#B", {"_bkColor"})
        .procedure<&B::reserved1526>("reserved1526")
        .procedure<&B::reserved1527>("reserved1527");
    using S = INavigationSpliter;
    // The separator hangs directly under IWidget, so it has neither the navigation status nor the
    // linked component.
    bundle.interface<INavigationSpliter>(S::kInterfaceId, IWidget::kInterfaceId)
        .property<&S::scale, &S::setScale>("Scale", ")s", "!s", {"_scale"})
        .property<&S::margin, &S::setMargin>("Margin", ")l", "!l", {"_margin"});
    using M = INavigationStyleManage;
    // No base id is given, because this interface derives from BasicComponent and is not a widget.
    bundle.interface<INavigationStyleManage>(M::kInterfaceId)
        .procedure<&M::style>("style", "#B )O");
}

// The slot's name, notification id and key are the same three values that the NavigationButtonImpl
// constructor passes to connectNotify(); they have to be changed together.
void declareNavigationButtonClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<NavigationButtonImpl, INavigationButton>(bundle,
                                                                    "kiv.gui.NavigationButton")
        .notifySlot<&NavigationButtonImpl::onNavigationStyleChanged>(
            "onNavigationStyleChanged", kNavigationStyleChanged, kNavigationStyleChangedKey);
}

// Registers the separator for the same notification, so one style record sent out reaches buttons
// and separators alike.
void declareNavigationSpliterClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<NavigationSpliterImpl, INavigationSpliter>(bundle,
                                                                      "kiv.gui.NavigationSpliter")
        .notifySlot<&NavigationSpliterImpl::onNavigationStyleChanged>(
            "onNavigationStyleChanged", kNavigationStyleChanged, kNavigationStyleChangedKey);
}

// Declared as a singleton, so those who ask for the style manager share one instance and see the
// same colours.
void declareNavigationStyleManageClass(kit::BundleBuilder& bundle) {
    bundle.component<NavigationStyleManageImpl>("kiv.gui.NavigationStyleManage")
        .implements<INavigationStyleManage>()
        .singleton();
}

}  // namespace kiv::gui
