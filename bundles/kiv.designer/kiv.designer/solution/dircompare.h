#pragma once
// The order of solution-tree nodes: folders (node type 0) first, then by name in UTF-16 code
// units, a name before the longer names it begins.

#include "kiv/data/record.h"

namespace kiv::designer {

class DirCompare : public data::IRecordCompare {
public:
    bool compare(const data::Record& a, const data::Record& b) override;
};

// Sorts the children of `parent` in DirCompare's order, as a stable sort does; a child list
// already in order is left as it is.
void sortChildNodes(data::Record& parent);

// sortChildNodes for every node of the tree, as a recursive stable sort does.
void sortNodes(data::Record& tree);

// Where a stable sort of the ordered children of `parent` puts `node` appended to them: after
// every child that does not come after it.
unsigned int sortedPlace(const data::Record& parent, const data::Record& node, DirCompare& order);

// The position of the child of the ordered `parent` equal to `node` (keyword, values and
// children), the last such among the children the order ranks with it; -1 when there is none.
int placeOfEqual(const data::Record& parent, const data::Record& node, DirCompare& order);

}  // namespace kiv::designer
