// The data-bound image widget: its interface and its class.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/widget/databounddeclaration.h"
#include "kiv.grid3/widget/dbimagewidgetimpl.h"

namespace kiv::grid3 {

void declareImageInterfaces(kit::BundleBuilder& bundle) {
    using I = IDBImageWidget;
    auto image = bundle.interface<IDBImageWidget>(I::kInterfaceId, gui::IImageWidget::kInterfaceId);
    image.property<&I::fieldName, &I::setFieldName>("FieldName", ")C", "#C", {"_field"});
    declareDataViewNotices(image);
}

void declareImageClass(kit::BundleBuilder& bundle) {
    bundle.component<DBImageWidgetImpl>("kiv.grid3.DBImageWidget")
        .implements<IDBImageWidget>()
        .plugSlot(DataViewSlot::kName, kit::componentType(mvc3::IDataView::kInterfaceId), true);
}

}  // namespace kiv::grid3
