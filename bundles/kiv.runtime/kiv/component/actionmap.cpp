#include "kiv/component/actionmap.h"

#include "kiv/component/action.h"

namespace kiv {

// A copy never owns: two owning maps would delete the same actions twice.
ActionMap::ActionMap(const ActionMap& other)
    : actions_(other.actions_), position_(actions_.end()), owning_(false) {}

ActionMap& ActionMap::operator=(const ActionMap& other) {
    if (this != &other) {
        clear();
        actions_ = other.actions_;
        owning_ = false;
        position_ = actions_.end();
    }
    return *this;
}

ActionMap::~ActionMap() {
    clear();
}

void ActionMap::drop(Action* action) {
    if (owning_) delete action;
}

bool ActionMap::add(const std::string& id, Action* action) {
    auto found = actions_.find(id);
    if (found == actions_.end()) {
        actions_.emplace(id, action);
        return true;
    }
    Action* stored = found->second;
    if (stored == action) return action == nullptr;  // never delete what stays stored
    if (stored != nullptr && action != nullptr && stored->is(action)) return false;
    drop(stored);
    found->second = action;
    return true;
}

bool ActionMap::remove(const std::string& id) {
    auto found = actions_.find(id);
    if (found == actions_.end()) return false;
    Action* action = found->second;
    if (position_ == found) ++position_;
    actions_.erase(found);
    drop(action);
    return true;
}

Action* ActionMap::find(const std::string& id) const {
    auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void ActionMap::clear() {
    std::map<std::string, Action*> gone;
    gone.swap(actions_);
    position_ = actions_.end();
    for (auto& entry : gone) drop(entry.second);
}

void ActionMap::update() {
    for (auto it = actions_.begin(); it != actions_.end();) {
        Action* action = it->second;
        if (action != nullptr && action->actionValid()) {
            ++it;
            continue;
        }
        if (position_ == it) ++position_;
        it = actions_.erase(it);
        drop(action);
    }
}

void ActionMap::begin() {
    position_ = actions_.begin();
}

Action* ActionMap::current() const {
    return position_ == actions_.end() ? nullptr : position_->second;
}

void ActionMap::next() {
    if (position_ != actions_.end()) ++position_;
}

}  // namespace kiv
