// The record form of points and matrices: one double property per coordinate or entry.

#include <string>

#include "kiv/data/record.h"
#include "kiv/geometry/matrix2d.h"
#include "kiv/geometry/point.h"

namespace kiv::geo {

namespace {

// Indexed as row, then column, the same way as m, so the entry m[1][2] of a matrix named "t" is
// stored as "t_12".
const char* const MATRIX_SUFFIXES[2][3] = {{"_00", "_01", "_02"}, {"_10", "_11", "_12"}};

}  // namespace

// A null name counts as an empty prefix, which gives the plain names "_x" and "_y".
bool Point::writeAsProperty(const char* name, kiv::data::Record& record) const {
    const std::string base(name ? name : "");
    record.setValueByName(base + "_x", x, true);
    record.setValueByName(base + "_y", y, true);
    return true;
}

bool Point::readAsProperty(const char* name, const kiv::data::Record& record) {
    const std::string base(name ? name : "");
    // The && stops at a missing x, so y is then not looked up. When only y is missing, x can
    // already hold the new value.
    return record.getValueByName(base + "_x", x) && record.getValueByName(base + "_y", y);
}

bool Matrix2d::writeAsProperty(const char* name, kiv::data::Record& record) const {
    const std::string base(name ? name : "");
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            record.setValueByName(base + MATRIX_SUFFIXES[r][c], m[r][c], true);
    }
    return true;
}

bool Matrix2d::readAsProperty(const char* name, const kiv::data::Record& record) {
    const std::string base(name ? name : "");
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Entries are read straight into m, so a failure part way can leave a mix of new and
            // old entries.
            if (!record.getValueByName(base + MATRIX_SUFFIXES[r][c], m[r][c])) return false;
        }
    }
    return true;
}

}  // namespace kiv::geo
