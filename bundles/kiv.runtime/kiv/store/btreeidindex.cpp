#include "kiv/store/btreeidindex.h"

#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

#include "kiv/base/textwords.h"

namespace kiv {

namespace {

constexpr size_t kFirstSlots = 16;

// The ids' hash, seen by this index only: an id of 8 to 16 bytes (the usual ones) is read as
// two words, which cover all of its bytes, and mixed in a few steps; other ids go through
// std::hash.
size_t idHash(const std::string& id) {
    const size_t n = id.size();
    if (n < 8 || n > 16) return std::hash<std::string>()(id);
    const uint64_t first = loadTextWord<uint64_t>(id.data());
    const uint64_t last = loadTextWord<uint64_t>(id.data() + n - 8);
    uint64_t h = (first ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    h ^= (last + n) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    return static_cast<size_t>(h ^ (h >> 32));
}

// Equal bytes; ids of 8 to 16 bytes are compared as two words, no call.
bool sameBytes(const char* a, const char* b, size_t n) {
    if (n >= 8 && n <= 16) {
        return ((loadTextWord<uint64_t>(a) ^ loadTextWord<uint64_t>(b)) |
                (loadTextWord<uint64_t>(a + n - 8) ^ loadTextWord<uint64_t>(b + n - 8))) == 0;
    }
    return n == 0 || std::memcmp(a, b, n) == 0;
}

}  // namespace

size_t BTreeIdIndex::slotOf(const std::string& id, size_t hash) const {
    const size_t mask = m_slots.size() - 1;
    const Slot* slots = m_slots.data();
    size_t at = hash & mask;
    while (slots[at].handle != nullptr &&
           (slots[at].hash != hash || slots[at].length != id.size() ||
            !sameBytes(m_ids.data() + slots[at].at, id.data(), id.size()))) {
        at = (at + 1) & mask;
    }
    return at;
}

void BTreeIdIndex::keep(Slot& slot, const std::string& id) {
    constexpr size_t kLimit = std::numeric_limits<uint32_t>::max();
    if (m_ids.size() + id.size() > kLimit) compact();
    if (m_ids.size() + id.size() > kLimit) throw std::length_error("tree id index");
    slot.at = static_cast<uint32_t>(m_ids.size());
    slot.length = static_cast<uint32_t>(id.size());
    m_ids.insert(m_ids.end(), id.begin(), id.end());
}

BTree* BTreeIdIndex::find(const std::string& id) const {
    if (m_size == 0) return nullptr;
    return m_slots[slotOf(id, idHash(id))].handle;
}

BTree* BTreeIdIndex::set(const std::string& id, BTree* handle) {
    commitStaged();
    if ((m_size + 1) * 2 > m_slots.size()) grow();
    const size_t hash = idHash(id);
    Slot& slot = m_slots[slotOf(id, hash)];
    if (slot.handle == nullptr) {
        keep(slot, id);
        slot.hash = hash;
        ++m_size;
    }
    BTree* before = slot.handle;
    slot.handle = handle;
    return before;
}

void BTreeIdIndex::erase(const std::string& id) {
    commitStaged();
    if (m_size == 0) return;
    const size_t mask = m_slots.size() - 1;
    size_t hole = slotOf(id, idHash(id));
    if (m_slots[hole].handle == nullptr) return;
    m_erasedBytes += m_slots[hole].length;
    // Moves back every later entry of the run that may no longer be reached past the hole.
    for (size_t next = (hole + 1) & mask; m_slots[next].handle != nullptr;
         next = (next + 1) & mask) {
        const size_t home = m_slots[next].hash & mask;
        const bool reachable =
            hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (reachable) continue;
        m_slots[hole] = std::move(m_slots[next]);
        hole = next;
    }
    m_slots[hole] = Slot();
    --m_size;
    // The ids of erased entries are dropped once they outweigh the others.
    if (m_erasedBytes > 4096 && m_erasedBytes * 2 > m_ids.size()) compact();
}

void BTreeIdIndex::compact() {
    std::vector<char> ids;
    ids.reserve(m_ids.size() - m_erasedBytes);
    for (Slot& slot : m_slots) {
        if (slot.handle == nullptr) continue;
        const uint32_t at = static_cast<uint32_t>(ids.size());
        ids.insert(ids.end(), m_ids.begin() + slot.at, m_ids.begin() + slot.at + slot.length);
        slot.at = at;
    }
    for (Slot& slot : m_staged) {
        const uint32_t at = static_cast<uint32_t>(ids.size());
        ids.insert(ids.end(), m_ids.begin() + slot.at, m_ids.begin() + slot.at + slot.length);
        slot.at = at;
    }
    m_ids.swap(ids);
    m_erasedBytes = 0;
}

void BTreeIdIndex::clear() {
    m_slots.clear();
    m_staged.clear();
    m_repeated = false;
    m_size = 0;
    m_ids.clear();  // the block keeps its room for the next build
    m_erasedBytes = 0;
}

void BTreeIdIndex::stage(const std::string& id, BTree* handle) {
    Slot made;
    made.hash = idHash(id);
    made.handle = handle;
    keep(made, id);
    m_staged.push_back(made);
}

bool BTreeIdIndex::enter(const Slot& made) {
    const size_t mask = m_slots.size() - 1;
    size_t at = made.hash & mask;
    while (m_slots[at].handle != nullptr &&
           (m_slots[at].hash != made.hash || m_slots[at].length != made.length ||
            std::memcmp(m_ids.data() + m_slots[at].at, m_ids.data() + made.at, made.length) != 0)) {
        at = (at + 1) & mask;
    }
    Slot& slot = m_slots[at];
    if (slot.handle == nullptr) {
        slot = made;
        ++m_size;
        return true;
    }
    // The id is held already: it takes the new handle, the bytes of the staged copy unused.
    const bool same = slot.handle == made.handle;
    slot.handle = made.handle;
    m_erasedBytes += made.length;
    return same;
}

bool BTreeIdIndex::commitStaged() {
    if (m_staged.empty()) return true;
    reserve(m_size + m_staged.size());
    bool fresh = true;
    constexpr size_t kFewStaged = 256;
    if (m_staged.size() <= kFewStaged) {
        for (const Slot& made : m_staged) fresh = enter(made) && fresh;
    } else {
        // A counting sort by the top bits of the home slot, stable, so that a repeated id (one
        // home) keeps its entries' order; the slots then go in near the one before.
        const size_t mask = m_slots.size() - 1;
        size_t shift = 0;
        while ((m_slots.size() >> shift) > 4096) ++shift;
        std::vector<uint32_t> starts((m_slots.size() >> shift) + 1, 0);
        for (const Slot& made : m_staged) ++starts[((made.hash & mask) >> shift) + 1];
        for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
        std::vector<Slot> ordered(m_staged.size());
        for (const Slot& made : m_staged) ordered[starts[(made.hash & mask) >> shift]++] = made;
        // The room of a big load is not kept for the view's life.
        std::vector<Slot>().swap(m_staged);
        for (const Slot& made : ordered) fresh = enter(made) && fresh;
    }
    m_staged.clear();
    if (!fresh) m_repeated = true;
    return fresh;
}

void BTreeIdIndex::reserve(size_t count) {
    size_t slots = m_slots.empty() ? kFirstSlots : m_slots.size();
    while (count * 2 > slots) slots *= 2;
    if (slots > m_slots.size()) rehash(slots);
}

void BTreeIdIndex::grow() {
    rehash(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
}

void BTreeIdIndex::rehash(size_t slots) {
    if (m_size == 0) {
        // Nothing to move: the table keeps its block, so a view filled again after a clear
        // takes no new one.
        m_slots.assign(slots, Slot());
        return;
    }
    std::vector<Slot> old = std::move(m_slots);
    m_slots = std::vector<Slot>(slots);
    const size_t mask = m_slots.size() - 1;
    for (Slot& slot : old) {
        if (slot.handle == nullptr) continue;
        size_t at = slot.hash & mask;
        while (m_slots[at].handle != nullptr) at = (at + 1) & mask;
        m_slots[at] = std::move(slot);
    }
}

}  // namespace kiv
