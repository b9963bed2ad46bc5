#include "kiv.mvc/view/rowvalues.h"

#include <algorithm>

#include "kiv.mvc/celldef.h"
#include "kiv/data/propertystore.h"

namespace kiv::mvc {

namespace {

// More attributes than a view shows: all are forgotten and found again.
constexpr std::size_t kMostAttributes = 64;

const data::Variant* valueIn(const data::Record& row, const std::string& attribute) {
    const data::Variant& value = row.getValueByName(attribute);
    return value.isValid() ? &value : nullptr;
}

}  // namespace

void RowValues::clear() {
    entries_.clear();
    stamp_ = 0;
}

const data::Variant* RowValues::findAgain(const data::Record& row, const std::string& attribute,
                                          int& slot) {
    const std::uint64_t stamp = row.propertyStamp();
    // No properties at all.
    if (stamp == 0) return nullptr;
    if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size() ||
        !sameName(entries_[slot].attribute, attribute)) {
        slot = slotOf(row, attribute);
    }
    if (stamp != stamp_) {
        resolve(row);
        stamp_ = stamp;
    }
    return entries_[slot].value;
}

int RowValues::slotOf(const data::Record& row, const std::string& attribute) {
    const data::PropertyNameLess less;
    auto at = std::lower_bound(entries_.begin(), entries_.end(), attribute,
                               [&less](const Entry& entry, const std::string& name) {
                                   return less(entry.attribute, name);
                               });
    if (at == entries_.end() || !sameName(at->attribute, attribute)) {
        if (entries_.size() >= kMostAttributes) {
            clear();
            at = entries_.end();
        }
        // Found now, like the others when they hold for this object.
        at = entries_.insert(at, Entry{attribute, valueIn(row, attribute)});
    }
    return static_cast<int>(at - entries_.begin());
}

// A short record is walked once beside the attributes, both in name order; a long one is
// searched for each.
void RowValues::resolve(const data::Record& row) {
    if (row.propertyCount() > 2 * entries_.size() + 4) {
        for (Entry& entry : entries_) entry.value = valueIn(row, entry.attribute);
        return;
    }
    const data::PropertyNameLess less;
    auto property = row.const_property_begin();
    for (Entry& entry : entries_) {
        entry.value = nullptr;
        // Mostly the next property is the attribute itself.
        for (; !property.atEnd(); ++property) {
            const std::string& name = property.name();
            if (sameName(name, entry.attribute)) {
                entry.value = &property.value();
                ++property;
                break;
            }
            if (!less(name, entry.attribute)) break;
        }
    }
}

}  // namespace kiv::mvc
