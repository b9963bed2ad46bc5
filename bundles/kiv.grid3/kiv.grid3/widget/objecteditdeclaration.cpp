// The data-bound object edit: its interface and its class.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/widget/databounddeclaration.h"
#include "kiv.grid3/widget/dbobjecteditwidgetimpl.h"

namespace kiv::grid3 {

void declareObjectEditInterfaces(kit::BundleBuilder& bundle) {
    using O = IDBObjectEditWidget;
    auto edit = bundle.interface<IDBObjectEditWidget>(O::kInterfaceId, gui::IWidget::kInterfaceId);
    edit.property<&O::fieldName, &O::setFieldName>("FieldName", ")C", "#C", {"_field"})
        .property<&O::readOnly, &O::setReadOnly>("ReadOnly", ")7", "!7", {"_readonly"})
        .property<&O::textFilter, &O::setTextFilter>("TextFilter", ")7", "!7", {"_filter"})
        .property<&O::popupSetting, &O::setPopupSetting>("PopupSetting", ")C )C )C", "#C #C #C",
                                                         {"_tabelName", "_fieldName", "_module"})
        .property<&O::selectMode, &O::setSelectMode>("SelectMode", ")7", "!7", {"_select"});
    declareDataViewNotices(edit);
    edit.procedure<&O::endEdit>(kEndEditNotice.id, kEndEditNotice.key)
        .procedure<&O::cancelEdit>(kCancelEditNotice.id, kCancelEditNotice.key);
}

void declareObjectEditClass(kit::BundleBuilder& bundle) {
    using C = DBObjectEditWidgetImpl;
    declareDataBoundClass<C, IDBObjectEditWidget>(bundle, "kiv.grid3.DBObjectEditWidget")
        .procedure<&C::onPopupValueChanged>("onPopupValueChanged", "")
        .procedure<&C::onPopupRequestClose>("onPopupRequestClose", "!7");
}

}  // namespace kiv::grid3
