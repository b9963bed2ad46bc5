// The data-bound label: its interface and its class.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/widget/databounddeclaration.h"
#include "kiv.grid3/widget/dblabelimpl.h"

namespace kiv::grid3 {

void declareLabelInterfaces(kit::BundleBuilder& bundle) {
    using L = IDBLabel;
    auto label = bundle.interface<IDBLabel>(L::kInterfaceId, gui::ILabel::kInterfaceId);
    label.property<&L::fieldName, &L::setFieldName>("FieldName", ")C", "#C", {"_field"})
        .property<&L::isMetaLabel, &L::setIsMetaLabel>("IsMetaLabel", ")7", "!7", {"_isMetaLabel"})
        .property<&L::format, &L::setFormat>("Format", ")C", "#C", {"_format"});
    declareDataViewNotices(label);
    label.procedure<&L::retranslateMetaLabel>("retranslateMetaLabel", "");
}

void declareLabelClass(kit::BundleBuilder& bundle) {
    declareDataBoundClass<DBLabelImpl, IDBLabel>(bundle, "kiv.grid3.DBLabel");
}

}  // namespace kiv::grid3
