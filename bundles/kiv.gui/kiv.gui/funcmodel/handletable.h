#pragma once
// ds::HandleTable: the ids a model issues for its parts, connectors and groups. Records carry
// these ids ("parthandle", "connecthandle", "grouphandle"); an id is resolved only through its
// table, so a stale or forged value finds nothing. Ids start at 1 and are never reused.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ds {

template <class T>
class HandleTable {
public:
    uint64_t issue(T* object) {
        const uint64_t id = next_++;
        entries_.push_back(Entry{id, object});
        return id;
    }
    void drop(uint64_t id) {
        Entry* entry = locate(id);
        if (entry == nullptr || entry->object == nullptr) return;
        entry->object = nullptr;
        // Dropped entries are swept out once they are half of the table.
        if (++dropped_ * 2 >= entries_.size()) sweep();
    }
    T* find(uint64_t id) const {
        const Entry* entry = const_cast<HandleTable*>(this)->locate(id);
        return entry != nullptr ? entry->object : nullptr;
    }

private:
    // In ascending id order, as issued; a dropped entry holds null until swept out.
    struct Entry {
        uint64_t id;
        T* object;
    };

    Entry* locate(uint64_t id) {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& entry, uint64_t key) { return entry.id < key; });
        return it != entries_.end() && it->id == id ? &*it : nullptr;
    }
    void sweep() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry& entry) { return entry.object == nullptr; }),
                       entries_.end());
        dropped_ = 0;
    }

    uint64_t next_ = 1;
    std::vector<Entry> entries_;
    std::size_t dropped_ = 0;
};

}  // namespace ds
