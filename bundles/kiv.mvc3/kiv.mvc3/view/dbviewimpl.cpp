/*
 * Keeps the state behind a data view: its filters, bound widgets, cursor, sort and field settings,
 * and the objects shown either as a tree of nodes or as a flat list over a table. Changes are
 * mostly recorded first and carried out later: applyPending rebuilds the tree and moves the
 * cursor, run by most reads of the tree or cursor or by a run-later item. Notices to widgets
 * gather as bits and go out together in onRunLater. Widgets and signal listeners may call back in
 * or release the view, so flags, copies and the order of steps matter.
 */
#include "kiv.mvc3/view/dbviewimpl.h"

#include <algorithm>

#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/ids.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/tree/treebuilderbase.h"
#include "kiv.mvc3/view/treerefill.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/business.h"
#include "kiv/component/cachedprocedure.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/componentblock.h"
#include "kiv/store/btable.h"
#include "kiv/tasks/runlater.h"

namespace kiv::mvc3 {

namespace {

constexpr int kNoticeItem = 3;
constexpr int kApplyItem = 4;  // a cursor move waiting for the tree's rebuild
// The notice bits are separate powers of two, so that several can wait together in widgetNotices_.
// They share no meaning with the item numbers above, which only tell run-later items apart.
constexpr int kNoticeCursor = 1;
constexpr int kNoticeRedraw = 2;
constexpr int kNoticeRegen = 4;
constexpr int kNoticeValid = 8;
constexpr int kNoticeInvalid = 16;
// A cursor move, told at once to the editors and in the notice turn to the other widgets.
constexpr int kNoticeMoved = 32;
const char kAutoSortKey[] = "_autoSort";
const char kSelectField[] = "field";

// Each signal id is a function-local static, made once at its first use. The senders below push an
// id string and a field, and for the two signals with a third mark also a record, in that order.
const EventId& requestSelectSignal() {
    static const EventId id(signal::kViewRequestSelect, "#B #C");
    return id;
}
const EventId& afterSelectSignal() {
    static const EventId id(signal::kViewAfterSelect, "#B #C");
    return id;
}
const EventId& requestEnterEditSignal() {
    static const EventId id(signal::kViewRequestEnterEdit, "#B #C");
    return id;
}
const EventId& requestEditingSignal() {
    static const EventId id(signal::kViewRequestEditing, "#B #C #x");
    return id;
}
const EventId& requestExitEditSignal() {
    static const EventId id(signal::kViewRequestExitEdit, "#B #C #x");
    return id;
}

// The widget procedure that stands for the queued notices, highest priority first.
const char* noticeProcedure(int notices) {
    // A widget gets one call per notice turn, so the strongest notice stands for the rest. For
    // example cursor and regen give 1 | 4 = 5, which calls onDataViewRegen; 1, 32 or 33 fall
    // through to the cursor change.
    if (notices & kNoticeValid) return "onDataViewValid";
    if (notices & kNoticeInvalid) return "onDataViewInvalid";
    if (notices & kNoticeRegen) return "onDataViewRegen";
    if (notices & kNoticeRedraw) return "onDataViewRedraw";
    return "onDataViewCursorChange";
}

}  // namespace

DBViewImpl::DBViewImpl() : tree_(this) {}

// Both lists hold references that this object owns. The edited copies are still there only if a
// filter edit was left open.
DBViewImpl::~DBViewImpl() {
    releaseAll(editedFilters_);
    releaseAll(filters_);
}

void DBViewImpl::releaseAll(std::vector<ITableDataViewFilter*>& filters) {
    // The list is emptied before the first release, so code that runs during a release finds an
    // empty list and not pointers already given back.
    std::vector<ITableDataViewFilter*> gone;
    gone.swap(filters);
    for (ITableDataViewFilter* filter : gone) filter->release();
}

RESULT DBViewImpl::setProperty(const std::string& name, const data::Record& values,
                               const Order& order) {
    // RESULT_NO_PROPERTY means the name is not known here, while RESULT_NONE means the record held
    // no value for it; in both cases autoSort_ stays as it was.
    if (!equalsIgnoringCase(name, "AutoSort")) return RESULT_NO_PROPERTY;
    bool value = false;
    if (!values.getValueByName(order.getItem(0, kAutoSortKey), value)) return RESULT_NONE;
    return setAutoSort(value);
}

RESULT DBViewImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    if (!equalsIgnoringCase(name, "AutoSort")) return RESULT_NO_PROPERTY;
    bool value = false;
    if (getAutoSort(value) != RESULT_OK) return RESULT_NONE;
    out.setValueByName(kAutoSortKey, value);
    order.addItem(kAutoSortKey);
    return RESULT_OK;
}

RESULT DBViewImpl::getAutoSort(bool& out) {
    out = autoSort_;
    return RESULT_OK;
}

RESULT DBViewImpl::setAutoSort(bool autoSort) {
    autoSort_ = autoSort;
    return RESULT_OK;
}

RESULT DBViewImpl::setDataView(IComponent* view) {
    // The owning view calls this from its constructor, before its class answers by id.
    dataViewComponent_ = view;
    // The cast goes by the C++ type and so needs no class id. Both pointers end up null when the
    // component is no IDataView, so a set dataView_ implies a set dataViewComponent_. No reference
    // is taken here.
    dataView_ = dynamic_cast<IDataView*>(view);
    if (dataView_ == nullptr) dataViewComponent_ = nullptr;
    return RESULT_OK;
}

// ---- the filter list

std::vector<ITableDataViewFilter*>& DBViewImpl::activeFilters() {
    // While a filter edit is open, adding, counting, reading, removing and clearing all act on the
    // copies, and filters_ stays unchanged until endFilterEdit applies them.
    return filterEditOpen_ ? editedFilters_ : filters_;
}

// Opens an edit on deep copies, each made by writing a filter to bytes and reading it back. It is
// all or nothing: the members change only after the last copy succeeded, and a second call while
// an edit is open returns RESULT_NONE.
RESULT DBViewImpl::beginFilterEdit() {
    if (filterEditOpen_) return RESULT_NONE;
    std::vector<ITableDataViewFilter*> copies;
    for (ITableDataViewFilter* filter : filters_) {
        ITableDataViewFilter* copy = nullptr;
        try {
            ByteArray bytes;
            if (writeComponentToByteArray(filter, bytes)) {
                bytes.setPosition(0);
                IComponent* read = readComponentFromByteArray(bytes);
                copy = read != nullptr ? ITableDataViewFilter::cast(read) : nullptr;
                // The bytes gave a component that is not a filter; it belongs to this method and
                // has to be released here, as nothing else holds it.
                if (copy == nullptr && read != nullptr) read->release();
            }
        } catch (...) {
            copy = nullptr;
        }
        // A filter that cannot be copied would be lost when the edit is applied.
        if (copy == nullptr) {
            releaseAll(copies);
            return RESULT_NONE;
        }
        copies.push_back(copy);
    }
    editedFilters_ = std::move(copies);
    filterEditOpen_ = true;
    return RESULT_OK;
}

// Ends the edit by keeping one list and releasing the other. With no edit open it returns
// RESULT_NONE and changes nothing.
RESULT DBViewImpl::endFilterEdit(bool apply) {
    if (!filterEditOpen_) return RESULT_NONE;
    filterEditOpen_ = false;
    if (apply) {
        releaseAll(filters_);
        filters_ = std::move(editedFilters_);
        // A moved-from vector is only promised to be valid, not empty. A pointer left in it would
        // be released a second time by the destructor.
        editedFilters_.clear();
    } else {
        releaseAll(editedFilters_);
    }
    return RESULT_OK;
}

// The reference from createComponent passes to the active list on success. A component that turns
// out not to be a filter is released before the method returns.
RESULT DBViewImpl::addFilter(const std::wstring& field, const std::wstring& filterClass) {
    if (filterClass.empty()) return RESULT_NONE;
    IComponent* created = createComponent(filterClass, nullptr);
    if (created == nullptr) return RESULT_NONE;
    ITableDataViewFilter* filter = ITableDataViewFilter::cast(created);
    if (filter == nullptr) {
        created->release();
        return RESULT_NONE;
    }
    filter->setFieldName(field);
    activeFilters().push_back(filter);
    return RESULT_OK;
}

RESULT DBViewImpl::getFilterCount(int& out) {
    out = static_cast<int>(activeFilters().size());
    return RESULT_OK;
}

RESULT DBViewImpl::getFilter(int index, IComponent*& out) {
    std::vector<ITableDataViewFilter*>& list = activeFilters();
    if (index < 0 || index >= static_cast<int>(list.size())) return RESULT_NONE;
    // The pointer is lent: no reference is taken here, and removing or clearing the filter
    // releases the one the list holds.
    out = list[index];
    return RESULT_OK;
}

RESULT DBViewImpl::removeFilter(int index) {
    std::vector<ITableDataViewFilter*>& list = activeFilters();
    if (index < 0 || index >= static_cast<int>(list.size())) return RESULT_NONE;
    ITableDataViewFilter* filter = list[index];
    list.erase(list.begin() + index);
    filter->release();
    return RESULT_OK;
}

RESULT DBViewImpl::clearFilters() {
    releaseAll(activeFilters());
    return RESULT_OK;
}

// ---- widgets

std::vector<Feature> DBViewImpl::widgetHandles(Feature BoundWidget::*handle,
                                               Feature BoundWidget::*unless, size_t from) const {
    std::vector<Feature> handles;
    // The min keeps the unsigned subtraction from wrapping: with from = 5 and 3 widgets it
    // reserves 0 and not a huge number.
    handles.reserve(widgets_.size() - std::min(from, widgets_.size()));
    for (size_t i = from; i < widgets_.size(); ++i) {
        const BoundWidget& widget = widgets_[i];
        if (unless != nullptr && (widget.*unless).isValid()) continue;
        if ((widget.*handle).isValid()) handles.push_back(widget.*handle);
    }
    return handles;
}

// Gives the next widget of a round, or null at its end. It walks widgets_ by index without copying
// until the list is about to change, then the round's own copy. The pointer leads into one of
// these vectors and may dangle once a widget has been called, so the caller fetches a new one each
// time.
const Feature* DBViewImpl::nextNoticed(NoticeRound& round) const {
    if (round.copied) {
        while (round.next < round.rest.size()) {
            const Feature& bound = round.rest[round.next++];
            if (bound.isValid()) return &bound;
        }
        return nullptr;
    }
    while (round.next < widgets_.size()) {
        const BoundWidget& widget = widgets_[round.next++];
        if (round.unless != nullptr && (widget.*round.unless).isValid()) continue;
        if ((widget.*round.handle).isValid()) return &(widget.*round.handle);
    }
    return nullptr;
}

// Must run before any change to widgets_. Each running round, the nested outer ones included,
// takes a copy of the widgets it has yet to visit: with 5 widgets and next = 2 it copies those at
// 2, 3 and 4 and starts again at 0. A widget attached during a round is therefore not told by it.
void DBViewImpl::copyNoticeRounds() {
    for (NoticeRound* round = noticeRounds_; round != nullptr; round = round->outer) {
        if (round->copied) continue;
        round->rest = widgetHandles(round->handle, round->unless, round->next);
        round->next = 0;
        round->copied = true;
    }
}

RESULT DBViewImpl::askEditors(const char* procedure) {
    // The loop runs over copied handles, since an editor may attach or detach widgets while it is
    // called. The first RESULT_NONE stops the asking; editors already asked are not told of the
    // refusal.
    for (Feature& editor : widgetHandles(&BoundWidget::editor)) {
        if (!editor.isValid()) continue;  // released by an earlier call
        if (editor.kpc(procedure, ProcArgs().data()) == RESULT_NONE) return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT DBViewImpl::endEdit() {
    return askEditors("endEdit");
}

RESULT DBViewImpl::cancelEdit() {
    return askEditors("cancelEdit");
}

RESULT DBViewImpl::attachWidget(const Feature& widget) {
    IComponent* component = widget.component();
    if (component == nullptr) return RESULT_NONE;
    // A component is bound at most once; a second attach returns RESULT_NONE and leaves the first
    // binding as it is.
    for (const BoundWidget& known : widgets_) {
        if (known.widget.get() == component) return RESULT_NONE;
    }
    BoundWidget added;
    added.widget.assign(component);
    added.bound.____attach(feature::kDBComponent, component);
    added.editor.____attach(feature::kDBEditComponent, component);
    copyNoticeRounds();
    widgets_.push_back(std::move(added));
    return RESULT_OK;
}

RESULT DBViewImpl::detachWidget(const Feature& widget) {
    IComponent* component = widget.component();
    if (component == nullptr) return RESULT_NONE;
    for (auto it = widgets_.begin(); it != widgets_.end(); ++it) {
        if (it->widget.get() == component) {
            // Erasing shifts the later widgets down. A round with next = 2 would miss the widget
            // that moves from index 2 to 1 if it had not taken its copy first.
            copyNoticeRounds();
            widgets_.erase(it);
            return RESULT_OK;
        }
    }
    return RESULT_NONE;
}

RESULT DBViewImpl::queueNotice(int bit) {
    if (widgetNotices_ & bit) return RESULT_OK;
    // One queued item carries every notice set before its turn.
    const bool queued = widgetNotices_ != 0;
    // The bit is set after the old value was tested, so only the first notice of a turn adds an
    // item. A move followed by a redraw gives 32 | 2 = 34 and one queued item.
    widgetNotices_ |= bit;
    if (!queued) RunLaterManager::instance().add(this, data::Variant(kNoticeItem));
    return RESULT_OK;
}

RESULT DBViewImpl::notifyCursorChange() {
    return queueNotice(kNoticeCursor);
}
RESULT DBViewImpl::notifyRedraw() {
    return queueNotice(kNoticeRedraw);
}
RESULT DBViewImpl::notifyRegen() {
    return queueNotice(kNoticeRegen);
}
RESULT DBViewImpl::notifyValid() {
    return queueNotice(kNoticeValid);
}
RESULT DBViewImpl::notifyInvalid() {
    return queueNotice(kNoticeInvalid);
}

// Sorts the turn's items into flags first, then acts in a fixed order: the waiting move, the
// notices, the after-select. Widgets thus hear of the tree and cursor as they stand after the
// move. Of several select records the last field wins, and only one after-select is sent.
RESULT DBViewImpl::onRunLater(const std::list<data::Variant>& items) {
    bool noticesDue = false;
    bool selectDue = false;
    bool applyDue = false;
    std::wstring selectField;
    for (const data::Variant& item : items) {
        if (item.type() == type::TYPE_INT32 && item.toInt32() == kNoticeItem) {
            noticesDue = true;
        } else if (item.type() == type::TYPE_INT32 && item.toInt32() == kApplyItem) {
            applyDue = true;
        } else if (item.type() == type::TYPE_RECORD) {
            if (data::Record* record = item.toRecord()) {
                if (record->getValueByName(kSelectField, selectField)) selectDue = true;
            }
        }
    }
    if (applyDue) {
        // Cleared before the work, so a move that has to wait again can queue a new item. If a
        // read has already applied the move, applyPending finds nothing left to do.
        applyQueued_ = false;
        applyPending();
        tree_.update(false);
    }
    // The move applied above may have added notices and an item of its own. They go out now, and
    // that later item then finds no bits set and does nothing.
    if (noticesDue && widgetNotices_ != 0) {
        const int notices = widgetNotices_;
        // The name and the id are made once for all widgets, not once a widget; the procedure
        // is looked up again only for a widget of another class.
        CachedProcedure procedure(noticeProcedure(notices));
        // The id is passed only for pure cursor notices: 33 & ~33 is 0, so the widgets get it,
        // while 34 & ~33 is 2 and the procedure is called without arguments.
        const bool withId = (notices & ~(kNoticeCursor | kNoticeMoved)) == 0;
        // The editors heard a move at once; only a notice asked for reaches them again.
        Feature BoundWidget::*unless = notices == kNoticeMoved ? &BoundWidget::editor : nullptr;
        // Cleared before the widgets are called, so a notice one of them asks for queues a new
        // item and is not lost when this turn ends.
        widgetNotices_ = 0;
        std::string id;
        // A widget's call may release the view (a script closing its form): from then on
        // nothing of it is touched.
        const BusinessObject self(this);
        // While the depth is above 0, getCurrentNode and getCurrentRow keep what they find, so
        // that widgets reading the same cursor share one lookup. Turns can nest; the outermost one
        // drops the kept node and row.
        ++noticeDepth_;
        struct NoticeEnd {
            DBViewImpl& view;
            const BusinessObject& self;
            ~NoticeEnd() {
                // The order of the tests matters: when the view is gone, the count must not be
                // touched, and the short circuit sees to that.
                if (!self.isValid() || --view.noticeDepth_ != 0) return;
                view.noticeNode_ = BTree();
                view.noticeTree_ = nullptr;
                view.noticeTable_ = nullptr;
                view.noticeRow_ = -1;
            }
        } noticeEnd{*this, self};
        // The round lives on the stack and is linked into the chain that copyNoticeRounds walks.
        // RoundEnd, declared after it, unlinks it before it goes out of scope, on an early return
        // as well.
        NoticeRound round{&BoundWidget::bound, unless, noticeRounds_};
        noticeRounds_ = &round;
        struct RoundEnd {
            DBViewImpl& view;
            NoticeRound& round;
            const BusinessObject& self;
            ~RoundEnd() {
                if (self.isValid()) view.noticeRounds_ = round.outer;
            }
        } roundEnd{*this, round, self};
        while (const Feature* bound = nextNoticed(round)) {
            ProcArgs args;
            if (withId) {
                // A widget may have changed the last one's copy.
                id = currentId_;
                args.push(&id);
            }
            procedure.call(bound->component(), args.data());
            // Both end guards test self before they touch the view, so returning here is possible
            // after its release. A due after-select is dropped with it.
            if (!self.isValid()) return RESULT_OK;
        }
    }
    if (selectDue && dataView_ != nullptr) {
        std::string id = currentId_;
        ProcArgs args;
        args.push(&id);
        args.push(&selectField);
        sendThroughView(afterSelectSignal(), args.data());
        dataView_->afterSelect(id, selectField);
    }
    return RESULT_OK;
}

// ---- tree and cursor

RESULT DBViewImpl::sendThroughView(const EventId& signal, void** args) {
    // With no view the answer is RESULT_NONE, which the callers that ask for consent read as a
    // refusal.
    if (dataViewComponent_ == nullptr) return RESULT_NONE;
    return dataViewComponent_->runtimeData().sendEvent(signal, args);
}

// Carries out what is waiting: first the rebuild, then at most one cursor move. The rebuild comes
// first because the target must be looked up in the new tree, and because the rebuild itself may
// propose a cursor.
void DBViewImpl::applyPending() {
    if (!regenPending_ && !cursorPending_ && !selectPending_) {
        rebuilding_ = false;
        return;
    }
    if (regenPending_ && dataView_ != nullptr) rebuildTree();
    regenPending_ = false;
    std::string targetId;
    std::wstring targetField;
    // A move asked for by selectObject wins over one proposed by the rebuild, even when its object
    // is not shown; the proposal is then dropped.
    if (cursorPending_) {
        if (!pendingCursorId_.empty() && shows(pendingCursorId_)) {
            targetId = pendingCursorId_;
            targetField = pendingCursorField_;
        } else {
            pendingCursorField_.clear();
        }
    } else if (selectPending_) {
        if (!pendingSelectId_.empty() && shows(pendingSelectId_)) {
            targetId = pendingSelectId_;
            targetField = pendingSelectField_;
        }
    }
    // An empty target means that the wanted object is not shown or that nothing is to be selected.
    // The cursor then stays if its object is still shown, and is emptied only if that is gone too.
    if ((cursorPending_ || selectPending_) && targetId != currentId_) {
        if (!targetId.empty() && shows(targetId)) {
            moveCursor(targetId, targetField);
        } else if (currentId_.empty() || !shows(currentId_)) {
            moveCursor(std::string(), targetField);
        }
    }
    cursorPending_ = false;
    selectPending_ = false;
    rebuilding_ = false;
}

// Fills the view again, either as a flat list straight over a table, when the owner offers one, or
// as tree nodes. The cursor does not move here: if its object is gone, a neighbour is proposed and
// applyPending makes the move.
void DBViewImpl::rebuildTree() {
    if (rebuilding_) return;
    // Stays set until applyPending ends, so a rebuild or makeTree asked for while the owner fills
    // the tree returns at once.
    rebuilding_ = true;
    BTree& root = tree_.root();
    // The cursor's place before the rebuild, for the object that takes it when it is gone.
    int position = 0;
    if (!currentId_.empty()) {
        if (list_.isShown()) {
            // The table may have lost the object already; then the last known row serves, with -1
            // raised to 0.
            const int row = list_.rowOf(currentId_);
            position = row >= 0 ? row : std::max(0, cursorRow_);
        } else {
            root.find(currentId_, position, true);
        }
    }
    everyObject_ = false;
    auto* owner = dynamic_cast<TreeRefill*>(dataView_);
    BTable listed;
    if (owner != nullptr && owner->listsEveryObject(listed)) {
        objectIds_.clear();
        tree_.clearTree();
        list_.show(listed);
        everyObject_ = true;
    } else {
        list_.clear();
        // Filling the tree makes new nodes, so the folded ids are saved first and put back
        // afterwards.
        std::set<std::string> folded;
        tree_.getFoldStatus(folded);
        // A tree of at most one level with nothing folded, made again as a flat list, keeps
        // every node expanded and its level: the walk that would unfold them is left out.
        const bool wasFlat = folded.empty() && tree_.level() == 1;
        bool flat = false;
        if (owner != nullptr) {
            // The owning view keeps the nodes a flat list still shows, and the id map whole;
            // it replaces the ids, whose blocks serve again.
            owner->refillTree(objectIds_, flat, everyObject_);
        } else {
            objectIds_.clear();
            tree_.clearTree();
            if (dataView_ != nullptr) {
                dataView_->fillTree(objectIds_);
                tree_.update(true);
            }
        }
        if (!wasFlat || !flat) tree_.setFoldStatus(folded);
    }
    if (list_.isShown()) {
        // The cursor's row as the list now shows it; a cursor object gone keeps its old place.
        const int row = list_.rowOf(currentId_);
        cursorRow_ = row >= 0 ? row : position;
    }
    // Nothing shown proposes an empty cursor, a lost cursor object the one now near its old place,
    // and no cursor yet the first object. A cursor whose object is still shown leads to no
    // proposal.
    const bool empty = list_.isShown() ? list_.count() == 0 : root.count() == 0;
    if (empty) {
        proposeSelect(std::string(), std::wstring());
    } else if (!currentId_.empty() && !shows(currentId_)) {
        proposeSelect(idNear(position), std::wstring());
    } else if (currentId_.empty()) {
        const std::string first = idNear(0);
        if (!first.empty()) proposeSelect(first, std::wstring());
    }
}

// Gives the id at a position, or the nearest one left. If the cursor was on row 4 of 5 and that
// row is deleted, min(4, 3) gives row 3, the new last one. In a tree a position past the end gives
// the last node; with nothing shown the id is empty.
std::string DBViewImpl::idNear(int position) {
    if (list_.isShown()) {
        const int count = list_.count();
        if (count == 0) return std::string();
        return list_.table().objectId(std::min(std::max(position, 0), count - 1));
    }
    const BTree& root = tree_.root();
    const BTree& atPosition = root.findByPos(position, true);
    if (atPosition.isValid()) return atPosition.id();
    if (position == 0) return std::string();
    return root.end(true).id();
}

// Turns a shown list into real nodes for callers that need the whole tree. Once the list is
// hidden, further calls return at once, until a rebuild shows a list again.
void DBViewImpl::makeTree() {
    if (!list_.isShown() || rebuilding_) return;
    // The nodes the list made stay with their holders until the list is shown again.
    list_.hide();
    objectIds_.clear();
    everyObject_ = false;
    bool flat = false;
    if (auto* owner = dynamic_cast<TreeRefill*>(dataView_)) {
        owner->refillTree(objectIds_, flat, everyObject_);
    }
}

bool DBViewImpl::shows(const std::string& id) {
    return list_.isShown() ? list_.shows(id) : tree_.at(id).isValid();
}

BTree DBViewImpl::nodeFor(const std::string& id) {
    return list_.isShown() ? list_.node(id) : tree_.at(id);
}

// Does not call makeTree, so while a list is shown the root need not hold a node for each row;
// getTree is the call that makes them.
BTree DBViewImpl::treeRoot() {
    applyPending();
    return tree_.root();
}

void DBViewImpl::clearShown() {
    tree_.root().clearChildren();
    list_.clear();
}

// Asks the listeners and only notes the move. They get pointers to copies, so whatever they write
// there does not change the id and field that are kept.
void DBViewImpl::proposeSelect(const std::string& id, const std::wstring& field) {
    if (dataView_ == nullptr) return;
    std::string idArg = id;
    std::wstring fieldArg = field;
    ProcArgs args;
    args.push(&idArg);
    args.push(&fieldArg);
    if (sendThroughView(requestSelectSignal(), args.data()) == RESULT_NONE) return;
    pendingSelectId_ = id;
    pendingSelectField_ = field;
    selectPending_ = true;
}

void DBViewImpl::moveCursor(const std::string& id, const std::wstring& field) {
    // Set before any editor is called. An editor that reads the cursor enters applyPending again,
    // which then finds the target equal to currentId_ and does not move a second time.
    currentId_ = id;
    cursorRow_ = list_.rowOf(id);
    if (dataView_ != nullptr) {
        data::Record select;
        select.setValueByName(kSelectField, field);
        RunLaterManager::instance().add(this, data::Variant(select));
    }
    queueNotice(kNoticeMoved);
    // Editors hear of the move at once, the other widgets in the notice turn. Each gets a new copy
    // of currentId_, as an earlier editor may have changed its copy or moved the cursor on.
    for (Feature& editor : widgetHandles(&BoundWidget::editor)) {
        if (!editor.isValid()) continue;
        std::string current = currentId_;
        ProcArgs args;
        args.push(&current);
        editor.kpc("onDataViewCursorChange", args.data());
    }
}

// RESULT_OK means that the move was accepted, not that it has been made: it may still wait for a
// rebuild, and an id that is not shown leaves the cursor where it is while its object is shown.
RESULT DBViewImpl::selectObject(const std::string& id, const std::wstring& field) {
    if (dataView_ == nullptr) return RESULT_NONE;
    // Without a signal table the data view has nobody to refuse the move.
    if (dataViewComponent_ != nullptr && dataViewComponent_->runtimeData().eventSlot() != nullptr) {
        std::string idArg = id;
        std::wstring fieldArg = field;
        ProcArgs args;
        args.push(&idArg);
        args.push(&fieldArg);
        if (sendThroughView(requestSelectSignal(), args.data()) == RESULT_NONE) {
            return RESULT_NONE;
        }
    }
    pendingCursorId_ = id;
    // A move without a field (each append's) empties the pending one rather than copying.
    if (field.empty()) {
        pendingCursorField_.clear();
    } else {
        pendingCursorField_ = field;
    }
    cursorPending_ = true;
    if (regenPending_) {
        // The tree is marked (an append, say): the move waits for the next read or run-later
        // turn, so a burst of appends rebuilds the tree once instead of once per object.
        if (!applyQueued_) {
            applyQueued_ = true;
            RunLaterManager::instance().add(this, data::Variant(kApplyItem));
        }
        return RESULT_OK;
    }
    applyPending();
    tree_.update(false);
    return RESULT_OK;
}

// Swaps the id of a move that already waits for the rebuild, which spares a burst of appends the
// full selectObject. It serves only a move without a field and a view without a signal table,
// since listeners would have to be asked about each move. False means nothing was changed.
bool DBViewImpl::retargetAppendedCursor(const std::string& id) {
    if (dataView_ == nullptr || !regenPending_ || !cursorPending_ || !applyQueued_ ||
        !pendingCursorField_.empty()) {
        return false;
    }
    if (dataViewComponent_ != nullptr && dataViewComponent_->runtimeData().eventSlot() != nullptr) {
        return false;
    }
    pendingCursorId_ = id;
    return true;
}

RESULT DBViewImpl::getCurrentObjectId(std::string& out) {
    applyPending();
    out = currentId_;
    return RESULT_OK;
}

RESULT DBViewImpl::getTree(BTree& out) {
    applyPending();
    makeTree();
    out = tree_.root();
    return RESULT_OK;
}

RESULT DBViewImpl::getTreeAt(const std::string& id, BTree& out) {
    applyPending();
    // The id goes through keyOf here, while findNode looks it up exactly as given.
    out = nodeFor(keyOf(id));
    return out.isValid() ? RESULT_OK : RESULT_NONE;
}

RESULT DBViewImpl::findNode(const std::string& id, BTree& out) {
    applyPending();
    out = nodeFor(id);
    return out.isValid() ? RESULT_OK : RESULT_NONE;
}

// Gives the cursor's id and node after any waiting move. The id is set even when no node is found
// and the result is RESULT_NONE.
RESULT DBViewImpl::getCurrentNode(std::string& id, BTree& out) {
    applyPending();
    id = currentId_;
    if (noticeDepth_ > 0 && keptNodeServes()) {
        out = noticeNode_;
        return RESULT_OK;
    }
    out = nodeFor(currentId_);
    if (noticeDepth_ > 0) {
        noticeNode_ = out;
        // The kept row belonged to the node kept before; -1 makes getCurrentRow look it up again.
        noticeRow_ = -1;
    }
    return out.isValid() ? RESULT_OK : RESULT_NONE;
}

bool DBViewImpl::keptNodeServes() const {
    return noticeNode_.isValid() && noticeNode_.id() == currentId_ && keptNodeInTree();
}

// A removed node loses its parent, a rebuild removes them all.
bool DBViewImpl::keptNodeInTree() const {
    return list_.isShown() ? list_.made(noticeNode_) : noticeNode_.root().is(tree_.root());
}

RESULT DBViewImpl::getCurrentRow(std::string& id, const BTreeView*& tree, const BTable*& table,
                                 int& row) {
    // The kept row serves while its node is in the tree (so its table is still there) and the
    // row still holds the cursor object (the cells read are the object's, whatever the node's
    // own id). Applied first: an editor told of a pending move may have dropped the row.
    applyPending();
    // The tests run in this order for a reason: a row of 0 or more shows that the table pointer
    // was set, and a node still in the tree that the table still exists. Only then is the table
    // read.
    if (noticeDepth_ > 0 && noticeRow_ >= 0 && keptNodeInTree() &&
        noticeTable_->objectId(noticeRow_) == currentId_) {
        id = currentId_;
        tree = noticeTree_;
        table = noticeTable_;
        row = noticeRow_;
        return RESULT_OK;
    }
    BTree node;
    if (getCurrentNode(id, node) != RESULT_OK || id.empty()) return RESULT_NONE;
    if (node.type() != BTree::OBJECT_NODE) return RESULT_NONE;
    tree = node.treeview();
    table = &node.table();
    row = table->objectIndex(node.id());
    if (row < 0) return RESULT_NONE;
    if (noticeDepth_ > 0) {
        noticeTree_ = tree;
        noticeTable_ = table;
        noticeRow_ = row;
    }
    return RESULT_OK;
}

// The owning view's data table; a parent-child tree shows the child table's objects too.
bool DBViewImpl::ownsTable(const BTable& table) {
    ITableDataView* view =
        dataViewComponent_ != nullptr ? ITableDataView::cast(dataViewComponent_) : nullptr;
    BTable own;
    // With no view or no table to compare with, the table counts as the view's own.
    if (view == nullptr || !tableOfView(*view, own)) return true;
    return table.handle() == own.handle();
}

// Leaves waiting rebuilds and moves alone and gives the tree as it stands, unlike getTree.
RESULT DBViewImpl::getTreeNow(BTree& out) {
    makeTree();
    out = tree_.root();
    return RESULT_OK;
}

RESULT DBViewImpl::getList(BTree& root, BTable& table) {
    applyPending();
    // RESULT_NONE tells the caller that the objects are currently shown as nodes, for example
    // after getTree has hidden the list; the outputs are then untouched.
    if (!list_.isShown()) return RESULT_NONE;
    root = tree_.root();
    table = list_.table();
    return RESULT_OK;
}

RESULT DBViewImpl::getListNode(int row, BTree& out) {
    applyPending();
    if (list_.isShown()) {
        out = list_.nodeAt(row);
    } else {
        // With a tree the row counts top-level nodes only.
        const BTree& root = tree_.root();
        out = row >= 0 && row < static_cast<int>(root.count()) ? root.at(row) : BTree();
    }
    return out.isValid() ? RESULT_OK : RESULT_NONE;
}

RESULT DBViewImpl::refresh() {
    applyPending();
    tree_.update(false);
    return RESULT_OK;
}

RESULT DBViewImpl::regenerate() {
    if (dataView_ != nullptr) dataView_->requestRegen();
    return RESULT_OK;
}

RESULT DBViewImpl::isReadOnly() {
    // RESULT_OK means yes here, so an object without a view counts as read-only.
    return dataView_ != nullptr ? dataView_->isReadOnly() : RESULT_OK;
}

// ---- sort settings

RESULT DBViewImpl::setSortField(const std::wstring& field, bool order) {
    if (field == sortField_ && order == sortOrder_) return RESULT_OK;
    sortField_ = field;
    sortOrder_ = order;
    rebuildSortOrder();
    return queueNotice(kNoticeRedraw);
}

RESULT DBViewImpl::getSortField(std::wstring& field, bool& order) {
    field = sortField_;
    order = sortOrder_;
    return RESULT_OK;
}

RESULT DBViewImpl::setSortFields(const std::vector<std::wstring>& fields,
                                 const std::vector<bool>& orders) {
    // Each field needs its order, so lists of different length are refused before anything is
    // stored. Unlike setSortField, this queues no redraw.
    if (fields.size() != orders.size()) return RESULT_NONE;
    sortFields_ = fields;
    sortOrders_ = orders;
    rebuildSortOrder();
    return RESULT_OK;
}

RESULT DBViewImpl::getSortFieldCount(int& out) {
    out = static_cast<int>(sortFields_.size());
    return RESULT_OK;
}

RESULT DBViewImpl::getSortFieldAt(int index, std::wstring& field, bool& order) {
    if (index < 0 || index >= static_cast<int>(sortFields_.size()) ||
        index >= static_cast<int>(sortOrders_.size())) {
        return RESULT_NONE;
    }
    field = sortFields_[index];
    order = sortOrders_[index];
    return RESULT_OK;
}

RESULT DBViewImpl::getSortOrder(const std::wstring& field, bool& out) {
    // Membership is tested against the list and not the map, because the map also holds the single
    // sort field, which need not be listed.
    if (std::find(sortFields_.begin(), sortFields_.end(), field) == sortFields_.end()) {
        return RESULT_NONE;
    }
    auto it = orderByField_.find(field);
    out = it != orderByField_.end() && it->second;
    return RESULT_OK;
}

RESULT DBViewImpl::setSortOrder(const std::wstring& field, bool order) {
    if (std::find(sortFields_.begin(), sortFields_.end(), field) == sortFields_.end()) {
        return RESULT_NONE;
    }
    // Only the map changes: getSortFieldAt still gives the order passed to setSortFields, and the
    // next rebuildSortOrder replaces this one.
    orderByField_[field] = order;
    return RESULT_OK;
}

void DBViewImpl::rebuildSortOrder() {
    if (sortFields_.size() != sortOrders_.size()) return;
    orderByField_.clear();
    for (std::size_t i = 0; i < sortFields_.size(); ++i) {
        if (!orderByField_.emplace(sortFields_[i], sortOrders_[i]).second) {
            orderByField_.clear();
            break;
        }
    }
    // The single sort field joins the listed ones. If it is among them, the map ends up empty:
    // with fields a and b and sort field a, getSortOrder gives false for both until setSortOrder
    // enters a value.
    if (!orderByField_.emplace(sortField_, sortOrder_).second) orderByField_.clear();
}

// ---- stored settings

RESULT DBViewImpl::hasUserFlag() {
    return userFlag_ ? RESULT_OK : RESULT_NONE;
}

RESULT DBViewImpl::setUserFlag(bool flag) {
    userFlag_ = flag;
    return RESULT_OK;
}

RESULT DBViewImpl::getFieldSettingCount(int& out) {
    out = static_cast<int>(fieldSettings_.size());
    return RESULT_OK;
}

RESULT DBViewImpl::getFieldSettingAt(int index, std::wstring& field, float& value, bool& first,
                                     bool& second) {
    if (index < 0 || index >= static_cast<int>(fieldSettings_.size())) return RESULT_NONE;
    const FieldSetting& setting = fieldSettings_[index];
    field = setting.field;
    value = setting.value;
    first = setting.first;
    second = setting.second;
    return RESULT_OK;
}

RESULT DBViewImpl::setFieldSetting(const std::wstring& field, float value, bool first,
                                   bool second) {
    auto it = std::find_if(fieldSettings_.begin(), fieldSettings_.end(),
                           [&](const FieldSetting& s) { return s.field == field; });
    // A new field goes to the end, so indexes follow the order of first setting. The insert may
    // move the storage, so the iterator has to be taken from its result.
    if (it == fieldSettings_.end()) it = fieldSettings_.insert(fieldSettings_.end(), {field});
    it->value = value;
    it->first = first;
    it->second = second;
    return RESULT_OK;
}

RESULT DBViewImpl::clearFieldSettings() {
    fieldSettings_.clear();
    return RESULT_OK;
}

// ---- edits

RESULT DBViewImpl::requestEnterEdit(const std::string& id, const std::wstring& field) {
    if (dataView_ == nullptr) return RESULT_NONE;
    const bool autoEdit = dataView_->isAutoEdit() == RESULT_OK;
    const bool readOnly = dataView_->isReadOnly() == RESULT_OK;
    int status = 0;
    dataView_->getStatus(status);
    if (readOnly) return RESULT_NONE;
    // Status 3 is kStatusEditing. A view in another status must allow auto-edit, and its status
    // event is sent before the listeners are asked; enterEditAt does these two the other way
    // round.
    if (status != 3) {
        if (!autoEdit) return RESULT_NONE;
        dataView_->onStatusEvent(3);
    }
    std::string key = keyOf(id);
    std::wstring fieldArg = field;
    ProcArgs args;
    args.push(&key);
    args.push(&fieldArg);
    return sendThroughView(requestEnterEditSignal(), args.data()) == RESULT_NONE ? RESULT_NONE
                                                                                 : RESULT_OK;
}

RESULT DBViewImpl::enterEditAt(const std::string& id, const std::wstring& field) {
    if (dataView_ == nullptr) return RESULT_NONE;
    const bool autoEdit = dataView_->isAutoEdit() == RESULT_OK;
    const bool readOnly = dataView_->isReadOnly() == RESULT_OK;
    int status = 0;
    dataView_->getStatus(status);
    if (readOnly) return RESULT_NONE;
    if (status != 3 && !autoEdit) return RESULT_NONE;
    std::string key = keyOf(id);
    // For another object the cursor moves first, and a refused move ends the attempt. An object
    // that is not shown causes no move, and the listeners are still asked about it.
    if (key != currentId_) {
        applyPending();
        if (shows(key)) {
            if (selectObject(key, field) == RESULT_NONE) return RESULT_NONE;
            endEdit();
        }
    }
    std::wstring fieldArg = field;
    ProcArgs args;
    args.push(&key);
    args.push(&fieldArg);
    if (sendThroughView(requestEnterEditSignal(), args.data()) == RESULT_NONE) return RESULT_NONE;
    // Sent only after the listeners agreed, so a refusal leaves the status unchanged.
    if (status != 3) dataView_->onStatusEvent(3);
    return RESULT_OK;
}

RESULT DBViewImpl::requestEditing(const std::string& id, const std::wstring& field,
                                  const data::Record& value) {
    if (dataView_ == nullptr) return RESULT_NONE;
    std::string key = keyOf(id);
    std::wstring fieldArg = field;
    ProcArgs args;
    args.push(&key);
    args.push(&fieldArg);
    // The argument list takes pointers to non-const data, hence the cast. Listeners see the
    // caller's own record and not a copy.
    args.push(const_cast<data::Record*>(&value));
    return sendThroughView(requestEditingSignal(), args.data()) == RESULT_NONE ? RESULT_NONE
                                                                               : RESULT_OK;
}

RESULT DBViewImpl::commitEdit(const std::string& id, const std::wstring& field,
                              const data::Record& value) {
    if (dataView_ == nullptr) return RESULT_NONE;
    applyPending();
    std::string key = keyOf(id);
    if (!shows(key)) return RESULT_NONE;
    // The listeners consent before anything is written, so a vetoed edit leaves the node.
    std::wstring fieldArg = field;
    ProcArgs args;
    args.push(&key);
    args.push(&fieldArg);
    args.push(const_cast<data::Record*>(&value));
    if (sendThroughView(requestExitEditSignal(), args.data()) == RESULT_NONE) return RESULT_NONE;
    // Looked up only now, and tested again although the key was shown before: a listener may have
    // changed the tree while it was asked.
    BTree node = nodeFor(key);
    if (!node.isValid()) return RESULT_NONE;
    node.setValue(field, value.getValueByName(""));
    // For a free node the tree view is updated and the data view told from here, with the id as
    // the caller gave it and not the key. Other node types get only the new value from this
    // method.
    if (node.type() == BTree::FREE_NODE) {
        if (BTreeView* view = node.treeview()) view->update(false);
        dataView_->forwardValueChanged(id, field);
    }
    return RESULT_OK;
}

}  // namespace kiv::mvc3
