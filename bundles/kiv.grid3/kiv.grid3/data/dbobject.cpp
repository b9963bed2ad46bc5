/*
 * Connects a widget's owner to a DB view and reads and writes records through it. The content is
 * either the value tree or, when the view grants one, a list; listed_ tells which, and lookups
 * choose their path by it. boundView() is asked afresh in each operation, and when it gives null
 * the reads and writes of bound fields fail, while record lookups use local data. generation_
 * rises whenever the content is replaced, so a position taken earlier can be recognised as
 * outdated.
 */
#include "kiv.grid3/data/dbobject.h"

#include "kiv.grid3/features.h"
#include "kiv.grid3/irecordsource.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/tablefield.h"
#include "kiv/store/tablemetametadefine.h"

namespace G3 {

using kiv::RESULT_OK;

DBObject::DBObject() : local_(createRecordSource(*this)) {}

DBObject::~DBObject() {
    // Detaching needs the interface and the owner, so it comes before dropView clears the view.
    kiv::mvc3::IDBView* view = boundView();
    if (view != nullptr && owner_ != nullptr) {
        kiv::grid3::feature::DBComponent handle(owner_);
        if (handle.isValid()) view->detachWidget(handle);
    }
    dropView();
}

kiv::IComponent* DBObject::dbView() const {
    return view_ != nullptr ? view_->component() : nullptr;
}

// viewInterface_ is a bare pointer, handed out only while the weak reference still yields its
// component; a view that is gone therefore reads as unbound. Use this instead of the field.
kiv::mvc3::IDBView* DBObject::boundView() const {
    return dbView() != nullptr ? viewInterface_ : nullptr;
}

// False means the view was already set and nothing changed. Otherwise the old content is dropped
// first, then the widget is detached from the old view and attached to the new one.
bool DBObject::setDBView(kiv::IComponent* view) {
    if (view == dbView()) return false;
    // Taken before dropView, which clears the interface still needed for detachWidget.
    kiv::mvc3::IDBView* current = boundView();
    valueTree_ = kiv::BTree::nil();
    forgetList();
    ++generation_;
    kiv::grid3::feature::DBComponent handle(owner_);
    kiv::mvc3::IDBView* next = kiv::mvc3::IDBView::cast(view);
    if (handle.isValid()) {
        if (current != nullptr) current->detachWidget(handle);
        dropView();
        if (next != nullptr) {
            view_ = view->runtimeData().weakRef();
            if (view_ != nullptr) {
                // Balanced by the decRef in dropView. The interface is set only together with a
                // reference, since boundView relies on the pair.
                view_->incRef();
                viewInterface_ = next;
            }
            // The content is read before the widget is attached, so it is in place by the time the
            // view knows the widget.
            readView(*next);
            next->attachWidget(handle);
        }
    }
    refreshBound();
    return true;
}

void DBObject::readView(kiv::mvc3::IDBView& view) {
    // The view is asked for a list only if takesList() allows it. Otherwise the list table is
    // emptied, so no rows of an earlier list remain, and the tree is read.
    listed_ = takesList() && view.getList(valueTree_, listTable_) == RESULT_OK;
    if (listed_) return;
    listTable_ = kiv::BTable();
    view.getTree(valueTree_);
}

// For callers that need the tree even while a list is shown: it replaces the list by the view's
// tree and raises generation_. The next updateTree may return to the list.
const kiv::BTree& DBObject::wholeTree() {
    kiv::mvc3::IDBView* view = boundView();
    if (listed_ && view != nullptr) {
        forgetList();
        view->getTree(valueTree_);
        ++generation_;
    }
    return valueTree_;
}

kiv::BTree DBObject::listNode(int row) const {
    kiv::BTree node;
    kiv::mvc3::IDBView* view = boundView();
    if (view != nullptr) view->getListNode(row, node);
    return node;
}

// Leaves both pointers null, so a repeated call releases nothing twice.
void DBObject::dropView() {
    if (view_ != nullptr) view_->decRef();
    view_ = nullptr;
    viewInterface_ = nullptr;
}

// The view finds records by key only: the empty key is its cursor's.
int DBObject::getRecord(const std::string& key, kiv::BTree& out) {
    kiv::mvc3::IDBView* view = boundView();
    // Unbound, the key goes to the local source as it is, even when empty.
    if (view == nullptr) return local_->getRecord(key, out);
    std::string at = key;
    if (at.empty()) view->getCurrentObjectId(at);
    return view->findNode(at, out);
}

// While bound the view answers, list or tree, brought up to date: the value tree is emptied
// when the view leaves its tree for the list, until the next updateTree.
kiv::BTree DBObject::findRecord(const std::string& key) {
    kiv::BTree out;
    if (kiv::mvc3::IDBView* view = boundView()) {
        view->findNode(key, out);
        return out;
    }
    return valueTree_.find(key);
}

// A bound view counts as data even if it has no records; only local data is counted.
bool DBObject::hasData() const {
    return isBound() || local_->topCount() > 0;
}

void DBObject::updateTree() {
    kiv::mvc3::IDBView* view = boundView();
    // Unbound, the tree and generation_ stay as they are.
    if (view == nullptr) return;
    readView(*view);
    ++generation_;
}

// Empties the content but keeps the binding; the next updateTree reads it again.
void DBObject::dropTree() {
    valueTree_ = kiv::BTree::nil();
    forgetList();
    ++generation_;
}

// The view answers with a result code, where RESULT_OK means yes. An unbound object is not
// read-only, and showsNoObject is false for it too.
bool DBObject::isViewReadOnly() const {
    kiv::mvc3::IDBView* view = boundView();
    return view != nullptr && view->isReadOnly() == RESULT_OK;
}

bool DBObject::showsNoObject() const {
    kiv::mvc3::IDBView* view = boundView();
    return view != nullptr && view->cursorOnObject() != RESULT_OK;
}

void DBObject::sortBy(const std::wstring& field, bool flag) {
    if (kiv::mvc3::IDBView* view = boundView()) view->setSortField(field, flag);
}

void DBObject::setSortOrder(const std::wstring& field, bool flag) {
    if (kiv::mvc3::IDBView* view = boundView()) view->setSortOrder(field, flag);
}

void DBObject::applySort() {
    kiv::callProcedure(dbView(), "applySort");
}

// A result code, not a bool: RESULT_NONE while unbound.
int DBObject::keepsColumnWidths() const {
    kiv::mvc3::IDBView* view = boundView();
    return view != nullptr ? view->hasUserFlag() : kiv::RESULT_NONE;
}

// Leaves count untouched while unbound, so the caller must initialise it.
void DBObject::columnWidthCount(int& count) const {
    if (kiv::mvc3::IDBView* view = boundView()) view->getFieldSettingCount(count);
}

// Both branches return an int from their source: the view's answer to the edit request, or the
// local check that the field exists.
int DBObject::canEdit(const std::string& key, const std::wstring& field) {
    if (kiv::mvc3::IDBView* view = boundView()) return view->requestEnterEdit(key, field);
    return local_->hasField(key, field);
}

// An empty key means the view's cursor record. A listed record is found by the view; otherwise the
// value tree's own index is used, so the node belongs to the tree shown here.
bool DBObject::recordNode(kiv::mvc3::IDBView& view, const std::string& key, kiv::BTree& out) {
    if (key.empty()) {
        std::string cursor;
        view.getCurrentObjectId(cursor);
        return view.findNode(cursor, out) == RESULT_OK;
    }
    if (listed_) return view.findNode(key, out) == RESULT_OK;
    kiv::BTreeView* tree = valueTree_.treeview();
    out = tree != nullptr ? tree->at(key) : kiv::BTree::nil();
    return out.isValid();
}

// The view's own answer serves when it comes from the value tree's index, else the key is
// looked up there.
bool DBObject::cursorNode(kiv::mvc3::IDBView& view, kiv::BTree& node, std::string& key) {
    // Cleared so that a key left by the caller cannot pass the test below as the view's answer. If
    // the view names none, recordNode falls back to the cursor and the key stays empty.
    key.clear();
    // A listed record's node is the view's own.
    if (view.getCurrentNode(key, node) == RESULT_OK && !key.empty() &&
        (listed_ ? node.isValid() : isOwnTree(node.treeview())))
        return true;
    return recordNode(view, key, node);
}

bool DBObject::isOwnTree(const kiv::BTreeView* tree) const {
    // The null test keeps two missing trees from comparing as equal.
    const kiv::BTreeView* own = valueTree_.treeview();
    return own != nullptr && tree == own;
}

bool DBObject::readBoundField(const std::wstring& field, kiv::BField& out, std::string& key) {
    kiv::mvc3::IDBView* view = boundView();
    kiv::BTree node;
    return view != nullptr && cursorNode(*view, node, key) && node.getValue(field, out);
}

bool DBObject::readBoundField(const kiv::TableField& field, kiv::BField& out, std::string& key) {
    kiv::mvc3::IDBView* view = boundView();
    if (view == nullptr) return false;
    // The view's row of the cursor object, found once for all the widgets it notifies, where
    // its node is the one cursorNode would take.
    const kiv::BTreeView* tree = nullptr;
    const kiv::BTable* table = nullptr;
    int row = -1;
    key.clear();
    const bool answered = view->getCurrentRow(key, tree, table, row) == RESULT_OK;
    // The quick path: table and row are used directly, without a node, but only for a list or for
    // this object's own tree.
    if (answered && (listed_ || isOwnTree(tree))) return field.getValue(*table, row, out);
    // Where the view answered, the cursor's node is another tree's: its key is looked up as
    // cursorNode would.
    kiv::BTree node;
    if (!(answered ? recordNode(*view, key, node) : cursorNode(*view, node, key))) return false;
    // Only an object node is read by its table row; other nodes are asked by field name.
    if (node.type() != kiv::BTree::OBJECT_NODE) return node.getValue(field.name(), out);
    const kiv::BTable& own = node.table();
    return field.getValue(own, own.objectIndex(node.id()), out);
}

// An immediate write goes to the view alone through commitEdit. Otherwise the view must first
// accept requestEditing, and only then is the node changed, so a refusal leaves the shown value as
// it was.
bool DBObject::writeBoundField(const std::string& key, const std::wstring& field,
                               const kiv::BField& current, const kiv::data::Variant& input,
                               bool immediate) {
    kiv::mvc3::IDBView* view = boundView();
    if (view == nullptr) return false;
    // No value: the record handed over holds nothing under "", and the node's field is unset.
    const bool noValue = !input.isValueValid();
    // The input passes through a copy of the current field, and the value read back is what the
    // view gets. If either step fails, the view is not contacted.
    kiv::BField value(current);
    kiv::data::Variant converted;
    if (!noValue && (!value.set(input) || !value.get(converted))) return false;
    kiv::data::Record values;
    if (!noValue) values.setValueByName("", converted);
    if (immediate) return view->commitEdit(key, field, values) == RESULT_OK;
    if (view->requestEditing(key, field, values) != RESULT_OK) return false;
    kiv::BTree node;
    return recordNode(*view, key, node) &&
           node.setValue(field, noValue ? kiv::BField::nil() : value);
}

bool DBObject::readBoundText(const std::wstring& field, std::wstring& out) {
    out.clear();
    // Rereads the view first, so each call while bound also raises generation_.
    if (isBound()) updateTree();
    kiv::BField value;
    std::string key;
    if (!readBoundField(field, value, key) || !value.isValueValid()) return false;
    return value.metameta().toString(value, out);
}

// False for an unset field as well as for a missing record, so the result alone does not tell them
// apart.
bool DBObject::readStoredValue(const std::string& key, const std::wstring& field,
                               kiv::data::Variant& out) {
    kiv::mvc3::IDBView* view = boundView();
    kiv::BTree node;
    kiv::BField value;
    return view != nullptr && recordNode(*view, key, node) && node.getValue(field, value) &&
           value.isValueValid() && value.get(out);
}

// Sends the value already in the node to the view. An unset field is sent as an empty record, the
// same form writeBoundField uses for no value.
bool DBObject::commitStoredValue(const std::string& key, const std::wstring& field) {
    kiv::mvc3::IDBView* view = boundView();
    kiv::BTree node;
    kiv::BField stored;
    if (view == nullptr || !recordNode(*view, key, node) || !node.getValue(field, stored)) {
        return false;
    }
    kiv::data::Record values;
    if (stored.isValueValid()) {
        kiv::data::Variant value;
        if (!stored.get(value)) return false;
        values.setValueByName("", value);
    }
    return view->commitEdit(key, field, values) == RESULT_OK;
}

// Changes only the node and does not tell the view; commitStoredValue can send the value later. An
// invalid value unsets the field.
bool DBObject::storeValue(const std::string& key, const std::wstring& field,
                          const kiv::data::Variant& value) {
    kiv::mvc3::IDBView* view = boundView();
    kiv::BTree node;
    if (view == nullptr || !recordNode(*view, key, node)) return false;
    return value.isValueValid() ? node.setValue(field, value)
                                : node.setValue(field, kiv::BField::nil());
}

}  // namespace G3
