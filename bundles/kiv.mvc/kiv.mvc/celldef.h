#pragma once
// One cell of a data-grid view, built from one item of a view definition's "content" and
// resolved through the meta manager to the entity the grid draws and edits it with.

#include <map>
#include <string>
#include <vector>

#include "kiv/data/variant.h"

namespace kiv::data {
class Record;
}

namespace kiv::mvc {

enum CellKind : int { kDataItemCell = 1, kMetaLabelCell = 2, kLabelCell = 3, kOtherCell = 4 };
enum CellBinding : int { kUnboundCell = 0, kAttributeCell = 1, kReferenceCell = 2 };

struct CellDef {
    std::string name;
    int kind = 0;
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;
    std::string binding;
    std::string typeName;
    int dbDataType = 0;
    int valueType = 0;
    std::wstring toolTip;
    data::Variant staticValue;
    bool readOnly = false;
    bool required = false;
    int bindingKind = kUnboundCell;
    std::string referenceName;
    std::string renderName;
    // The bound attribute is temporary: a table edits it even on a read-only list.
    bool transient = false;
    // The attribute name of a binding "@name" of the object itself, else empty.
    std::string ownAttribute;
};

using CellMap = std::map<std::string, CellDef>;

// The value at a cell's binding in an object: "@name" an attribute of the object itself, any
// other binding a record path; the nil variant when there is none.
const data::Variant& bindingValue(const data::Record& row, const std::string& binding);
// The same for a cell, without parsing its binding again.
const data::Variant& cellBindingValue(const data::Record& row, const CellDef& cell);
// The attribute name of a binding "@name" of the object itself, else empty.
std::string ownAttributeOf(const std::string& binding);

// The cell names ordered by row * 1000 + column; equal keys keep the order of their names.
std::vector<std::string> orderedCellNames(const CellMap& cells);

}  // namespace kiv::mvc
