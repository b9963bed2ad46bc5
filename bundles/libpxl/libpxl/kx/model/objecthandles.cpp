/*
 * Numbers objects on demand through two maps, object to number and number to reader, kept in step
 * so that a reused address never answers to a dead object's number.
 */
#include "kx/model/objecthandles.h"

#include <algorithm>

namespace kx {

unsigned long long ObjectHandles::issue(const DbObject* object) {
    if (object == nullptr) return 0;
    auto known = numbers_.find(object);
    if (known != numbers_.end()) {
        auto entry = objects_.find(known->second);
        // A live reader's object is alive, so the pointers compare as identities.
        if (entry != objects_.end() && entry->second.object() == object) return known->second;
        if (entry != objects_.end()) objects_.erase(entry);
        numbers_.erase(known);
    }
    // The next limit is twice the survivors but at least 64: 50 left give 100, 20 left give 64.
    // Full scans thus stay rare as the table grows.
    if (objects_.size() >= pruneAt_) pruneAt_ = std::max<std::size_t>(64, prune() * 2);
    const unsigned long long handle = next_++;
    objects_.emplace(handle, DbObjectReader(object));
    numbers_[object] = handle;
    return handle;
}

DbObject* ObjectHandles::find(unsigned long long handle) const {
    auto found = objects_.find(handle);
    return found != objects_.end() ? found->second.object() : nullptr;
}

std::size_t ObjectHandles::prune() {
    for (auto it = numbers_.begin(); it != numbers_.end();) {
        auto entry = objects_.find(it->second);
        if (entry != objects_.end() && entry->second.isValid()) {
            ++it;
            continue;
        }
        // Both entries go together, or the number would linger in one map.
        if (entry != objects_.end()) objects_.erase(entry);
        it = numbers_.erase(it);
    }
    return objects_.size();
}

}  // namespace kx
