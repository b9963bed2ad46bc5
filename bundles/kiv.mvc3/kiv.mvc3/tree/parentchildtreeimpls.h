/*
 * One builder joins two tables through a pair of field names and a plugged child view; the other
 * only satisfies a similar interface. Both route their "TreeInfo" property to the same helpers,
 * and neither keeps the group-node info of the base class, since neither makes group nodes.
 */
#pragma once
// The parent-child tree builders: the data-table builder puts the matching rows of a child
// table under each object; the field builder accepts everything and builds nothing.

#include <string>
#include <vector>

#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/tree/treebuilderbase.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc3 {

class ParentChildDataTableTreeImpl
    : public TreeBuilderBase<kit::PlugsByTable<IParentChildDataTableTree>> {
public:
    ParentChildDataTableTreeImpl();
    ~ParentChildDataTableTreeImpl() override;

    RESULT hasField(const std::wstring&) override { return RESULT_OK; }
    RESULT buildTree(BTable& table, IComponent* dbView, BTree& root,
                     std::vector<std::string>& objectIds) override;

    RESULT getTreeInfo(std::wstring& parentField, std::wstring& childField) override;
    RESULT setTreeInfo(const std::wstring& parentField, const std::wstring& childField) override;
    bool setChildTableDataView(IComponent* view) override;
    bool removeChildTableDataView(IComponent* view) override;

protected:
    RESULT setTreeInfoProperty(PropertyParts& parts) override;
    RESULT getTreeInfoProperty(PropertyParts& parts) override;
    // With false, the base answers OK to setting the free node info but drops it, and reading it
    // leaves the caller's strings untouched.
    bool keepsFreeNodeInfo() const override { return false; }

private:
    PlugSlotS<ITableDataView> childView_;
    // Empty until setTreeInfo; buildTree returns RESULT_NONE while either name is empty.
    std::wstring parentField_;
    std::wstring childField_;
};

class ParentChildFieldTreeImpl : public TreeBuilderBase<IParentChildFieldTree> {
public:
    RESULT hasField(const std::wstring&) override { return RESULT_NONE; }
    RESULT buildTree(BTable&, IComponent*, BTree&, std::vector<std::string>&) override {
        return RESULT_OK;
    }
    // The strings are left as passed, so "TreeInfo" reads back as two empty names.
    RESULT getTreeInfo(std::wstring&, std::wstring&) override { return RESULT_OK; }
    RESULT setTreeInfo(const std::wstring&, const std::wstring&) override { return RESULT_OK; }

protected:
    RESULT setTreeInfoProperty(PropertyParts& parts) override;
    RESULT getTreeInfoProperty(PropertyParts& parts) override;
    bool keepsFreeNodeInfo() const override { return false; }
};

}  // namespace kiv::mvc3
