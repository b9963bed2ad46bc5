#pragma once
// The field-grouping tree builder: one level of group nodes per listed field, the objects under
// the deepest group; a group keeps its node id from one build to the next while it lasts, and a
// rebuild keeps the nodes of the groups and objects it still shows. It can hand the grouped tree
// to a parent-child data-table builder.

#include <map>
#include <string>
#include <vector>

#include "kiv.mvc3/tree/treebuilderbase.h"
#include "kiv.mvc3/tree/treerebuild.h"
#include "kiv/kit/plugtable.h"
#include "kiv/store/btree.h"

namespace kiv::mvc3 {

class GroupByFieldTreeImpl : public TreeBuilderBase<kit::PlugsByTable<IGroupByFieldTree>>,
                             public TreeRebuild {
public:
    GroupByFieldTreeImpl();
    ~GroupByFieldTreeImpl() override;

    RESULT hasField(const std::wstring& field) override;
    RESULT buildTree(BTable& table, IComponent* dbView, BTree& root,
                     std::vector<std::string>& objectIds) override;
    RESULT rebuildTree(BTable& table, IComponent* dbView, BTree& root,
                       std::vector<std::string>& objectIds) override;

    RESULT getTreeInfo(std::wstring& fields) override;
    RESULT setTreeInfo(const std::wstring& fields) override;
    RESULT addGroupByField(const std::wstring& field) override;
    RESULT clearGroupByFields() override;
    bool setParentChildDataTableTree(IComponent* tree) override;
    bool removeParentChildDataTableTree(IComponent* tree) override;

protected:
    RESULT setTreeInfoProperty(PropertyParts& parts) override;
    RESULT getTreeInfoProperty(PropertyParts& parts) override;

private:
    // A group is known by the texts of its level and of every level above it.
    using GroupKey = std::vector<std::wstring>;
    // The node a group had in the last build, and whether this build met the group.
    struct CachedGroup {
        BTree node;
        bool met = false;
    };

    // With `inPlace` the root may hold the last build's tree, whose nodes are kept where they
    // still show the same group under the same parent or the same objects in a group.
    RESULT build(BTable& table, IComponent* dbView, BTree& root,
                 std::vector<std::string>& objectIds, bool inPlace);
    void sortLevel(BTree& node, int depth, IDBView& db);

    PlugSlotS<IParentChildDataTableTree> delegate_;
    std::vector<std::wstring> fields_;
    // The fields of the last build.
    std::vector<std::wstring> builtFields_;
    std::map<GroupKey, CachedGroup> cache_;
};

}  // namespace kiv::mvc3
