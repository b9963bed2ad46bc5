#pragma once
// The property view: a two-column property grid of one designed object on the view grid. It is
// its own grid's data model: the header row (the object's name), one row per property of the
// property define and one part row per parameter or struct member. Edits are asked of the
// component in "ComponentView"; the view's copy of the values follows only accepted requests.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.mvc/handles.h"
#include "kiv.mvc/iviews.h"
#include "kiv.mvc/mvcids.h"
#include "kiv.mvc/property/propertyrows.h"
#include "kiv.mvc/property/propertytemplates.h"
#include "kiv.mvc/view/datagridview.h"
#include "kiv.mvc/view/viewbases.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/data/record.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

using ComponentPropertyView = TypedFeature<feature::kComponentPropertyView>;
using MetaManager = gui::InterfaceHandle<IMetaManager>;

class PropertyViewImpl : public DataModelBase<kit::PlugsByTable<IPropertyView>> {
public:
    PropertyViewImpl(MetaObject* meta, IComponent* parent);
    ~PropertyViewImpl() override;

    IComponent* getPlug(const std::string& name) override;
    bool isReady() override { return true; }
    // Its rows come from the property define, there from the start: the grid lays them out.
    RESULT isModelReady() override { return RESULT_OK; }

    // The data model.
    IComponent* viewModel() override;
    IComponent* dbFactory() override;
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
    RESULT editorChanged(IComponent* root, data::Record& row, const std::string& cell,
                         IComponent* editor) override;
    // The cell's action (a double click) runs the module editor of a property that has one.
    RESULT activateCell(IComponent* root, data::Record& row, const std::string& cell) override;

    // The property view.
    RESULT setName(const std::string& name) override;
    RESULT getName(std::string& name) override;
    RESULT setPropertyDefine(const data::Record& designDefine,
                             const data::Record& propertyDefine) override;
    bool installComponentView(IComponent* view) override;
    bool uninstallComponentView(IComponent* view) override;
    RESULT setObject(const std::string& path, const std::string& name) override;
    RESULT setObjectValues(const std::string& path, const std::string& name,
                           const data::Record& values) override;
    RESULT createWidget(IComponent* parent) override;
    RESULT refresh() override;
    RESULT refreshRow(int index) override;
    RESULT setDefaultColumnWidth(int width) override;
    RESULT setRowHeight(int height) override;
    RESULT setColumnWidths(const std::string& widths) override;
    RESULT editorParameters(IComponent* root, data::Record& row, const std::string& field,
                            data::Record& values) override;
    RESULT cellParameters(IComponent* root, data::Record& row, const std::string& field,
                          data::Record& values) override;

    const data::Record& designDefine() const { return designDefine_; }
    const data::Record& propertyDefine() const { return propertyDefine_; }
    const data::Record& values() const { return values_; }
    const TemplateMap& templates() const { return templates_; }
    const std::string& objectName() const { return objectName_; }

private:
    void createGrid();
    void loadDefinitions();
    bool isHeader(const data::Record& row) const { return &row == &header_; }
    PropertyValueKind kindOf(const std::string& valueType);
    // The part row's type and, for a struct, its member rows and their count.
    bool partTemplateType(data::Record& part, bool withStruct, std::string& type, int& count);
    int structCount(data::Record& part, const std::string& valueType);
    // The module that edits a property (its design define's "editor"), or empty.
    std::wstring moduleEditorOf(const std::string& property) const;
    // The template of a row (with `full`, its child count and a struct's member rows); false
    // when the row has none.
    bool rowTemplateOf(data::Record& row, bool full, std::string& name, int& count);
    // Reads a part's new value from the editor (`read`) and asks for it; an accepted value
    // enters the group record (a new group when the values hold none); 0 when refused.
    RESULT askPartValue(data::Record& part, IComponent* editor, bool& read);
    // The group record of a part row's property, nil when the values hold none.
    data::Record& groupOf(const data::Record& part);
    // "requestSetProperty" with the object path and the group; 0 without a live component.
    RESULT requestSetProperty(data::Record& group);
    RESULT commitHeader(IComponent* editor, bool& accepted);
    void rebuildRows();
    void runModuleEditor(const std::string& editorId, const std::string& property);

    FeaturePlugSlotS<ComponentPropertyView> componentView_;
    std::unique_ptr<DataGridCore> grid_;
    MetaManager metaManager_;
    StyleManager styleManager_;
    std::string name_;
    int rowHeight_ = 25;
    data::Record header_;
    data::Record designDefine_;
    data::Record propertyDefine_{"properties"};
    data::Record values_;
    std::string objectName_;
    std::string objectPath_;
    TemplateMap templates_;
    std::map<std::string, PropertyValueKind> kinds_;
    std::map<std::string, int> structCounts_;
    std::map<std::string, data::Record> enumDefines_;
};

}  // namespace kiv::mvc
