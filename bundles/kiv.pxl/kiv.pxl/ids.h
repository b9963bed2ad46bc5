#pragma once
// The ids of the screen-project designer bundle: its classes, interfaces, features, signals and
// option record.

namespace kiv::pxl {

constexpr const char* kBundleName = "kiv.pxl";

constexpr const char* kProjectClass = "kiv.pxl.Project";
constexpr const char* kApplicationClass = "kiv.pxl.Application";
constexpr const char* kProjectViewClass = "kiv.pxl.ProjectView";
constexpr const char* kDataSourceClass = "kiv.pxl.DataSource";
constexpr const char* kSimulateClass = "kiv.pxl.Simulate";

constexpr const char* kProjectInterface = "kiv.pxl.IProject";
constexpr const char* kApplicationInterface = "kiv.pxl.IApplication";
constexpr const char* kProjectViewInterface = "kiv.pxl.IProjectView";
constexpr const char* kDataSourceInterface = "kiv.pxl.IDataSource";
constexpr const char* kSimulateInterface = "kiv.pxl.ISimulate";
constexpr const char* kWorkbenchApplicationInterface = "kiv.workbench.IApplication";

constexpr const char* kViewModuleFeature = "kiv.pxl.feature.ViewModule";
constexpr const char* kEditorModuleFeature = "kiv.pxl.feature.EditorModule";
constexpr const char* kDeployModuleFeature = "kiv.pxl.feature.DeployModule";
// A module that takes a value record and gives one back (the common bundle's).
constexpr const char* kInputOutputFeature = "kiv.common.feature.InputOutput";

constexpr const char* kDataChangedSignal = "kiv.pxl.signal.pxldata.datachanged";
constexpr const char* kProjectChangedSignal = "kiv.pxl.signal.project.changed";
// The event kind (1 opened, 2 closed) and a list of texts, always empty.
constexpr const char* kProjectChangedKey = "!ZAkiv.pxl.ProjectEventType *C";

constexpr const char* kOptionRecord = "kiv.pxl.option";

}  // namespace kiv::pxl
