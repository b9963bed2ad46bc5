#pragma once
// What the node tree tells its grid as it changes: rows by node, child operations under a
// parent row, the null row standing for the top level.

#include <vector>

#include "kiv.grid/rowhandle.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::grid {

class TreeRows {
public:
    virtual ~TreeRows() = default;
    // The node's row; false when the grid holds none. The root has the null row.
    virtual bool rowOf(data::Record& node, RowHandle& row) = 0;
    virtual void appendChild(RowHandle parent) = 0;
    virtual void insertChild(RowHandle parent, int index) = 0;
    virtual void removeChild(RowHandle parent, int index) = 0;
    virtual void swapChildren(RowHandle parent, int first, int second) = 0;
    virtual void reorderChildren(RowHandle parent, const std::vector<int>& oldIndices) = 0;
};

}  // namespace kiv::grid
