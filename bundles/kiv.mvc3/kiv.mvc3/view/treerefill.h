#pragma once
// TreeRefill: what a data view offers the DB view besides its interface: making the DB view's
// tree again for a regeneration in place, keeping the nodes it still shows, or telling that a
// flat list of the table's objects serves without a tree.

#include <string>
#include <vector>

#include "kiv/base/result.h"

namespace kiv {
class BTable;
}

namespace kiv::mvc3 {

class TreeRefill {
public:
    // Puts the ids the tree shows, in order, in place of what objectIds holds (its strings'
    // blocks may serve again); `flat` tells whether the tree is
    // a plain list of leaves (no node of it has children). `everyObject` tells that the tree
    // shows every object of the data table in its order: objectIds is then left empty.
    virtual RESULT refillTree(std::vector<std::string>& objectIds, bool& flat,
                              bool& everyObject) = 0;
    // Whether the view shows every object of its table in the table's order, flat (no tree
    // builder, filter or sort field): the DB view then lists them without a node each. The
    // table is set when it does.
    virtual bool listsEveryObject(BTable& table) = 0;

protected:
    ~TreeRefill() = default;
};

}  // namespace kiv::mvc3
