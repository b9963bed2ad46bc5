#pragma once
// BindingRows: the binding property view's rows, read from the selected objects' class
// definitions: the five categories ("1" basic, "2" geometry, "3" style, "0" extension, "4"
// binding) in this order, the properties an editor may show in each (the class's order with its
// ancestors' first and "id" in front, then the others by name), their values read from the
// objects, or for several objects the values they share.

#include <map>
#include <string>
#include <vector>

#include "kiv.pxlt/properties/propertytemplates.h"
#include "kx/value/parametertable.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kx {
class DbObjectReader;
}  // namespace kx

namespace kiv::pxlt {

// Property definitions by name, in ascending byte order.
using PropertyDefines = std::map<std::string, const kx::ParameterTable::Property*>;

class BindingRows {
public:
    explicit BindingRows(const PropertyTemplates& templates) : templates_(templates) {}

    // The object's rows; the definitions are the class's. Always true.
    bool buildObjectRecord(const kx::DbObjectReader& object, PropertyDefines& defines,
                           data::Record& rows) const;
    // The properties every selected object may show with several selected; false for none.
    static bool collectCommonProperties(const std::vector<kx::DbObjectReader>& selection,
                                        PropertyDefines& defines);
    // The rows of the common properties with the shared values; false without a selection.
    bool buildSelectionRecord(const std::vector<kx::DbObjectReader>& selection,
                              const PropertyDefines& defines, data::Record& rows) const;
    // The row of one property as it now reads on the object ("*", "value" and sub-rows);
    // false when the property is not defined or does not read.
    static bool currentRow(const kx::DbObjectReader& object, const PropertyDefines& defines,
                           const std::string& name, data::Record& out);

private:
    void buildCategories(const std::string& suffix, const std::vector<std::string>& order,
                         const PropertyDefines& defines, data::Record& categories) const;
    void placeProperty(const std::string& name, const PropertyDefines& defines,
                       data::Record& categories) const;
    void fillRows(const data::Record& categories, const PropertyDefines& defines,
                  const std::vector<kx::DbObjectReader>& selection, data::Record& rows) const;

    const PropertyTemplates& templates_;
};

}  // namespace kiv::pxlt
