// The view-side interfaces: filters, tree builders, the tree selector, the DB view and the data
// views, each with its procedures in table order.

#include "kiv.mvc3/bundle.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv.mvc3/itreeselector.h"

namespace kiv::mvc3 {

namespace {

// The eight operations of a range filter whose value travels as `code` ("l", "r", "L", ...).
template <class I, class T>
void declareRangeFilter(kit::BundleBuilder& bundle, const std::string& code) {
    using Range = IRangeFilter<T>;
    // Only the bound values depend on code: with "K", getMinValue gets ")K" and setMinValue "!K",
    // while the has-flags keep ")7" and "!7". The member pointers go through IRangeFilter<T>, so
    // filters of different types share one list of methods. The word template is needed because
    // the type that interface<I> returns depends on I.
    bundle.interface<I>(I::kInterfaceId, ITableDataViewFilter::kInterfaceId)
        .template procedure<&Range::getHasMinValue>("getHasMinValue", ")7")
        .template procedure<&Range::setHasMinValue>("setHasMinValue", "!7")
        .template procedure<&Range::getMinValue>("getMinValue", ")" + code)
        .template procedure<&Range::setMinValue>("setMinValue", "!" + code)
        .template procedure<&Range::getHasMaxValue>("getHasMaxValue", ")7")
        .template procedure<&Range::setHasMaxValue>("setHasMaxValue", "!7")
        .template procedure<&Range::getMaxValue>("getMaxValue", ")" + code)
        .template procedure<&Range::setMaxValue>("setMaxValue", "!" + code);
}

// A tree builder whose info is two names: parent and child.
template <class I>
void declareParentChildTree(kit::BundleBuilder& bundle) {
    // The two names have the same order in both directions, so what getTreeInfo hands out can go
    // back through setTreeInfo unchanged. An interface fits this helper only if both its methods
    // take exactly two texts.
    bundle.interface<I>(I::kInterfaceId, ITreeBuilder::kInterfaceId)
        .template procedure<&I::getTreeInfo>("getTreeInfo", ")C )C")
        .template procedure<&I::setTreeInfo>("setTreeInfo", "#C #C");
}

// Declares the filter base first, then the filters that pass its id as their second argument. In
// the signature texts ")" marks a value handed out, while "#C" is a text and "!" a flag or number
// passed in; the codes follow the order of the method's arguments.
void declareFilters(kit::BundleBuilder& bundle) {
    using F = ITableDataViewFilter;
    // hasField has an argument going in and none coming out, so its answer can only be the call's
    // own result. appendConditionText, in contrast, hands its text out through ")C".
    bundle.interface<F>(F::kInterfaceId)
        .procedure<&F::getFieldName>("getFieldName", ")C")
        .procedure<&F::setFieldName>("setFieldName", "#C")
        .procedure<&F::hasField>("hasField", "#C")
        .procedure<&F::process>("process", "#P #B")
        .procedure<&F::appendConditionText>("appendConditionText", ")C")
        .procedure<&F::editFilter>("editFilter", "");
    // Value type and code are passed separately and the helper derives neither from the other, so
    // they must be changed together. Case matters: "l" goes with int, but "L" with Date.
    declareRangeFilter<ITimeFilter, Time>(bundle, "K");
    declareRangeFilter<IIntFilter, int>(bundle, "l");
    declareRangeFilter<IDoubleFilter, double>(bundle, "r");
    declareRangeFilter<IDateFilter, Date>(bundle, "L");
    declareRangeFilter<IDateTimeFilter, DateTime>(bundle, "I");
    // This filter compares with a single value instead of two bounds, so it declares one getter
    // and setter pair on the same base rather than going through the range helper.
    bundle.interface<IBoolFilter>(IBoolFilter::kInterfaceId, F::kInterfaceId)
        .procedure<&IBoolFilter::getFilterValue>("getFilterValue", ")7")
        .procedure<&IBoolFilter::setFilterValue>("setFilterValue", "!7");
    // The range helper would not fit here: it builds the setter's text as "!" plus the code, which
    // for "C" gives "!C", while a text is passed in as "#C".
    bundle.interface<IStringFilter>(IStringFilter::kInterfaceId, F::kInterfaceId)
        .procedure<&IStringFilter::getFilterValue>("getFilterValue", ")C")
        .procedure<&IStringFilter::setFilterValue>("setFilterValue", "#C");
}

void declareTreeBuilders(kit::BundleBuilder& bundle) {
    using B = ITreeBuilder;
    // The base has no getTreeInfo or setTreeInfo because their arguments differ between the
    // derived builders. buildTree mixes directions: its second argument, a component, goes in, the
    // first and third come out, and the last is marked "+", as in IDataView's fillTree.
    bundle.interface<B>(B::kInterfaceId)
        .procedure<&B::getFreeTreeNodeInfo>("getFreeTreeNodeInfo", ")C )C")
        .procedure<&B::setFreeTreeNodeInfo>("setFreeTreeNodeInfo", "#C #C")
        .procedure<&B::hasField>("hasField", "#C")
        .procedure<&B::buildTree>("buildTree", ")P !ZEkiv.IComponent )y +B");
    using G = IGroupByFieldTree;
    // The info is one text here. Group fields are passed one per addGroupByField call, so three
    // fields take three calls, and clearGroupByFields has no argument with which to single one
    // out.
    bundle.interface<G>(G::kInterfaceId, B::kInterfaceId)
        .procedure<&G::getTreeInfo>("getTreeInfo", ")C")
        .procedure<&G::setTreeInfo>("setTreeInfo", "#C")
        .procedure<&G::addGroupByField>("addGroupByField", "#C")
        .procedure<&G::clearGroupByFields>("clearGroupByFields", "");
    declareParentChildTree<IParentChildFieldTree>(bundle);
    declareParentChildTree<IParentChildDataTableTree>(bundle);
    using Path = IGroupByPathTree;
    // A number follows the text, so the two-name helper does not fit. The setter mirrors the
    // getter argument by argument: ")C )l" becomes "#C !l".
    bundle.interface<Path>(Path::kInterfaceId, B::kInterfaceId)
        .procedure<&Path::getTreeInfo>("getTreeInfo", ")C )l")
        .procedure<&Path::setTreeInfo>("setTreeInfo", "#C !l");
    using D = IDirTree;
    // Two texts and then a number. A caller must know the concrete builder interface to read or
    // set the info, since the base offers no common form of it.
    bundle.interface<D>(D::kInterfaceId, B::kInterfaceId)
        .procedure<&D::getTreeInfo>("getTreeInfo", ")C )C )l")
        .procedure<&D::setTreeInfo>("setTreeInfo", "#C #C !l");
}

void declareTreeSelector(kit::BundleBuilder& bundle) {
    using S = ITreeSelector;
    // The texts match the overrides in TreeSelectorImpl: an id in a std::string is "#B", a field
    // name in a std::wstring is "#C", and the view pointer is "!ZE" with the interface name
    // directly behind it. Mixing up "B" and "C" would describe a string of the wrong character
    // type.
    bundle.interface<S>(S::kInterfaceId)
        .procedure<&S::getSelectedFieldName>("getSelectedFieldName", ")C")
        .procedure<&S::setSelectedFieldName>("setSelectedFieldName", "#C")
        .procedure<&S::setDataView>("setDataView", "!ZEkiv.IComponent")
        .procedure<&S::onDataViewValueChanged>("onDataViewValueChanged", "#B #C");
}

void declareDBView(kit::BundleBuilder& bundle) {
    using V = IDBView;
    // The seven sort procedures from setSortField to setSortOrder have the same texts in IDataView
    // below. Neither interface names the other as its base, so a changed signature must be changed
    // in both lists to keep them alike. getTreeNow has the same text as getTree; it is the one
    // from which the tree selector takes its tree.
    bundle.interface<V>(V::kInterfaceId)
        .procedure<&V::getAutoSort>("getAutoSort", ")7")
        .procedure<&V::setAutoSort>("setAutoSort", "!7")
        .procedure<&V::setDataView>("setDataView", "!ZEkiv.IComponent")
        .procedure<&V::beginFilterEdit>("beginFilterEdit", "")
        .procedure<&V::endFilterEdit>("endFilterEdit", "!7")
        .procedure<&V::addFilter>("addFilter", "#C #C")
        .procedure<&V::getFilterCount>("getFilterCount", ")l")
        .procedure<&V::getFilter>("getFilter", "!l )ZEkiv.IComponent")
        .procedure<&V::removeFilter>("removeFilter", "!l")
        .procedure<&V::clearFilters>("clearFilters", "")
        .procedure<&V::endEdit>("endEdit", "")
        .procedure<&V::cancelEdit>("cancelEdit", "")
        .procedure<&V::selectObject>("selectObject", "#B #C")
        .procedure<&V::getCurrentObjectId>("getCurrentObjectId", ")B")
        .procedure<&V::getTree>("getTree", ")y")
        .procedure<&V::getTreeAt>("getTreeAt", "#B )y")
        .procedure<&V::setSortField>("setSortField", "#C !7")
        .procedure<&V::getSortField>("getSortField", ")C )7")
        .procedure<&V::setSortFields>("setSortFields", "*C *7")
        .procedure<&V::getSortFieldCount>("getSortFieldCount", ")l")
        .procedure<&V::getSortFieldAt>("getSortFieldAt", "!l )C )7")
        .procedure<&V::getSortOrder>("getSortOrder", "#C )7")
        .procedure<&V::setSortOrder>("setSortOrder", "#C !7")
        .procedure<&V::reservedOperation>("reservedOperation", "")
        .procedure<&V::hasUserFlag>("hasUserFlag", "")
        .procedure<&V::setUserFlag>("setUserFlag", "!7")
        .procedure<&V::getFieldSettingCount>("getFieldSettingCount", ")l")
        .procedure<&V::getFieldSettingAt>("getFieldSettingAt", "!l )C )s )7 )7")
        .procedure<&V::setFieldSetting>("setFieldSetting", "#C !s !7 !7")
        .procedure<&V::clearFieldSettings>("clearFieldSettings", "")
        .procedure<&V::requestEnterEdit>("requestEnterEdit", "#B #C")
        .procedure<&V::enterEditAt>("enterEditAt", "#B #C")
        .procedure<&V::requestEditing>("requestEditing", "#B #C #x")
        .procedure<&V::commitEdit>("commitEdit", "#B #C #x")
        .procedure<&V::notifyCursorChange>("notifyCursorChange", "")
        .procedure<&V::notifyRedraw>("notifyRedraw", "")
        .procedure<&V::notifyRegen>("notifyRegen", "")
        .procedure<&V::notifyValid>("notifyValid", "")
        .procedure<&V::notifyInvalid>("notifyInvalid", "")
        .procedure<&V::attachWidget>("attachWidget", "#ZCkiv.mvc3.feature.DBComponent")
        .procedure<&V::detachWidget>("detachWidget", "#ZCkiv.mvc3.feature.DBComponent")
        .procedure<&V::isReadOnly>("isReadOnly", "")
        .procedure<&V::findNode>("findNode", "#B )y")
        .procedure<&V::refresh>("refresh", "")
        .procedure<&V::regenerate>("regenerate", "")
        .procedure<&V::getTreeNow>("getTreeNow", ")y");
}

void declareDataViews(kit::BundleBuilder& bundle) {
    using V = IDataView;
    // isReadOnly, isAutoEdit, canDelete and isModified have empty texts, so no argument carries
    // their answer and a caller must read the call's own result. getDBView hands out a plain
    // component, which the tree selector still has to cast to IDBView before using it.
    bundle.interface<V>(V::kInterfaceId)
        .procedure<&V::getName>("getName", ")C")
        .procedure<&V::setName>("setName", "#C")
        .procedure<&V::getStatus>("getStatus", ")l")
        .procedure<&V::onStatusEvent>("onStatusEvent", "!l")
        .procedure<&V::getDBView>("getDBView", ")ZEkiv.IComponent")
        .procedure<&V::reservedText>("reservedText", ")C")
        .procedure<&V::getTree>("getTree", ")y")
        .procedure<&V::findNode>("findNode", "#B )y")
        .procedure<&V::selectObject>("selectObject", "#B #C")
        .procedure<&V::getCurrentObjectId>("getCurrentObjectId", ")B")
        .procedure<&V::getFirstLeafId>("getFirstLeafId", ")B")
        .procedure<&V::findLeafByValue>("findLeafByValue", "#C #ZBkiv.data.Variant )B")
        .procedure<&V::requestRegen>("requestRegen", "")
        .procedure<&V::requestRedraw>("requestRedraw", "")
        .procedure<&V::afterCancel>("afterCancel", "")
        .procedure<&V::reservedFlags>("reservedFlags", "!7 !7 !7 !7 !0")
        .procedure<&V::forwardValueChanged>("forwardValueChanged", "#B #C")
        .procedure<&V::isReadOnly>("isReadOnly", "")
        .procedure<&V::isAutoEdit>("isAutoEdit", "")
        .procedure<&V::canDelete>("canDelete", "")
        .procedure<&V::requestAdd>("requestAdd", "")
        .procedure<&V::isModified>("isModified", "")
        .procedure<&V::setSortField>("setSortField", "#C !7")
        .procedure<&V::getSortField>("getSortField", ")C )7")
        .procedure<&V::setSortFields>("setSortFields", "*C *7")
        .procedure<&V::getSortFieldCount>("getSortFieldCount", ")l")
        .procedure<&V::getSortFieldAt>("getSortFieldAt", "!l )C )7")
        .procedure<&V::getSortOrder>("getSortOrder", "#C )7")
        .procedure<&V::setSortOrder>("setSortOrder", "#C !7")
        .procedure<&V::afterSelect>("afterSelect", "#B #C")
        .procedure<&V::fillTree>("fillTree", "+B");
    using T = ITableDataView;
    // Lists only what is added to IDataView, whose id is passed as the base. Nodes are reached by
    // id: getNextNodeId takes a starting id and hands out one id as ")B", while getTableNodeIds
    // uses "+B". getChildNodeId takes the parent id before the index, whereas getTopNodeId takes
    // the index alone. isTopLevelTable hands out its answer as ")7", unlike the questions with
    // empty texts in the base.
    bundle.interface<T>(T::kInterfaceId, V::kInterfaceId)
        .procedure<&T::getAutoSort>("getAutoSort", ")7")
        .procedure<&T::setAutoSort>("setAutoSort", "!7")
        .procedure<&T::getExpandStatus>("getExpandStatus", ")7")
        .procedure<&T::setExpandStatus>("setExpandStatus", "!7")
        .procedure<&T::afterTableLoad>("afterTableLoad", "!l")
        .procedure<&T::afterTableReset>("afterTableReset", "")
        .procedure<&T::afterObjectAppended>("afterObjectAppended", "#B")
        .procedure<&T::afterObjectRemoved>("afterObjectRemoved", "#B")
        .procedure<&T::afterValueChanged>("afterValueChanged", "#B #C")
        .procedure<&T::afterTableDestroyed>("afterTableDestroyed", "")
        .procedure<&T::afterDataViewAttached>("afterDataViewAttached", "")
        .procedure<&T::afterDataViewDetached>("afterDataViewDetached", "")
        .procedure<&T::suspendTableEvents>("suspendTableEvents", "")
        .procedure<&T::resumeTableEvents>("resumeTableEvents", "")
        .procedure<&T::getRootChildCount>("getRootChildCount", ")l")
        .procedure<&T::getTableNodeIds>("getTableNodeIds", "+B")
        .procedure<&T::getFirstNodeId>("getFirstNodeId", ")B")
        .procedure<&T::getLastNodeId>("getLastNodeId", ")B")
        .procedure<&T::getNextNodeId>("getNextNodeId", "#B !7 )B")
        .procedure<&T::getPreviousNodeId>("getPreviousNodeId", "#B !7 )B")
        .procedure<&T::getTopNodeCount>("getTopNodeCount", ")l")
        .procedure<&T::getTopNodeId>("getTopNodeId", "!l )B")
        .procedure<&T::getParentNodeId>("getParentNodeId", "#B )B")
        .procedure<&T::getChildNodeCount>("getChildNodeCount", "#B )l")
        .procedure<&T::getChildNodeId>("getChildNodeId", "#B !l )B")
        .procedure<&T::expandToLevel>("expandToLevel", "!l")
        .procedure<&T::expandNode>("expandNode", "#B")
        .procedure<&T::collapseToLevel>("collapseToLevel", "!l")
        .procedure<&T::collapseNode>("collapseNode", "#B")
        .procedure<&T::getNodeMetaId>("getNodeMetaId", "#B )C")
        .procedure<&T::getLogInfo>("getLogInfo", ")x")
        .procedure<&T::appendObject>("appendObject", ")y")
        .procedure<&T::appendObjectById>("appendObjectById", "#B )y")
        .procedure<&T::deleteObject>("deleteObject", "#B")
        .procedure<&T::resize>("resize", "!l +B")
        .procedure<&T::removeShownObjects>("removeShownObjects", "")
        .procedure<&T::copyObjects>("copyObjects", ")P !7")
        .procedure<&T::fillChildNode>("fillChildNode", "#B )y")
        .procedure<&T::isTopLevelTable>("isTopLevelTable", ")7")
        .procedure<&T::setAction>("setAction", "!l !M")
        .procedure<&T::save>("save", "")
        .procedure<&T::cancel>("cancel", "")
        .procedure<&T::getParentObjectId>("getParentObjectId", ")B")
        .procedure<&T::childTableChanged>("childTableChanged", "!l")
        .procedure<&T::getDataTable>("getDataTable", ")ZEkiv.IComponent");
}

}  // namespace

// The helpers above sit in an unnamed namespace, so other files can reach them only through this
// function, and a new helper needs a call here for its declarations to reach the builder. A
// derived interface is declared in the same helper as its base and after it, so no base id crosses
// from one helper to another.
void declareViewInterfaces(kit::BundleBuilder& bundle) {
    declareFilters(bundle);
    declareTreeBuilders(bundle);
    declareTreeSelector(bundle);
    declareDBView(bundle);
    declareDataViews(bundle);
}

}  // namespace kiv::mvc3
