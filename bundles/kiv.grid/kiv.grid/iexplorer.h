#pragma once
// The explorer: a tree node view whose top-level branches each come from one part. A part
// (IExplorerPart, served outside the view grid) answers for its branch with part paths ("" its
// root, "." + the rest below it) through the explorer node handler made for it. The operation
// orders are fixed.

#include <string>
#include <vector>

#include "kiv.grid/inodehandler.h"

namespace kiv::grid {

class IExplorer : public BasicComponent {
public:
    KIV_INTERFACE(IExplorer, "kiv.grid.IExplorer")

    virtual IComponent* treeNodeView() = 0;
    // A plain node with a label and an icon at a dotted path.
    virtual RESULT addPath(const std::string& path, const std::wstring& label,
                           const std::string& iconId) = 0;
    virtual RESULT addPathAt(int reserved, const std::string& path, const std::wstring& label,
                             const std::string& iconId) = 0;
    // The part's branch goes; the part is forgotten, not released.
    virtual RESULT remove(const std::string& name) = 0;
    virtual RESULT reservedExplorerOperation1() = 0;
    virtual RESULT reservedExplorerOperation2() = 0;
    virtual RESULT reservedExplorerOperation3() = 0;
    // 0 when the name or the part is taken.
    virtual RESULT addPart(const std::string& name, IComponent* part) = 0;
    virtual RESULT reservedExplorerOperation4() = 0;
    virtual RESULT selectPath(const std::string& path, bool exclusive) = 0;
    virtual RESULT redraw() = 0;
    virtual RESULT reservedExplorerOperation5() = 0;
};

class IExplorerNodeHandler : public INodeHandler {
public:
    KIV_INTERFACE(IExplorerNodeHandler, "kiv.grid.IExplorerNodeHandler")

    virtual RESULT name(std::string& out) = 0;
    virtual IComponent* treeNodeView() = 0;
    virtual IComponent* explorerPart() = 0;
    virtual RESULT attach(const std::string& name, IComponent* part, IComponent* treeNodeView) = 0;
    // Paths are part paths.
    virtual RESULT addNode(const std::string& path) = 0;
    virtual RESULT insertNode(const std::string& path, const std::string& childName) = 0;
    virtual RESULT removeNode(const std::string& path) = 0;
    virtual RESULT swapNodes(const std::string& path, const std::string& otherPath) = 0;
    virtual RESULT reservedExplorerHandlerOperation() = 0;
    virtual RESULT expandPath(const std::string& path) = 0;
    virtual RESULT collapseNode(const std::string& path) = 0;
    virtual RESULT setChildren(const std::string& path,
                               const std::vector<std::string>& childNames) = 0;
    // Empties the part's own branch.
    virtual RESULT clearTree() = 0;
    virtual RESULT refreshNode(const std::string& path) = 0;
};

class IExplorerPart : public BasicComponent {
public:
    KIV_INTERFACE(IExplorerPart, "kiv.grid.IExplorerPart")

    virtual IComponent* nodeHandler() = 0;
    virtual RESULT setNodeHandler(IComponent* handler) = 0;
    virtual RESULT clearNodeHandler(IComponent* handler) = 0;
    virtual RESULT hasContextMenu(IComponent* root, data::Record& node,
                                  const std::string& field) = 0;
    virtual RESULT fillRender(const std::string& path, const std::string& field,
                              IComponent* render) = 0;
    virtual RESULT canEdit(const std::string& path, const std::string& field, bool& editable) = 0;
    virtual RESULT commitEditor(const std::string& path, const std::string& field,
                                IComponent* editor, bool& ok) = 0;
    virtual RESULT loadEditor(const std::string& path, const std::string& field,
                              IComponent* editor) = 0;
    virtual RESULT isRowEnabled(const std::string& path, bool& enabled) = 0;
    virtual RESULT childCount(const std::string& path, int& count) = 0;
    virtual RESULT editorChanged(const std::string& path, const std::string& field,
                                 IComponent* editor) = 0;
    virtual RESULT activateCell(const std::string& path, const std::string& field, int index) = 0;
    virtual RESULT nodeSelected(const std::string& path,
                                const std::vector<std::string>& selected) = 0;
    virtual RESULT cellText(const std::string& path, const std::string& field, int reserved,
                            std::wstring& text) = 0;
    virtual RESULT assembleMenu(const std::string& path, IComponent* define) = 0;
};

}  // namespace kiv::grid
