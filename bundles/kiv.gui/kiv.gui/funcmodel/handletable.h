#pragma once
// ds::HandleTable: the ids a model issues for its parts, connectors and groups. Records carry
// these ids ("parthandle", "connecthandle", "grouphandle"); an id is resolved only through its
// table, so a stale or forged value finds nothing. Ids start at 1 and are never reused.

#include <cstdint>
#include <map>

namespace ds {

template <class T>
class HandleTable {
public:
    uint64_t issue(T* object) {
        const uint64_t id = next_++;
        objects_[id] = object;
        return id;
    }
    void drop(uint64_t id) { objects_.erase(id); }
    T* find(uint64_t id) const {
        auto it = objects_.find(id);
        return it != objects_.end() ? it->second : nullptr;
    }

private:
    uint64_t next_ = 1;
    std::map<uint64_t, T*> objects_;
};

}  // namespace ds
