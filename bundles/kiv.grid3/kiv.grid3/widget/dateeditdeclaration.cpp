// The data-bound date and date-time edits: their interfaces and their classes.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/widget/databounddeclaration.h"
#include "kiv.grid3/widget/dbdateeditimpls.h"

namespace kiv::grid3 {

namespace {

// FieldName, ReadOnly, the value property, Alignment, the notifications, endEdit, cancelEdit.
template <class I, auto Get, auto Set>
void declareDateRows(kit::BundleBuilder& bundle, const char* valueName, const char* valueKey,
                     const char* valueType) {
    // The type of edit depends on I, which is why the member template calls below need the
    // template keyword.
    auto edit = bundle.interface<I>(I::kInterfaceId, gui::IWidget::kInterfaceId);
    // The getter and setter signatures differ only in their prefix: valueType "L" gives ")L" for
    // reading and "!L" for writing.
    const std::string outType = std::string(")") + valueType;
    const std::string inType = std::string("!") + valueType;
    edit.template property<&I::fieldName, &I::setFieldName>("FieldName", ")C", "#C", {"_field"})
        .template property<&I::readOnly, &I::setReadOnly>("ReadOnly", ")7", "!7", {"_readonly"})
        .template property<Get, Set>(valueName, outType.c_str(), inType.c_str(), {valueKey})
        .template property<&I::alignment, &I::setAlignment>("Alignment", ")l", "!l",
                                                            {"_halignment"});
    // Breaks the chain because the shared helper takes the builder by reference. The five notices
    // thus come after the properties and before endEdit and cancelEdit; keep that order.
    declareDataViewNotices(edit);
    edit.template procedure<&I::endEdit>(kEndEditNotice.id, kEndEditNotice.key)
        .template procedure<&I::cancelEdit>(kCancelEditNotice.id, kCancelEditNotice.key);
}

}  // namespace

void declareDateInterfaces(kit::BundleBuilder& bundle) {
    // The accessors are template arguments, so each interface gets its own instantiation, while
    // the names and the type code are passed at run time.
    declareDateRows<IDBDateEdit, &IDBDateEdit::date, &IDBDateEdit::setDate>(bundle, "Date", "_date",
                                                                            "L");
    declareDateRows<IDBDateTimeEdit, &IDBDateTimeEdit::dateTime, &IDBDateTimeEdit::setDateTime>(
        bundle, "DateTime", "_datetime", "I");
}

void declareDateEditClass(kit::BundleBuilder& bundle) {
    // The shared helper also adds the widget rows, the DB component feature and the DataView slot,
    // so nothing is left to chain here.
    declareDataBoundClass<DBDateEditImpl, IDBDateEdit>(bundle, "kiv.grid3.DBDateEdit");
}

void declareDateTimeEditClass(kit::BundleBuilder& bundle) {
    declareDataBoundClass<DBDateTimeEditImpl, IDBDateTimeEdit>(bundle, "kiv.grid3.DBDateTimeEdit");
}

}  // namespace kiv::grid3
