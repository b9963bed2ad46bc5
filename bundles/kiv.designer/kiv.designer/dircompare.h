#pragma once
// The order of solution-tree nodes: folders (node type 0) first, then by name in UTF-16 code
// units, a name before the longer names it begins.

#include "kiv/data/record.h"

namespace kiv::designer {

class DirCompare : public data::IRecordCompare {
public:
    bool compare(const data::Record& a, const data::Record& b) override;
};

// Sorts the children of every node of the tree in this order, as a recursive stable sort does;
// child lists already in order are left as they are without sorting them again.
void sortNodes(data::Record& tree, DirCompare& order);

// Where a stable sort of the ordered children of `parent` puts `node` appended to them: after
// every child that does not come after it.
unsigned int sortedPlace(const data::Record& parent, const data::Record& node, DirCompare& order);

}  // namespace kiv::designer
