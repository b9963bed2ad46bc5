#pragma once
// RecordTreeViewNodeHandlerImpl ("kiv.grid.RecordTreeViewNodeHandler"): serves one top-level
// record's subtree of a record tree view. A node's path is its record's path in the tree
// record; the record's values give its title, icons, colour and hint, its child records its
// children. Activation, selection and a node's context menu go to the view's event handler;
// a context menu left without an action is not shown; every edit question keeps the caller's
// presets.

#include <string>
#include <vector>

#include "kiv.grid/irecordtreeview.h"
#include "kiv.grid/nodehandlerdefaults.h"
#include "kiv/data/recordref.h"

namespace kiv::grid {

class RecordTreeViewNodeHandlerImpl : public NodeHandlerDefaults<IRecordTreeViewNodeHandler> {
public:
    // kiv::grid::INodeHandler where the handler answers
    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    RESULT fillRender(IComponent* view, const std::string& path, const std::string& field,
                      IComponent* render) override;
    RESULT childCount(IComponent* view, const std::string& path, int& count) override;
    RESULT activateCell(IComponent* view, const std::string& path, const std::string& field,
                        int index) override;
    RESULT nodeSelected(IComponent* view, const std::string& path,
                        const std::vector<std::string>& selected) override;
    RESULT assembleMenu(IComponent* view, const std::string& path, IComponent* menu) override;

    // kiv::grid::IRecordTreeViewNodeHandler
    RESULT setTreeRecord(data::RecordRef& tree) override {
        tree_ = tree;
        return RESULT_OK;
    }
    RESULT setEventFeature(const Feature& handler) override {
        handler_.shareFrom(handler);
        return RESULT_OK;
    }

private:
    // The record at the node's path, nil when there is none.
    data::Record& nodeRecord(const std::string& path);
    void report(const char* procedure, IComponent* view, const std::string& path);

    data::RecordRef tree_;
    feature::TreeViewEventHandler handler_;
};

}  // namespace kiv::grid
