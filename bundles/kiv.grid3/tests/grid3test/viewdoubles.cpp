#include "viewdoubles.h"

#include <QCoreApplication>
#include <stdexcept>

#include <algorithm>
#include <atomic>

#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace grid3test {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// The counter is one for the whole process and starts at 1, so "4 tree" in one journal came before
// "5 redraw" in another. It is not reset between tests, so absolute numbers depend on what ran
// earlier. The atomic covers the number only; the vector is changed without a lock.
void note(std::vector<std::string>& journal, const std::string& text) {
    static std::atomic<int> sequence{0};
    journal.push_back(std::to_string(++sequence) + " " + text);
}

namespace {

// Returns the weak reference with its count raised, or null for a null component. The caller owes
// one decRef for it; what is held is the reference record, not the component.
kiv::ComponentWeakRef* holdOf(IComponent* component) {
    kiv::ComponentWeakRef* ref =
        component != nullptr ? component->runtimeData().weakRef() : nullptr;
    if (ref != nullptr) ref->incRef();
    return ref;
}

// Cuts each wide character down to a char, so it is exact for ASCII only.
std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

}  // namespace

DBViewDouble::DBViewDouble(kiv::MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

DBViewDouble::~DBViewDouble() {
    // Widgets that never detached still have a counted reference here, which has to be given back.
    for (const Registration& entry : registered_) entry.ref->decRef();
    runtimeData().release();
}

RESULT DBViewDouble::journal(std::vector<std::string>& out) {
    out = journal_;
    return RESULT_OK;
}

// A second begin without an end between them is journalled but answered with RESULT_NONE, and the
// edit stays open.
RESULT DBViewDouble::beginFilterEdit() {
    note(journal_, "beginFilterEdit");
    if (filterEditOpen_) return kiv::RESULT_NONE;
    filterEditOpen_ = true;
    return RESULT_OK;
}

// Closes the edit whatever apply says; the flag shows up just as "1" or "0" in the entry.
RESULT DBViewDouble::endFilterEdit(bool apply) {
    note(journal_, std::string("endFilterEdit ") + (apply ? "1" : "0"));
    if (!filterEditOpen_) return kiv::RESULT_NONE;
    filterEditOpen_ = false;
    return RESULT_OK;
}

// The RESULT serves as a yes or no, set by offerGroupBy.
RESULT DBViewDouble::supportsGroupBy() {
    return groupBy_ ? RESULT_OK : kiv::RESULT_NONE;
}

RESULT DBViewDouble::offerGroupBy(bool offer) {
    groupBy_ = offer;
    return RESULT_OK;
}

RESULT DBViewDouble::applySort() {
    note(journal_, "applySort");
    return RESULT_OK;
}

// Names are not checked for duplicates, so adding one twice counts as two fields.
RESULT DBViewDouble::addGroupField(const std::wstring& name, bool flag) {
    groupFields_.emplace_back(name, flag);
    return RESULT_OK;
}

RESULT DBViewDouble::groupFieldCount(int& out) {
    out = int(groupFields_.size());
    return RESULT_OK;
}

RESULT DBViewDouble::groupField(int index, std::wstring& name, bool& flag) {
    // Valid indexes run from 0 to the count less one; with two fields, index 2 is refused and the
    // outputs stay as they were.
    if (index < 0 || std::size_t(index) >= groupFields_.size()) return kiv::RESULT_NONE;
    name = groupFields_[std::size_t(index)].first;
    flag = groupFields_[std::size_t(index)].second;
    return RESULT_OK;
}

void DBViewDouble::noteFromOutside(const std::string& text) {
    note(journal_, text);
}

// Journalled before the answer is chosen, so refused requests are visible too. The refuse_ switch
// governs requestEditing as well.
RESULT DBViewDouble::requestEnterEdit(const std::string& id, const std::wstring& field) {
    note(journal_, "requestEnterEdit " + id + " " + kiv::toString(field));
    return refuse_ ? kiv::RESULT_NONE : RESULT_OK;
}

// Only journals: the value is cut to an int, so 30.9 shows as 30, and the two flags are ignored.
// getFieldSettingAt does not return it; that method reads the names from setColumns.
RESULT DBViewDouble::setFieldSetting(const std::wstring& field, float value, bool, bool) {
    note(journal_, "column " + kiv::toString(field) + " " + std::to_string(int(value)));
    return RESULT_OK;
}

RESULT DBViewDouble::setColumns(const std::vector<std::wstring>& names) {
    columns_ = names;
    return RESULT_OK;
}

RESULT DBViewDouble::setSortField(const std::wstring& field, bool order) {
    note(journal_, "sort " + kiv::toString(field) + (order ? " 1" : " 0"));
    sortField_ = field;
    sortOrder_ = order;
    sorted_ = true;
    return RESULT_OK;
}

// Until setSortField has been called there is no sort to report, and the outputs are left alone.
RESULT DBViewDouble::getSortField(std::wstring& field, bool& order) {
    if (!sorted_) return kiv::RESULT_NONE;
    field = sortField_;
    order = sortOrder_;
    return RESULT_OK;
}

RESULT DBViewDouble::getFieldSettingCount(int& out) {
    out = int(columns_.size());
    return RESULT_OK;
}

RESULT DBViewDouble::getFieldSettingAt(int index, std::wstring& field, float& value, bool& first,
                                       bool& second) {
    if (index < 0 || index >= int(columns_.size())) return kiv::RESULT_NONE;
    field = columns_[std::size_t(index)];
    // Every column reports the same fixed settings; only the name varies with the index.
    value = 30;
    first = false;
    second = false;
    return RESULT_OK;
}

RESULT DBViewDouble::refuseEditing(bool refuse) {
    refuse_ = refuse;
    return RESULT_OK;
}

RESULT DBViewDouble::turnReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    return RESULT_OK;
}

RESULT DBViewDouble::registeredCount(int& out) {
    out = static_cast<int>(registered_.size());
    return RESULT_OK;
}

RESULT DBViewDouble::endEdit() {
    // The temporary ProcArgs lives until the end of this full expression, so its data stays valid
    // throughout the call.
    return callRegistered("endEdit", kiv::ProcArgs().data());
}

RESULT DBViewDouble::cancelEdit() {
    return callRegistered("cancelEdit", kiv::ProcArgs().data());
}

// Moves the cursor without checking that the id exists and without telling anyone;
// notifyCursorChange is a separate step.
RESULT DBViewDouble::selectObject(const std::string& id, const std::wstring&) {
    cursor_ = id;
    return RESULT_OK;
}

RESULT DBViewDouble::getCurrentObjectId(std::string& out) {
    out = cursor_;
    return RESULT_OK;
}

RESULT DBViewDouble::getTree(kiv::BTree& out) {
    // The tree is updated before its root is read, as findNode does before its lookup;
    // getCurrentNode reads it without this step.
    tree_.update(false);
    out = tree_.root();
    note(journal_, "tree");
    return RESULT_OK;
}

RESULT DBViewDouble::getCurrentNode(std::string& id, kiv::BTree& out) {
    // The id is handed out even if no valid node belongs to it and the result is RESULT_NONE.
    id = cursor_;
    out = tree_.at(cursor_);
    return out.isValid() ? RESULT_OK : kiv::RESULT_NONE;
}

RESULT DBViewDouble::findNode(const std::string& id, kiv::BTree& out) {
    tree_.update(false);
    note(journal_, "record " + id);
    // An empty id means the node at the cursor. The entry above keeps the id as passed, so with
    // the cursor on "a" it reads "record " although "a" is looked up.
    kiv::BTree& node = tree_.at(id.empty() ? cursor_ : id);
    if (!node.isValid()) return RESULT_NONE;
    out = node;
    return RESULT_OK;
}

RESULT DBViewDouble::requestEditing(const std::string& id, const std::wstring& field,
                                    const kiv::data::Record&) {
    note(journal_, "requestEditing " + id + " " + narrow(field));
    return refuse_ ? RESULT_NONE : RESULT_OK;
}

RESULT DBViewDouble::refuseExitEdit(bool refuse) {
    refuseExit_ = refuse;
    return RESULT_OK;
}

RESULT DBViewDouble::throwDuringExitEdit(bool raise) {
    throwDuringExit_ = raise;
    return RESULT_OK;
}

RESULT DBViewDouble::pumpDuringExitEdit(bool pump) {
    pumpDuringExit_ = pump;
    return RESULT_OK;
}

// Tries its switches in a fixed order: pump events, refuse, throw, then store. With both refusal
// and throwing switched on, it refuses. A commit that gets as far as the lookup leaves two
// entries, "commitEdit n1 qty" and findNode's "record n1".
RESULT DBViewDouble::commitEdit(const std::string& id, const std::wstring& field,
                                const kiv::data::Record& value) {
    note(journal_, "commitEdit " + id + " " + narrow(field));
    // Queued events run here, in the middle of the commit, and may call back into this double. The
    // switches below are read afterwards, so a change made by such an event still counts.
    if (pumpDuringExit_) QCoreApplication::processEvents();
    if (refuseExit_) return RESULT_NONE;
    if (throwDuringExit_) throw std::runtime_error("exit edit");
    kiv::BTree node;
    if (findNode(id, node) != RESULT_OK) return RESULT_NONE;
    node.setValue(field, value.getValueByName(""));
    return RESULT_OK;
}

// Calls the procedure on every registered component that still exists and goes on after a failure.
// If the second of three fails, the third is still called and the result is RESULT_NONE; with
// nothing registered it is RESULT_OK.
RESULT DBViewDouble::callRegistered(const char* procedure, void** args) {
    // Works on a copy of the list, because a called component may attach or detach and so change
    // registered_ during the loop. The extra count keeps each reference usable even if
    // detachWidget drops its own.
    std::vector<kiv::ComponentWeakRef*> targets;
    for (const Registration& entry : registered_) {
        entry.ref->incRef();
        targets.push_back(entry.ref);
    }
    RESULT result = RESULT_OK;
    for (kiv::ComponentWeakRef* ref : targets) {
        // A component that is gone yields null and is skipped, which does not count as a failure.
        if (IComponent* component = ref->component()) {
            if (component->kpc(procedure, args) != RESULT_OK) result = RESULT_NONE;
        }
        ref->decRef();
    }
    return result;
}

RESULT DBViewDouble::notifyCursorChange() {
    kiv::ProcArgs args;
    // The arguments hold a pointer to this copy, so handlers see one key even if one of them moves
    // the cursor by selectObject.
    std::string key = cursor_;
    args.push(&key);
    return callRegistered("onDataViewCursorChange", args.data());
}

RESULT DBViewDouble::notifyRedraw() {
    return callRegistered("onDataViewRedraw", kiv::ProcArgs().data());
}

RESULT DBViewDouble::notifyRegen() {
    return callRegistered("onDataViewRegen", kiv::ProcArgs().data());
}

RESULT DBViewDouble::notifyValid() {
    return callRegistered("onDataViewValid", kiv::ProcArgs().data());
}

RESULT DBViewDouble::notifyInvalid() {
    return callRegistered("onDataViewInvalid", kiv::ProcArgs().data());
}

RESULT DBViewDouble::attachWidget(const kiv::Feature& widget) {
    IComponent* component = widget.component();
    const bool known =
        std::any_of(registered_.begin(), registered_.end(),
                    [&](const Registration& entry) { return entry.component == component; });
    // A null or already registered component is turned away without an entry, which keeps one
    // registration per component.
    if (component == nullptr || known) return RESULT_NONE;
    note(journal_, "attach " + component->keyword());
    registered_.push_back(Registration{component, holdOf(component)});
    return RESULT_OK;
}

RESULT DBViewDouble::detachWidget(const kiv::Feature& widget) {
    IComponent* component = widget.component();
    for (auto it = registered_.begin(); it != registered_.end(); ++it) {
        if (component != nullptr && it->component == component) {
            note(journal_, "detach " + component->keyword());
            it->ref->decRef();
            // Erasing invalidates the iterator, so the method has to return without continuing the
            // loop.
            registered_.erase(it);
            return RESULT_OK;
        }
    }
    return RESULT_NONE;
}

RESULT DBViewDouble::isReadOnly() {
    return readOnly_ ? RESULT_OK : RESULT_NONE;
}

DataViewDouble::DataViewDouble(kiv::MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

DataViewDouble::~DataViewDouble() {
    if (dbView_ != nullptr) dbView_->decRef();
    runtimeData().release();
}

RESULT DataViewDouble::useDBView(IComponent* view) {
    // The new reference is taken before the old one is dropped, so setting the same view again
    // does not let its count fall in between. Null clears the view.
    kiv::ComponentWeakRef* next = holdOf(view);
    if (dbView_ != nullptr) dbView_->decRef();
    dbView_ = next;
    return RESULT_OK;
}

// Succeeds in either case; callers have to test out, which is null when no view is set or the held
// reference yields none.
RESULT DataViewDouble::getDBView(IComponent*& out) {
    out = dbView_ != nullptr ? dbView_->component() : nullptr;
    return RESULT_OK;
}

DBComponentSpy::DBComponentSpy(kiv::MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

DBComponentSpy::~DBComponentSpy() {
    runtimeData().release();
}

RESULT DBComponentSpy::journal(std::vector<std::string>& out) {
    out = journal_;
    return RESULT_OK;
}

// This handler and the ones down to cancelEdit bear the procedure names that DBViewDouble sends,
// so an attached spy shows what the view passed on.
RESULT DBComponentSpy::onDataViewCursorChange(const std::string& key) {
    note(journal_, "cursor " + key);
    return RESULT_OK;
}

RESULT DBComponentSpy::onDataViewRedraw() {
    note(journal_, "redraw");
    return RESULT_OK;
}

RESULT DBComponentSpy::onDataViewRegen() {
    note(journal_, "regen");
    return RESULT_OK;
}

RESULT DBComponentSpy::onDataViewValid() {
    note(journal_, "valid");
    return RESULT_OK;
}

RESULT DBComponentSpy::onDataViewInvalid() {
    note(journal_, "invalid");
    return RESULT_OK;
}

RESULT DBComponentSpy::endEdit() {
    note(journal_, "endEdit");
    return RESULT_OK;
}

RESULT DBComponentSpy::cancelEdit() {
    note(journal_, "cancelEdit");
    return RESULT_OK;
}

RESULT DBComponentSpy::onFieldClicked(int column, int row, const std::wstring& field) {
    note(journal_,
         "clicked " + std::to_string(column) + " " + std::to_string(row) + " " + narrow(field));
    return RESULT_OK;
}

RESULT DBComponentSpy::onAfterSelect(const std::string& key, const std::wstring& field) {
    note(journal_, "afterselect " + key + " " + narrow(field));
    return RESULT_OK;
}

RESULT DBComponentSpy::readFoldedNode(const std::string& key) {
    note(journal_, "read " + key);
    return RESULT_OK;
}

RESULT DBComponentSpy::onActionExec(const kiv::Feature&) {
    note(journal_, "exec");
    return RESULT_OK;
}

RESULT DBComponentSpy::onGridAction(const std::string& key, const std::wstring& field) {
    note(journal_, "action " + key + " " + narrow(field));
    return RESULT_OK;
}

// Writes the state as a word: "fold k1 open" or "fold k1 closed".
RESULT DBComponentSpy::onGridFold(const std::string& key, bool expanded) {
    note(journal_, "fold " + key + (expanded ? " open" : " closed"));
    return RESULT_OK;
}

RESULT DBComponentSpy::onRequestMove(const std::string& key, const std::string& neighbour) {
    note(journal_, "move " + key + " " + neighbour);
    return RESULT_OK;
}

RESULT DBComponentSpy::onGridContextMenu(const std::string& key, const std::wstring& field, int,
                                         int) {
    note(journal_, "gridmenu " + key + " " + narrow(field));
    // The answer is a plain int cast to RESULT, so a test can choose codes other than success; the
    // two trailing int arguments are not recorded.
    return static_cast<RESULT>(contextMenuAnswer_);
}

RESULT DBComponentSpy::answerContextMenu(int answer) {
    contextMenuAnswer_ = answer;
    return RESULT_OK;
}

// Tells only whether a widget was given, not which one: "resized widget 640x480" or "resized none
// 640x480".
RESULT DBComponentSpy::onResized(kiv::IComponent* widget, int width, int height) {
    note(journal_, std::string("resized ") + (widget != nullptr ? "widget " : "none ") +
                       std::to_string(width) + "x" + std::to_string(height));
    return RESULT_OK;
}

RESULT DBComponentSpy::onFieldContextMenu(int column, int row, const std::wstring& field) {
    note(journal_,
         "contextmenu " + std::to_string(column) + " " + std::to_string(row) + " " + narrow(field));
    return RESULT_OK;
}

RESULT DBComponentSpy::onRequestExitEdit(const std::string& key, const std::wstring& field,
                                         const kiv::data::Record& values) {
    std::wstring value;
    values.getValueByName("", value);
    std::string text;
    kiv::unicodeToAnsi(value, text);
    // The entry is written before events are pumped, so whatever those events journal gets a
    // higher number.
    note(journal_, "requestExitEdit " + key + " " + narrow(field) + " " + text);
    if (pumpDuringExit_) QCoreApplication::processEvents();
    // Read after the pump, so an event that calls answerExitEdit meanwhile decides this very
    // answer.
    return static_cast<RESULT>(exitEditAnswer_);
}

RESULT DBComponentSpy::answerExitEdit(int answer) {
    exitEditAnswer_ = answer;
    return RESULT_OK;
}

RESULT DBComponentSpy::pumpDuringExitEdit(bool pump) {
    pumpDuringExit_ = pump;
    return RESULT_OK;
}

}  // namespace grid3test
