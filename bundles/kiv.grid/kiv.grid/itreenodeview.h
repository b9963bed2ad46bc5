#pragma once
// The tree node view: a tree of named nodes shown in one grid, each node answered by its
// handler (INodeHandler) with its dotted path. Towards its grid it is the data model. The
// operation order is fixed.

#include <string>
#include <vector>

#include "kiv.grid/idatamodel.h"
#include "kiv.grid/nodehandlerlist.h"

namespace kiv::grid {

class INodeHandler;

class ITreeNodeView : public IDataModel {
public:
    KIV_INTERFACE(ITreeNodeView, "kiv.grid.ITreeNodeView")

    virtual IComponent* recordTemplate() = 0;
    virtual IComponent* grid() = 0;
    virtual IComponent* styleTable() = 0;
    virtual IComponent* gridView() = 0;
    virtual IComponent* uiDefine() = 0;
    // The "CustomUiDefine" slot.
    virtual bool installCustomUiDefine(IComponent* define) = 0;
    virtual bool uninstallCustomUiDefine() = 0;
    virtual RESULT createWidget(IComponent* parent) = 0;
    virtual RESULT addNode(const std::string& path, INodeHandler* handler) = 0;
    virtual RESULT insertNode(const std::string& path, const std::string& name,
                              INodeHandler* handler) = 0;
    virtual RESULT removeNode(const std::string& path) = 0;
    virtual RESULT swapNodes(const std::string& path, const std::string& otherPath) = 0;
    virtual RESULT setChildren(const std::string& path, const std::vector<std::string>& names,
                               const NodeHandlerList& handlers) = 0;
    virtual RESULT nodeIndex(const std::string& path, int& index) = 0;
    virtual RESULT childNodeCount(const std::string& path, int& count) = 0;
    virtual RESULT moveNode(const std::string& oldPath, const std::string& newPath, int index) = 0;
    virtual RESULT refreshNode(const std::string& path) = 0;
    virtual RESULT selectNode(const std::string& path, bool exclusive) = 0;
    virtual RESULT selectedPaths(std::vector<std::string>& paths) = 0;
    // 3 when every row on the way was opened.
    virtual RESULT expandPath(const std::string& path) = 0;
    // A child record per node, "expend" true on open nodes, nested as the tree.
    virtual RESULT saveExpansion(data::Record& expansion) = 0;
    virtual RESULT collapseNode(const std::string& path) = 0;
    virtual RESULT scrollToNode(const std::string& path) = 0;
    virtual RESULT expandAll() = 0;
    virtual RESULT collapseAll() = 0;
    virtual RESULT clear() = 0;
    virtual RESULT addCellType(const std::string& id, const std::string& dataType,
                               const std::wstring& renderName, const std::wstring& formatorName,
                               const data::Record& formatorSettings, const std::wstring& editorName,
                               const std::wstring& validatorName,
                               const data::Record& validatorSettings) = 0;
    virtual RESULT addAnimation(const std::string& name, const std::vector<std::string>& imageIds,
                                int interval) = 0;
    virtual RESULT removeAnimation(const std::string& name) = 0;
};

}  // namespace kiv::grid
