#pragma once
// The handles of a tree view by node id, in one flat table of small slots: a look-up reads one
// slot and compares the id with its copy in one block of all ids, without a block per id.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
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
    // Notes an entry to add with the others at commitStaged(), as set() would add it then:
    // its id is hashed and copied now, while it is at hand. set() and erase() commit first;
    // find() and size() do not see it before. `handle` is never null.
    void stage(const std::string& id, BTree* handle);
    // Adds the staged entries in their order, as many set() calls would, filling the slots in
    // their order in the table instead of anywhere. False when an entry's id had another
    // handle before it (a repeated id).
    bool commitStaged();
    bool hasStaged() const { return !m_staged.empty(); }
    // Whether a commit since the last call (or clear()), also one made by set() or erase(), met
    // a repeated id; the answer is cleared.
    bool takeRepeated() { return std::exchange(m_repeated, false); }
    // Makes room for `count` entries at once.
    void reserve(size_t count);
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    struct Slot {
        size_t hash = 0;
        BTree* handle = nullptr;  // null for a free slot
        uint32_t at = 0;          // the id's first byte in m_ids
        uint32_t length = 0;
    };

    // The slot of the id, or of the free slot where it would go.
    size_t slotOf(const std::string& id, size_t hash) const;
    // Appends the id's bytes for a new slot.
    void keep(Slot& slot, const std::string& id);
    void grow();
    void rehash(size_t slots);
    // Copies the live ids into a new block, dropping those of erased entries.
    void compact();

    // Adds a slot made by stage(); false when its id had another handle.
    bool enter(const Slot& made);

    // Linear probing over a power-of-two number of slots, at most half of them used.
    std::vector<Slot> m_slots;
    size_t m_size = 0;
    std::vector<char> m_ids;
    size_t m_erasedBytes = 0;
    // Entries staged, their ids already in m_ids.
    std::vector<Slot> m_staged;
    // A commit met a repeated id since takeRepeated().
    bool m_repeated = false;
};

}  // namespace kiv
