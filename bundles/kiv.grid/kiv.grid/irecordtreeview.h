#pragma once
// The record tree view: one record tree shown as a tree of nodes, every child record a node
// named by its keyword. Its node handlers serve one top-level record's subtree each and report
// activation and selection to the component plugged as its event handler. The operation order
// is fixed.

#include <string>

#include "kiv.grid/gridids.h"
#include "kiv.grid/inodehandler.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv/component/typedfeature.h"

namespace kiv::data {
class Record;
class RecordRef;
}  // namespace kiv::data

namespace kiv::grid {

namespace feature {
// The event handler of a record tree view: "onTreeViewAction" and "onTreeViewSelected", each
// with the tree node view, the node path and the node's record. A handler that also answers
// "onTreeViewContextMenu" (the menu definition after them) fills a node's context menu.
using TreeViewEventHandler = TypedFeature<kTreeViewEventHandler>;
}  // namespace feature

class IRecordTreeView : public gui::IFocusWidget {
public:
    KIV_INTERFACE(IRecordTreeView, "kiv.grid.IRecordTreeView")

    virtual IComponent* treeNodeView() = 0;
    // The "handler" slot.
    virtual bool setHandler(IComponent* handler) = 0;
    virtual bool clearHandler() = 0;
    // Shows a copy of the record: a node per child record, depth first.
    virtual RESULT setTreeRecord(const data::Record& tree) = 0;
    virtual RESULT reservedRecordTreeOperation1(data::Record& value) = 0;
    virtual RESULT treeRecord(data::RecordRef& tree) = 0;
    // Selects the node after the nodes exist (the last request before a run wins).
    virtual RESULT selectPath(const std::string& path, bool exclusive) = 0;
    virtual RESULT clearNodes() = 0;
    // With an empty path as refreshAll; any other path changes nothing.
    virtual RESULT refresh(const std::string& path) = 0;
    virtual RESULT reservedRecordTreeOperation2(data::Record& value) = 0;
    virtual RESULT refreshAll() = 0;
    virtual RESULT showNode(const std::string& path) = 0;
};

class IRecordTreeViewNodeHandler : public INodeHandler {
public:
    KIV_INTERFACE(IRecordTreeViewNodeHandler, "kiv.grid.IRecordTreeViewNodeHandler")

    virtual RESULT setTreeRecord(data::RecordRef& tree) = 0;
    virtual RESULT setEventFeature(const Feature& handler) = 0;
};

}  // namespace kiv::grid
