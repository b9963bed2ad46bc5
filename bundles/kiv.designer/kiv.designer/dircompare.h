#pragma once
// The order of solution-tree nodes: folders (node type 0) first, then by name in UTF-16 code
// units, a name before the longer names it begins.

#include "kiv/data/record.h"

namespace kiv::designer {

class DirCompare : public data::IRecordCompare {
public:
    bool compare(const data::Record& a, const data::Record& b) override;
};

}  // namespace kiv::designer
