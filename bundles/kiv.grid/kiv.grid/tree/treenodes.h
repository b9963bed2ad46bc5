#pragma once
// The named nodes of a tree node view: child records of one root, named by their keywords and
// unique among siblings, each with the handler that answers for it. Every edit checks names and
// places before it changes anything and tells the grid's rows, when there are rows, in step.

#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.grid/inodehandler.h"
#include "kiv.grid/tree/treerows.h"
#include "kiv/base/result.h"
#include "kiv/data/record.h"

namespace kiv::grid {

class TreeNodes {
public:
    TreeNodes();
    ~TreeNodes();
    TreeNodes(const TreeNodes&) = delete;
    TreeNodes& operator=(const TreeNodes&) = delete;

    // Rows to keep in step; null while there is no grid.
    void setRows(TreeRows* rows) { rows_ = rows; }

    data::Record& root() { return *root_; }
    // The node at a dotted path, the root for "", nil when missing.
    data::Record& find(const std::string& path);
    std::string pathOf(const data::Record& node) const;
    INodeHandler* handlerOf(const data::Record& node) const;

    RESULT addNode(const std::string& path, INodeHandler* handler);
    // The same under a node of this tree found before (the root for the top level): the new
    // node, or nil when the name is refused.
    data::Record& addChild(data::Record& parent, const std::string& name, INodeHandler* handler);
    // Adds the children of `source` under `parent`, with their subtrees, each as addChild would
    // (refused names and their subtrees are left out); every new node served by the handler.
    void addChildren(data::Record& parent, const data::Record& source, INodeHandler* handler);
    RESULT insertNode(const std::string& path, const std::string& name, INodeHandler* handler);
    RESULT removeNode(const std::string& path);
    RESULT swapNodes(const std::string& path, const std::string& otherPath);
    RESULT setChildren(const std::string& path, const std::vector<std::string>& names,
                       const std::vector<INodeHandler*>& handlers);
    RESULT moveNode(const std::string& oldPath, const std::string& newPath, int index);
    // Removes every node the handler serves, with its subtree, depth first.
    void removeHandler(const INodeHandler* handler);
    void clear();

private:
    bool rowOf(data::Record& node, RowHandle& row);
    bool acceptsChild(data::Record& parent, const std::string& name) const;
    data::Record& makeChild(data::Record& parent, int index, const std::string& name,
                            INodeHandler* handler);
    void addChildrenAt(data::Record& parent, int level, const data::Record& source,
                       INodeHandler* handler, bool ownEntry);
    void forget(const data::Record& node);
    void freeNode(data::Record& node);
    void removeServedBy(data::Record& parent, const INodeHandler* parentHandler,
                        const INodeHandler* handler);

    data::Record* root_;
    TreeRows* rows_ = nullptr;
    // The parent addNode found last by its path: adds under one parent walk it once. Dropped
    // whenever a node is freed.
    std::string lastParentPath_;
    data::Record* lastParent_ = nullptr;
    // Only nodes whose handler differs from their parent's (the root's is null).
    std::unordered_map<const data::Record*, INodeHandler*> handlers_;
};

}  // namespace kiv::grid
