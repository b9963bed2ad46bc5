#pragma once
// The values of an object's own attributes that a view's cells show, found once per object:
// the grid asks for each cell of a row, often twice, and an attribute found by name in the
// object's property tree costs more than the rest of the cell.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kiv/base/hotinline.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

// Each attribute is placed once, when the view's cells are built, and read by its slot after
// that. Used on the view's thread only. The values hold while the object's property stamp
// holds, so an added or removed property, or another object, finds them again. The places
// found in the object at a position of the view's list are kept for that position (up to
// kKeptPlaces places in all, three a slot a position and two for the position itself): read
// again while the same object with the same stamp lies there, a row is not walked again. The
// memory a kept row's reads reach (the object, its values, a text value's object and
// characters) is asked for a few positions ahead, as a grid reads its rows in turn.
class RowValues {
public:
    RowValues() = default;
    // The walk points into the object's own vectors.
    RowValues(const RowValues&) = delete;
    RowValues& operator=(const RowValues&) = delete;

    // The places kept for the positions of a list at most, a slot's value and the addresses of
    // its text counted as three, a position's own entry as two: 40,329 rows of 8 cells, 8 MB
    // (grown by doubling up to that many rows, not past it).
    static constexpr std::size_t kKeptPlaces = std::size_t{1} << 20;
    // How many positions ahead of the one read the memory of a kept row is asked for.
    static constexpr std::size_t kRowsAhead = 3;

    // The slot of the attribute, the same for each placing until clear.
    int place(const std::string& attribute);
    // The object the list holds at `position`, which the next reads of it may keep for that
    // position. The object is only compared, never reached through this.
    KIV_HOT_INLINE void positioned(const data::Record& row, int position) {
        positionedRow_ = &row;
        position_ = position;
    }
    // The object's own value of the attribute placed at `slot`; null when the object has none
    // or the slot was not given since the last clear.
    KIV_HOT_INLINE const data::Variant* find(const data::Record& row, int slot) {
        if (static_cast<std::size_t>(slot) >= values_.size()) return nullptr;
        // No values are kept under stamp 0, which is also that of an object without properties.
        const std::uint64_t stamp = row.propertyStamp();
        if (stamp == stamp_) return values_[slot];
        return findAgain(row, slot, stamp);
    }
    void clear();

private:
    const data::Variant* findAgain(const data::Record& row, int slot, std::uint64_t stamp);
    void resolve(const data::Record& row);
    // The walk of an object whose names lie as in the last one walked whole: each attribute
    // that many steps on, its name checked; false where one does not lie there.
    bool resolveAsBefore(const data::Record& row);
    void resolveByWalk(const data::Record& row);
    // The places kept for the positioned object, when it still lies there with that stamp.
    bool reuseKept(const data::Record& row, std::uint64_t stamp);
    void keep(const data::Record& row, std::uint64_t stamp);
    // Asks for the memory of the row kept at `position`, if any: only addresses, never read
    // through, as that row may be gone.
    void askFor(std::size_t position) const;
    void forgetValues();

    // One attribute in the order of the record's properties.
    struct Step {
        const std::string* attribute;
        const data::Variant** value;
        // The properties before it since the one before, in the last object walked whole.
        unsigned skipped;
    };
    void makeWalk();

    std::vector<std::string> attributes_;       // by slot
    std::vector<const data::Variant*> values_;  // by slot, those of the object of `stamp_`
    std::vector<Step> walk_;                    // into the two above
    std::uint64_t stamp_ = 0;                   // the property stamp the values were found under
    bool placesKnown_ = false;                  // every attribute found in the last whole walk

    // What was found at one position of the list.
    struct KeptRow {
        const data::Record* row = nullptr;
        std::uint64_t stamp = 0;
    };
    std::vector<KeptRow> keptRows_;                 // by position
    std::vector<const data::Variant*> keptValues_;  // by position, then slot
    // By position, then slot: a text value's object and its characters when kept, else null.
    std::vector<const void*> keptTexts_;
    const data::Record* positionedRow_ = nullptr;
    int position_ = -1;
};

}  // namespace kiv::mvc
