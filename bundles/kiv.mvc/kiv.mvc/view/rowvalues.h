#pragma once
// The values of an object's own attributes that a view's cells show, found once per object:
// the grid asks for each cell of a row, often twice, and an attribute found by name in the
// object's property tree costs more than the rest of the cell.

#include <cstdint>
#include <string>
#include <vector>

#include "kiv.mvc/celldef.h"
#include "kiv/base/hotinline.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

// Used on the view's thread only. The answers hold while the object's property stamp holds,
// so an added or removed property, or another object, finds them again.
class RowValues {
public:
    // The object's own value of the attribute, null when it has none. `slot` remembers where
    // the attribute is kept (-1 at first); a wrong one is found again.
    KIV_HOT_INLINE const data::Variant* find(const data::Record& row, const std::string& attribute,
                                             int& slot) {
        // The object of the last read, its names unchanged, and a slot that holds.
        if (stamp_ != 0 && slot >= 0 && static_cast<std::size_t>(slot) < entries_.size() &&
            row.propertyStamp() == stamp_ && sameName(entries_[slot].attribute, attribute)) {
            return entries_[slot].value;
        }
        return findAgain(row, attribute, slot);
    }
    void clear();

private:
    struct Entry {
        std::string attribute;
        const data::Variant* value = nullptr;
    };
    const data::Variant* findAgain(const data::Record& row, const std::string& attribute,
                                   int& slot);
    int slotOf(const data::Record& row, const std::string& attribute);
    void resolve(const data::Record& row);

    std::vector<Entry> entries_;  // by attribute, in the order of the record's properties
    std::uint64_t stamp_ = 0;     // the property stamp the values were found under
};

}  // namespace kiv::mvc
