/*
 * Looks children up by linear probing over a power-of-two table, comparing the stored hash first
 * and the child's own keyword second. Growth before a slot is taken keeps at least half the table
 * free, so each probe ends at an empty slot. Erasing closes the gap it leaves instead of marking
 * it, so lookups can stop at the first empty slot.
 */
#include "kiv/component/namedchildindex.h"

#include <functional>

namespace kiv {

namespace {

constexpr std::size_t kFirstSlots = 4;

}  // namespace

std::size_t NamedChildIndex::hashOf(const std::string& keyword) {
    return std::hash<std::string>()(keyword);
}

std::size_t NamedChildIndex::slotOf(const std::string& keyword, std::size_t hash) const {
    if (count_ == 0) return slots_.size();
    for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
        const Slot& slot = slots_[i];
        if (slot.child == nullptr) return slots_.size();
        if (slot.hash == hash && keywordOf_(slot.child) == keyword) return i;
    }
}

IComponent* NamedChildIndex::find(const std::string& keyword) const {
    const std::size_t at = slotOf(keyword, hashOf(keyword));
    return at < slots_.size() ? slots_[at].child : nullptr;
}

void NamedChildIndex::place(const Slot& slot) {
    std::size_t i = slot.hash & mask();
    while (slots_[i].child != nullptr) i = (i + 1) & mask();
    slots_[i] = slot;
}

void NamedChildIndex::grow() {
    std::vector<Slot> old(slots_.empty() ? kFirstSlots : slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.child != nullptr) place(slot);
    }
}

void NamedChildIndex::reserveOneMore() {
    // With 4 slots and 2 taken, 3 * 2 exceeds 4, so the table doubles to 8 before the third entry.
    if ((count_ + 1) * 2 > slots_.size()) grow();
}

bool NamedChildIndex::insert(IComponent* child, const std::string& keyword) {
    reserveOneMore();
    const std::size_t hash = hashOf(keyword);
    std::size_t i = hash & mask();
    for (; slots_[i].child != nullptr; i = (i + 1) & mask()) {
        if (slots_[i].hash == hash && keywordOf_(slots_[i].child) == keyword) return false;
    }
    slots_[i] = Slot{child, hash};
    ++count_;
    return true;
}

void NamedChildIndex::erase(IComponent* child) {
    const std::string& keyword = keywordOf_(child);
    std::size_t hole = slotOf(keyword, hashOf(keyword));
    if (hole >= slots_.size() || slots_[hole].child != child) return;
    // Entries after the hole that would no longer be reached from their home slot move into it.
    for (std::size_t i = (hole + 1) & mask(); slots_[i].child != nullptr; i = (i + 1) & mask()) {
        const std::size_t home = slots_[i].hash & mask();
        // Distances wrap with the mask. In 8 slots with the hole at 3, an entry at 4 whose home is
        // 2 has 2 >= 1 and moves; one whose home is 4 has 0 >= 1 and stays.
        const bool reachedPastHole = ((i - home) & mask()) >= ((i - hole) & mask());
        if (reachedPastHole) {
            slots_[hole] = slots_[i];
            hole = i;
        }
    }
    slots_[hole] = Slot{};
    --count_;
}

}  // namespace kiv
