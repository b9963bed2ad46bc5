#pragma once
// Rows by a 64-bit key (a serial, an object's address) in one flat table: a row added or found
// costs no allocation of its own. Open addressing with linear probes, filled to at most 4/5
// (a grid holds two such tables for every row it keeps); a removal shifts the entries after it
// back, so no tombstones pile up. Key 0 is never held.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiv::grid {

class RowItem;

class RowIndex {
public:
    RowItem* find(std::uint64_t key) const {
        if (key == 0 || count_ == 0) return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.key == key) return slot.row;
            if (slot.key == 0) return nullptr;
        }
    }

    // Adds the key or gives it the row; key 0 is ignored.
    void put(std::uint64_t key, RowItem* row) {
        if (key == 0) return;
        if ((count_ + 1) * kLoadDenominator > slots_.size() * kLoadNumerator) grow();
        std::size_t i = home(key);
        while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask_;
        if (slots_[i].key == 0) ++count_;
        slots_[i] = Slot{key, row};
    }

    // Removes the key when it maps to the row (any row for null); false when it was not there.
    bool remove(std::uint64_t key, const RowItem* row = nullptr) {
        if (key == 0 || count_ == 0) return false;
        std::size_t i = home(key);
        while (slots_[i].key != key) {
            if (slots_[i].key == 0) return false;
            i = (i + 1) & mask_;
        }
        if (row != nullptr && slots_[i].row != row) return false;
        // Entries after the hole move back into it unless the hole lies before their home.
        for (std::size_t next = (i + 1) & mask_;; next = (next + 1) & mask_) {
            const Slot& moved = slots_[next];
            if (moved.key == 0) break;
            const std::size_t want = home(moved.key);
            if (((next - want) & mask_) >= ((next - i) & mask_)) {
                slots_[i] = moved;
                i = next;
            }
        }
        slots_[i] = Slot{};
        // The last row gone, the table goes too.
        if (--count_ == 0) clear();
        return true;
    }

    void clear() {
        slots_.clear();
        mask_ = 0;
        count_ = 0;
    }

    std::size_t size() const { return count_; }

private:
    static constexpr std::size_t kLoadNumerator = 4;
    static constexpr std::size_t kLoadDenominator = 5;

    struct Slot {
        std::uint64_t key = 0;
        RowItem* row = nullptr;
    };

    std::size_t home(std::uint64_t key) const {
        // The high bits of a Fibonacci product: serials in a run and aligned addresses spread.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }

    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        const std::size_t capacity = old.empty() ? 16 : old.size() * 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.key != 0) put(slot.key, slot.row);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

}  // namespace kiv::grid
