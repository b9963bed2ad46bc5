#include "kiv/data/recordoverwrite.h"

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::data {

namespace {

// A value whose copy takes no heap block and releases none.
bool inSlot(const Variant& value) {
    return value.type() == type::TYPE_UNKNOW || type::valueWidth(value.type()) > 0;
}

bool sameShape(const Record& into, const Record& source) {
    const unsigned int children = into.count();
    if (into.referenced() || children != source.count() || into.keyword() != source.keyword()) {
        return false;
    }
    const unsigned int properties = into.propertyCount();
    if (properties != source.propertyCount()) return false;
    // Counted against propertyCount, which takes the array properties in too.
    unsigned int single = 0;
    auto mine = into.const_property_begin();
    auto theirs = source.const_property_begin();
    for (; !mine.atEnd(); ++mine, ++theirs, ++single) {
        if (theirs.atEnd() || mine.name() != theirs.name() || !inSlot(mine.value()) ||
            !inSlot(theirs.value())) {
            return false;
        }
    }
    if (!theirs.atEnd() || single != properties) return false;
    for (unsigned int i = 0; i < children; ++i) {
        if (!sameShape(into.const_at(i), source.const_at(i))) return false;
    }
    return true;
}

void writeValues(Record& into, const Record& source) {
    auto theirs = source.const_property_begin();
    for (auto mine = into.property_begin(); !mine.atEnd(); ++mine, ++theirs) {
        mine.value() = theirs.value();
    }
    const unsigned int children = into.count();
    for (unsigned int i = 0; i < children; ++i) writeValues(into.at(i), source.const_at(i));
}

}  // namespace

bool overwriteSameShape(Record& into, const Record& source) {
    // Neither can lie inside the other: a part has fewer records than the whole.
    if (!into.isValid() || !source.isValid() || into.is(source) || !sameShape(into, source)) {
        return false;
    }
    writeValues(into, source);
    return true;
}

}  // namespace kiv::data
