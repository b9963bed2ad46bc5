#include "kiv/tasks/runlatervalueindex.h"

#include <utility>

#include "kiv/data/variant.h"

namespace kiv {

namespace {

// A hash's bits mixed so that hashes apart only in their high bits part.
size_t spread(size_t hash) {
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ULL;
    return hash ^ (hash >> 32);
}

// The first slot for a hash: the hash's pair (its bits above the lowest) placed by the mix, the
// hash's place in its pair kept. Numbers counted up share a pair's slots two at a time, while
// runs that differ anywhere above their lowest bit (groups in a high word, ranges a power of two
// apart) take pairs placed apart as any other hashes. Larger groups cluster: a full group of
// eight shifts whole when another lands on it.
size_t firstSlot(size_t hash) {
    constexpr unsigned kGroupBits = 1;
    return (spread(hash >> kGroupBits) << kGroupBits) | (hash & ((size_t{1} << kGroupBits) - 1));
}

}  // namespace

const data::Variant* RunLaterValueIndex::find(size_t hash, const data::Variant& value) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = firstSlot(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.value == nullptr) return nullptr;
        if (slot.hash == hash && slot.value->compare(value) == 0) return slot.value;
    }
}

void RunLaterValueIndex::insert(size_t hash, const data::Variant* value) {
    if (value == nullptr) return;
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    size_t i = firstSlot(hash) & mask;
    while (slots_[i].value != nullptr) i = (i + 1) & mask;
    slots_[i] = Slot{hash, value};
    used_.push_back(i);
    ++count_;
}

void RunLaterValueIndex::clear() {
    for (size_t i : used_) slots_[i] = Slot{0, nullptr};
    used_.clear();
    count_ = 0;
}

void RunLaterValueIndex::swap(RunLaterValueIndex& other) noexcept {
    slots_.swap(other.slots_);
    used_.swap(other.used_);
    std::swap(count_, other.count_);
}

void RunLaterValueIndex::grow() {
    std::vector<Slot> old(slots_.empty() ? 8 : slots_.size() * 2, Slot{0, nullptr});
    used_.reserve(old.size() / 2);  // so that an insert never fails once the slot is written
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (size_t& at : used_) {
        const Slot& slot = old[at];
        size_t i = firstSlot(slot.hash) & mask;
        while (slots_[i].value != nullptr) i = (i + 1) & mask;
        slots_[i] = slot;
        at = i;
    }
}

}  // namespace kiv
