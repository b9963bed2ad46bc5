#include "kiv/component/actionhandles.h"

#include <map>
#include <mutex>

namespace kiv {

namespace {

struct HandleTable {
    std::mutex mutex;
    std::map<uint64_t, Action*> handles;
    uint64_t last = 0;
};

// Never destroyed: registrations may end while static objects are torn down.
HandleTable& table() {
    static HandleTable* made = new HandleTable();
    return *made;
}

}  // namespace

ActionHandleRegistration::ActionHandleRegistration(Action* action) {
    HandleTable& handles = table();
    std::lock_guard<std::mutex> hold(handles.mutex);
    id_ = ++handles.last;
    handles.handles.emplace(id_, action);
}

ActionHandleRegistration::~ActionHandleRegistration() {
    HandleTable& handles = table();
    std::lock_guard<std::mutex> hold(handles.mutex);
    handles.handles.erase(id_);
}

Action* findActionHandle(uint64_t id) {
    HandleTable& handles = table();
    std::lock_guard<std::mutex> hold(handles.mutex);
    auto found = handles.handles.find(id);
    return found != handles.handles.end() ? found->second : nullptr;
}

}  // namespace kiv
