#pragma once
// Whether the objects of a selection share a property's value, as the binding property view
// compares them: numbers, flags and texts exactly (a NaN never equals), colours, pens, brushes
// and fonts by their own equality, points, sizes and rectangles member by member within Qt's
// relative tolerance, times and dates by their encoded numbers; data, curves and objects never.

#include <string>
#include <vector>

namespace kiv::data {
class Variant;
}  // namespace kiv::data

namespace kx {
class DbObjectReader;
class Variable;
}  // namespace kx

namespace kiv::pxlt {

bool sameValue(const kx::Variable& first, const kx::Variable& other);

// The first object's value goes to out whatever the answer; true when every further object
// holds the same (also for no object, with out untouched).
bool commonVariable(const std::vector<kx::DbObjectReader>& objects, const std::string& name,
                    kx::Variable& out);

// The shared value in the row form of the property views; out is untouched when the objects
// differ or the kind has no row form.
bool commonValue(const std::vector<kx::DbObjectReader>& objects, const std::string& name,
                 data::Variant& out);

}  // namespace kiv::pxlt
