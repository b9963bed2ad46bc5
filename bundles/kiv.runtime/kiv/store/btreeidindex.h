#pragma once
// The handles of a tree view by node id, in one flat table: a look-up reads one slot (ids of
// up to 15 characters are held in the slot) instead of following list nodes.

#include <cstddef>
#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kiv {

class BTree;

class KIV_API BTreeIdIndex {
public:
    // The handle of the id, or null.
    BTree* find(const std::string& id) const;
    // Adds the id or gives it another handle; `handle` is never null. The id's handle before,
    // or null.
    BTree* set(const std::string& id, BTree* handle);
    void erase(const std::string& id);
    void clear();
    // Makes room for `count` entries at once.
    void reserve(size_t count);
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    struct Slot {
        std::string id;
        size_t hash = 0;
        BTree* handle = nullptr;  // null for a free slot
    };

    // The slot of the id, or of the free slot where it would go.
    size_t slotOf(const std::string& id, size_t hash) const;
    void grow();
    void rehash(size_t slots);

    // Linear probing over a power-of-two number of slots, at most half of them used.
    std::vector<Slot> m_slots;
    size_t m_size = 0;
};

}  // namespace kiv
