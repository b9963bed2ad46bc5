#pragma once
// The node view: a record tree of nodes shown in one grid, each node plain (a label and an
// icon) or served by a node component (feature "kiv.grid.feature.Node") that gives children,
// counts, labels and menus by procedure and reports its changes, applied in one run-later step.
// Node components are named by a feature bound to them. The operation order is fixed.

#include <string>
#include <vector>

#include "kiv.grid/idatamodel.h"

namespace kiv {
class Feature;
}  // namespace kiv

namespace kiv::data {
class Variant;
}  // namespace kiv::data

namespace kiv::grid {

namespace feature {
// A node component: "getChildren", "getCount", "getLabel", "getIconId", "requestRenderData",
// "onAssemble", "onAction", "setPath"; the node view plugs itself into its slot "NodeView".
inline constexpr char kNode[] = "kiv.grid.feature.Node";
}  // namespace feature

class INodeView : public IDataModel {
public:
    KIV_INTERFACE(INodeView, "kiv.grid.INodeView")

    virtual IComponent* grid() = 0;
    virtual IComponent* styleTable() = 0;
    virtual IComponent* gridView() = 0;
    virtual IComponent* uiDefine() = 0;
    // The "CustomUiDefine" slot.
    virtual bool installCustomUiDefine(IComponent* define) = 0;
    virtual bool uninstallCustomUiDefine() = 0;
    virtual RESULT createWidget(IComponent* parent) = 0;
    virtual RESULT reservedNodeViewOperation1() = 0;
    // A plain node under the node at the path ("" for the top level).
    virtual RESULT addNode(const std::string& path, const std::string& name,
                           const std::wstring& label, const std::string& icon) = 0;
    virtual RESULT insertNode(const std::string& path, const std::string& name,
                              const std::wstring& label, const std::string& icon,
                              const std::string& before) = 0;
    virtual RESULT reservedNodeViewOperation2() = 0;
    // A node served by the feature's component, which also serves its descendants.
    virtual RESULT addHandlerNode(const std::string& path, const std::string& name,
                                  const Feature& node) = 0;
    virtual RESULT insertHandlerNode(const std::string& path, const std::string& name,
                                     const Feature& node, const std::string& before) = 0;
    virtual RESULT resetNodeRenders(const Feature& node, const std::string& relativePath,
                                    const std::string& field, bool notify) = 0;
    virtual RESULT refreshChildren(const Feature& node,
                                   const std::vector<std::string>& relativePaths) = 0;
    virtual RESULT addCellType(const std::string& id, const std::string& dataType,
                               const std::wstring& renderName, const std::wstring& formatorName,
                               const data::Record& formatorSettings, const std::wstring& editorName,
                               const std::wstring& validatorName,
                               const data::Record& validatorSettings) = 0;
    virtual RESULT setRenderValueMap(const std::string& id, const std::string& property,
                                     const std::string& renderValue) = 0;
    virtual RESULT setRenderAttribute(const std::string& id, const data::Variant& value,
                                      const std::string& name) = 0;
    virtual RESULT setEditorValueMap(const std::string& id, const std::string& property,
                                     const std::string& editorValue) = 0;
    virtual RESULT setEditorInitValue(const std::string& id, const data::Variant& value,
                                      const std::string& name) = 0;
    virtual RESULT setCellTypeOption(const std::string& id, const std::string& key,
                                     const std::string& text) = 0;
    // Reports of a node component; applied in the next run-later step. 3 as notices.
    virtual RESULT nodeAdded(const Feature& node, const std::string& relativePath) = 0;
    virtual RESULT nodeRemoved(const Feature& node, const std::string& relativePath) = 0;
    virtual RESULT reservedNodeViewOperation3() = 0;
    virtual RESULT nodePathChanged(const Feature& node, const std::string& oldPath,
                                   const std::string& newPath) = 0;
};

}  // namespace kiv::grid
