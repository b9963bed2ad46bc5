/*
 * Finds the values of a view's attributes in a record once and hands them out by slot until the
 * record's property stamp changes. A read whose stamp differs goes to findAgain, which first tries
 * the values kept for the row's list position and otherwise resolves the record and keeps the
 * result. Resolving either searches for each attribute or walks the sorted properties beside the
 * sorted attributes. Attributes must be placed before the reads, as each new one drops what was
 * found, and positioned must name the row for anything to be kept or reused.
 */
#include "kiv.mvc/view/rowvalues.h"

#include <algorithm>

#include "kiv.mvc/celldef.h"
#include "kiv/data/propertystore.h"

namespace kiv::mvc {

namespace {

constexpr std::size_t kLineBytes = 64;

const data::Variant* valueIn(const data::Record& row, const std::string& attribute) {
    // A missing attribute comes back as an invalid variant, which is turned into null here so that
    // callers have one test for "none".
    const data::Variant& value = row.getValueByName(attribute);
    return value.isValid() ? &value : nullptr;
}

}  // namespace

int RowValues::place(const std::string& attribute) {
    for (std::size_t slot = 0; slot < attributes_.size(); ++slot) {
        if (sameName(attributes_[slot], attribute)) return static_cast<int>(slot);
    }
    attributes_.push_back(attribute);
    values_.push_back(nullptr);
    // The push above may move both vectors, and the walk holds pointers into them, so it is built
    // anew before anything uses it.
    makeWalk();
    // Kept rows are laid out by the number of slots; with one more slot the old offsets would
    // point at other rows' values.
    forgetValues();
    return static_cast<int>(attributes_.size() - 1);
}

void RowValues::makeWalk() {
    walk_.clear();
    for (std::size_t slot = 0; slot < attributes_.size(); ++slot) {
        walk_.push_back(Step{&attributes_[slot], &values_[slot], 0});
    }
    const data::PropertyNameLess less;
    // Must be the order in which a record lists its properties, since the walks only ever step
    // forward.
    std::sort(walk_.begin(), walk_.end(),
              [&less](const Step& a, const Step& b) { return less(*a.attribute, *b.attribute); });
    placesKnown_ = false;
}

void RowValues::clear() {
    attributes_.clear();
    values_.clear();
    walk_.clear();
    placesKnown_ = false;
    forgetValues();
}

void RowValues::forgetValues() {
    std::fill(values_.begin(), values_.end(), nullptr);
    // Stamp 0 goes with the null values filled in above, so find may answer from them at once for
    // a record without properties.
    stamp_ = 0;
    keptRows_.clear();
    keptValues_.clear();
    keptTexts_.clear();
}

const data::Variant* RowValues::findAgain(const data::Record& row, int slot, std::uint64_t stamp) {
    if (stamp == 0) {
        // An object without properties: the places kept for other positions still hold.
        std::fill(values_.begin(), values_.end(), nullptr);
        stamp_ = 0;
        return nullptr;
    }
    if (!reuseKept(row, stamp)) {
        resolve(row);
        keep(row, stamp);
    }
    // Set after the values are in place; from here on find answers for this stamp without coming
    // back.
    stamp_ = stamp;
    return values_[slot];
}

// Inlined: a call of it, which only asks for memory, may be dropped as one without effect.
KIV_HOT_INLINE void RowValues::askFor(std::size_t position) const {
    if (position >= keptRows_.size()) return;
    const data::Record* row = keptRows_[position].row;
    if (row == nullptr) return;
    const char* object = reinterpret_cast<const char*>(row);
    for (std::size_t line = 0; line < sizeof(data::Record); line += kLineBytes) {
        __builtin_prefetch(object + line);
    }
    const std::size_t slots = values_.size();
    const data::Variant* const* values = keptValues_.data() + position * slots;
    const void* const* texts = keptTexts_.data() + 2 * position * slots;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        // The pointer itself is read from the kept table, but not what it points to; a prefetch of
        // a stale address does not fault.
        if (values[slot] != nullptr) __builtin_prefetch(values[slot]);
        if (texts[2 * slot] != nullptr) {
            __builtin_prefetch(texts[2 * slot]);
            __builtin_prefetch(texts[2 * slot + 1]);
        }
    }
}

bool RowValues::reuseKept(const data::Record& row, std::uint64_t stamp) {
    if (&row != positionedRow_ || position_ < 0 ||
        static_cast<std::size_t>(position_) >= keptRows_.size()) {
        return false;
    }
    const KeptRow& kept = keptRows_[position_];
    // Both must match: the address alone could belong to a new object at the same place, and a
    // changed stamp means that the value pointers may no longer hold.
    if (kept.row != &row || kept.stamp != stamp) return false;
    // Rows lie one after another: with 3 slots, position 2 starts at entry 6 and takes entries 6
    // to 8.
    const auto from = keptValues_.begin() + static_cast<std::ptrdiff_t>(position_ * values_.size());
    std::copy(from, from + static_cast<std::ptrdiff_t>(values_.size()), values_.begin());
    askFor(static_cast<std::size_t>(position_) + kRowsAhead);
    return true;
}

void RowValues::keep(const data::Record& row, std::uint64_t stamp) {
    // Without a matching positioned call the row's place in the list is unknown, so its values
    // serve the current reads but are not kept.
    if (&row != positionedRow_ || position_ < 0) return;
    const auto position = static_cast<std::size_t>(position_);
    const std::size_t slots = values_.size();
    // A position's row entry weighs two places, each slot three.
    if ((position + 1) * (3 * slots + 2) > kKeptPlaces) return;
    if (position >= keptRows_.size()) {
        if (position >= keptRows_.capacity()) {
            // Doubled, but never past the positions the cap allows.
            const std::size_t rows = std::min(kKeptPlaces / (3 * slots + 2),
                                              std::max<std::size_t>(2 * (position + 1), 64));
            keptRows_.reserve(rows);
            keptValues_.reserve(rows * slots);
            keptTexts_.reserve(2 * rows * slots);
        }
        // Positions jumped over get a null row, which reuseKept does not match and askFor skips.
        keptRows_.resize(position + 1);
        keptValues_.resize((position + 1) * slots);
        keptTexts_.resize(2 * (position + 1) * slots);
    }
    keptRows_[position] = KeptRow{&row, stamp};
    std::copy(values_.begin(), values_.end(),
              keptValues_.begin() + static_cast<std::ptrdiff_t>(position * slots));
    const void** texts = keptTexts_.data() + 2 * position * slots;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        const data::Variant* value = values_[slot];
        // Both addresses are noted now, while the value is known to be alive, so that askFor need
        // not read through it later.
        const std::wstring* text = value != nullptr ? value->wideText() : nullptr;
        texts[2 * slot] = text;
        texts[2 * slot + 1] = text != nullptr ? text->data() : nullptr;
    }
}

// A short record is walked once beside the attributes, both in name order; a long one is
// searched for each. The objects of a list mostly hold the same names: the places found in
// one are tried first in the next.
void RowValues::resolve(const data::Record& row) {
    // With 3 attributes the limit is 10: a record of 10 properties is walked, one of 11 is
    // searched three times.
    if (row.propertyCount() > 2 * attributes_.size() + 4) {
        for (std::size_t slot = 0; slot < attributes_.size(); ++slot) {
            values_[slot] = valueIn(row, attributes_[slot]);
        }
        placesKnown_ = false;
        return;
    }
    // A failed attempt may have written some of the values already; the full walk sets every one
    // again.
    if (placesKnown_ && resolveAsBefore(row)) return;
    resolveByWalk(row);
}

bool RowValues::resolveAsBefore(const data::Record& row) {
    auto property = row.const_property_begin();
    for (const Step& step : walk_) {
        // For attributes b and d in a record a, b, c, d the counts are 1 and 1: a is passed before
        // b, and c before d.
        for (unsigned skip = step.skipped; skip != 0; --skip) {
            if (property.atEnd()) return false;
            ++property;
        }
        // The name is checked at each place, so a record with other properties is noticed and not
        // misread.
        if (property.atEnd() || !sameName(property.name(), *step.attribute)) return false;
        *step.value = &property.value();
        ++property;
    }
    return true;
}

void RowValues::resolveByWalk(const data::Record& row) {
    const data::PropertyNameLess less;
    auto property = row.const_property_begin();
    bool allFound = true;
    for (Step& step : walk_) {
        const std::string& attribute = *step.attribute;
        *step.value = nullptr;
        step.skipped = 0;
        // Mostly the next property is the attribute itself.
        for (; !property.atEnd(); ++property) {
            const std::string& name = property.name();
            if (sameName(name, attribute)) {
                *step.value = &property.value();
                ++property;
                break;
            }
            // The property sorts after the attribute, which is therefore absent. The property is
            // not passed, as it may be the next attribute.
            if (!less(name, attribute)) break;
            ++step.skipped;
        }
        allFound = allFound && *step.value != nullptr;
    }
    // With one attribute missing the counts are not used again: resolveAsBefore expects to find
    // each attribute in its place.
    placesKnown_ = allFound;
}

}  // namespace kiv::mvc
