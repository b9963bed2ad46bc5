#pragma once
// The index by which the run-later queue finds a queued value equal to a new one.

#include <cstddef>
#include <vector>

#include "kivcommon/api.h"

namespace kiv::data {
class Variant;
}  // namespace kiv::data

namespace kiv {

// The queued values of one component that an equal newcomer may join, by their hash: an
// open-addressed table that allocates only when it grows. The values stay where they are
// queued; the index only points at them.
class KIV_API RunLaterValueIndex {
public:
    // The indexed value that compares equal to `value` (whose hash is `hash`), or null.
    const data::Variant* find(size_t hash, const data::Variant& value) const;
    // Adds a value that find did not answer for.
    void insert(size_t hash, const data::Variant* value);
    size_t size() const { return count_; }
    // How many values it takes before it grows.
    size_t capacity() const { return slots_.size() / 2; }
    // True when the next insert grows the table (also while it has none).
    bool insertGrows() const { return (count_ + 1) * 2 > slots_.size(); }
    // Forgets every value and keeps its table, in time linear in the values it held.
    void clear();
    void swap(RunLaterValueIndex& other) noexcept;
    // Moves its values into `larger`, an empty index that takes more, and swaps tables with it:
    // this index then holds its values in the larger table, `larger` the smaller one, empty.
    void moveInto(RunLaterValueIndex& larger);

private:
    struct Slot {
        size_t hash;
        const data::Variant* value;  // null: empty
    };

    // The first empty slot the hash visits.
    static size_t freeSlot(const std::vector<Slot>& slots, size_t hash);
    // Places the slots of `from` at the places `used` lists into `into`, each at the first
    // empty slot its hash visits there; `used` then lists their places in `into`.
    static void place(const std::vector<Slot>& from, std::vector<size_t>& used,
                      std::vector<Slot>& into);
    void grow();

    std::vector<Slot> slots_;   // a power of two long, at most half full
    std::vector<size_t> used_;  // the places of the slots in use
    size_t count_ = 0;
};

}  // namespace kiv
