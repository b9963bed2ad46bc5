// The line edit and its completion: the feature "kiv.gui.feature.AutoComplete", the line edit's
// properties in the order names are compared and its procedures, the URL completion class.

#include "kiv.gui/bundle.h"
#include "kiv.gui/input/lineeditimpl.h"
#include "kiv.gui/input/urlautocomplete.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

namespace {

constexpr const char* kInputChangedKey = "@ZEkiv.IComponent #C )x";

}  // namespace

void declareLineEditInterfaces(kit::BundleBuilder& bundle) {
    bundle.feature(feature::AutoComplete::kType).service("onInputChanged", kInputChangedKey);

    using L = ILineEdit;
    bundle.interface<ILineEdit>(L::kInterfaceId, IWidget::kInterfaceId)
        .property<&L::isReadOnly, &L::setReadOnly>("ReadOnly", ")7", "!7", {"_readOnly"})
        .property<&L::keyboard, &L::setKeyboard>("Keyboard", ")l", "!l", {"_keyboard"})
        .property<&L::inputMask, &L::setInputMask>("InputMask", ")C", "#C", {"_mask"})
        .property<&L::text, &L::setText>("Text", ")C", "#C", {"_text"})
        .property<&L::errorStatus, &L::setErrorStatus>("ErrorStatus", ")7", "!7", {"_bError"})
        .property<&L::requiredStatus, &L::setRequiredStatus>("RequiredStatus", ")7", "!7",
                                                             {"_bRequired"})
        .property<&L::echoMode, &L::setEchoMode>("EchoMode", ")l", "!l", {"_echoMode"})
        .property<&L::autoComplete, &L::setAutoComplete>("AutoComplete", ")7", "!7",
                                                         {"_autoComplete"})
        .property<&L::alignment, &L::setAlignment>("Alignment", ")l", "!l", {"_halignment"})
        .procedure<&L::setAutoCompleteComponent>("setAutoCompleteComponent", "@ZEkiv.IComponent")
        .procedure<&L::clearAutoCompleteComponent>("clearAutoCompleteComponent", "")
        .procedure<&L::selectAll>("selectAll", "")
        .procedure<&L::clear>("clear", "")
        .procedure<&L::selectedText>("selectedText", ")C")
        .procedure<&L::hasSelectedText>("hasSelectedText", ")7")
        .procedure<&L::deselect>("deselect", "")
        .procedure<&L::isModified>("isModified", ")7")
        .procedure<&L::setValidator>("setValidator", "@ZEkiv.IComponent")
        .procedure<&L::setFrame>("setFrame", "!7");

    bundle.interface<IUrlAutoComplete>(IUrlAutoComplete::kInterfaceId)
        .procedure<&IUrlAutoComplete::onInputChanged>("onInputChanged", kInputChangedKey);
}

void declareLineEditClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<LineEditImpl, ILineEdit>(bundle, "kiv.gui.LineEdit");
    component.plugSlot(LineEditImpl::kAutoCompleteSlot,
                       kit::featureType(feature::AutoComplete::kType), true);
    declareSignals(component, {kEditingFinishedSignal, kDataChangedSignal, kTextChangedSignal,
                               kEndEditSignal, kCancelEditSignal, kNextEditSignal});
}

void declareUrlAutoCompleteClass(kit::BundleBuilder& bundle) {
    bundle.component<UrlAutoCompleteImpl>("kiv.gui.UrlAutoComplete")
        .implements<IUrlAutoComplete>()
        .feature(feature::AutoComplete::kType);
}

}  // namespace kiv::gui
