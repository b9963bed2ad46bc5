#pragma once
// The row of each object id of a store, in one flat table of 8-byte slots (the id's hash and its
// row). An id in the form the store makes (a GUID text: 8-4-4-4-12 lowercase hex digits) is also
// held as its 16 bytes in a list by row, which a look-up compares; any other id is compared with
// the text the store keeps.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "kiv/store/objectentry.h"
#include "kivcommon/api.h"

namespace kiv {

class KIV_API ObjectIdIndex {
public:
    ObjectIdIndex() = default;
    // A copy has every row placed.
    ObjectIdIndex(const ObjectIdIndex& other) { *this = other; }
    ObjectIdIndex& operator=(const ObjectIdIndex& other);

    using Objects = std::vector<ObjectEntry>;
    // The packed bytes of a row's GUID id (zero for any other id).
    struct Packed {
        uint64_t high = 0;
        uint64_t low = 0;
        bool operator==(const Packed& other) const {
            return high == other.high && low == other.low;
        }
    };
    // What a look-up compares: the packed bytes of a GUID text, or the text's hash alone.
    struct Key {
        Packed packed;
        uint32_t tag = 0;
    };

    static Key keyOf(const std::string& id);
    // The 36 characters of the GUID text that packed into `packed` here, into `out`.
    static void textOf(const Packed& packed, char* out);
    // The packed bytes of the row's id; only for a row whose id is a GUID text.
    const Packed& packedAt(size_t row) const { return m_packed[row]; }
    // The row of the id, or -1.
    int find(const std::string& id, const Objects& objects) const;
    // Starts loading the slot where the id's key is looked for, ahead of its insert or find.
    void prefetch(const Key& key) const;
    // Adds the id at the row; false, with nothing changed, when the id has a row already.
    bool insert(const std::string& id, int row, const Objects& objects) {
        return insert(keyOf(id), id, row, objects);
    }
    // insert with the id's key already at hand.
    bool insert(const Key& key, const std::string& id, int row, const Objects& objects);
    // insert for a GUID the store just made for a new row: its slot is placed with the rows
    // noted so when the index is next looked up or changed, so that a run of appends sweeps the
    // slot table once instead of probing it anywhere for each row. Any other id is inserted now.
    void insertNew(const Key& key, const std::string& id, int row, const Objects& objects);
    // Adds the ids of the rows from `first` on, as insert would one by one; false at the first
    // non-empty id that has a row already (an empty one keeps its first row). The ids are read
    // from `objects`: only for rows whose ids are strings there, none held packed (a packed
    // row's string is empty and would be noted as ""). No store uses it; tests note rows with it.
    bool insertRows(const Objects& objects, size_t first);
    // Notes the id of a row just appended to `objects`, its key made while the text is in
    // cache; placeNoted then indexes the rows noted, in the order of their slots, so that the
    // table is swept once instead of probed anywhere for each row. False when a non-empty id
    // was found twice (the first row kept, as insertRows keeps it).
    void noteRow(const std::string& id, int row);
    // noteRow for an id read as `size` characters, when they are a GUID text; false, with
    // nothing noted, for any other text. The row's text need not be in `objects` then: a
    // GUID's row is compared by its packed bytes alone.
    bool noteGuidRow(const char* text, size_t size, int row);
    bool placeNoted(const Objects& objects);
    // As placeNoted, with the rows' slots left to be placed when the index is next looked up or
    // changed: for rows noted into an empty index, all of them GUIDs (any other id is placed
    // now). A repeated id is still found now, without the slot table. Until the slots are
    // placed, a look-up of an id whose row was told to `made` answers that row alone.
    bool placeNotedWhenNeeded(const Objects& objects);
    // A reader made the text of the row's id, which it may look up next.
    void made(int row) const;
    // Adds the id at the row or moves it there.
    void assign(const std::string& id, int row, const Objects& objects);
    // Takes the id out when it is indexed at this row.
    void erase(const std::string& id, int row, const Objects& objects);
    // Every row after `row` moves down by one, as the store does after a removal.
    void closeGap(int row);
    // Indexes every object; a repeated id keeps its first row.
    void rebuild(const Objects& objects);
    void reserve(size_t n);
    void clear();
    size_t size() const;

private:
    struct Slot {
        uint32_t tag = 0;  // the hash; its lowest bit set for a packed GUID
        int32_t row = -1;  // -1: free
    };
    // The slot of the key, or the free slot where it would go.
    size_t slotOf(const Key& key, const std::string& id, const Objects& objects) const;
    void growFor(size_t n);
    void place(const Slot& slot);
    // The row's packed bytes, zeroed, the list made long enough for it. Inline, as the note of
    // each id of a read calls it.
    Packed& packedSlot(size_t r) {
        if (r >= m_packed.size()) {
            if (r > m_packed.size()) m_packed.resize(r);
            return m_packed.emplace_back();
        }
        m_packed[r] = Packed{};
        return m_packed[r];
    }
    void noteTag(uint32_t tag, int row) {
        const auto r = static_cast<size_t>(row);
        // Room for the rows reserved from this one on.
        if (m_noted.capacity() == 0 && m_packed.capacity() > r) {
            m_noted.reserve(m_packed.capacity() - r);
        }
        // Its fields stored one by one: a slot made on the stack and copied whole stalls on
        // its two partly forwarded stores.
        Slot& noted = m_noted.emplace_back();
        noted.tag = tag;
        noted.row = row;
    }
    // Fills the free slot at `at` with the key's row.
    void fill(size_t at, const Key& key, int row);
    // Whether the noted rows, all packed GUIDs, hold no id twice.
    bool notedUnique() const;
    // The rows left by placeNotedWhenNeeded placed, once; readers may call it together.
    void placePending(const Objects& objects) const;
    // The row told to `made` whose packed id is the key's, or -1.
    int madeRow(const Key& key) const;

    // Linear probing over a power-of-two number of slots, at most half of them used.
    std::vector<Slot> m_slots;
    // By row: the packed id of each row that has a slot.
    std::vector<Packed> m_packed;
    size_t m_size = 0;
    // The rows reserve made room for.
    size_t m_reserved = 0;
    // The rows of noteRow, in the order noted.
    std::vector<Slot> m_noted;
    // Set while the noted rows wait for their slots; cleared, with a release store, once they
    // are placed under m_placing.
    std::atomic<bool> m_pending{false};
    mutable std::mutex m_placing;
    // The last rows whose ids a reader made, for the look-ups before the slots are placed.
    static constexpr unsigned kMadeRows = 16;
    mutable std::atomic<int32_t> m_made[kMadeRows] = {};
    mutable std::atomic<uint32_t> m_madeNext{0};
};

}  // namespace kiv
