#include "kiv/tasks/runlatervalueindex.h"

#include <utility>

#include "kiv/data/variant.h"

namespace kiv {

namespace {

// The first slot for a hash in a table of 2^bits slots: the high bits folded into the low ones,
// so that hashes apart only in their high bits still part, while nearby hashes (numbers counted
// up) take nearby slots and a run of them walks the table instead of missing the cache each.
size_t firstSlot(size_t hash, unsigned bits) {
    size_t folded = hash;
    for (unsigned shift = bits; shift < 64; shift += bits) folded ^= hash >> shift;
    return folded;
}

unsigned bitsOf(size_t slots) {
    return static_cast<unsigned>(__builtin_ctzll(slots));
}

}  // namespace

const data::Variant* RunLaterValueIndex::find(size_t hash, const data::Variant& value) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = firstSlot(hash, bitsOf(slots_.size())) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.value == nullptr) return nullptr;
        if (slot.hash == hash && slot.value->compare(value) == 0) return slot.value;
    }
}

void RunLaterValueIndex::insert(size_t hash, const data::Variant* value) {
    if (value == nullptr) return;
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    size_t i = firstSlot(hash, bitsOf(slots_.size())) & mask;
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
    const unsigned bits = bitsOf(slots_.size());
    for (size_t& at : used_) {
        const Slot& slot = old[at];
        size_t i = firstSlot(slot.hash, bits) & mask;
        while (slots_[i].value != nullptr) i = (i + 1) & mask;
        slots_[i] = slot;
        at = i;
    }
}

}  // namespace kiv
