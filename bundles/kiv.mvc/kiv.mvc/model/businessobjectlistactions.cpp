// The business-object list's actions and their states, its run-later view requests, the view
// calls and the signals.

#include "kiv.mvc/listsignals.h"
#include "kiv.mvc/model/businessobjectlist.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/runtime/language.h"
#include "kiv/tasks/runlater.h"

namespace kiv::mvc {

namespace {

// Builds a list's toolbar-like actions from a table, switches them by a numeric state, and keeps
// the attached views in step with the records. Running an action calls its handler on the list by
// name. View requests collect in pending_ and wait for one wake, so several changes in a batch
// cost one pass in onRunLater, which first updates or refreshes the views and then sends the
// selection signals. updateActions, the index, the cursor and viewRefresh_ are the shared state: a
// view reload relies on an index that matches the loaded objects.
struct ListActionRow {
    const char* id;
    const wchar_t* caption;
    // ListAction::onRun passes this text to kpc unchanged, so its spelling is part of the lookup
    // and must change together with the handler's.
    const char* handler;
    const char* name;  // for getAction; null for none
};

// In the order of the list's action slots.
constexpr ListActionRow kListActions[] = {
    {"kiv.mvc.businessobjectlist.queryAction", L"查询", "onQueryAction", "query"},
    {"kiv.mvc.businessobjectlist.addAction", L"添加", "onAddAction", "add"},
    {"kiv.mvc.businessobjectlist.copyAddAction", L"拷贝添加", "onCopyAddAction", "copyadd"},
    {"kiv.mvc.businessobjectlist.insertAction", L"插入", "onInsertAction", "insert"},
    {"kiv.mvc.businessobjectlist.deleteAction", L"删除", "onDeleteAction", "delete"},
    {"kiv.mvc.businessobjectlist.saveAction", L"保存", "onSaveAction", "save"},
    {"kiv.mvc.businessobjectlist.cancelAction", L"取消", "onCancelAction", "cancel"},
    {"kiv.mvc.businessobjectlist.clearAction", L"清除", "onCleareAction", nullptr},
    {"kiv.mvc.businessobjectlist.firstAction", L"第一条", "onFirstAction", "first"},
    {"kiv.mvc.businessobjectlist.lastAction", L"最后一条", "onLastAction", "last"},
    {"kiv.mvc.businessobjectlist.previousAction", L"上一条", "onPreviouseAction", "previous"},
    {"kiv.mvc.businessobjectlist.nextAction", L"下一条", "onNextAction", "next"},
    {"kiv.mvc.businessobjectlist.firstPageAction", L"第一页", "onFirstPageAction", "firstpage"},
    {"kiv.mvc.businessobjectlist.lastPageAction", L"最后一页", "onLastPageAction", "lastpage"},
    {"kiv.mvc.businessobjectlist.previousPageAction", L"上一页", "onPreviousPageAction",
     "previouspage"},
    {"kiv.mvc.businessobjectlist.nextPageAction", L"下一页", "onNextPageAction", "nextpage"},
    {"kiv.mvc.businessobjectlist.undoAction", L"撤销", "onUndoAction", "undo"},
    {"kiv.mvc.businessobjectlist.redoAction", L"恢复", "onRedoAction", "redo"},
};

}  // namespace

// Runs the action by calling the bound handler name on the list. An action that was never bound
// does nothing.
void ListAction::onRun() {
    if (list_ == nullptr || handler_ == nullptr) return;
    // The first slot holds the argument count, here 0, since the handlers take no arguments.
    void* none[] = {ProcArgs::countSlot(0)};
    list_->kpc(handler_, none);
}

// Table row i fills actions_[i], so a new action needs its row and its ActionSlot value at the
// same position.
void BusinessObjectListImpl::createActions() {
    root_.setKeyword("ROOT");
    log_ = createComponent(std::string(kBusinessObjectListLogClass), this);
    for (int i = 0; i < kActionCount; ++i) {
        const ListActionRow& row = kListActions[i];
        ListAction& action = actions_[static_cast<std::size_t>(i)];
        action.create(row.id, tr(std::string("kiv.mvc.BusinessObjectList"), row.caption), this,
                      row.handler);
        // onRun reads the list and handler stored here; without this call the action would do
        // nothing when run.
        action.bind(this, row.handler);
    }
    // Applies state 1 at once, so the actions do not wait for the first load to get their initial
    // states.
    updateActions(1);
}

void BusinessObjectListImpl::setEnabled(std::initializer_list<ActionSlot> actions, bool enabled) {
    for (ActionSlot slot : actions) actions_[slot].setEnabled(enabled);
}

// Packs the possible moves into bits: 1 for a valid cursor, 2 first, 4 previous, 8 next, 16 last.
// With five rows, cursor 0 gives 1+8+16=25, cursor 2 gives 31 and cursor 4 gives 1+2+4=7. A single
// row gives 1, and an empty index or a cursor outside it gives 0.
int BusinessObjectListImpl::navigationFlags() {
    const int count = static_cast<int>(index_.size());
    const int cursor = cursor_;
    if (count == 0 || cursor > count - 1 || cursor < 0) return 0;
    return 1 | (cursor != 0 ? 2 : 0) | (cursor > 0 ? 4 : 0) | (cursor < count - 1 ? 8 : 0) |
           (cursor != count - 1 ? 16 : 0);
}

// Takes the bits of navigationFlags. The four page actions are disabled whatever the flags say.
void BusinessObjectListImpl::updateNavigation(int flags) {
    setEnabled({kFirstPage, kLastPage, kPreviousPage, kNextPage}, false);
    actions_[kFirst].setEnabled((flags & 2) != 0);
    actions_[kPrevious].setEnabled((flags & 4) != 0);
    actions_[kNext].setEnabled((flags & 8) != 0);
    actions_[kLast].setEnabled((flags & 16) != 0);
}

// Sets the actions for state 1 (disabled), 2 (query and edits by right) or 3 (pending changes).
// Any other value is stored but switches no action.
RESULT BusinessObjectListImpl::updateActions(int state) {
    // Forgets the cached state 3 result, because another state or the read-only path overwrites
    // the actions. A computed value is never negative, so -1 forces the next state 3 call to set
    // them again.
    if (state != 3 || readOnly_) appliedState3_ = -1;
    // In a read-only list just the query action follows the state; the actions named below are
    // hidden, not disabled, and statue_ keeps its former value.
    if (readOnly_) {
        actions_[kQuery].setEnabled(state != 1);
        for (ActionSlot slot : {kAdd, kInsert, kCopyAdd, kDelete, kSave, kCancel, kClear, kFirst,
                                kLast, kPrevious, kNext, kFirstPage, kPreviousPage}) {
            actions_[slot].setVisible(false);
        }
        return RESULT_OK;
    }
    statue_ = state;
    if (state == 1) {
        setEnabled({kQuery, kAdd, kInsert, kCopyAdd, kDelete, kSave, kCancel, kClear, kFirst, kLast,
                    kPrevious, kNext, kFirstPage, kPreviousPage, kUndo, kRedo},
                   false);
    } else if (state == 2) {
        actions_[kQuery].setEnabled(true);
        setEnabled({kAdd, kInsert, kCopyAdd}, addRight_);
        // Deleting needs a row to delete as well as the right to do so.
        actions_[kDelete].setEnabled(!index_.empty() && deleteRight_);
        setEnabled({kSave, kCancel}, false);
        // Clearing is offered to those who hold the add, modify and delete rights together.
        actions_[kClear].setEnabled(addRight_ && modifyRight_ && deleteRight_);
        setEnabled({kFirst, kLast, kPrevious, kNext, kFirstPage, kPreviousPage, kUndo, kRedo},
                   false);
    } else if (state == 3) {
        // Any child list hands the pending state to its parent.
        if (isChildList()) {
            // The call climbs until it reaches a list that is not a child, and that list's actions
            // change. This list's own actions stay untouched, and a missing parent still counts as
            // success.
            auto* parent = parentList_.get();
            return parent != nullptr ? parent->updateActions(3) : RESULT_OK;
        }
        // Asked anew on each call, since saving depends on real modifications and not on state 3
        // alone.
        bool modified = false;
        isModified(modified);
        const int navigation = navigationFlags();
        // A move that changes neither leaves the actions as they are (appends move each time).
        const int applied = (modified ? 1 : 0) | navigation << 1;
        // Bit 0 is the modified flag and the navigation bits sit above it. Unmodified with flags
        // 25 gives 50; modified with flags 31 gives 63. An equal value means the settings below
        // would come out the same.
        if (applied == appliedState3_) return RESULT_OK;
        appliedState3_ = applied;
        setEnabled({kQuery, kAdd, kInsert, kCopyAdd, kDelete}, false);
        actions_[kSave].setEnabled(modified);
        // Cancel is enabled even when nothing is modified, so the user can leave state 3 without a
        // change to save.
        actions_[kCancel].setEnabled(true);
        actions_[kClear].setEnabled(false);
        setEnabled({kUndo, kRedo}, true);
        updateNavigation(navigation);
    }
    return RESULT_OK;
}

// Finds an action by its short name, ignoring case. The caller is attached to the list's own
// action object. An unknown name attaches null, which clears an earlier attachment, and returns
// RESULT_NONE; the clear action has no short name and cannot be found this way.
RESULT BusinessObjectListImpl::getAction(const std::string& name, Action* action) {
    if (action == nullptr) return RESULT_NONE;
    for (int i = 0; i < kActionCount; ++i) {
        const char* known = kListActions[i].name;
        if (known != nullptr && equalsIgnoringCase(name, known)) {
            action->attach(&actions_[static_cast<std::size_t>(i)]);
            return RESULT_OK;
        }
    }
    action->attach(nullptr);
    return RESULT_NONE;
}

// Stores the rights without touching the actions. Their effect on add, insert, delete and clear
// shows at the next updateActions(2).
RESULT BusinessObjectListImpl::setRights(bool first, bool add, bool remove, bool modify,
                                         bool fifth) {
    firstRight_ = first;
    addRight_ = add;
    deleteRight_ = remove;
    modifyRight_ = modify;
    fifthRight_ = fifth;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::firstRight(bool& right) {
    right = firstRight_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::addRight(bool& right) {
    right = addRight_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::deleteRight(bool& right) {
    right = deleteRight_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::modifyRight(bool& right) {
    right = modifyRight_;
    return RESULT_OK;
}

// Navigation also runs with changes pending.
RESULT BusinessObjectListImpl::onFirstAction() {
    moveTo(0, false);
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::onLastAction() {
    // The size is cast before the subtraction, so an empty index passes -1 and not a huge unsigned
    // number.
    moveTo(static_cast<int>(index_.size()) - 1, false);
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::onPreviouseAction() {
    movePrevious();
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::onNextAction() {
    moveNext();
    return RESULT_OK;
}

// Routes a request by its target. A list of this class merges it into its own pending_, while any
// other component gets a record through the run-later queue. A null target is ignored.
void BusinessObjectListImpl::queueRequest(IComponent* target, ViewRequest operate,
                                          const data::Record* object, const std::string& recordId) {
    if (target == nullptr) return;
    auto* list = target == this ? this : dynamic_cast<BusinessObjectListImpl*>(target);
    if (list != nullptr) {
        list->takeRequest(operate, object, recordId);
        return;
    }
    // Indexed by the value of ViewRequest, so the order must match that enum. onRunLater compares
    // against the same words.
    static const std::string names[] = {"updateView", "refreshView", "selectObject"};
    data::Record request;
    request.setValueByName("operate", names[static_cast<int>(operate)]);
    if (operate == ViewRequest::Refresh) request.setValueByName("recordID", recordId);
    if (object != nullptr) request.setValueByName("object", *object);
    RunLaterManager::instance().add(target, data::Variant(request));
}

// Merges a request into pending_, where a repeated update costs nothing extra and a later refresh
// or selection replaces the earlier one.
void BusinessObjectListImpl::takeRequest(ViewRequest operate, const data::Record* object,
                                         const std::string& recordId) {
    if (operate == ViewRequest::Update) {
        pending_.update = true;
        // Marks that objects may have come or gone, so onRunLater must rebuild the index and not
        // just reload the views.
        pending_.rebuild = true;
    } else if (operate == ViewRequest::Refresh) {
        pending_.refresh = true;
        pending_.recordId = recordId;
        // onRunLater prefers a refreshed record over recordId. Left in place, an older record
        // would win over the id just given.
        pending_.refreshed.reset();
    } else {
        // A null object becomes an empty reference, which still counts as a selection.
        // takeSelection queues the wake itself, hence the early return.
        takeSelection(object != nullptr ? data::RecordRef(*object) : data::RecordRef());
        return;
    }
    wakeForRequests();
}

// Requests an update without asking for a rebuild, for appends that already kept the index right.
// A rebuild flag set earlier in the batch stays set.
void BusinessObjectListImpl::takeAppendUpdate() {
    pending_.update = true;
    wakeForRequests();
}

void BusinessObjectListImpl::takeSelection(const data::RecordRef& object) {
    pending_.selection = true;
    pending_.selected = object;
    wakeForRequests();
}

void BusinessObjectListImpl::wakeForRequests() {
    // The wake is queued once a batch; if it is gone without a delivery, the list holds no
    // queued work and a new one is queued.
    if (wakeQueued_ && runtimeData().mask(ComponentRuntimeData::kRunLaterBit)) return;
    // The wake carries no request. onRunLater skips items that are not records and reads the work
    // from pending_.
    static const data::Variant wake(0);
    wakeQueued_ = RunLaterManager::instance().add(this, wake);
    // Without a run-later host requests are dropped, as the queue drops them.
    if (!wakeQueued_) pending_.clear();
}

// Raises the selection signal on the given sender, which may be the manager, but with this list's
// id and class name. The argument slots point at the locals, which therefore have to live until
// sendEvent returns.
void BusinessObjectListImpl::sendSelection(IComponent* sender, const data::Record& object) {
    std::string id = id_;
    std::string className = metaClassName_;
    data::RecordRef selected(object);
    void* args[] = {ProcArgs::countSlot(3), &id, &className, &selected};
    sender->runtimeData().sendEvent(EventId(kObjectNodeSelectSignal, "#B #B !O"), args);
}

// Merges the queued records with pending_, then acts once. The list's own refresh id and selection
// are taken last and so replace those from queued records.
RESULT BusinessObjectListImpl::onRunLater(const std::list<data::Variant>& items) {
    bool update = false;
    bool refresh = false;
    bool selection = false;
    std::string recordId;
    data::Record selected;
    // Requests made from now on wait for the next wake.
    wakeQueued_ = false;
    // Records queued by other components; the list's own requests are all in `pending_`.
    for (const data::Variant& item : items) {
        const data::Record* request = item.toRecord();
        if (request == nullptr) continue;
        std::string operate;
        request->getValueByName("operate", operate);
        if (operate == "updateView") {
            update = true;
        } else if (operate == "refreshView") {
            refresh = true;
            // Cleared first, so a record without a recordID cannot inherit the id of an earlier
            // one.
            recordId.clear();
            request->getValueByName("recordID", recordId);
        } else if (operate == "selectObject") {
            selection = true;
            selected.clear();
            request->getValueByName("object", selected);
        }
    }
    // Another component's update may follow changes the list did not see: it rebuilds.
    const bool rebuild = update || pending_.rebuild;
    // Has to follow the computation of rebuild. Merged earlier, an update that came from appends
    // alone would force a rebuild too.
    update = update || pending_.update;
    if (pending_.refresh) {
        refresh = true;
        if (pending_.refreshed.isEmpty()) {
            recordId.swap(pending_.recordId);
        } else {
            // The guid is read at delivery, not when the refresh was requested.
            recordId = guidOf(pending_.refreshed.record());
        }
    }
    if (pending_.selection) {
        selection = true;
        data::Record taken;
        const data::Record& object = pending_.selected.record();
        // Copied before pending_ is cleared below. An invalid object leaves the copy empty, which
        // reports that nothing is selected.
        if (object.isValid()) taken.copyFrom(object, true);
        selected.swap(taken);
    }
    // Cleared before views and signal receivers run, so requests they make in turn are kept for
    // the next wake.
    pending_.clear();
    if (update) {
        // Appends alone kept the index: it is rebuilt only when objects came or went since.
        if (!rebuild && loaded_ && indexCurrent()) {
            // reloadViews does not check viewRefresh_ itself, unlike updateViews and refreshViews,
            // so the check is made here.
            if (viewRefresh_) reloadViews();
        } else {
            updateViews();
        }
    } else if (refresh) {
        // Reached only without an update, since that reloads whole views and covers the row. The
        // empty class name keeps the lookup in this list.
        refreshViews(recordId, std::string());
    }
    if (selection) sendSelection(this, selected);
    // A list that is not a child also reports to its manager on each delivery, with an empty
    // record when no selection was requested.
    if (!isChildList()) {
        if (IComponent* manager = manager_.component()) {
            data::Record none;
            sendSelection(manager, selection ? selected : none);
        }
    }
    return RESULT_OK;
}

void BusinessObjectListImpl::forEachView(const std::function<void(IDBGridView&)>& visit) {
    for (int i = 0; i < views_.count(); ++i) {
        if (IDBGridView* view = views_.at(i)) visit(*view);
    }
}

// Expects a current index, since the cursor is resolved through it. Each view is refreshed before
// its row is selected, so the selection applies to the reloaded rows.
void BusinessObjectListImpl::reloadViews() {
    data::Record& current = indexObjectAt(cursor_);
    forEachView([&](IDBGridView& view) {
        view.refresh();
        if (current.isValid()) view.selectRow(current);
    });
}

RESULT BusinessObjectListImpl::updateViews() {
    if (!viewRefresh_) return RESULT_OK;
    // The rebuild comes first because reloadViews looks up the cursor's object in the index.
    rebuildIndex(false);
    reloadViews();
    return RESULT_OK;
}

// Rebuilds the index but leaves the named view alone, for a view that already shows the change.
// The other views are refreshed without selecting the current row.
RESULT BusinessObjectListImpl::updateViewsExcept(const std::string& viewName) {
    if (!viewRefresh_) return RESULT_OK;
    rebuildIndex(false);
    forEachView([&](IDBGridView& view) {
        std::string name;
        view.getName(name);
        if (name != viewName) view.refresh();
    });
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::updateAllViews() {
    updateViews();
    // Child lists are updated even if this list has its view refresh disabled, as each list checks
    // its own flag.
    for (int i = 0; i < childLists_.count(); ++i) childLists_.at(i)->updateAllViews();
    return RESULT_OK;
}

// Refreshes one row, found by guid. An empty class name or this list's own class is looked up here
// and goes no further; another class is passed down the child lists. A guid that is not found is
// not an error.
RESULT BusinessObjectListImpl::refreshViews(const std::string& guid, const std::string& className) {
    if (!viewRefresh_) return RESULT_OK;
    if (className.empty() || className == metaClassName_) {
        data::RecordRef* found = objectsByGuid_.find(guid);
        if (found == nullptr) return RESULT_OK;
        data::Record& object = found->record();
        // An object can be known by guid and yet have no place in the index; then there is no row
        // to refresh.
        const int position = indexPositionOf(object);
        if (position < 0) return RESULT_OK;
        forEachView([&](IDBGridView& view) { view.refreshRow(object, position); });
        return RESULT_OK;
    }
    for (int i = 0; i < childLists_.count(); ++i) childLists_.at(i)->refreshViews(guid, className);
    return RESULT_OK;
}

// Until enableViewRefresh is called, view updates and refreshes return without effect and are not
// kept for later.
RESULT BusinessObjectListImpl::disableViewRefresh() {
    viewRefresh_ = false;
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::enableViewRefresh() {
    viewRefresh_ = true;
    // Makes up for the updates dropped while refresh was off. The views catch up, with a rebuilt
    // index, when the wake is delivered and not within this call.
    queueRequest(this, ViewRequest::Update);
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::emitRootChanged() {
    bool changed = true;
    void* args[] = {ProcArgs::countSlot(1), &changed};
    runtimeData().sendEvent(EventId(kListRootChangedSignal, "!7"), args);
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::emitChanged() {
    bool changed = true;
    void* args[] = {ProcArgs::countSlot(1), &changed};
    runtimeData().sendEvent(EventId(kListChangedSignal, "!7"), args);
    return RESULT_OK;
}

// Rows travel as their in-process addresses: these signals are never published for remote
// calls.
RESULT BusinessObjectListImpl::signalRow(const char* signal, const std::string& view,
                                         const data::Record& row, const std::string& text,
                                         const std::wstring* wideText) {
    std::string name = view;
    // Receivers get the address of the row, not a copy, so it is valid only as long as that record
    // lives.
    auto address = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&row));
    std::string shown = text;
    std::wstring wide = wideText != nullptr ? *wideText : std::wstring();
    // The count and the signature string below must switch together. Without wide text the count
    // is 3, and the last slot, though filled, lies outside it.
    void* args[] = {ProcArgs::countSlot(wideText != nullptr ? 4 : 3), &name, &address, &shown,
                    &wide};
    runtimeData().sendEvent(EventId(signal, wideText != nullptr ? "#B !0 #B !w" : "#B !0 #B"),
                            args);
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::emitViewRowSelect(const std::string& view, const data::Record& row,
                                                 const std::string& text) {
    signalRow(kViewRowSelectSignal, view, row, text, nullptr);
    // For data type 2 the tree selection follows the signal, so the row must still exist after the
    // receivers have run.
    if (dataType_ == 2) selectTreeObject(row);
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::emitViewRowAction(const std::string& view, const data::Record& row,
                                                 const std::string& text) {
    return signalRow(kViewRowActionSignal, view, row, text, nullptr);
}

RESULT BusinessObjectListImpl::emitViewRowContextMenu(const std::string& view,
                                                      const data::Record& row,
                                                      const std::string& text,
                                                      const std::wstring& wideText) {
    // Passing the address selects the four-argument form even when the wide text is empty.
    return signalRow(kViewRowContextMenuSignal, view, row, text, &wideText);
}

}  // namespace kiv::mvc
