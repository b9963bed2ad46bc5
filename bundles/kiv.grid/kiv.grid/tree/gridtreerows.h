#pragma once
// The rows of a grid component as the node tree tells them: a node's row is the grid's row of
// that row object, and every child operation goes to the grid under the parent's row. The nodes
// are the rows' objects for as long as the rows live, so an append asks the model for the child
// of the parent row's own object.

#include "kiv.grid/igrid.h"
#include "kiv.grid/tree/treerows.h"

namespace kiv::grid {

class GridTreeRows : public TreeRows {
public:
    explicit GridTreeRows(IGrid& grid) : grid_(grid) {}

    bool rowOf(data::Record& node, RowHandle& row) override;
    void appendChild(RowHandle parent) override { grid_.appendChildOfBound(parent); }
    void insertChild(RowHandle parent, int index) override { grid_.insertChild(parent, index); }
    void removeChild(RowHandle parent, int index) override { grid_.removeChild(parent, index); }
    void swapChildren(RowHandle parent, int first, int second) override {
        grid_.swapChildren(parent, first, second);
    }
    void reorderChildren(RowHandle parent, const std::vector<int>& oldIndices) override {
        grid_.reorderChildren(parent, oldIndices);
    }

private:
    IGrid& grid_;
};

}  // namespace kiv::grid
