// The data-bound combo box: its interface and its class.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/widget/databounddeclaration.h"
#include "kiv.grid3/widget/dbcomboboximpl.h"

namespace kiv::grid3 {

// FieldName is compared before ReadOnly ("_readonly").
void declareComboBoxInterfaces(kit::BundleBuilder& bundle) {
    using C = IDBComboBox;
    // Extends the GUI's combo box interface rather than the plain widget one, so only the
    // data-bound members are declared here.
    auto combo = bundle.interface<IDBComboBox>(C::kInterfaceId, gui::IComboBox::kInterfaceId);
    combo.property<&C::fieldName, &C::setFieldName>("FieldName", ")C", "#C", {"_field"})
        .property<&C::readOnly, &C::setReadOnly>("ReadOnly", ")7", "!7", {"_readonly"});
    // The notices go in ahead of endEdit and cancelEdit, the same order as in the date edits.
    declareDataViewNotices(combo);
    combo.procedure<&C::endEdit>(kEndEditNotice.id, kEndEditNotice.key)
        .procedure<&C::cancelEdit>(kCancelEditNotice.id, kCancelEditNotice.key);
}

void declareComboBoxClass(kit::BundleBuilder& bundle) {
    // The builder is kept, unlike for the date edits, because the two combo signals are still to
    // be declared on it.
    auto component =
        declareDataBoundClass<DBComboBoxImpl, IDBComboBox>(bundle, "kiv.grid3.DBComboBox");
    gui::declareSignals(component, {gui::kComboIndexChangedSignal, gui::kComboTextChangedSignal});
}

}  // namespace kiv::grid3
