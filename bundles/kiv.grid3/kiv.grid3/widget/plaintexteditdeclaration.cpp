// The data-bound plain-text edit: its interface and its class.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/widget/databounddeclaration.h"
#include "kiv.grid3/widget/dbplaintexteditwidgetimpl.h"

namespace kiv::grid3 {

void declarePlainTextInterfaces(kit::BundleBuilder& bundle) {
    using P = IDBPlainTextEditWidget;
    auto edit =
        bundle.interface<IDBPlainTextEditWidget>(P::kInterfaceId, gui::IWidget::kInterfaceId);
    edit.property<&P::readOnly, &P::setReadOnly>("ReadOnly", ")7", "!7", {"_readonly"})
        .property<&P::fieldName, &P::setFieldName>("FieldName", ")C", "#C", {"_field"})
        .property<&P::keyboard, &P::setKeyboard>("Keyboard", ")l", "!l", {"_keyboard"});
    declareDataViewNotices(edit);
    edit.procedure<&P::endEdit>(kEndEditNotice.id, kEndEditNotice.key)
        .procedure<&P::cancelEdit>(kCancelEditNotice.id, kCancelEditNotice.key);
}

void declarePlainTextClass(kit::BundleBuilder& bundle) {
    declareDataBoundClass<DBPlainTextEditWidgetImpl, IDBPlainTextEditWidget>(
        bundle, "kiv.grid3.DBPlainTextEditWidget");
}

}  // namespace kiv::grid3
