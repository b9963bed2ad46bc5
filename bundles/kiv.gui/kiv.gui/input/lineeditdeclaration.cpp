// The line edit and its completion: the feature "kiv.gui.feature.AutoComplete", the line edit's
// properties in the order names are compared and its procedures, the URL completion class.

#include "kiv.gui/bundle.h"
#include "kiv.gui/input/lineeditimpl.h"
#include "kiv.gui/input/lineeditrows.h"
#include "kiv.gui/input/urlautocomplete.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

namespace {

// One key serves both the feature's service and the URL class's procedure, so the two declarations
// of onInputChanged stay alike.
constexpr const char* kInputChangedKey = "@ZEkiv.IComponent #C )x";

}  // namespace

void declareLineEditInterfaces(kit::BundleBuilder& bundle) {
    bundle.feature(feature::AutoComplete::kType).service("onInputChanged", kInputChangedKey);

    // The properties and working procedures go in first through declareLineEditRows; the reserved
    // ones are then added to the same interface.
    auto lineEdit = bundle.interface<ILineEdit>(ILineEdit::kInterfaceId, IWidget::kInterfaceId);
    declareLineEditRows(lineEdit);
    lineEdit.procedure<&ILineEdit::reserved902>("reserved902")
        .procedure<&ILineEdit::reserved903>("reserved903")
        .procedure<&ILineEdit::reserved904>("reserved904")
        .procedure<&ILineEdit::reserved905>("reserved905")
        .procedure<&ILineEdit::reserved906>("reserved906");

    bundle.interface<IUrlAutoComplete>(IUrlAutoComplete::kInterfaceId)
        .procedure<&IUrlAutoComplete::onInputChanged>("onInputChanged", kInputChangedKey);
}

void declareLineEditClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<LineEditImpl, ILineEdit>(bundle, "kiv.gui.LineEdit");
    // The slot name is the constant that LineEditImpl also gives to autoComplete_, so the declared
    // slot and the one plugged at run time carry the same name.
    component.plugSlot(LineEditImpl::kAutoCompleteSlot,
                       kit::featureType(feature::AutoComplete::kType), true);
    declareSignals(component,
                   {kEditingFinishedSignal, kDataChangedSignal, kTextChangedSignal, kEndEditSignal,
                    kCancelEditSignal, kNextEditSignal, kEditorHasFocusSignal});
}

// LineEditImpl's constructor creates its own provider by this class name, so a rename has to be
// made there too. The feature is the type that the line edit's slot declares.
void declareUrlAutoCompleteClass(kit::BundleBuilder& bundle) {
    bundle.component<UrlAutoCompleteImpl>("kiv.gui.UrlAutoComplete")
        .implements<IUrlAutoComplete>()
        .feature(feature::AutoComplete::kType);
}

}  // namespace kiv::gui
