#pragma once
// TreeNodeViewImpl ("kiv.grid.TreeNodeView"): the node tree shown in one grid of its own view
// model. It is that grid's data model and forwards every question about a node to the node's
// handler with the node's dotted path; the grid stands for the view itself as its record.
// Handlers are not owned: each one is watched, and one that goes takes its nodes along.

#include <memory>
#include <string>
#include <vector>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.grid/tree/gridtreerows.h"
#include "kiv.grid/tree/treenodes.h"
#include "kiv.grid/tree/treeviewparts.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/component/componentcontainer.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid {

class TreeNodeViewImpl
    : public kit::PlugsByTable<GridDefaults<kit::PropertiesByName<ITreeNodeView>>>,
      public IComponentContainerEventHandler {
public:
    static constexpr const char* kTemplateId = "treenode";
    static constexpr const char* kCustomUiDefineSlot = "CustomUiDefine";

    TreeNodeViewImpl(MetaObject* meta, IComponent* parent);
    ~TreeNodeViewImpl() override;

    // kiv::IComponent
    bool isReady() override;
    // The parts by name; the custom define's slot is not answered.
    IComponent* getPlug(const std::string& name) override;

    // kiv::grid::IDataModel
    IComponent* viewModel() override { return parts_.viewModel; }
    IComponent* resource() override { return parts_.resource; }
    IComponent* dbFactory() override { return parts_.dbFactory; }
    RESULT gridRecord(const std::string& grid, int flags, IComponent*& root) override;
    RESULT rowCount(IComponent* root, int& count) override;
    RESULT rowObject(IComponent* root, int index, data::RecordRef& row) override;
    RESULT childObject(IComponent* root, data::Record& row, int index,
                       data::RecordRef& child) override;
    RESULT objectInfo(IComponent* root, data::Record& row, std::string& name, int& count) override;
    RESULT objectTemplate(IComponent* root, data::Record& row, std::string& name) override;
    RESULT childCount(IComponent* root, data::Record& row, int& count) override;
    RESULT fillRender(IComponent* root, data::Record& row, const std::string& cell,
                      IComponent* render) override;
    RESULT canEdit(IComponent* root, data::Record& row, const std::string& cell,
                   bool& editable) override;
    RESULT commitEditor(IComponent* root, data::Record& row, const std::string& cell,
                        IComponent* editor, bool& accepted) override;
    RESULT loadEditor(IComponent* root, data::Record& row, const std::string& cell,
                      IComponent* editor) override;
    RESULT isRowEnabled(IComponent* root, data::Record& row, bool& enabled) override;
    RESULT editorChanged(IComponent* root, data::Record& row, const std::string& cell,
                         IComponent* editor) override;
    RESULT activateCell(IComponent* root, data::Record& row, const std::string& cell) override;
    RESULT cellContextMenu(IComponent* root, data::Record& row, const std::string& cell,
                           const data::Record& point) override;
    RESULT currentChanged(IComponent* root, data::Record& row, const std::string& cell) override;
    RESULT cellText(IComponent* root, data::Record& row, const std::string& cell, int reserved,
                    std::wstring& tip) override;
    RESULT isModelReady() override { return isReady() ? RESULT_OK : RESULT_NONE; }

    // kiv::grid::ITreeNodeView
    IComponent* recordTemplate() override { return recordTemplate_; }
    IComponent* grid() override { return grid_; }
    IComponent* styleTable() override { return parts_.styleTable; }
    IComponent* gridView() override { return parts_.gridView; }
    IComponent* uiDefine() override { return parts_.uiDefine; }
    bool installCustomUiDefine(IComponent* define) override { return customUiDefine_.plug(define); }
    bool uninstallCustomUiDefine() override { return customUiDefine_.unplug(); }
    RESULT createWidget(IComponent* parent) override;
    RESULT addNode(const std::string& path, INodeHandler* handler) override;
    RESULT insertNode(const std::string& path, const std::string& name,
                      INodeHandler* handler) override;
    RESULT removeNode(const std::string& path) override { return nodes_.removeNode(path); }
    RESULT swapNodes(const std::string& path, const std::string& otherPath) override;
    RESULT setChildren(const std::string& path, const std::vector<std::string>& names,
                       const NodeHandlerList& handlers) override;
    RESULT nodeIndex(const std::string& path, int& index) override;
    RESULT childNodeCount(const std::string& path, int& count) override;
    RESULT moveNode(const std::string& oldPath, const std::string& newPath, int index) override;
    RESULT refreshNode(const std::string& path) override;
    RESULT selectNode(const std::string& path, bool exclusive) override;
    RESULT selectedPaths(std::vector<std::string>& paths) override;
    RESULT expandPath(const std::string& path) override;
    RESULT saveExpansion(data::Record& expansion) override;
    RESULT collapseNode(const std::string& path) override;
    RESULT scrollToNode(const std::string& path) override;
    RESULT expandAll() override;
    RESULT collapseAll() override;
    RESULT clear() override;
    RESULT addCellType(const std::string& id, const std::string& dataType,
                       const std::wstring& renderName, const std::wstring& formatorName,
                       const data::Record& formatorSettings, const std::wstring& editorName,
                       const std::wstring& validatorName,
                       const data::Record& validatorSettings) override;
    RESULT addAnimation(const std::string& name, const std::vector<std::string>& imageIds,
                        int interval) override;
    RESULT removeAnimation(const std::string& name) override;

    // kiv::IComponentContainerEventHandler
    void onContainerComponentRelease(IComponentContainer* container,
                                     IComponent* component) override;

    // Many nodes at once: while quiet the grid is told nothing; when it ends the grid drops its
    // rows and loads them anew as it lays out.
    void setQuiet(bool quiet);
    // A node added under a node of this view without naming paths (nodeRoot() for the top
    // level): the new node, nil when refused.
    data::Record& nodeRoot() { return nodes_.root(); }
    data::Record& addChildNode(data::Record& parent, const std::string& name,
                               INodeHandler* handler);
    // The children of a record, with their subtrees, as nodes under `parent`.
    void addChildNodes(data::Record& parent, const data::Record& source, INodeHandler* handler);

private:
    void createView();
    void destroyView();
    // The node standing for the row object, or null for none or the root.
    data::Record* nodeOf(data::Record& row);
    INodeHandler* handlerOf(data::Record& row, std::string& path);
    // The node's grid row; false for a missing node, the root, or a node without a row.
    bool rowOfPath(const std::string& path, RowHandle& row);
    void watch(INodeHandler* handler);
    void collectSelected(std::vector<std::string>& paths);
    void saveChildren(data::Record& node, data::Record& into);

    PlugSlotS<gui::IUiDefine> customUiDefine_;
    IComponent* recordTemplate_ = nullptr;
    IComponent* grid_ = nullptr;
    TreeNodes nodes_;
    ComponentSet handlers_;
    std::unique_ptr<GridTreeRows> rows_;
    TreeViewParts parts_;
};

}  // namespace kiv::grid
