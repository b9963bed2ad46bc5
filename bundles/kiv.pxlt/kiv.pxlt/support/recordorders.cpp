/*
 * Compares two records by group first and by name only inside an equal group, reading the fields
 * from the records again at each comparison.
 */
#include "kiv.pxlt/support/recordorders.h"

#include <string>

#include "kiv/resources/resourcealias.h"

namespace kiv::pxlt {

namespace {

bool nameBefore(const data::Record& a, const data::Record& b) {
    std::wstring first;
    std::wstring second;
    a.getValueByName("name", first);
    b.getValueByName("name", second);
    return Utf16Less()(first, second);
}

bool flagOf(const data::Record& record, const char* name) {
    bool flag = false;
    record.getValueByName(name, flag);
    return flag;
}

// Folders 0, libraries 1, anything else (or nothing) after them.
int groupOf(const data::Record& record) {
    int type = -1;
    if (!record.getValueByName("nodetype", type) || (type != 0 && type != 1)) return 2;
    return type;
}

}  // namespace

bool PropertySort::compare(const data::Record& a, const data::Record& b) {
    const bool aMap = flagOf(a, "isMap");
    const bool bMap = flagOf(b, "isMap");
    // With different flags, a goes first exactly when it is the plain one: a false and b true
    // gives true.
    if (aMap != bMap) return !aMap;
    return nameBefore(a, b);
}

bool DirSort::compare(const data::Record& a, const data::Record& b) {
    const int aGroup = groupOf(a);
    const int bGroup = groupOf(b);
    if (aGroup != bGroup) return aGroup < bGroup;
    // Two records of group 2 count as equal whatever their names, so their order among themselves
    // is left to the sorting code.
    return aGroup != 2 && nameBefore(a, b);
}

}  // namespace kiv::pxlt
