#pragma once
// TreeRefill: what a data view offers the DB view besides its interface: making the DB view's
// tree again for a regeneration in place, keeping the nodes it still shows.

#include <string>
#include <vector>

#include "kiv/base/result.h"

namespace kiv::mvc3 {

class TreeRefill {
public:
    // Fills objectIds with the ids the tree shows, in order; `flat` tells whether the tree is
    // a plain list of leaves (no node of it has children). `everyObject` tells that the tree
    // shows every object of the data table in its order: objectIds is then left empty.
    virtual RESULT refillTree(std::vector<std::string>& objectIds, bool& flat,
                              bool& everyObject) = 0;

protected:
    ~TreeRefill() = default;
};

}  // namespace kiv::mvc3
