// The data-set bundle's declaration: its interfaces, then its classes in factory order, the
// features it defines, its signals and the load kinds.

#include "kiv.mvc3/bundle.h"
#include "kiv.mvc3/data/datasetimpl.h"
#include "kiv.mvc3/data/datatableimpl.h"
#include "kiv.mvc3/data/parentchildrelationimpl.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ids.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv.mvc3/itreeselector.h"
#include "kiv.mvc3/provider/localdataproviderimpl.h"
#include "kiv.mvc3/provider/recorddataproviderimpl.h"
#include "kiv.mvc3/provider/remotedataproviderimpl.h"
#include "kiv.mvc3/tree/groupbyfieldtreeimpl.h"
#include "kiv.mvc3/tree/parentchildtreeimpls.h"
#include "kiv.mvc3/tree/pathtreeimpls.h"
#include "kiv.mvc3/view/dbviewimpl.h"
#include "kiv.mvc3/view/filterimpls.h"
#include "kiv.mvc3/view/tabledataviewimpl.h"
#include "kiv.mvc3/view/treeselectorimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::mvc3 {

namespace {

using kit::BundleBuilder;

// A tree builder of kind interface I; its one slot, when it has one, is added by the caller.
template <class Impl, class I>
auto treeBuilder(BundleBuilder& bundle, const char* classId) {
    // Answers the class's builder, so a caller can append a plug slot to the same declaration. The
    // signal is added here because every tree builder announces a finished build with it.
    return bundle.component<Impl>(classId).template implements<I>().signal(signal::kTreeBuilt, "");
}

// Gives a filter class its interface and the feature kTableDataViewFilter. The feature is what the
// "DataViewFilter" slot of TableDataView asks for, so a filter declared without it would not match
// that slot's type.
template <class Impl, class Interface>
void filter(BundleBuilder& bundle, const char* classId) {
    bundle.component<Impl>(classId).template implements<Interface>().feature(
        feature::kTableDataViewFilter);
}

// TableDataView is where the parts of the bundle meet. It plugs into a DataTable, which plugs into
// a DataSet, which plugs into a data provider; tree selector, tree builder, filters and actions
// are attached to the view itself. Slots typed by a feature name a capability, those typed by a
// component name one interface.
void declareTableDataView(BundleBuilder& bundle) {
    // Kept in a variable because the declaration goes on in three statements, with the loop in
    // between.
    auto view = bundle.component<TableDataViewImpl>("kiv.mvc3.TableDataView");
    view.implements<ITableDataView>()
        .plugSlot("DataViewObserver", kit::featureType(feature::kDataViewObserver), true)
        .plugSlot("TreeSelector", kit::componentType(ITreeSelector::kInterfaceId), true)
        .plugSlot("DataTable", kit::componentType(IDataTable::kInterfaceId), true)
        .plugSlot("TreeBuilder", kit::componentType(ITreeBuilder::kInterfaceId), true)
        .plugSlot("DataViewFilter", kit::featureType(feature::kTableDataViewFilter), false);
    // The action slots differ in name only: each takes a component with the feature kAction, which
    // declareBundle() lists as known instead of defining it.
    for (const char* slot : {"QueryAction", "SaveAction", "CancelAction", "EditAction",
                             "AppendAction", "DeleteAction"}) {
        view.plugSlot(slot, kit::featureType(feature::kAction), true);
    }
    // The signature strings are written a second time in declareBundle(), where each signal gets
    // its description. Both places must agree: kViewAfterValueChanged, for example, has "#B #C"
    // here and there.
    view.signal(signal::kViewCanDelete, "#B")
        .signal(signal::kViewRequestAdd, "")
        .signal(signal::kViewAfterAddAction, "#B")
        .signal(signal::kViewAfterDeleteAction, "#B")
        .signal(signal::kViewAfterValueChanged, "#B #C")
        .signal(signal::kViewAfterTableLoad, "!ZAkiv.mvc3.TableLoadType")
        .signal(signal::kViewRequestDelete, "#B")
        .signal(signal::kViewRequestSave, "")
        .signal(signal::kViewRequestCancel, "")
        .signal(signal::kViewAfterCancelAction, "")
        .signal(signal::kViewRequestEnterEdit, "#B #C")
        .signal(signal::kViewRequestExitEdit, "#B #C #x")
        .signal(signal::kViewRequestEditing, "#B #C #x")
        .signal(signal::kViewRequestSelect, "#B #C")
        .signal(signal::kViewAfterSelect, "#B #C");
}

// The order of the statements is the factory order of the classes, which is why filters, providers
// and tree builders stand mixed. Sorting them by kind or inserting a class in the middle would
// move the classes that follow.
void declareClasses(BundleBuilder& bundle) {
    filter<TimeFilterImpl, ITimeFilter>(bundle, "kiv.mvc3.TimeFilter");
    bundle.component<TreeSelectorImpl>("kiv.mvc3.TreeSelector").implements<ITreeSelector>();
    // One of three providers with the feature kDataProvider, any of which fits the "DataProvider"
    // slot of DataSet. This one declares no slot of its own, while the local one plugs in a
    // database servlet and the remote one an IO component.
    bundle.component<RecordDataProviderImpl>("kiv.mvc3.RecordDataProvider")
        .implements<IRecordDataProvider>()
        .feature(feature::kDataProvider);
    // The names the sheet grid asks for group-by: each is one of the view's own operations
    // (the group fields are its sort-field list), so the adapter table keeps its positions.
    bundle.component<DBViewImpl>(kDBViewClass)
        .implements<IDBView>()
        .procedure<&IDBView::reservedOperation>("supportsGroupBy", "")
        .procedure<&IDBView::getSortFieldCount>("groupFieldCount", ")l")
        .procedure<&IDBView::getSortFieldAt>("groupField", "!l )C )7")
        .procedure<&IDBView::regenerate>("applySort", "");
    filter<IntFilterImpl, IIntFilter>(bundle, "kiv.mvc3.IntFilter");
    filter<DoubleFilterImpl, IDoubleFilter>(bundle, "kiv.mvc3.DoubleFilter");
    // Needs a component with the feature kDatabaseServlet, which this bundle does not define but
    // lists as known.
    bundle.component<LocalDataProviderImpl>("kiv.mvc3.LocalDataProvider")
        .implements<ILocalDataProvider>()
        .feature(feature::kDataProvider)
        .plugSlot("DatabaseServlet", kit::featureType(feature::kDatabaseServlet), true);
    filter<BoolFilterImpl, IBoolFilter>(bundle, "kiv.mvc3.BoolFilter");
    // The slot links two builders: a group-by-field tree can take a ParentChildDataTableTree,
    // which is declared further down. The slot names the interface id, so the order of the two
    // declarations does not matter to it.
    treeBuilder<GroupByFieldTreeImpl, IGroupByFieldTree>(bundle, "kiv.mvc3.GroupByFieldTree")
        .plugSlot("ParentChildDataTableTree",
                  kit::componentType(IParentChildDataTableTree::kInterfaceId), true);
    treeBuilder<ParentChildFieldTreeImpl, IParentChildFieldTree>(bundle,
                                                                 "kiv.mvc3.ParentChildFieldTree");
    // The slot is typed by the feature and not by an interface, so the data set does not depend on
    // a particular provider class. Its five signals cover the requests before saving and
    // cancelling, the error text, and the two notices after data was loaded or updated.
    bundle.component<DataSetImpl>("kiv.mvc3.DataSet")
        .implements<IDataSet>()
        .plugSlot("DataProvider", kit::featureType(feature::kDataProvider), true)
        .signal(signal::kDataSetRequestSave, "")
        .signal(signal::kDataSetRequestCancel, "")
        .signal(signal::kDataSetErrorInfo, "#C")
        .signal(signal::kAfterDataSetLoadData, "")
        .signal(signal::kAfterDataSetUpdateData, "");
    filter<DateFilterImpl, IDateFilter>(bundle, "kiv.mvc3.DateFilter");
    // Its slot takes another TableDataView for the child rows, and a TableDataView in turn has a
    // slot for a tree builder, so views and trees can be nested.
    treeBuilder<ParentChildDataTableTreeImpl, IParentChildDataTableTree>(
        bundle, "kiv.mvc3.ParentChildDataTableTree")
        .plugSlot("ChildTableDataView", kit::componentType(ITableDataView::kInterfaceId), true);
    // Same feature as the other providers; what differs is the "IO" slot, typed by kRemoteIO,
    // another feature that is only listed as known here.
    bundle.component<RemoteDataProviderImpl>("kiv.mvc3.RemoteDataProvider")
        .implements<IRemoteDataProvider>()
        .feature(feature::kDataProvider)
        .plugSlot("IO", kit::featureType(feature::kRemoteIO), true);
    treeBuilder<GroupByPathTreeImpl, IGroupByPathTree>(bundle, "kiv.mvc3.GroupByPathTree");
    filter<StringFilterImpl, IStringFilter>(bundle, "kiv.mvc3.StringFilter");
    // Both slots accept the same interface, IDataTable, so only the slot name tells parent from
    // child; mixing them up would not be caught by the type.
    bundle.component<ParentChildRelationImpl>("kiv.mvc3.ParentChildRelation")
        .implements<IParentChildRelation>()
        .plugSlot("ParentDataTable", kit::componentType(IDataTable::kInterfaceId), true)
        .plugSlot("ChildDataTable", kit::componentType(IDataTable::kInterfaceId), true);
    // The declaration is in a function of its own, but the call has to stay at this place to keep
    // the class's position in the factory order.
    declareTableDataView(bundle);
    filter<DateTimeFilterImpl, IDateTimeFilter>(bundle, "kiv.mvc3.DateTimeFilter");
    // The "DataSet" slot is the link from a table up to its data set. The one signal says that the
    // table changed, without arguments, so a listener has to look up what is different.
    bundle.component<DataTableImpl>(kDataTableClass)
        .implements<IDataTable>()
        .plugSlot("DataSet", kit::componentType(IDataSet::kInterfaceId), true)
        .signal(signal::kDataTableChanged, "");
    treeBuilder<DirTreeImpl, IDirTree>(bundle, "kiv.mvc3.DirTree");
}

// Fills the builder in one pass: name, interfaces, classes, then the features, signals, icons and
// enum they refer to. The classes above use feature and signal ids before their definitions appear
// here, so both sides must use the same constants.
void declareBundle(BundleBuilder& bundle) {
    bundle.name(kBundleName);
    declareViewInterfaces(bundle);
    declareDataInterfaces(bundle);
    declareClasses(bundle);
    // These two services are the contract of the three provider classes: a provider is given its
    // data set through one and asked to save through the other.
    bundle.feature(feature::kDataProvider)
        .service("setDataSet", "!ZEkiv.IComponent")
        .service("save", "#A");
    // Defined without services, so as declared here it only serves as the type of the
    // "DataViewObserver" slot.
    bundle.feature(feature::kDataViewObserver);
    // The contract of the seven filter classes declared through filter(). A new kind of filter has
    // to offer both services to work in the "DataViewFilter" slot.
    bundle.feature(feature::kTableDataViewFilter)
        .service("process", "#P #B")
        .service("hasField", "#C");
    bundle.feature(feature::kDBComponent)
        .service("onDataViewValid", "")
        .service("onDataViewInvalid", "")
        .service("onDataViewRegen", "")
        .service("onDataViewRedraw", "")
        .service("onDataViewCursorChange", "#B");
    // Repeats onDataViewCursorChange from kDBComponent with the same signature and adds the two
    // ways to finish an edit, keeping it or cancelling it.
    bundle.feature(feature::kDBEditComponent)
        .service("onDataViewCursorChange", "#B")
        .service("endEdit", "")
        .service("cancelEdit", "");
    // Names used in slots and signatures above but not defined by this bundle: kAction types the
    // six action slots, the next two type the providers' slots, and kiv.IComponent appears in the
    // signature of setDataSet.
    bundle.known(
        {"kiv.IComponent", feature::kAction, feature::kDatabaseServlet, feature::kRemoteIO});
    // Every signal that a class above declares is defined here once, with its signature and a text
    // saying when it is sent. The request signals come before the step and the after signals
    // follow it, and for kViewCanDelete and kViewRequestSelect the answer counts, as 0 refuses.
    bundle.signal(signal::kDataSetRequestSave, "", "before a save packet is built")
        .signal(signal::kDataSetRequestCancel, "", "before pending changes are cancelled")
        .signal(signal::kDataSetErrorInfo, "#C", "a problem, with its text")
        .signal(signal::kAfterDataSetLoadData, "", "every table loaded its query data")
        .signal(signal::kAfterDataSetUpdateData, "", "a save result was applied")
        .signal(signal::kDataTableChanged, "", "the table changed (once per burst)")
        .signal(signal::kViewRequestAdd, "", "before an object is appended")
        .signal(signal::kViewRequestDelete, "#B", "before an object is deleted")
        .signal(signal::kViewRequestSave, "", "before the table's data set saves")
        .signal(signal::kViewRequestCancel, "", "before the table's changes are cancelled")
        .signal(signal::kViewAfterCancelAction, "", "the table's changes were cancelled")
        .signal(signal::kViewCanDelete, "#B", "may the current object be deleted (0 forbids)")
        .signal(signal::kViewAfterAddAction, "#B", "an object was appended")
        .signal(signal::kViewAfterDeleteAction, "#B", "an object was removed")
        .signal(signal::kViewAfterValueChanged, "#B #C", "a field of an object changed")
        .signal(signal::kViewAfterTableLoad, "!ZAkiv.mvc3.TableLoadType", "the table was loaded")
        .signal(signal::kViewRequestSelect, "#B #C", "before the cursor moves (0 refuses)")
        .signal(signal::kViewAfterSelect, "#B #C", "the cursor moved")
        .signal(signal::kViewRequestEnterEdit, "#B #C", "before a field enters editing")
        .signal(signal::kViewRequestEditing, "#B #C #x", "a field is being edited")
        .signal(signal::kViewRequestExitEdit, "#B #C #x", "before an edited value is written")
        .signal(signal::kTreeBuilt, "", "a tree builder finished a build");
    // The data actions' icons ("kiv.mvc3.icon.<name>").
    bundle.icon("query", L"icons/query.png");
    bundle.icon("save", L"icons/save.png");
    bundle.icon("cancel", L"icons/cancel.png");
    // Gives the load kinds names for the argument of kViewAfterTableLoad, whose signature refers
    // to this enum. Renaming it here means changing that signature in both places where it is
    // written.
    bundle.enumDefine("TableLoadType", {{"read", kLoadRead},
                                        {"readData", kLoadReadData},
                                        {"appendData", kLoadAppendData},
                                        {"copyFrom", kLoadCopyFrom},
                                        {"createByIdArray", kLoadCreateByIdArray}});
}

}  // namespace

}  // namespace kiv::mvc3

// Stands outside the namespaces, hence the qualified name. declareBundle is in an unnamed
// namespace and can be named only from this source file, so the macro has to be used here.
KIV_BUNDLE(kiv::mvc3::declareBundle)
