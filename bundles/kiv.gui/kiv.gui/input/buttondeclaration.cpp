// The button interfaces and classes: properties in the order names are compared, after the
// widget's own, then the remaining procedures.

#include "kiv.gui/bundle.h"
#include "kiv.gui/input/buttonimpls.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

namespace {

// "Checked", "Checkable".
template <class I>
void declareCheckRows(kit::InterfaceBuilder<I>& rows) {
    // Adds to the caller's builder by reference, so the rows land in whichever interface is being
    // declared. The word template is needed because the type of rows depends on I. Any interface
    // with these four accessors can use it.
    rows.template property<&I::isChecked, &I::setChecked>("Checked", ")7", "!7", {"_checked"})
        .template property<&I::isCheckable, &I::setCheckable>("Checkable", ")7", "!7",
                                                              {"_checkable"});
}

// The whole declaration for a button interface whose own rows are a layout direction and the two
// check rows; the check box and the radio button share it.
template <class I>
void declareCheckInterface(kit::BundleBuilder& bundle) {
    auto rows = bundle.interface<I>(I::kInterfaceId, IWidget::kInterfaceId);
    rows.template property<&I::layoutDirection, &I::setLayoutDirection>("LayoutDirection", ")l",
                                                                        "!l", {"_direction"});
    declareCheckRows(rows);
}

}  // namespace

// Button and command link are written out row by row because their properties differ; the two
// check interfaces come from the template above.
void declareButtonInterfaces(kit::BundleBuilder& bundle) {
    using B = IButton;
    auto button = bundle.interface<IButton>(B::kInterfaceId, IWidget::kInterfaceId);
    // Menu is set-only, so its getter is nullptr with an empty text, while Flat and Default work
    // both ways.
    button.property<&B::isFlat, &B::setFlat>("Flat", ")7", "!7", {"_flat"})
        .property<&B::isDefault, &B::setDefault>("Default", ")7", "!7", {"_default"})
        .property<nullptr, &B::setMenu>("Menu", "", "@ZEkiv.IComponent", {"_menu"});
    // The builder is kept in a variable so that the shared rows can go between the button's own
    // properties and its procedures.
    declareCheckRows(button);
    // Here the icon size is a procedure with two numbers; the command link below offers it as a
    // property.
    button.procedure<&B::createWithText>("createWithText", "@ZEkiv.IComponent #C")
        .procedure<&B::setIconSize>("setIconSize", "!l !l");

    declareCheckInterface<ICheckBox>(bundle);
    declareCheckInterface<IRadioButton>(bundle);

    using C = ICommandLinkButton;
    auto link = bundle.interface<ICommandLinkButton>(C::kInterfaceId, IWidget::kInterfaceId);
    // The auto-exclusive and auto-repeat settings can only be written. IconSize is one property
    // made of two numbers, so its accessors take two arguments and it lists two underscore names,
    // "_width" and "_height".
    link.property<nullptr, &C::setAutoExclusive>("AutoExclusive", "", "!7", {"_autoExclusive"})
        .property<nullptr, &C::setAutoRepeat>("AutoRepeat", "", "!7", {"_autoRepeat"})
        .property<nullptr, &C::setAutoRepeatDelay>("AutoRepeatDelay", "", "!l",
                                                   {"_autoRepeatDelay"})
        .property<nullptr, &C::setAutoRepeatInterval>("AutoRepeatInterval", "", "!l",
                                                      {"_autoRepeatInterval"})
        .property<&C::autoDefault, &C::setAutoDefault>("AutoDefault", ")7", "!7", {"_autoDefault"})
        .property<&C::isDefault, &C::setDefault>("Default", ")7", "!7", {"_default"})
        .property<&C::isFlat, &C::setFlat>("Flat", ")7", "!7", {"_flat"})
        .property<&C::iconSize, &C::setIconSize>("IconSize", ")l )l", "!l !l",
                                                 {"_width", "_height"});
    declareCheckRows(link);
}

// The helper registers the class and returns its builder, to which the signals are then added.
void declareButtonClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<ButtonImpl, IButton>(bundle, "kiv.gui.Button");
    declareSignals(component, {kButtonClickedSignal, kButtonToggledSignal});
}

// The one button class here that also declares kDataChangedSignal, besides clicked and toggled.
void declareCheckBoxClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<CheckBoxImpl, ICheckBox>(bundle, "kiv.gui.CheckBox");
    declareSignals(component, {kButtonClickedSignal, kButtonToggledSignal, kDataChangedSignal});
}

void declareRadioButtonClass(kit::BundleBuilder& bundle) {
    auto component =
        declareWidgetComponent<RadioButtonImpl, IRadioButton>(bundle, "kiv.gui.RadioButton");
    declareSignals(component, {kButtonClickedSignal, kButtonToggledSignal});
}

// Declares the same two signals as the plain button and the radio button.
void declareCommandLinkButtonClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<CommandLinkButtonImpl, ICommandLinkButton>(
        bundle, "kiv.gui.CommandLinkButton");
    declareSignals(component, {kButtonClickedSignal, kButtonToggledSignal});
}

}  // namespace kiv::gui
