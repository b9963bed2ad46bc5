#pragma once
// NodeViewImpl ("kiv.grid.NodeView"): the node tree under the record "view" shown in one grid
// of its own view model, as that grid's data model. A node record names what serves it by an
// id into the view's side tables: "fs" a plain node's feature set, "node" the feature bound to
// the node component serving the node and its descendants; the view alone owns both. Children
// of served nodes load as the grid asks for them; the components' change reports are gathered
// and applied in one run-later step.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/inodeview.h"
#include "kiv.grid/model/celltypetable.h"
#include "kiv.grid/rowhandle.h"
#include "kiv.grid/tree/treeviewparts.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/component/componentcontainer.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid {

// The fixed content of a plain node: properties by feature name.
using NodeFeatureSet = std::map<std::string, std::map<std::string, data::Variant>>;

class NodeViewImpl : public kit::PlugsByTable<GridDefaults<kit::PropertiesByName<INodeView>>>,
                     public IComponentContainerEventHandler {
public:
    static constexpr const char* kTemplateId = "nodeview:path:template";
    static constexpr const char* kCustomUiDefineSlot = "CustomUiDefine";

    NodeViewImpl(MetaObject* meta, IComponent* parent);
    ~NodeViewImpl() override;

    // kiv::IComponent
    bool isReady() override { return grid_ != nullptr && templateReady_; }
    // The parts by name; the custom define's slot is not answered.
    IComponent* getPlug(const std::string& name) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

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
    RESULT canEdit(IComponent*, data::Record&, const std::string&, bool&) override {
        return RESULT_OK;
    }
    RESULT commitEditor(IComponent*, data::Record&, const std::string&, IComponent*,
                        bool&) override {
        return RESULT_OK;
    }
    RESULT loadEditor(IComponent*, data::Record&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT isRowEnabled(IComponent*, data::Record&, bool& enabled) override {
        enabled = true;
        return RESULT_OK;
    }
    RESULT editorChanged(IComponent*, data::Record&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT activateCell(IComponent*, data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    RESULT cellContextMenu(IComponent* root, data::Record& row, const std::string& cell,
                           const data::Record& point) override;
    RESULT currentChanged(IComponent* root, data::Record& row, const std::string& cell) override;
    RESULT cellText(IComponent*, data::Record&, const std::string&, int, std::wstring&) override {
        return RESULT_OK;
    }
    RESULT isModelReady() override { return RESULT_OK; }

    // kiv::grid::INodeView
    IComponent* grid() override { return grid_; }
    IComponent* styleTable() override { return parts_.styleTable; }
    IComponent* gridView() override { return parts_.gridView; }
    IComponent* uiDefine() override { return parts_.uiDefine; }
    bool installCustomUiDefine(IComponent* define) override { return customUiDefine_.plug(define); }
    bool uninstallCustomUiDefine() override { return customUiDefine_.unplug(); }
    RESULT createWidget(IComponent* parent) override;
    RESULT reservedNodeViewOperation1() override { return RESULT_OK; }
    RESULT addNode(const std::string& path, const std::string& name, const std::wstring& label,
                   const std::string& icon) override;
    RESULT insertNode(const std::string& path, const std::string& name, const std::wstring& label,
                      const std::string& icon, const std::string& before) override;
    RESULT reservedNodeViewOperation2() override { return RESULT_OK; }
    RESULT addHandlerNode(const std::string& path, const std::string& name,
                          const Feature& node) override;
    RESULT insertHandlerNode(const std::string& path, const std::string& name, const Feature& node,
                             const std::string& before) override;
    RESULT resetNodeRenders(const Feature& node, const std::string& relativePath,
                            const std::string& field, bool notify) override;
    RESULT refreshChildren(const Feature& node,
                           const std::vector<std::string>& relativePaths) override;
    RESULT addCellType(const std::string& id, const std::string& dataType,
                       const std::wstring& renderName, const std::wstring& formatorName,
                       const data::Record& formatorSettings, const std::wstring& editorName,
                       const std::wstring& validatorName,
                       const data::Record& validatorSettings) override;
    RESULT setRenderValueMap(const std::string& id, const std::string& property,
                             const std::string& renderValue) override;
    RESULT setRenderAttribute(const std::string& id, const data::Variant& value,
                              const std::string& name) override;
    RESULT setEditorValueMap(const std::string& id, const std::string& property,
                             const std::string& editorValue) override;
    RESULT setEditorInitValue(const std::string& id, const data::Variant& value,
                              const std::string& name) override;
    RESULT setCellTypeOption(const std::string& id, const std::string& key,
                             const std::string& text) override;
    RESULT nodeAdded(const Feature& node, const std::string& relativePath) override;
    RESULT nodeRemoved(const Feature& node, const std::string& relativePath) override;
    RESULT reservedNodeViewOperation3() override { return RESULT_OK; }
    RESULT nodePathChanged(const Feature& node, const std::string& oldPath,
                           const std::string& newPath) override;

    // kiv::IComponentContainerEventHandler
    void onContainerComponentRelease(IComponentContainer* container,
                                     IComponent* component) override;

private:
    // The record serving the row and the path from it down to the row ("" for its own row).
    struct Serving {
        data::Record* record = nullptr;
        IComponent* component = nullptr;
        std::string relativePath;
    };

    void createView();
    void destroyView();
    IComponent* componentOf(const data::Record& row) const;
    Serving servingOf(data::Record& row) const;
    data::Record& recordAt(const std::string& path);
    // The node a component reports on and its grid row; false when either is missing.
    bool locate(IComponent* component, const std::string& relativePath, data::Record*& node,
                RowHandle& row);
    bool loadChildren(data::Record& row, const Serving& serving);
    RESULT addPlain(const std::string& path, const std::string& name, const std::wstring& label,
                    const std::string& icon, const std::string& before);
    RESULT addServed(const std::string& path, const std::string& name, const Feature& node,
                     const std::string& before);
    void queueChange(IComponent* component, const std::string& relativePath, int op);
    void flushNodeChanges();
    void mergeCustomDefine();
    RESULT popupAt(const data::Record& point);
    void removeServedBy(data::Record& parent, IComponent* component);
    void forgetIds(const data::Record& node);

    PlugSlotS<gui::IUiDefine> customUiDefine_;
    data::Record view_{"view"};
    data::Record toolbar_{"toolbar"};
    IComponent* grid_ = nullptr;
    bool templateReady_ = false;
    ComponentMap components_;
    CellTypeTable cellTypes_;
    std::map<std::string, std::map<std::string, std::string>> cellMap_;
    data::Record pending_{"pending"};
    // The side tables the node records point into.
    std::map<std::uint64_t, std::unique_ptr<Feature>> features_;
    std::map<std::uint64_t, NodeFeatureSet> featureSets_;
    std::uint64_t nextId_ = 1;
    TreeViewParts parts_;
};

}  // namespace kiv::grid
