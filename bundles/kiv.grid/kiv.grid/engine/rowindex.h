#pragma once
// Rows by a 64-bit key each row carries (its serial, its object's address), read off the row by
// KeyOf, in one flat table of row pointers: a row added or found costs no allocation of its
// own, and the table holds no copy of the key. Open addressing with linear probes, filled to at
// most 4/5 (a grid holds two such tables for every row it keeps); a removal shifts the entries
// after it back, so no tombstones pile up; a few bits of each key's hash beside its row's address
// spare reading most rows a probe passes. Key 0 is never held. A row's key must not change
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
        const Slot tag = tagOf(key);
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            const Slot slot = slots_[i];
            if (slot == 0) return nullptr;
            if (holds(slot, tag, key)) return rowIn(slot);
        }
    }

    // Adds the row under its key, in place of a row held for that key; key 0 is ignored.
    void put(RowItem* row) {
        const std::uint64_t key = KeyOf()(*row);
        if (key == 0) return;
        if ((count_ + 1) * kLoadDenominator > slots_.size() * kLoadNumerator) grow();
        const Slot tag = tagOf(key);
        std::size_t i = home(key);
        while (slots_[i] != 0 && !holds(slots_[i], tag, key)) i = (i + 1) & mask_;
        if (slots_[i] == 0) ++count_;
        slots_[i] = reinterpret_cast<Slot>(row) | tag;
    }

    // Removes the key when it maps to the row (any row for null); false when it was not there.
    bool remove(std::uint64_t key, const RowItem* row = nullptr) {
        if (key == 0 || count_ == 0) return false;
        const Slot tag = tagOf(key);
        std::size_t i = home(key);
        while (!holds(slots_[i], tag, key)) {
            if (slots_[i] == 0) return false;
            i = (i + 1) & mask_;
        }
        if (row != nullptr && rowIn(slots_[i]) != row) return false;
        // Entries after the hole move back into it unless the hole lies before their home.
        for (std::size_t next = (i + 1) & mask_;; next = (next + 1) & mask_) {
            const Slot moved = slots_[next];
            if (moved == 0) break;
            const std::size_t want = home(KeyOf()(*rowIn(moved)));
            if (((next - want) & mask_) >= ((next - i) & mask_)) {
                slots_[i] = moved;
                i = next;
            }
        }
        slots_[i] = 0;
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

    // A row's address with three bits of its key's hash in the bits its alignment leaves
    // clear: most probes past other keys are told apart without reading their row.
    using Slot = std::uintptr_t;
    static constexpr Slot kTagBits = 7;
    static_assert(alignof(RowItem) > kTagBits, "a row's address leaves no room for a tag");

    static std::uint64_t mixed(std::uint64_t key) {
        // A Fibonacci product: serials in a run and aligned addresses spread.
        return key * 0x9E3779B97F4A7C15ull;
    }
    std::size_t home(std::uint64_t key) const {
        return static_cast<std::size_t>(mixed(key) >> 32) & mask_;
    }
    static Slot tagOf(std::uint64_t key) { return static_cast<Slot>(mixed(key) >> 61); }
    static RowItem* rowIn(Slot slot) { return reinterpret_cast<RowItem*>(slot & ~kTagBits); }
    static bool holds(Slot slot, Slot tag, std::uint64_t key) {
        return slot != 0 && (slot & kTagBits) == tag && KeyOf()(*rowIn(slot)) == key;
    }

    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        const std::size_t capacity = old.empty() ? 16 : old.size() * 2;
        slots_.assign(capacity, 0);
        mask_ = capacity - 1;
        count_ = 0;
        for (const Slot slot : old)
            if (slot != 0) put(rowIn(slot));
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

}  // namespace kiv::grid
