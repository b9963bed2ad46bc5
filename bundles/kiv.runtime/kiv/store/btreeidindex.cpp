#include "kiv/store/btreeidindex.h"

#include <functional>
#include <utility>

namespace kiv {

namespace {

constexpr size_t kFirstSlots = 16;

}  // namespace

size_t BTreeIdIndex::slotOf(const std::string& id, size_t hash) const {
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    while (m_slots[at].handle != nullptr && (m_slots[at].hash != hash || m_slots[at].id != id)) {
        at = (at + 1) & mask;
    }
    return at;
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
        slot.id = id;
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
}

void BTreeIdIndex::clear() {
    m_slots.clear();
    m_size = 0;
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
