#pragma once
// ExplorerNodeHandlerImpl ("kiv.grid.ExplorerNodeHandler"): serves one explorer part's branch.
// The branch's root is the node named after the part; a tree path reaches the part as "" for
// that root and "." + the rest below it, and a path outside the branch reaches it not at all.
// Part and tree node view are held weakly.

#include <string>
#include <vector>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/iexplorer.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/kit/accessors.h"

namespace kiv::grid {

class ITreeNodeView;

class ExplorerNodeHandlerImpl : public GridDefaults<kit::PropertiesByName<IExplorerNodeHandler>> {
public:
    // The full tree path of a part path.
    static std::string fullPath(const std::string& name, const std::string& partPath);
    // The part path of a tree path; false for a path outside the part's branch.
    static bool partPath(const std::string& name, const std::string& path, std::string& out);

    // kiv::IComponent
    bool isReady() override { return view() != nullptr; }
    IComponent* getPlug(const std::string& plug) override;

    // kiv::grid::INodeHandler: forwarded to the part with part paths
    RESULT hasContextMenu(IComponent* root, data::Record& node, const std::string& field) override;
    RESULT fillRender(IComponent* view, const std::string& path, const std::string& field,
                      IComponent* render) override;
    RESULT canEdit(IComponent* view, const std::string& path, const std::string& field,
                   bool& editable) override;
    RESULT commitEditor(IComponent* view, const std::string& path, const std::string& field,
                        IComponent* editor, bool& ok) override;
    RESULT loadEditor(IComponent* view, const std::string& path, const std::string& field,
                      IComponent* editor) override;
    RESULT isRowEnabled(IComponent* view, const std::string& path, bool& enabled) override;
    RESULT childCount(IComponent* view, const std::string& path, int& count) override;
    RESULT editorChanged(IComponent* view, const std::string& path, const std::string& field,
                         IComponent* editor) override;
    RESULT activateCell(IComponent* view, const std::string& path, const std::string& field,
                        int index) override;
    RESULT nodeSelected(IComponent* view, const std::string& path,
                        const std::vector<std::string>& selected) override;
    RESULT cellText(IComponent* view, const std::string& path, const std::string& field,
                    int reserved, std::wstring& text) override;
    RESULT assembleMenu(IComponent* view, const std::string& path, IComponent* define) override;

    // kiv::grid::IExplorerNodeHandler
    RESULT name(std::string& out) override {
        out = name_;
        return RESULT_OK;
    }
    IComponent* treeNodeView() override { return view_.get(); }
    IComponent* explorerPart() override { return part_.get(); }
    RESULT attach(const std::string& name, IComponent* part, IComponent* treeNodeView) override;
    RESULT addNode(const std::string& path) override;
    RESULT insertNode(const std::string& path, const std::string& childName) override;
    RESULT removeNode(const std::string& path) override;
    RESULT swapNodes(const std::string& path, const std::string& otherPath) override;
    RESULT reservedExplorerHandlerOperation() override { return RESULT_NONE; }
    RESULT expandPath(const std::string& path) override;
    RESULT collapseNode(const std::string& path) override;
    RESULT setChildren(const std::string& path,
                       const std::vector<std::string>& childNames) override;
    RESULT clearTree() override;
    RESULT refreshNode(const std::string& path) override;

private:
    ITreeNodeView* view();
    IExplorerPart* part();
    // The part and the part path of a tree path, null when either is missing.
    IExplorerPart* partFor(const std::string& path, std::string& partPathOut);

    std::string name_;
    ComponentWeakHandle part_;
    ComponentWeakHandle view_;
};

}  // namespace kiv::grid
