// The data-bound line edit: its interface and its class.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/widget/databounddeclaration.h"
#include "kiv.grid3/widget/dblineeditimpl.h"

namespace kiv::grid3 {

void declareLineEditInterfaces(kit::BundleBuilder& bundle) {
    using L = IDBLineEdit;
    auto edit = bundle.interface<IDBLineEdit>(L::kInterfaceId, gui::ILineEdit::kInterfaceId);
    // Each property names its getter and setter, a signature for each, and the argument names.
    // PopupSetting carries two values, so its signatures have two codes and it lists two names.
    edit.property<&L::opened, &L::setOpened>("Opened", ")7", "!7", {"_opened"})
        .property<&L::fieldName, &L::setFieldName>("FieldName", ")C", "#C", {"_field"})
        .property<&L::popupSetting, &L::setPopupSetting>("PopupSetting", ")C )C", "#C #C",
                                                         {"_fieldName", "_module"});
    declareDataViewNotices(edit);
    // Ids and keys come from the shared notice constants, so they are not repeated as literals
    // here.
    edit.procedure<&L::endEdit>(kEndEditNotice.id, kEndEditNotice.key)
        .procedure<&L::cancelEdit>(kCancelEditNotice.id, kCancelEditNotice.key);
}

void declareLineEditClass(kit::BundleBuilder& bundle) {
    using C = DBLineEditImpl;
    // Builds on the common data-bound declaration; what follows adds only the line edit's own
    // slot, pop-up calls and signals.
    auto component = declareDataBoundClass<C, IDBLineEdit>(bundle, "kiv.grid3.DBLineEdit");
    component.plugSlot(C::kAutoCompleteSlot, kit::featureType(gui::feature::AutoComplete::kType),
                       true);
    declarePopupCalls<C>(component);
    gui::declareSignals(component, {gui::kDataChangedSignal, gui::kTextChangedSignal,
                                    kPopupInitSignal, kPopupCloseSignal});
}

}  // namespace kiv::grid3
