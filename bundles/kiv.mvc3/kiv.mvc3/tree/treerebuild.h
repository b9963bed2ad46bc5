#pragma once
// TreeRebuild: what a tree builder offers a data view besides its interface: making its tree
// again over the one it built last, keeping the nodes that still show the same groups and
// objects instead of building on an emptied root.

#include <string>
#include <vector>

#include "kiv/base/result.h"

namespace kiv {
class BTable;
class BTree;
class IComponent;
}  // namespace kiv

namespace kiv::mvc3 {

class TreeRebuild {
public:
    // As buildTree, over whatever the root holds: what the build does not make again goes.
    virtual RESULT rebuildTree(BTable& table, IComponent* dbView, BTree& root,
                               std::vector<std::string>& objectIds) = 0;

protected:
    ~TreeRebuild() = default;
};

}  // namespace kiv::mvc3
