#pragma once
// The row of an object named in a list of ids that mostly follows the table's order.

#include <cstddef>
#include <string>
#include <vector>

#include "kiv/store/btable.h"

namespace kiv {

// The row of the i-th id: the table's i-th row when it holds that id, else looked up; `rows`
// is the table's count.
inline int rowOfListed(const BTable& table, const std::vector<std::string>& ids, size_t i,
                       int rows) {
    const int at = static_cast<int>(i);
    if (at < rows && table.objectId(at) == ids[i]) return at;
    return table.objectIndex(ids[i]);
}

}  // namespace kiv
