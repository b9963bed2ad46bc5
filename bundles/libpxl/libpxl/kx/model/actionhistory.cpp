/*
 * Records changes as items of an open action and moves finished actions between an undo and a redo
 * list. beginAction opens an action, the append calls fill it, and endAction submits it and either
 * keeps it or takes it back. undo, redo and gotoAction share step, which carries one action from
 * one list to the other. When nothing is being recorded, callers get the shared none action, so
 * they can append without testing for null.
 */
#include "kx/model/actionhistory.h"

#include "kx/base/runmode.h"
#include "kx/base/text.h"
#include "kx/model/actionitem.h"

namespace kx {

// ---- Action

Action::Action(const std::string& name) : name_(name) {}

Action::Action(NilTag) {}

Action::~Action() {
    // The whole list is cleared before the vector deletes the first item.
    for (auto& item : items_) item->clear();
}

Action& Action::none() {
    static Action nil{NilTag{}};
    return nil;
}

bool Action::appendCreateObject(DbObject* object) {
    if (!isValid() || !object) return false;
    items_.push_back(std::make_unique<ActionItemObjectAdd>(object));
    return true;
}

bool Action::appendDeleteObject(DbObject* object) {
    if (!isValid() || !object) return false;
    items_.push_back(std::make_unique<ActionItemObjectDelete>(object));
    return true;
}

bool Action::appendModifyObject(DbObject* object) {
    if (!isValid() || !object) return false;
    items_.push_back(std::make_unique<ActionItemObjectModify>(object));
    return true;
}

bool Action::appendModifyObject(DbObject* object, const std::string& names) {
    if (!isValid() || !object) return false;
    std::vector<std::string> list;
    splitString(names, ',', list);
    if (list.empty()) return false;
    items_.push_back(std::make_unique<ActionItemObjectModifyCustomFields>(object, list));
    return true;
}

void Action::appendItem(IActionItem* item) {
    if (!isValid() || !item) return;
    items_.emplace_back(item);
}

bool Action::empty() const {
    for (const auto& item : items_)
        if (!item->empty()) return false;
    return true;
}

bool Action::submit(Model& model) {
    // Items after the first failure are not submitted; endAction then undoes the action as a
    // whole, unless it is empty.
    for (auto& item : items_)
        if (!item->submit(model)) return false;
    return true;
}

bool Action::undo(Model& model) {
    bool ok = true;
    // Later items may build on earlier ones, so they are taken back in reverse.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (!(*it)->undo(model)) ok = false;
    return ok;
}

bool Action::redo(Model& model) {
    bool ok = true;
    for (auto& item : items_)
        if (!item->redo(model)) ok = false;
    return ok;
}

// ---- ActionHistory

ActionHistory::ActionHistory(Model& model) : model_(model) {}

ActionHistory::~ActionHistory() {
    clear();
}

Action& ActionHistory::beginAction(const std::string& name) {
    if (open_) endAction();
    // The redo list goes even when recording is off and no action is opened.
    redo_.clear();
    if (!undoRecording()) return Action::none();
    open_ = std::make_unique<Action>(name);
    return *open_;
}

Action& ActionHistory::currentAction() {
    return open_ ? *open_ : Action::none();
}

bool ActionHistory::endAction() {
    if (!open_) return false;
    // open_ is null from here on, so a currentAction() call made while the items submit or undo
    // gets the none action and cannot add to this one.
    std::unique_ptr<Action> action = std::move(open_);
    redo_.clear();
    // A failed submit is forgiven when no item holds a change, as there is nothing to take back.
    if (action->submit(model_) || action->empty()) {
        undo_.push_back(std::move(action));
        return true;
    }
    action->undo(model_);
    return false;
}

void ActionHistory::cancelAction() {
    std::unique_ptr<Action> action = std::move(open_);
    if (action) action->undo(model_);
}

bool ActionHistory::step(ActionList& from, ActionList& to, bool undo, bool& ok) {
    if (from.empty()) return false;
    std::unique_ptr<Action> action = std::move(from.back());
    // The action is in neither list while it runs, and it is pushed onto the other one whether or
    // not its items succeeded.
    from.pop_back();
    ok = undo ? action->undo(model_) : action->redo(model_);
    to.push_back(std::move(action));
    return true;
}

bool ActionHistory::undo() {
    bool ok = false;
    return step(undo_, redo_, true, ok) && ok;
}

bool ActionHistory::redo() {
    bool ok = false;
    return step(redo_, undo_, false, ok) && ok;
}

bool ActionHistory::gotoAction(int n) {
    bool moved = false;
    bool ok = true;
    for (int i = 0; i < (n < 0 ? -n : n); ++i) {
        bool stepOk = false;
        // Running out of actions ends the loop without counting as a failure: n = -3 with two
        // actions to undo makes two steps and answers true if both went well.
        if (!(n < 0 ? step(undo_, redo_, true, stepOk) : step(redo_, undo_, false, stepOk))) break;
        moved = true;
        if (!stepOk) ok = false;
    }
    return moved && ok;
}

void ActionHistory::getUndoList(std::vector<std::string>& names) const {
    for (const auto& action : undo_) names.push_back(action->name());
}

void ActionHistory::getRedoList(std::vector<std::string>& names) const {
    for (const auto& action : redo_) names.push_back(action->name());
}

void ActionHistory::clear() {
    open_.reset();
    undo_.clear();
    redo_.clear();
}

}  // namespace kx
