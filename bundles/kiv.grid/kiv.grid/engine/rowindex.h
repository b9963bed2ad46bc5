#pragma once
// Rows by a 64-bit key each row carries (its serial, its object's address), read off the row by
// KeyOf, in one flat table of row pointers: a row added or found costs no allocation of its
// own, and the table holds no copy of the key. Open addressing with linear probes, filled to at
// most 4/5 (a grid holds two such tables for every row it keeps); a removal shifts the entries
// after it back, so no tombstones pile up. Key 0 is never held. A row's key must not change
// while the row is in the table.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kiv.grid/engine/rowitem.h"

namespace kiv::grid {

template <class KeyOf>
class RowIndex {
public:
    RowItem* find(std::uint64_t key) const {
        if (key == 0 || count_ == 0) return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            RowItem* row = slots_[i];
            if (row == nullptr) return nullptr;
            if (KeyOf()(*row) == key) return row;
        }
    }

    // Adds the row under its key, in place of a row held for that key; key 0 is ignored.
    void put(RowItem* row) {
        const std::uint64_t key = KeyOf()(*row);
        if (key == 0) return;
        if ((count_ + 1) * kLoadDenominator > slots_.size() * kLoadNumerator) grow();
        std::size_t i = home(key);
        while (slots_[i] != nullptr && KeyOf()(*slots_[i]) != key) i = (i + 1) & mask_;
        if (slots_[i] == nullptr) ++count_;
        slots_[i] = row;
    }

    // Removes the key when it maps to the row (any row for null); false when it was not there.
    bool remove(std::uint64_t key, const RowItem* row = nullptr) {
        if (key == 0 || count_ == 0) return false;
        std::size_t i = home(key);
        while (slots_[i] == nullptr || KeyOf()(*slots_[i]) != key) {
            if (slots_[i] == nullptr) return false;
            i = (i + 1) & mask_;
        }
        if (row != nullptr && slots_[i] != row) return false;
        // Entries after the hole move back into it unless the hole lies before their home.
        for (std::size_t next = (i + 1) & mask_;; next = (next + 1) & mask_) {
            RowItem* moved = slots_[next];
            if (moved == nullptr) break;
            const std::size_t want = home(KeyOf()(*moved));
            if (((next - want) & mask_) >= ((next - i) & mask_)) {
                slots_[i] = moved;
                i = next;
            }
        }
        slots_[i] = nullptr;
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

    std::size_t home(std::uint64_t key) const {
        // The high bits of a Fibonacci product: serials in a run and aligned addresses spread.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }

    void grow() {
        std::vector<RowItem*> old;
        old.swap(slots_);
        const std::size_t capacity = old.empty() ? 16 : old.size() * 2;
        slots_.assign(capacity, nullptr);
        mask_ = capacity - 1;
        count_ = 0;
        for (RowItem* row : old)
            if (row != nullptr) put(row);
    }

    std::vector<RowItem*> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

}  // namespace kiv::grid
