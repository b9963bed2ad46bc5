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

// The slots a hash visits, in order: its place in its group of eight (two cache lines), the
// rest of that group in turn, then the same places in further groups a step apart, the group and
// the step both placed by the mix. A run of numbers counted up fills a group's slots instead of
// missing the cache at each value; a group that another run filled first sends the newcomers to
// a group of their own instead of shifting along the table. The step is odd, so every group
// comes in turn.
class Probe {
public:
    Probe(size_t hash, size_t slotCount)
        : mixed_(spread(hash >> kGroupBits)),
          groupMask_((slotCount >> kGroupBits) - 1),
          group_(mixed_ & groupMask_),
          step_((mixed_ >> 32) | 1),
          first_(hash & kPlaceMask) {}

    size_t slot() const { return group_ << kGroupBits | ((first_ + offset_) & kPlaceMask); }
    void next() {
        if (++offset_ <= kPlaceMask) return;
        offset_ = 0;
        group_ = (group_ + step_) & groupMask_;
    }

private:
    static constexpr unsigned kGroupBits = 3;
    static constexpr size_t kPlaceMask = (size_t{1} << kGroupBits) - 1;

    size_t mixed_;
    size_t groupMask_;
    size_t group_;
    size_t step_;
    size_t first_;
    size_t offset_ = 0;
};

}  // namespace

const data::Variant* RunLaterValueIndex::find(size_t hash, const data::Variant& value) const {
    if (slots_.empty()) return nullptr;
    for (Probe probe(hash, slots_.size());; probe.next()) {
        const Slot& slot = slots_[probe.slot()];
        if (slot.value == nullptr) return nullptr;
        if (slot.hash == hash && slot.value->compare(value) == 0) return slot.value;
    }
}

void RunLaterValueIndex::insert(size_t hash, const data::Variant* value) {
    if (value == nullptr) return;
    if (insertGrows()) grow();
    const size_t i = freeSlot(slots_, hash);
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

void RunLaterValueIndex::moveInto(RunLaterValueIndex& larger) {
    larger.used_ = used_;
    place(slots_, larger.used_, larger.slots_);
    larger.count_ = count_;
    clear();
    swap(larger);
}

size_t RunLaterValueIndex::freeSlot(const std::vector<Slot>& slots, size_t hash) {
    Probe probe(hash, slots.size());
    while (slots[probe.slot()].value != nullptr) probe.next();
    return probe.slot();
}

void RunLaterValueIndex::grow() {
    std::vector<Slot> old(slots_.empty() ? 8 : slots_.size() * 2, Slot{0, nullptr});
    used_.reserve(old.size() / 2);  // so that an insert never fails once the slot is written
    old.swap(slots_);
    place(old, used_, slots_);
}

void RunLaterValueIndex::place(const std::vector<Slot>& from, std::vector<size_t>& used,
                               std::vector<Slot>& into) {
    for (size_t& at : used) {
        const Slot& slot = from[at];
        at = freeSlot(into, slot.hash);
        into[at] = slot;
    }
}

}  // namespace kiv
