#pragma once
// A map from action id to action handle, owning its actions or not.

#include <map>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

class Action;

// Actions by id in byte-wise id order. An owning map deletes every action it drops.
class KIV_API ActionMap {
public:
    explicit ActionMap(bool owning = false) : owning_(owning) {}
    // Copies share the same action pointers but never own them; the copy starts a fresh
    // iteration.
    ActionMap(const ActionMap& other);
    ActionMap& operator=(const ActionMap& other);
    ~ActionMap();

    // True when the entry was entered or replaced; false when the id already holds a handle on
    // the same action.
    bool add(const std::string& id, Action* action);
    bool remove(const std::string& id);
    Action* find(const std::string& id) const;
    void clear();
    // Drops the entries whose action is null or was destroyed.
    void update();
    int count() const { return static_cast<int>(actions_.size()); }
    bool isOwning() const { return owning_; }

    void begin();
    // The action at the position, or null at the end.
    Action* current() const;
    void next();

private:
    void drop(Action* action);

    std::map<std::string, Action*> actions_;
    std::map<std::string, Action*>::iterator position_ = actions_.end();
    bool owning_;
};

}  // namespace kiv
