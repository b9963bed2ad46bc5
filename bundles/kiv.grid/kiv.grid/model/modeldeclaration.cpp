// The record data model's interface and class.

#include "kiv.grid/bundle.h"
#include "kiv.grid/model/modelsignals.h"
#include "kiv.grid/model/recorddatamodelimpl.h"

namespace kiv::grid {

// The names are plain strings, separate from the C++ ones: renaming a method leaves the published
// name as it was, and callers by name depend on that.
void declareRecordDataModelInterface(kit::BundleBuilder& bundle) {
    using R = IRecordDataModel;
    bundle.signal(kDataChangedSignal.id, kDataChangedSignal.key);
    bundle.interface<R>(R::kInterfaceId, IDataModel::kInterfaceId)
        .procedure<&R::definition>("definition")
        .procedure<&R::addCellType>("addCellType")
        .procedure<&R::setRenderValueMap>("setRenderValueMap")
        .procedure<&R::setRenderAttribute>("setRenderAttribute")
        .procedure<&R::setEditorValueMap>("setEditorValueMap")
        .procedure<&R::setEditorInitValue>("setEditorInitValue")
        .procedure<&R::setCellTypeOption>("setCellTypeOption")
        .procedure<&R::build>("build");
}

void declareRecordDataModelClass(kit::BundleBuilder& bundle) {
    auto component = bundle.component<RecordDataModelImpl>("kiv.grid.RecordDataModel");
    component.implements<IRecordDataModel>();
    // Uses the same constant as sendDataChanged(), so the id and key declared here match those of
    // the event sent.
    gui::declareSignals(component, {kDataChangedSignal});
}

}  // namespace kiv::grid
