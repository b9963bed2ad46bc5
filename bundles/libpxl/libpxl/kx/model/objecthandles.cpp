#include "kx/model/objecthandles.h"

namespace kx {

unsigned long long ObjectHandles::issue(const DbObject* object) {
    if (object == nullptr) return 0;
    prune();
    // A live reader's object is alive, so the pointers compare as identities.
    for (const auto& entry : objects_) {
        if (entry.second.object() == object) return entry.first;
    }
    const unsigned long long handle = next_++;
    objects_.emplace(handle, DbObjectReader(object));
    return handle;
}

DbObject* ObjectHandles::find(unsigned long long handle) const {
    auto found = objects_.find(handle);
    return found != objects_.end() ? found->second.object() : nullptr;
}

std::size_t ObjectHandles::prune() {
    for (auto it = objects_.begin(); it != objects_.end();) {
        it = it->second.isValid() ? std::next(it) : objects_.erase(it);
    }
    return objects_.size();
}

}  // namespace kx
