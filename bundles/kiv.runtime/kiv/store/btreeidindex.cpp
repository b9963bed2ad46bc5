#include "kiv/store/btreeidindex.h"

#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

namespace kiv {

namespace {

constexpr size_t kFirstSlots = 16;

}  // namespace

size_t BTreeIdIndex::slotOf(const std::string& id, size_t hash) const {
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    while (m_slots[at].handle != nullptr && (m_slots[at].hash != hash || !holds(m_slots[at], id))) {
        at = (at + 1) & mask;
    }
    return at;
}

bool BTreeIdIndex::holds(const Slot& slot, const std::string& id) const {
    return slot.length == id.size() &&
           (id.empty() || std::memcmp(m_ids.data() + slot.at, id.data(), id.size()) == 0);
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
    return m_slots[slotOf(id, std::hash<std::string>()(id))].handle;
}

BTree* BTreeIdIndex::set(const std::string& id, BTree* handle) {
    if ((m_size + 1) * 2 > m_slots.size()) grow();
    const size_t hash = std::hash<std::string>()(id);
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
    if (m_size == 0) return;
    const size_t mask = m_slots.size() - 1;
    size_t hole = slotOf(id, std::hash<std::string>()(id));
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
    m_ids.swap(ids);
    m_erasedBytes = 0;
}

void BTreeIdIndex::clear() {
    m_slots.clear();
    m_size = 0;
    m_ids.clear();  // the block keeps its room for the next build
    m_erasedBytes = 0;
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
