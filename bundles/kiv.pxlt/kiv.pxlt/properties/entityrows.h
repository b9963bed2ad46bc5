#pragma once
// The entity property grid's rows from the fields of a drawing view's property editor: a
// category row per field group in the order of its first field, a property row per field with
// its value and members, and the definitions extended by each enumerated field.

#include <map>
#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kx {
class PropertyEditor;
}  // namespace kx

namespace kiv::pxlt {

class PropertyTemplates;

// The enumeration key ("category_name") of each enumerated field and its value kind.
using EnumerationKinds = std::map<std::string, int>;

// Fills the empty rows; false when a field's value has no row type.
bool buildEntityRows(kx::PropertyEditor& editor, const PropertyTemplates& templates,
                     data::Record& rows, data::Record& definitions, EnumerationKinds& kinds);

}  // namespace kiv::pxlt
