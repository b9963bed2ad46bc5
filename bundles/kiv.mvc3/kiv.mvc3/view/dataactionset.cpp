/*
 * Holds a table view's six actions and decides which of them are enabled. Numbered events move the
 * status between no data, browsing, editing and saving, and each accepted event recomputes the
 * enabled flags from the status and the view's answers. Running an action goes the other way,
 * calling back into the view.
 */
#include "kiv.mvc3/view/dataactionset.h"

#include <string>

#include "kiv.mvc3/idataview.h"
#include "kiv/store/btree.h"

namespace kiv::mvc3 {

namespace {

struct DataActionInfo {
    // Also the action's index in the set's array.
    int kind;
    const char* id;
    const wchar_t* label;
    const char* iconId;
};

// Creation order: query, save, cancel, edit, add, delete.
constexpr DataActionInfo kDataActions[] = {
    {kActionQuery, "kiv.mvc3.tabledataview.query", L"查询", "kiv.mvc3.icon.query"},
    {kActionSave, "kiv.mvc3.tabledataview.save", L"保存", "kiv.mvc3.icon.save"},
    {kActionCancel, "kiv.mvc3.tabledataview.cancel", L"取消", "kiv.mvc3.icon.cancel"},
    {kActionEdit, "kiv.mvc3.tabledataview.edit", L"编辑", "kiv.mvc3.icon.cancel"},
    {kActionAdd, "kiv.mvc3.tabledataview.add", L"添加", "kiv.mvc3.icon.cancel"},
    {kActionDelete, "kiv.mvc3.tabledataview.delete", L"删除", "kiv.mvc3.icon.cancel"},
};

bool isOneOf(int value, std::initializer_list<int> values) {
    for (int v : values) {
        if (v == value) return true;
    }
    return false;
}

// A child table's view whose parent view shows no object (none, or a group node): an object
// added there would belong to nothing.
bool hasNoParentObject(ITableDataView* view) {
    std::string parent;
    return view->getParentObjectId(parent) == RESULT_OK && parent.empty();
}

}  // namespace

void DataAction::onRun() {
    if (view_ == nullptr) return;
    switch (kind_) {
        case kActionAdd: {
            // Checked again here because the enabled flag dates from the last updateEnabled, and
            // the parent's current object may have changed since.
            if (hasNoParentObject(view_)) break;
            BTree node;
            view_->appendObject(node);
            break;
        }
        case kActionDelete: {
            std::string id;
            if (view_->getCurrentObjectId(id) == RESULT_OK && !id.empty()) view_->deleteObject(id);
            break;
        }
        case kActionSave:
            view_->save();
            break;
        case kActionCancel:
            view_->cancel();
            break;
        case kActionEdit:
            // Event 3 is the one onEvent turns from browsing into editing, unless the view is
            // read-only.
            view_->onStatusEvent(3);
            break;
        default:
            break;
    }
}

DataActionSet::DataActionSet(ITableDataView* view) : view_(view) {
    for (const DataActionInfo& info : kDataActions) {
        auto action = std::make_unique<DataAction>(info.kind, view);
        action->create(info.id, info.label, nullptr, std::string());
        action->setIconId(info.iconId);
        actions_[info.kind] = std::move(action);
    }
}

DataAction* DataActionSet::action(int kind) const {
    // A kind outside the array gives null, which attachAction ignores.
    if (kind < 0 || kind >= static_cast<int>(actions_.size())) return nullptr;
    return actions_[kind].get();
}

void DataActionSet::attachAction(int kind, const Action* action) {
    if (DataAction* own = this->action(kind)) own->attach(action);
}

void DataActionSet::onEvent(int event) {
    if (view_ == nullptr) return;
    // These questions are answered by result code: RESULT_OK means yes and anything else no.
    const bool readOnly = view_->isReadOnly() == RESULT_OK;
    const bool autoEdit = view_->isAutoEdit() == RESULT_OK;
    const bool modified = view_->isModified() == RESULT_OK;
    // Stays 0 when the status does not accept the event.
    int next = 0;
    switch (status_) {
        case kStatusNoData:
            if (event == 1) next = kStatusBrowsing;
            break;
        case kStatusBrowsing:
            // Event 3 needs only a writable view, while 5, 6 and 7 start editing only if the view
            // is also auto-edit.
            if (event == 0)
                next = kStatusNoData;
            else if (isOneOf(event, {2, 4}))
                next = kStatusBrowsing;
            else if (event == 3 && !readOnly)
                next = kStatusEditing;
            else if (isOneOf(event, {5, 6, 7}) && !readOnly && autoEdit)
                next = kStatusEditing;
            break;
        // Event 6 depends on pending changes: with none it returns to browsing, otherwise editing
        // goes on.
        case kStatusEditing:
            // The table going away while editing leaves no data to edit.
            if (event == 0)
                next = kStatusNoData;
            else if (isOneOf(event, {2, 9, 10}))
                next = kStatusBrowsing;
            else if (isOneOf(event, {4, 5, 7}))
                next = kStatusEditing;
            else if (event == 6)
                next = modified ? kStatusEditing : kStatusBrowsing;
            else if (event == 8)
                next = kStatusSaving;
            break;
        // While saving, only 0, 10 and 12 count; event 5, for example, which keeps editing going,
        // is ignored here.
        case kStatusSaving:
            if (event == 0)
                next = kStatusNoData;
            else if (event == 10)
                next = kStatusBrowsing;
            else if (event == 12)
                next = kStatusEditing;  // the save failed: the changes are pending
            break;
        default:
            break;
    }
    // Landing on the same status still goes on: event 4 while editing leaves status_ as it is, but
    // save and cancel follow isModified, whose answer may have changed.
    if (next == 0) return;
    status_ = next;
    updateEnabled();
}

void DataActionSet::updateEnabled() {
    if (view_ == nullptr) return;
    int status = status_;
    // The view's own status, if it supplies one, takes precedence over status_.
    view_->getStatus(status);
    const bool readOnly = view_->isReadOnly() == RESULT_OK;
    const bool autoEdit = view_->isAutoEdit() == RESULT_OK;
    const bool addable = !readOnly && !hasNoParentObject(view_);
    // All start false, so with no data or during a save nothing is enabled.
    bool query = false, save = false, cancel = false, edit = false, add = false, remove = false;
    // An auto-edit view offers add and delete straight from browsing; another view offers edit
    // first, and add and delete once editing.
    if (status == kStatusBrowsing && autoEdit) {
        query = true;
        add = addable;
        remove = view_->canDelete() == RESULT_OK;
    } else if (status == kStatusBrowsing) {
        query = true;
        edit = true;
    } else if (status == kStatusEditing) {
        const bool modified = view_->isModified() == RESULT_OK;
        save = modified;
        cancel = modified;
        add = addable;
        remove = view_->canDelete() == RESULT_OK;
    }
    // The constructor made an action for each of these six kinds, so none of the pointers is null.
    actions_[kActionQuery]->setEnabled(query);
    actions_[kActionSave]->setEnabled(save);
    actions_[kActionCancel]->setEnabled(cancel);
    actions_[kActionEdit]->setEnabled(edit);
    actions_[kActionAdd]->setEnabled(add);
    actions_[kActionDelete]->setEnabled(remove);
}

}  // namespace kiv::mvc3
