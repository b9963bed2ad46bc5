#pragma once
// The table data view component: one data table shown as a tree through filters and a tree
// builder, its notifications coalesced into one status and widget pass, and the six data
// actions.

#include <memory>
#include <string>
#include <vector>

#include "kiv.mvc3/data/appendedobjectview.h"
#include "kiv.mvc3/features.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv.mvc3/itreeselector.h"
#include "kiv.mvc3/view/dataactionset.h"
#include "kiv.mvc3/view/pendingnotes.h"
#include "kiv.mvc3/view/treerefill.h"
#include "kiv/component/action.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"
#include "kiv/store/btable.h"

namespace kiv {
class EventId;
}

namespace kiv::mvc3 {

class DBViewImpl;

namespace feature {
using CommonAction = TypedFeature<kAction>;
}

class TableDataViewImpl : public kit::PlugsByTable<ITableDataView>,
                          public TreeRefill,
                          public AppendedObjectView {
public:
    TableDataViewImpl();
    ~TableDataViewImpl() override;

    bool installPlugToSlot(const std::string& slotName, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;
    void onUninstallPlug(const std::string& slotName, IComponent* plug) override;

    // IDataView
    RESULT getName(std::wstring& out) override;
    RESULT setName(const std::wstring& name) override;
    RESULT getStatus(int& out) override;
    RESULT onStatusEvent(int event) override;
    RESULT getDBView(IComponent*& out) override;
    RESULT reservedText(std::wstring&) override { return RESULT_OK; }
    RESULT getTree(BTree& out) override;
    RESULT findNode(const std::string& id, BTree& out) override;
    RESULT selectObject(const std::string& id, const std::wstring& field) override;
    RESULT getCurrentObjectId(std::string& out) override;
    RESULT getFirstLeafId(std::string& out) override;
    RESULT findLeafByValue(const std::wstring& field, const data::Variant& value,
                           std::string& id) override;
    RESULT requestRegen() override;
    RESULT requestRedraw() override;
    RESULT afterCancel() override;
    RESULT reservedFlags(bool, bool, bool, bool, void*) override { return RESULT_OK; }
    RESULT forwardValueChanged(const std::string& id, const std::wstring& field) override;
    RESULT isReadOnly() override;
    RESULT isAutoEdit() override;
    RESULT canDelete() override;
    RESULT requestAdd() override;
    RESULT isModified() override;
    RESULT setSortField(const std::wstring& field, bool ascending) override;
    RESULT getSortField(std::wstring& field, bool& ascending) override;
    RESULT setSortFields(const std::vector<std::wstring>& fields,
                         const std::vector<bool>& ascending) override;
    RESULT getSortFieldCount(int& out) override;
    RESULT getSortFieldAt(int index, std::wstring& field, bool& ascending) override;
    RESULT getSortOrder(const std::wstring& field, bool& out) override;
    RESULT setSortOrder(const std::wstring& field, bool ascending) override;
    RESULT afterSelect(const std::string& id, const std::wstring& field) override;
    RESULT fillTree(std::vector<std::string>& objectIds) override;

    // The DB view's tree made again for its regeneration: a flat list keeps the nodes of the
    // objects it still shows, a builder's tree is made anew; the tree is left empty without a
    // table.
    RESULT refillTree(std::vector<std::string>& objectIds, bool& flat, bool& everyObject) override;
    bool listsEveryObject(BTable& table) override;

    // ITableDataView
    RESULT getAutoSort(bool& out) override;
    RESULT setAutoSort(bool autoSort) override;
    RESULT getExpandStatus(bool& out) override;
    RESULT setExpandStatus(bool expand) override;
    bool setDataViewObserver(IComponent* observer) override;
    bool setTreeSelector(IComponent* selector) override;
    bool setDataTable(IComponent* table) override;
    bool setTreeBuilder(IComponent* builder) override;
    bool addDataViewFilter(IComponent* filter) override;
    bool setQueryAction(IComponent* action) override;
    bool setSaveAction(IComponent* action) override;
    bool setCancelAction(IComponent* action) override;
    bool setEditAction(IComponent* action) override;
    bool setAppendAction(IComponent* action) override;
    bool setDeleteAction(IComponent* action) override;
    bool removeDataViewObserver() override;
    bool removeTreeSelector() override;
    bool removeDataTable() override;
    bool removeTreeBuilder() override;
    bool removeDataViewFilter(IComponent* filter) override;
    bool removeQueryAction() override;
    bool removeSaveAction() override;
    bool removeCancelAction() override;
    bool removeEditAction() override;
    bool removeAppendAction() override;
    bool removeDeleteAction() override;
    RESULT afterTableLoad(int loadType) override;
    RESULT afterTableReset() override;
    RESULT afterObjectAppended(const std::string& id) override;
    void afterResetThenAppended(const std::string& id) override;
    RESULT afterObjectRemoved(const std::string& id) override;
    RESULT afterValueChanged(const std::string& id, const std::wstring& field) override;
    RESULT afterTableDestroyed() override;
    RESULT afterDataViewAttached() override;
    RESULT afterDataViewDetached() override;
    RESULT suspendTableEvents() override;
    RESULT resumeTableEvents() override;
    RESULT getRootChildCount(int& out) override;
    RESULT getTableNodeIds(std::vector<std::string>& out) override;
    RESULT getFirstNodeId(std::string& out) override;
    RESULT getLastNodeId(std::string& out) override;
    RESULT getNextNodeId(const std::string& id, bool siblingsOnly, std::string& out) override;
    RESULT getPreviousNodeId(const std::string& id, bool siblingsOnly, std::string& out) override;
    RESULT getTopNodeCount(int& out) override;
    RESULT getTopNodeId(int index, std::string& out) override;
    RESULT getParentNodeId(const std::string& id, std::string& out) override;
    RESULT getChildNodeCount(const std::string& id, int& out) override;
    RESULT getChildNodeId(const std::string& id, int index, std::string& out) override;
    RESULT expandToLevel(int level) override;
    RESULT expandNode(const std::string& id) override;
    RESULT collapseToLevel(int level) override;
    RESULT collapseNode(const std::string& id) override;
    RESULT getNodeMetaId(const std::string& id, std::wstring& out) override;
    RESULT getLogInfo(data::Record& out) override;
    RESULT appendObject(BTree& node) override;
    RESULT appendObjectById(const std::string& id, BTree& node) override;
    RESULT deleteObject(const std::string& id) override;
    RESULT resize(int count, std::vector<std::string>& ids) override;
    RESULT removeShownObjects() override;
    RESULT copyObjects(BTable& target, bool currentOnly) override;
    RESULT fillChildNode(const std::string& linkValue, BTree& node) override;
    RESULT isTopLevelTable(bool& out) override;
    RESULT setAction(int kind, const Action* action) override;
    RESULT save() override;
    RESULT cancel() override;
    RESULT getParentObjectId(std::string& out) override;
    RESULT childTableChanged(int code) override;
    RESULT getDataTable(IComponent*& out) override;

    const DataActionSet& actions() const { return *actionSet_; }

private:
    IDataTable* table() const;
    IDBView* dbView() const;
    // The node of the id in the DB view's tree (after its pending changes), or an empty node.
    BTree nodeOf(const std::string& id);
    // The sibling (or the pre-order neighbour) `step` places from the node.
    RESULT neighbourNodeId(const std::string& id, bool siblingsOnly, int step, std::string& out);
    // The arguments handed to the plugged filters.
    struct FilterArgs {
        BTable table;
        std::string id;
    };
    bool passesFilters(const BTable& table, const std::string& id, FilterArgs& passed);
    // Whether a filter may leave an object out: one that passes every object does not count.
    bool hasFilters();
    // Adds the shown objects' nodes to the tree, or with `replace` makes them its only nodes;
    // with `everyObject`, a flat list of every object of the table is made from the table's
    // ids (objectIds left empty, *everyObject set) where nothing filters them.
    RESULT fillTreeWith(std::vector<std::string>& objectIds, bool replace,
                        bool* everyObject = nullptr);
    // The ids of the objects the DB view's tree shows, in order.
    void shownObjectIds(std::vector<std::string>& out);
    bool dependsOn(const std::wstring& field);
    // Orders the node's children by the DB view's sort field; with `rows`, the rows of the
    // children as a replace just gave them.
    void sortFlat(BTree& node, const std::vector<int>* rows = nullptr);
    void postNotification(int code);
    // Asks for a run-later turn unless the notice changed nothing and one is queued.
    void wakeAfterNotice(bool changed);
    RESULT send(const EventId& signal, void** args);
    bool isGroupNode(const std::string& id);
    Action* actionHandleOf(IComponent* component);
    // Whether the plug is being released from the table or the selector slot.
    bool releasing(IComponent* plug) const;
    // The notices of components entering and leaving the slots.
    void selectorEntered(IComponent* plug);
    void selectorLeft(IComponent* plug);
    void tableEntered(IComponent* plug);
    void tableLeft(IComponent* plug);
    void actionEntered(int kind, IComponent* plug);
    void actionLeft(const detail::SinglePlugSlot& slot, IComponent* plug);

    FeaturePlugSlotS<feature::DataViewObserver> observer_;
    PlugSlotS<ITreeSelector> selector_;
    PlugSlotS<IDataTable> table_;
    PlugSlotS<ITreeBuilder> builder_;
    FeaturePlugSlotM<feature::TableDataViewFilter> filters_;
    FeaturePlugSlotS<feature::CommonAction> queryAction_;
    FeaturePlugSlotS<feature::CommonAction> saveAction_;
    FeaturePlugSlotS<feature::CommonAction> cancelAction_;
    FeaturePlugSlotS<feature::CommonAction> editAction_;
    FeaturePlugSlotS<feature::CommonAction> appendAction_;
    FeaturePlugSlotS<feature::CommonAction> deleteAction_;
    std::wstring name_;
    ComponentWeakHandle tableRef_;
    IComponent* dbViewComponent_ = nullptr;
    // The DB view's interfaces, found once.
    IDBView* dbView_ = nullptr;
    DBViewImpl* dbViewImpl_ = nullptr;
    bool inValueChange_ = false;
    bool inAppend_ = false;
    bool inRemoval_ = false;
    bool expandStatus_ = false;
    std::unique_ptr<DataActionSet> actionSet_;
    Action unboundAction_;
    PendingNotes pending_;
    // The last wake asked for is still queued (with the run-later bit of this component).
    bool wakeQueued_ = false;
    // The last notice was an append heard in one call and the turn has not come since: the
    // reset and the append are pending and the wake asked for, once for a burst of appends.
    bool appendsFolded_ = false;
};

}  // namespace kiv::mvc3
