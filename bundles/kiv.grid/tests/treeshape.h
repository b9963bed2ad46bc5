#pragma once
// Trees as text for the tree views' tests: children as "name(children),...", in order.

#include <string>

#include "kiv.grid/idatamodel.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace gridtest {

inline std::string treeShape(const kiv::data::Record& node) {
    std::string out;
    for (unsigned int i = 0; i < node.count(); ++i) {
        const kiv::data::Record& child = node.at(i);
        out += (i > 0 ? "," : "") + child.keyword();
        if (child.count() > 0) out += "(" + treeShape(child) + ")";
    }
    return out;
}

// The rows a data model hands the grid of that id, with what each holds below it.
inline std::string rowsShape(kiv::grid::IDataModel& model, const std::string& grid) {
    kiv::IComponent* root = nullptr;
    model.gridRecord(grid, 0, root);
    int count = 0;
    model.rowCount(root, count);
    kiv::data::Record shown("shown");
    for (int i = 0; i < count; ++i) {
        kiv::data::RecordRef row;
        model.rowObject(root, i, row);
        shown.push(row.record().keyword()).copyFrom(row.record(), false);
    }
    return treeShape(shown);
}

}  // namespace gridtest
