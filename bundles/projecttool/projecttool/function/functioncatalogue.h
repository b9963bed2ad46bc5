#pragma once
// The function explorer's tree: a definition of nested "folder" records (name, icon) holding
// "folder" and "function" records (name, icon, module and whatever else the function carries)
// becomes a record tree whose keywords are the names escaped (`nodeKeyword`, repeated sibling
// names numbered), addressed by dotted paths below the root. A build replaces the tree and
// tells the node handler which nodes went and which came.

#include <functional>
#include <string>

#include "kiv/data/record.h"

namespace kiv::projecttool {

// What a build tells the explorer's node handler, by node path.
struct CatalogueCalls {
    std::function<void(const std::string&)> removeNode;
    std::function<void(const std::string&)> addNode;
    std::function<void(const std::string&)> expandToNode;
};

class FunctionCatalogue {
public:
    // A root keyword other than "folder" or "function" leaves the tree empty.
    void build(const data::Record& definition, const CatalogueCalls& calls);

    const data::Record& tree() const { return tree_; }
    // The node at a dotted path (the root for an empty one); the nil record when none.
    const data::Record& node(const std::string& path) const;
    // Child records of the node; 0 for a missing node.
    int childCount(const std::string& path) const;

private:
    void buildNode(const data::Record& definition, data::Record& node, const std::string& path,
                   const CatalogueCalls& calls);
    void buildChildren(const data::Record& definition, const char* kind, data::Record& node,
                       const std::string& path, const CatalogueCalls& calls);

    data::Record tree_;
};

}  // namespace kiv::projecttool
