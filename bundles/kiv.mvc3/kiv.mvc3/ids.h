#pragma once
// Ids of the data-set bundle: its name, the component ids it names itself, its features and
// signals, and the load kinds a table reports to its views.

namespace kiv::mvc3 {

constexpr const char* kBundleName = "kiv.mvc3";

constexpr const char* kDataTableClass = "kiv.mvc3.DataTable";
constexpr const char* kDBViewClass = "kiv.mvc3.DBView";

namespace feature {
inline constexpr char kDataProvider[] = "kiv.mvc3.feature.DataProvider";
inline constexpr char kDataViewObserver[] = "kiv.mvc3.feature.DataViewObserver";
inline constexpr char kTableDataViewFilter[] = "kiv.mvc3.feature.TableDataViewFilter";
inline constexpr char kDBComponent[] = "kiv.mvc3.feature.DBComponent";
inline constexpr char kDBEditComponent[] = "kiv.mvc3.feature.DBEditComponent";
// Defined by other bundles.
inline constexpr char kAction[] = "kiv.common.feature.Action";
inline constexpr char kDatabaseServlet[] = "kiv.database.feature.DatabaseServlet";
inline constexpr char kRemoteIO[] = "kiv.rmi.feature.IO";
}  // namespace feature

namespace signal {
constexpr const char* kDataSetRequestSave = "kiv.mvc3.signal.dataset.RequestSave";
constexpr const char* kDataSetRequestCancel = "kiv.mvc3.signal.dataset.RequestCancel";
constexpr const char* kDataSetErrorInfo = "kiv.mvc3.signal.dataset.ErrorInfo";
constexpr const char* kAfterDataSetLoadData = "kiv.mvc3.signal.dataset.AfterDataSetLoadData";
constexpr const char* kAfterDataSetUpdateData = "kiv.mvc3.signal.dataset.AfterDataSetUpdateData";
constexpr const char* kDataTableChanged = "kiv.mvc3.signal.datatable.Changed";
constexpr const char* kViewRequestAdd = "kiv.mvc3.signal.dataview.RequestAdd";
constexpr const char* kViewRequestDelete = "kiv.mvc3.signal.dataview.RequestDelete";
constexpr const char* kViewRequestSave = "kiv.mvc3.signal.dataview.RequestSave";
constexpr const char* kViewRequestCancel = "kiv.mvc3.signal.dataview.RequestCancel";
constexpr const char* kViewAfterCancelAction = "kiv.mvc3.signal.dataview.AfterCancelAction";
constexpr const char* kViewCanDelete = "kiv.mvc3.signal.dataview.CanDelete";
constexpr const char* kViewAfterAddAction = "kiv.mvc3.signal.dataview.AfterAddAction";
constexpr const char* kViewAfterDeleteAction = "kiv.mvc3.signal.dataview.AfterDeleteAction";
constexpr const char* kViewAfterValueChanged = "kiv.mvc3.signal.dataview.AfterValueChanged";
constexpr const char* kViewAfterTableLoad = "kiv.mvc3.signal.dataview.AfterTableLoad";
constexpr const char* kViewRequestSelect = "kiv.mvc3.signal.dataview.RequestSelect";
constexpr const char* kViewAfterSelect = "kiv.mvc3.signal.dataview.AfterSelect";
constexpr const char* kViewRequestEnterEdit = "kiv.mvc3.signal.dataview.RequestEnterEdit";
constexpr const char* kViewRequestEditing = "kiv.mvc3.signal.dataview.RequestEditing";
constexpr const char* kViewRequestExitEdit = "kiv.mvc3.signal.dataview.RequestExitEdit";
constexpr const char* kTreeBuilt = "kiv.mvc3.signal.treebuilder.AfterTreeBuild";
}  // namespace signal

// What a table load replaced, as the table store reports it.
enum TableLoadType : int {
    kLoadRead = 0,
    kLoadReadData = 1,
    kLoadAppendData = 2,
    kLoadCopyFrom = 3,
    kLoadCreateByIdArray = 4,
};

// Table-state codes a data table and a data set pass to the views.
enum TableState : int {
    kStateDetached = 0,
    kStateAttached = 1,
    kStateLoading = 2,
    kStateMoved = 4,  // a child table's parent changed: filtered for another, linked or unlinked
    kStateSaving = 8,
    kStateCancelled = 9,
    kStateSaved = 10,
    kStateSaveFailed = 12,
};

}  // namespace kiv::mvc3
