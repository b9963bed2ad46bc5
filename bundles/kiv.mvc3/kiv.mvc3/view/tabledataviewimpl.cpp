/*
 * Ties a data table, a tree selector, a tree builder, filters and six actions to one DB view
 * component, and keeps that view in step with the table. Notices of the table are folded into
 * pending_ and a run-later wake is asked for; those that can alter the tree's contents mostly mark
 * the DB view for regeneration at once. onRunLater then takes the whole batch, turns it into
 * events for the action set and sends at most one regeneration notice. Questions about nodes,
 * selection and sorting are handed to the DB view and answer RESULT_NONE when there is none.
 */
#include "kiv.mvc3/view/tabledataviewimpl.h"

#include "kiv.mvc3/ids.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/view/dbviewimpl.h"
#include "kiv.mvc3/view/pendingnotes.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kiv/tasks/runlater.h"

namespace kiv::mvc3 {

namespace {

// Each signal id of this group is a function-local static: built at the first call and shared by
// all views after that.
const EventId& canDeleteSignal() {
    static const EventId id(signal::kViewCanDelete, "#B");
    return id;
}
const EventId& viewRequestAddSignal() {
    static const EventId id(signal::kViewRequestAdd, "");
    return id;
}
const EventId& afterAddSignal() {
    static const EventId id(signal::kViewAfterAddAction, "#B");
    return id;
}
const EventId& afterDeleteSignal() {
    static const EventId id(signal::kViewAfterDeleteAction, "#B");
    return id;
}
const EventId& afterValueChangedSignal() {
    static const EventId id(signal::kViewAfterValueChanged, "#B #C");
    return id;
}
const EventId& afterTableLoadSignal() {
    static const EventId id(signal::kViewAfterTableLoad, "!ZAkiv.mvc3.TableLoadType");
    return id;
}

// getProperty stores the value under its key and adds the same key to the order, so the caller can
// find the value in the record.
const char kNameKey[] = "_name";
const char kAutoSortKey[] = "_autoSort";
const char kExpandStatusKey[] = "_expandStatus";
const char kStatusKey[] = "_statue";

}  // namespace

// The slots are described to plugs_ before the DB view exists, so the entering and leaving
// callbacks must cope with null DB view pointers. The callbacks capture this, which is why the
// destructor empties the slots itself.
TableDataViewImpl::TableDataViewImpl()
    : observer_("DataViewObserver", this),
      selector_("TreeSelector", this),
      table_("DataTable", this),
      builder_("TreeBuilder", this),
      filters_("DataViewFilter", this),
      queryAction_("QueryAction", this),
      saveAction_("SaveAction", this),
      cancelAction_("CancelAction", this),
      editAction_("EditAction", this),
      appendAction_("AppendAction", this),
      deleteAction_("DeleteAction", this),
      actionSet_(std::make_unique<DataActionSet>(this)) {
    // A single slot gives up only what it holds; the removals reach the filters last.
    plugs_.featureSlot(observer_)
        .heldOnly()
        .slot(
            selector_, ITreeSelector::kInterfaceId,
            [this](IComponent* plug) { selectorEntered(plug); },
            [this](IComponent* plug) { selectorLeft(plug); })
        .heldOnly()
        .slot(
            table_, IDataTable::kInterfaceId, [this](IComponent* plug) { tableEntered(plug); },
            [this](IComponent* plug) { tableLeft(plug); })
        .heldOnly()
        .slot(builder_, ITreeBuilder::kInterfaceId)
        .heldOnly();
    // Pairs each action slot with the kind under which the action set knows it. The array dies
    // with the constructor, so the callbacks below copy the kind and the slot pointer; the pointer
    // stays good because the slots are members.
    const struct {
        FeaturePlugSlotS<feature::CommonAction>* slot;
        int kind;
    } actions[] = {{&queryAction_, kActionQuery},   {&saveAction_, kActionSave},
                   {&cancelAction_, kActionCancel}, {&editAction_, kActionEdit},
                   {&appendAction_, kActionAdd},    {&deleteAction_, kActionDelete}};
    for (const auto& action : actions) {
        plugs_
            .featureSlot(
                *action.slot,
                [this, kind = action.kind](IComponent* plug) { actionEntered(kind, plug); },
                [this, slot = action.slot](IComponent* plug) { actionLeft(*slot, plug); })
            .heldOnly();
    }
    plugs_.multiSlot(filters_, nullptr);
    // The component may be missing, and then the view goes on without a tree. The pointer is kept
    // for the release in the destructor.
    dbViewComponent_ = createComponent(std::string(kDBViewClass), nullptr);
    if (dbViewComponent_ != nullptr) {
        dbView_ = IDBView::cast(dbViewComponent_);
        if (dbView_ != nullptr) dbView_->setDataView(this);
        // Null when the component is of another class. Code that needs more than IDBView therefore
        // tests dbViewImpl_ on its own, even where dbView_ is set.
        dbViewImpl_ = dynamic_cast<DBViewImpl*>(dbViewComponent_);
    }
}

// The slots are emptied first, while the action set, unboundAction_ and the DB view still exist,
// because the leaving callbacks may use them. Releasing the DB view comes last.
TableDataViewImpl::~TableDataViewImpl() {
    observer_.unplug();
    selector_.unplug();
    table_.unplug();
    builder_.unplug();
    filters_.clear();
    for (auto* slot : {&queryAction_, &saveAction_, &cancelAction_, &editAction_, &appendAction_,
                       &deleteAction_}) {
        slot->unplug();
    }
    actionSet_.reset();
    // The three pointers are nulled before the release, so that a call coming back from the dying
    // component finds no DB view instead of a half-destroyed one.
    IComponent* dbView = dbViewComponent_;
    dbViewComponent_ = nullptr;
    dbView_ = nullptr;
    dbViewImpl_ = nullptr;
    if (dbView != nullptr) dbView->release();
}

// ---- partners

IDataTable* TableDataViewImpl::table() const {
    // tableRef_ decides whether there is a table: tableEntered assigns it and tableLeft resets it.
    // Once it is empty the answer is null, whatever the slot still holds.
    if (tableRef_.get() == nullptr) return nullptr;
    return table_.get();
}

IDBView* TableDataViewImpl::dbView() const {
    return dbView_;
}

RESULT TableDataViewImpl::send(const EventId& signal, void** args) {
    return runtimeData().sendEvent(signal, args);
}

void TableDataViewImpl::postNotification(int code) {
    // A notice posted here ends a run of folded appends, so the next afterResetThenAppended does
    // its full work again.
    appendsFolded_ = false;
    wakeAfterNotice(pending_.add(code));
}

void TableDataViewImpl::wakeAfterNotice(bool changed) {
    // A notice that left the pending ones as they were needs no wake while one is queued.
    if (!changed && wakeQueued_ && runtimeData().mask(ComponentRuntimeData::kRunLaterBit)) return;
    // The result of add is kept: if the wake was not taken, the next notice asks again even when
    // it changes nothing pending. The value carries no meaning, since onRunLater ignores its
    // arguments.
    static const data::Variant wake(0);
    wakeQueued_ = RunLaterManager::instance().add(this, wake);
}

// ---- plug slots

// A slot is plugged, or a single one emptied by a component it does not take.
bool TableDataViewImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    return plugs_.put(slotName, plug);
}

// Null for a component without a valid CommonAction feature; actionEntered and actionLeft then do
// nothing with it.
Action* TableDataViewImpl::actionHandleOf(IComponent* component) {
    feature::CommonAction handle(component);
    return handle.isValid() ? actionOfFeature(handle) : nullptr;
}

void TableDataViewImpl::onUninstallPlug(const std::string& slotName, IComponent* plug) {
    if (plug != nullptr) plugs_.routeUninstall(slotName, plug);
}

// Whether the table or the selector slot names the plug as the one it is releasing. selectorLeft
// and tableLeft then make no call into the plug and only drop what this view holds.
bool TableDataViewImpl::releasing(IComponent* plug) const {
    return plug == table_.releasing() || plug == selector_.releasing();
}

void TableDataViewImpl::selectorEntered(IComponent* plug) {
    if (ITreeSelector* selector = ITreeSelector::cast(plug)) selector->setDataView(this);
}

void TableDataViewImpl::selectorLeft(IComponent* plug) {
    ITreeSelector* selector = ITreeSelector::cast(plug);
    if (selector != nullptr && !releasing(plug)) selector->setDataView(nullptr);
}

void TableDataViewImpl::tableEntered(IComponent* plug) {
    IDataTable* table = IDataTable::cast(plug);
    // A table already followed is not given this view a second time.
    if (table == nullptr || tableRef_.get() == plug) return;
    // Set before addDataView: table() answers null without it, and the table may call back into
    // this view while adding it.
    tableRef_.assign(plug);
    table->addDataView(this);
}

void TableDataViewImpl::tableLeft(IComponent* plug) {
    // Reset before removeDataView, so that whatever the table calls back from there already finds
    // a view without a table.
    tableRef_.reset();
    IDataTable* table = IDataTable::cast(plug);
    if (table != nullptr && !releasing(plug)) table->removeDataView(this);
}

void TableDataViewImpl::actionEntered(int kind, IComponent* plug) {
    if (Action* handle = actionHandleOf(plug)) actionSet_->attachAction(kind, handle);
}

void TableDataViewImpl::actionLeft(const detail::SinglePlugSlot& slot, IComponent* plug) {
    if (slot.releasing() == plug) return;
    // The handle is pointed at a neutral action owned by this view, so the departing component no
    // longer drives the action set.
    if (Action* handle = actionHandleOf(plug)) handle->attach(&unboundAction_);
}

// The setters and removers from here on only move plugs in and out. What has to happen when a plug
// enters or leaves belongs in the callbacks registered by the constructor, which also serve plugs
// installed by slot name.
bool TableDataViewImpl::setDataViewObserver(IComponent* observer) {
    return observer_.plug(observer);
}
bool TableDataViewImpl::setTreeSelector(IComponent* selector) {
    return selector_.plug(selector);
}
bool TableDataViewImpl::setDataTable(IComponent* table) {
    return table_.plug(table);
}
bool TableDataViewImpl::setTreeBuilder(IComponent* builder) {
    return builder_.plug(builder);
}
bool TableDataViewImpl::addDataViewFilter(IComponent* filter) {
    return filters_.add(filter);
}
bool TableDataViewImpl::setQueryAction(IComponent* action) {
    return queryAction_.plug(action);
}
bool TableDataViewImpl::setSaveAction(IComponent* action) {
    return saveAction_.plug(action);
}
bool TableDataViewImpl::setCancelAction(IComponent* action) {
    return cancelAction_.plug(action);
}
bool TableDataViewImpl::setEditAction(IComponent* action) {
    return editAction_.plug(action);
}
bool TableDataViewImpl::setAppendAction(IComponent* action) {
    return appendAction_.plug(action);
}
bool TableDataViewImpl::setDeleteAction(IComponent* action) {
    return deleteAction_.plug(action);
}
bool TableDataViewImpl::removeDataViewObserver() {
    return observer_.unplug();
}
bool TableDataViewImpl::removeTreeSelector() {
    return selector_.unplug();
}
bool TableDataViewImpl::removeDataTable() {
    return table_.unplug();
}
bool TableDataViewImpl::removeTreeBuilder() {
    return builder_.unplug();
}
bool TableDataViewImpl::removeDataViewFilter(IComponent* filter) {
    return filters_.remove(filter);
}
bool TableDataViewImpl::removeQueryAction() {
    return queryAction_.unplug();
}
bool TableDataViewImpl::removeSaveAction() {
    return saveAction_.unplug();
}
bool TableDataViewImpl::removeCancelAction() {
    return cancelAction_.unplug();
}
bool TableDataViewImpl::removeEditAction() {
    return editAction_.unplug();
}
bool TableDataViewImpl::removeAppendAction() {
    return appendAction_.unplug();
}
bool TableDataViewImpl::removeDeleteAction() {
    return deleteAction_.unplug();
}

// ---- properties

RESULT TableDataViewImpl::setProperty(const std::string& name, const data::Record& values,
                                      const Order& order) {
    // Property names match in any case. A record without the value gives RESULT_NONE and leaves
    // the property as it was, while an unknown name gives RESULT_NO_PROPERTY.
    if (equalsIgnoringCase(name, "Name")) {
        std::wstring value;
        if (!values.getValueByName(order.getItem(0, kNameKey), value)) return RESULT_NONE;
        return setName(value);
    }
    if (equalsIgnoringCase(name, "AutoSort") || equalsIgnoringCase(name, "ExpandStatus")) {
        // One flag picks both the key and the setter, so the two Boolean properties cannot get
        // mixed up.
        const bool autoSort = equalsIgnoringCase(name, "AutoSort");
        bool value = false;
        if (!values.getValueByName(order.getItem(0, autoSort ? kAutoSortKey : kExpandStatusKey),
                                   value)) {
            return RESULT_NONE;
        }
        return autoSort ? setAutoSort(value) : setExpandStatus(value);
    }
    // The status also ends here: getProperty reads "DataViewStatue", but it changes only through
    // events to the action set.
    return RESULT_NO_PROPERTY;
}

RESULT TableDataViewImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    if (equalsIgnoringCase(name, "Name")) {
        out.setValueByName(kNameKey, name_);
        order.addItem(kNameKey);
        return RESULT_OK;
    }
    if (equalsIgnoringCase(name, "AutoSort")) {
        bool value = false;
        if (getAutoSort(value) != RESULT_OK) return RESULT_NONE;
        out.setValueByName(kAutoSortKey, value);
        order.addItem(kAutoSortKey);
        return RESULT_OK;
    }
    if (equalsIgnoringCase(name, "ExpandStatus")) {
        out.setValueByName(kExpandStatusKey, expandStatus_);
        order.addItem(kExpandStatusKey);
        return RESULT_OK;
    }
    if (equalsIgnoringCase(name, "DataViewStatue")) {
        out.setValueByName(kStatusKey, actionSet_->status());
        order.addItem(kStatusKey);
        return RESULT_OK;
    }
    return RESULT_NO_PROPERTY;
}

// ---- IDataView

RESULT TableDataViewImpl::getName(std::wstring& out) {
    out = name_;
    return RESULT_OK;
}

RESULT TableDataViewImpl::setName(const std::wstring& name) {
    name_ = name;
    return RESULT_OK;
}

RESULT TableDataViewImpl::getStatus(int& out) {
    out = actionSet_->status();
    return RESULT_OK;
}

RESULT TableDataViewImpl::onStatusEvent(int event) {
    actionSet_->onEvent(event);
    return RESULT_OK;
}

RESULT TableDataViewImpl::getDBView(IComponent*& out) {
    // RESULT_OK even when there is no DB view: the caller has to test the pointer. No reference is
    // added here.
    out = dbViewComponent_;
    return RESULT_OK;
}

RESULT TableDataViewImpl::getTree(BTree& out) {
    IDBView* db = dbView();
    return db != nullptr ? db->getTree(out) : RESULT_NONE;
}

RESULT TableDataViewImpl::findNode(const std::string& id, BTree& out) {
    IDBView* db = dbView();
    return db != nullptr ? db->findNode(id, out) : RESULT_NONE;
}

RESULT TableDataViewImpl::selectObject(const std::string& id, const std::wstring& field) {
    IDBView* db = dbView();
    return db != nullptr ? db->selectObject(id, field) : RESULT_NONE;
}

RESULT TableDataViewImpl::getCurrentObjectId(std::string& out) {
    IDBView* db = dbView();
    return db != nullptr ? db->getCurrentObjectId(out) : RESULT_NONE;
}

// Marking comes before notifying, so that a listener which reads the tree on the notice already
// meets the mark.
RESULT TableDataViewImpl::requestRegen() {
    if (dbViewImpl_ == nullptr) return RESULT_NONE;
    dbViewImpl_->markForRegeneration();
    return dbViewImpl_->notifyRegen();
}

RESULT TableDataViewImpl::requestRedraw() {
    IDBView* db = dbView();
    return db != nullptr ? db->notifyRedraw() : RESULT_NONE;
}

RESULT TableDataViewImpl::afterCancel() {
    // Nothing is marked here; the regeneration notice follows from onRunLater. Folding this code
    // also drops the appends, removals and changes pending before it.
    postNotification(kNoteCancelled);
    return RESULT_OK;
}

RESULT TableDataViewImpl::forwardValueChanged(const std::string& id, const std::wstring& field) {
    if (ITreeSelector* selector = selector_.get()) selector->onDataViewValueChanged(id, field);
    return RESULT_OK;
}

// A yes-or-no question answered as a RESULT: RESULT_OK means read-only, RESULT_NONE means not. A
// missing table or a failed query also counts as not read-only, so canDelete and requestAdd test
// table() first.
RESULT TableDataViewImpl::isReadOnly() {
    IDataTable* t = table();
    bool readOnly = false;
    if (t == nullptr || t->getReadOnly(readOnly) != RESULT_OK) return RESULT_NONE;
    return readOnly ? RESULT_OK : RESULT_NONE;
}

RESULT TableDataViewImpl::isAutoEdit() {
    IDataTable* t = table();
    // True is the default here, unlike in isReadOnly: without a table, or when the table leaves
    // the value alone, the view counts as auto-editing.
    bool autoEdit = true;
    if (t != nullptr) t->getAutoEdit(autoEdit);
    return autoEdit ? RESULT_OK : RESULT_NONE;
}

RESULT TableDataViewImpl::canDelete() {
    if (table() == nullptr || isReadOnly() == RESULT_OK) return RESULT_NONE;
    std::string id;
    if (IDBView* db = dbView()) db->getCurrentObjectId(id);
    // A group node of a tree builder is no object of the table.
    if (id.empty() || isGroupNode(id)) return RESULT_NONE;
    // Listeners hold a veto: RESULT_NONE from the signal forbids the deletion and any other answer
    // allows it. The signal goes out only after the checks above, so a listener gets the id of a
    // real object.
    ProcArgs args;
    args.push(&id);
    return send(canDeleteSignal(), args.data()) == RESULT_NONE ? RESULT_NONE : RESULT_OK;
}

// Adds nothing itself: RESULT_OK says only that there is a writable table and that the signal did
// not come back with RESULT_NONE.
RESULT TableDataViewImpl::requestAdd() {
    if (table() == nullptr || isReadOnly() == RESULT_OK) return RESULT_NONE;
    return send(viewRequestAddSignal(), ProcArgs().data()) == RESULT_NONE ? RESULT_NONE : RESULT_OK;
}

RESULT TableDataViewImpl::isModified() {
    IDataTable* t = table();
    bool modified = false;
    if (t == nullptr || t->isModified(modified) != RESULT_OK) return RESULT_NONE;
    return modified ? RESULT_OK : RESULT_NONE;
}

RESULT TableDataViewImpl::setSortField(const std::wstring& field, bool ascending) {
    IDBView* db = dbView();
    return db != nullptr ? db->setSortField(field, ascending) : RESULT_NONE;
}

RESULT TableDataViewImpl::getSortField(std::wstring& field, bool& ascending) {
    IDBView* db = dbView();
    return db != nullptr ? db->getSortField(field, ascending) : RESULT_NONE;
}

RESULT TableDataViewImpl::setSortFields(const std::vector<std::wstring>& fields,
                                        const std::vector<bool>& ascending) {
    IDBView* db = dbView();
    return db != nullptr ? db->setSortFields(fields, ascending) : RESULT_NONE;
}

RESULT TableDataViewImpl::getSortFieldCount(int& out) {
    IDBView* db = dbView();
    return db != nullptr ? db->getSortFieldCount(out) : RESULT_NONE;
}

RESULT TableDataViewImpl::getSortFieldAt(int index, std::wstring& field, bool& ascending) {
    IDBView* db = dbView();
    return db != nullptr ? db->getSortFieldAt(index, field, ascending) : RESULT_NONE;
}

RESULT TableDataViewImpl::getSortOrder(const std::wstring& field, bool& out) {
    IDBView* db = dbView();
    return db != nullptr ? db->getSortOrder(field, out) : RESULT_NONE;
}

RESULT TableDataViewImpl::setSortOrder(const std::wstring& field, bool ascending) {
    IDBView* db = dbView();
    return db != nullptr ? db->setSortOrder(field, ascending) : RESULT_NONE;
}

RESULT TableDataViewImpl::afterSelect(const std::string& id, const std::wstring& field) {
    // The table learns the current object at once, while the actions hear of the move only in the
    // next run-later turn.
    if (IDataTable* t = table()) t->setCurrentObject(id, field, isGroupNode(id));
    postNotification(kNoteMoved);
    return RESULT_OK;
}

bool TableDataViewImpl::isGroupNode(const std::string& id) {
    IDBView* db = dbView();
    BTree node;
    // An id that cannot be found, or a missing DB view, counts as a group node. canDelete thus
    // refuses an id the tree does not show.
    if (db == nullptr || db->findNode(id, node) != RESULT_OK) return true;
    return node.type() != BTree::OBJECT_NODE;
}

// ---- filling the tree

bool TableDataViewImpl::passesFilters(const BTable& table, const std::string& id,
                                      FilterArgs& passed) {
    // An object has to pass two sets of filters, the plugged components and then the DB view's
    // own. The first refusal ends the test, and with both sets empty every object passes.
    if (filters_.count() > 0) {
        // The arguments are made once for all objects: a filter may have changed them.
        BTable& tableArg = passed.table;
        std::string& idArg = passed.id;
        if (!tableArg.is(table)) tableArg = table;
        idArg = id;
        for (int i = 0; i < filters_.count(); ++i) {
            feature::TableDataViewFilter* filter = filters_.at(i);
            // An unusable filter rejects the object here, whereas dependsOn merely skips it.
            if (filter == nullptr || !filter->isValid()) return false;
            ProcArgs args;
            args.push(&tableArg);
            args.push(&idArg);
            // Only a filter's 3 keeps the object: 0, a missing procedure or an exception reject
            // it.
            if (filter->kpc("process", args.data()) != RESULT_OK) return false;
        }
    }
    if (dbViewImpl_ != nullptr) {
        for (ITableDataViewFilter* filter : dbViewImpl_->filters()) {
            if (filter->process(table, id) != RESULT_OK) return false;
        }
    }
    return true;
}

void TableDataViewImpl::sortFlat(BTree& node, const std::vector<int>* rows) {
    std::wstring field;
    bool ascending = false;
    if (IDBView* db = dbView()) db->getSortField(field, ascending);
    // Without a sort field, which includes having no DB view, the children keep the order they
    // were filled in.
    if (field.empty()) return;
    // A null rows pointer means the caller has no row numbers at hand, and the plain sort by field
    // is used.
    if (rows != nullptr) {
        node.sortByFieldAtRows(field, ascending, *rows);
    } else {
        node.sortByField(field, ascending, false);
    }
}

RESULT TableDataViewImpl::fillTree(std::vector<std::string>& objectIds) {
    return fillTreeWith(objectIds, false);
}

// ---- notifications of the table

bool TableDataViewImpl::dependsOn(const std::wstring& field) {
    std::wstring fieldArg = field;
    for (int i = 0; i < filters_.count(); ++i) {
        feature::TableDataViewFilter* filter = filters_.at(i);
        if (filter == nullptr || !filter->isValid()) continue;
        ProcArgs args;
        args.push(&fieldArg);
        if (filter->kpc("hasField", args.data()) == RESULT_OK) return true;
    }
    if (dbViewImpl_ != nullptr) {
        for (ITableDataViewFilter* filter : dbViewImpl_->filters()) {
            if (filter->hasField(field) == RESULT_OK) return true;
        }
    }
    ITreeBuilder* builder = builder_.get();
    return builder != nullptr && builder->hasField(field) == RESULT_OK;
}

RESULT TableDataViewImpl::afterTableLoad(int loadType) {
    ProcArgs args;
    args.push(&loadType);
    // The signal goes out before the tree is marked, so a tree read by a listener during the
    // signal does not use up the mark set afterwards.
    send(afterTableLoadSignal(), args.data());
    if (dbViewImpl_ != nullptr) dbViewImpl_->markForRegeneration();
    postNotification(kNoteLoaded);
    return RESULT_OK;
}

RESULT TableDataViewImpl::afterTableReset() {
    if (dbViewImpl_ != nullptr) dbViewImpl_->markForRegeneration();
    postNotification(kNoteReset);
    return RESULT_OK;
}

RESULT TableDataViewImpl::afterObjectAppended(const std::string& id) {
    // An append made by a listener of the signal below comes back here and ends at once; the outer
    // call posts one notice for both. The flag is raised only after the table check, so the early
    // RESULT_NONE leaves it down.
    if (inAppend_) return RESULT_OK;
    if (table() == nullptr) return RESULT_NONE;
    inAppend_ = true;
    // The next read regenerates the tree, once for a burst of appends.
    if (dbViewImpl_ != nullptr) dbViewImpl_->markForRegeneration();
    // Without a signal table nobody hears the signal: its argument is not made.
    if (runtimeData().eventSlot() != nullptr) {
        std::string idArg = id;
        ProcArgs args;
        args.push(&idArg);
        send(afterAddSignal(), args.data());
    }
    postNotification(kNoteAppended);
    inAppend_ = false;
    return RESULT_OK;
}

void TableDataViewImpl::afterResetThenAppended(const std::string& id) {
    // An append after another with nothing between changes only the object the cursor goes
    // to: the tree is marked, the notices folded and the wake asked for already.
    if (appendsFolded_ && dbViewImpl_->retargetAppendedCursor(id)) return;
    // What the three calls do for a view without a signal table, with one mark and one wake.
    if (dbViewImpl_ != nullptr) dbViewImpl_->markForRegeneration();
    bool changed = pending_.add(kNoteReset);
    // The |= runs the second add even when the first one changed something; a short-circuit ||
    // would lose the append. The reset is folded before the append, the order in which the
    // separate calls would post them.
    if (!inAppend_ && table() != nullptr) changed |= pending_.add(kNoteAppended);
    wakeAfterNotice(changed);
    if (dbView_ != nullptr) dbView_->selectObject(id, std::wstring());
    // Set last, because a notice posted from within selectObject clears it. Both flags must be
    // pending: a view without a table folds in only the reset, so its next call takes the full
    // path again.
    appendsFolded_ = dbViewImpl_ != nullptr && pending_.has(PendingNotes::kTableReset) &&
                     pending_.has(PendingNotes::kAppended);
}

RESULT TableDataViewImpl::afterObjectRemoved(const std::string& id) {
    // A removal made by a listener of the signal is covered by the outer call. Unlike an append, a
    // removal is reported even when the view has no table.
    if (inRemoval_) return RESULT_OK;
    inRemoval_ = true;
    if (dbViewImpl_ != nullptr) dbViewImpl_->markForRegeneration();
    std::string idArg = id;
    ProcArgs args;
    args.push(&idArg);
    send(afterDeleteSignal(), args.data());
    postNotification(kNoteRemoved);
    inRemoval_ = false;
    return RESULT_OK;
}

RESULT TableDataViewImpl::afterValueChanged(const std::string& id, const std::wstring& field) {
    // The flag stays up during the signal and the selector call, so a value that either of them
    // sets does not start another round.
    if (inValueChange_) return RESULT_OK;
    inValueChange_ = true;
    if (dependsOn(field) && dbViewImpl_ != nullptr) dbViewImpl_->markForRegeneration();
    // The arguments travel as pointers to mutable values, so copies are handed out and the
    // selector below still gets the caller's own id and field.
    std::string idArg = id;
    std::wstring fieldArg = field;
    ProcArgs args;
    args.push(&idArg);
    args.push(&fieldArg);
    send(afterValueChangedSignal(), args.data());
    postNotification(kNoteChanged);
    // The selector hears of the change at once, not in the run-later turn.
    if (ITreeSelector* selector = selector_.get()) selector->onDataViewValueChanged(id, field);
    inValueChange_ = false;
    return RESULT_OK;
}

RESULT TableDataViewImpl::afterTableDestroyed() {
    // No mark is needed: onRunLater clears what is shown when it finds this notice.
    postNotification(kNoteDestroyed);
    return RESULT_OK;
}

RESULT TableDataViewImpl::afterDataViewAttached() {
    if (dbViewImpl_ != nullptr) dbViewImpl_->markForRegeneration();
    postNotification(kNoteAttached);
    return RESULT_OK;
}

RESULT TableDataViewImpl::afterDataViewDetached() {
    postNotification(kNoteDetached);
    return RESULT_OK;
}

// A child table's reset (code 0) shows another parent's objects or the table read again, which
// edits nothing, or follows a resize, which logs its rows: the pass tells them apart.
RESULT TableDataViewImpl::childTableChanged(int code) {
    postNotification(code == 0 ? kNoteChildReset : kNoteChildChanged);
    return RESULT_OK;
}

RESULT TableDataViewImpl::onRunLater(const std::list<data::Variant>&) {
    wakeQueued_ = false;
    appendsFolded_ = false;
    // The pending notices are taken and cleared before any work is done. A notice raised by a
    // handler during this turn then lands in the fresh set and queues its own wake, instead of
    // being wiped at the end.
    const PendingNotes f = pending_;
    pending_ = PendingNotes();
    IDBView* db = dbView();
    // The root after the pending changes: a list kept without nodes stays so.
    BTree root;
    if (dbViewImpl_ != nullptr) {
        root = dbViewImpl_->treeRoot();
    } else if (db != nullptr) {
        db->getTree(root);
    }
    if (IDataTable* t = table()) {
        std::wstring metaId;
        t->getMetaID(metaId);
        // Written only when it differs, so an unchanged meta define causes no write to the root.
        if (root.isValid() && root.metaDefine().id() != metaId) root.setAttrMetaDefine(metaId);
    }
    // Comes before the attach step because both can be pending. Codes 5 then 6 leave kDestroyed
    // and kAttached (2 | 4 = 6): the old contents are cleared with event 0, then event 1 may
    // follow. Codes 6 then 5 leave only kDestroyed (2), so the view ends up empty.
    if (f.has(PendingNotes::kDetached) || f.has(PendingNotes::kDestroyed)) {
        if (dbViewImpl_ != nullptr) {
            dbViewImpl_->clearShown();
        } else if (root.isValid()) {
            root.clearChildren();
        }
        if (db != nullptr) db->notifyInvalid();
        actionSet_->onEvent(0);
    }
    bool regenDue = false;
    if (f.has(PendingNotes::kAttached)) {
        regenDue = true;
        // A table shared and released within one turn leaves nothing to browse.
        IDataTable* t = table();
        if (t != nullptr && t->hasMetaDefine() == RESULT_OK) actionSet_->onEvent(1);
    }
    // Gives a regeneration but no status event of its own. With codes 2 then 9 the append is
    // already folded away, so event 5 is not sent either.
    if (f.has(PendingNotes::kCancelled)) regenDue = true;
    // A view bound to its table before the first load hears no attach: the load brings the
    // data, so it counts as their arrival (an event the other statuses ignore).
    if (f.has(PendingNotes::kLoaded) && table() != nullptr) actionSet_->onEvent(1);
    // Events go out in the order of this array, not in the order of arrival: an append heard
    // before a reset still gives event 11 first and event 5 second. However often a notice came,
    // its event is sent once.
    const std::pair<bool, int> steps[] = {{f.has(PendingNotes::kLoaded), 2},
                                          {f.has(PendingNotes::kTableReset), 11},
                                          {f.has(PendingNotes::kAppended), 5},
                                          {f.has(PendingNotes::kRemoved), 6},
                                          {f.has(PendingNotes::kChanged), 7}};
    for (const auto& [set, event] : steps) {
        if (!set) continue;
        regenDue = true;
        actionSet_->onEvent(event);
    }
    // A move of the cursor concerns the actions only; it does not make a regeneration due.
    if (f.has(PendingNotes::kMoved)) actionSet_->onEvent(4);
    // Checked here: a resize logs its added rows after the reset.
    const bool childEdited = f.has(PendingNotes::kChildChanged) ||
                             (f.has(PendingNotes::kChildReset) && isModified() == RESULT_OK);
    // Event 7 also stands for a change in the table's own objects, so it is not sent twice in one
    // turn. A child's edit alone leaves regenDue as it is.
    if (childEdited && !f.has(PendingNotes::kChanged)) actionSet_->onEvent(7);
    // Sent last and once for the whole batch, after the action set has seen the events.
    if (regenDue && db != nullptr) db->notifyRegen();
    return RESULT_OK;
}

}  // namespace kiv::mvc3
