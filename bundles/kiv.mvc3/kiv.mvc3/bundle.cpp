// The data-set bundle's declaration: its interfaces, then its classes in factory order (the
// view stack pending, its procedures keeping their places), the features it defines, its
// signals and the load kinds.

#include "kiv.mvc3/bundle.h"
#include "kiv.mvc3/datasetimpl.h"
#include "kiv.mvc3/datatableimpl.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ids.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv.mvc3/itreeselector.h"
#include "kiv.mvc3/localdataproviderimpl.h"
#include "kiv.mvc3/parentchildrelationimpl.h"
#include "kiv.mvc3/recorddataproviderimpl.h"
#include "kiv.mvc3/remotedataproviderimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::mvc3 {

namespace {

using kit::BundleBuilder;

void pending(BundleBuilder& bundle, const char* classId, const char* interfaceId) {
    bundle.pendingComponent(classId).interface(interfaceId).keepingPlaces();
}

void declareClasses(BundleBuilder& bundle) {
    pending(bundle, "kiv.mvc3.TimeFilter", ITimeFilter::kInterfaceId);
    pending(bundle, "kiv.mvc3.TreeSelector", ITreeSelector::kInterfaceId);
    bundle.component<RecordDataProviderImpl>("kiv.mvc3.RecordDataProvider")
        .implements<IRecordDataProvider>()
        .feature(feature::kDataProvider);
    pending(bundle, kDBViewClass, IDBView::kInterfaceId);
    pending(bundle, "kiv.mvc3.IntFilter", IIntFilter::kInterfaceId);
    pending(bundle, "kiv.mvc3.DoubleFilter", IDoubleFilter::kInterfaceId);
    bundle.component<LocalDataProviderImpl>("kiv.mvc3.LocalDataProvider")
        .implements<ILocalDataProvider>()
        .feature(feature::kDataProvider)
        .plugSlot("DatabaseServlet", kit::featureType(feature::kDatabaseServlet), true);
    pending(bundle, "kiv.mvc3.BoolFilter", IBoolFilter::kInterfaceId);
    pending(bundle, "kiv.mvc3.GroupByFieldTree", IGroupByFieldTree::kInterfaceId);
    pending(bundle, "kiv.mvc3.ParentChildFieldTree", IParentChildFieldTree::kInterfaceId);
    bundle.component<DataSetImpl>("kiv.mvc3.DataSet")
        .implements<IDataSet>()
        .plugSlot("DataProvider", kit::featureType(feature::kDataProvider), true)
        .signal(signal::kDataSetRequestSave, "")
        .signal(signal::kDataSetRequestCancel, "")
        .signal(signal::kDataSetErrorInfo, "#C")
        .signal(signal::kAfterDataSetLoadData, "")
        .signal(signal::kAfterDataSetUpdateData, "");
    pending(bundle, "kiv.mvc3.DateFilter", IDateFilter::kInterfaceId);
    pending(bundle, "kiv.mvc3.ParentChildDataTableTree", IParentChildDataTableTree::kInterfaceId);
    bundle.component<RemoteDataProviderImpl>("kiv.mvc3.RemoteDataProvider")
        .implements<IRemoteDataProvider>()
        .feature(feature::kDataProvider)
        .plugSlot("IO", kit::featureType(feature::kRemoteIO), true);
    pending(bundle, "kiv.mvc3.GroupByPathTree", IGroupByPathTree::kInterfaceId);
    pending(bundle, "kiv.mvc3.StringFilter", IStringFilter::kInterfaceId);
    bundle.component<ParentChildRelationImpl>("kiv.mvc3.ParentChildRelation")
        .implements<IParentChildRelation>()
        .plugSlot("ParentDataTable", kit::componentType(IDataTable::kInterfaceId), true)
        .plugSlot("ChildDataTable", kit::componentType(IDataTable::kInterfaceId), true);
    pending(bundle, "kiv.mvc3.TableDataView", ITableDataView::kInterfaceId);
    pending(bundle, "kiv.mvc3.DateTimeFilter", IDateTimeFilter::kInterfaceId);
    bundle.component<DataTableImpl>(kDataTableClass)
        .implements<IDataTable>()
        .plugSlot("DataSet", kit::componentType(IDataSet::kInterfaceId), true)
        .signal(signal::kDataTableChanged, "");
    pending(bundle, "kiv.mvc3.DirTree", IDirTree::kInterfaceId);
}

void declareBundle(BundleBuilder& bundle) {
    bundle.name(kBundleName);
    declareViewInterfaces(bundle);
    declareDataInterfaces(bundle);
    declareClasses(bundle);
    bundle.feature(feature::kDataProvider)
        .service("setDataSet", "!ZEkiv.IComponent")
        .service("save", "#A");
    bundle.feature(feature::kDataViewObserver);
    bundle.feature(feature::kTableDataViewFilter)
        .service("process", "#P #B")
        .service("hasField", "#C");
    bundle.feature(feature::kDBComponent);
    bundle.known({"kiv.IComponent", feature::kAction, feature::kDatabaseServlet,
                  feature::kRemoteIO});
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
        .signal(signal::kViewAfterCancelAction, "", "the table's changes were cancelled");
    bundle.enumDefine("TableLoadType", {{"read", kLoadRead},
                                        {"readData", kLoadReadData},
                                        {"appendData", kLoadAppendData},
                                        {"copyFrom", kLoadCopyFrom},
                                        {"createByIdArray", kLoadCreateByIdArray}});
}

}  // namespace

}  // namespace kiv::mvc3

KIV_BUNDLE(kiv::mvc3::declareBundle)
