/*
 * Looks up a node's row in the grid; any answer but RESULT_OK is false.
 */
#include "kiv.grid/tree/gridtreerows.h"

#include "kiv/data/recordref.h"

namespace kiv::grid {

bool GridTreeRows::rowOf(data::Record& node, RowHandle& row) {
    data::RecordRef object;
    object = node;
    return grid_.rowOf(object, row) == RESULT_OK;
}

}  // namespace kiv::grid
