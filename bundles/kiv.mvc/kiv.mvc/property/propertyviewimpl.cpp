/*
 * Shows the properties of one object in a two-column grid and serves as that grid's data model.
 * setPropertyDefine and setObjectValues fill the records, and the grid then pulls rows, templates,
 * cell values and editors through the model callbacks. An edit runs from commitEditor or
 * editorChanged through askPartValue to requestSetProperty, which asks the plugged component, and
 * values_ changes after it agrees. Kinds, struct counts and enum defines are cached by value type
 * and are dropped whenever a new property define arrives.
 */
#include "kiv.mvc/property/propertyviewimpl.h"

#include <QApplication>
#include <tuple>

#include "kiv.grid/idbfactory.h"
#include "kiv.grid/ieditor.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/itexteditor.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.mvc/support/definitionfiles.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/recordref.h"
#include "kiv/data/recordxml.h"

namespace kiv::mvc {

namespace {

constexpr const char* kComponentViewSlot = "ComponentView";
// The two cell ids the model callbacks compare with. The cells of the mapping definition must
// carry the same ids, because a template field is created under the cell's id and the label and
// value branches depend on it.
constexpr const char* kLabelField = "propertyLabel";
constexpr const char* kValueField = "propertyValue";
constexpr const char* kStyleDefine = "kiv.designer.file.styledefine";
constexpr const char* kMappingDefine = "kiv.designer.file.mappingdefine";
constexpr const char* kEntityDefine = "kiv.designer.file.entitydefine";
constexpr unsigned int kFirstRowColor = 0xffc8f6f6;

// Any outcome other than a completed read counts as no definition.
bool readDesignerDefine(const char* resource, data::Record& out) {
    return readDefinitionFile(resource, out) == DefinitionRead::Read;
}

// A part name as its label: without one leading "_".
std::wstring partLabel(const std::string& name) {
    // For example "_width" becomes "width" and "__x" becomes "_x"; an empty name stays empty, and
    // the emptiness test keeps name[0] from being looked at in that case.
    return toWString(name.empty() || name[0] != '_' ? name : name.substr(1));
}

// Nothing to hear without a GUI application.
void beep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}

}  // namespace

// createGrid comes last because it hands this object out as the parent of the managers and the
// grid, which should find the slot registered and the runtime data created.
PropertyViewImpl::PropertyViewImpl(MetaObject* meta, IComponent* parent)
    : componentView_(kComponentViewSlot, this) {
    plugs_.featureSlot(componentView_);
    runtimeData().create(meta, this, parent, true);
    createGrid();
}

// The shown component hears its removal; the grid goes before the runtime data.
PropertyViewImpl::~PropertyViewImpl() {
    componentView_.detach();
    grid_.reset();
    runtimeData().release();
}

// The managers and the grid must exist before loadDefinitions, which loads the files into them.
// The layout settings depend on a layout grid; the definitions are loaded with or without one.
void PropertyViewImpl::createGrid() {
    metaManager_.____attach(createComponent(kMetaManagerClass, this));
    styleManager_.____attach(createComponent(kStyleManagerClass, this));
    ViewRules rules;
    rules.viewClass = "PropertyViewImpl";
    grid_ = std::make_unique<DataGridCore>();
    grid_->make(this, rules);
    grid_->name = name_;
    if (grid_->createLayoutGrid()) {
        setDefaultColumnWidth(100);
        // Also stores rowHeight_, which loadDefinitions below passes to the row templates.
        setRowHeight(25);
        setColumnWidths("150,150");
        grid::IGrid* grid = grid_->layoutGrid();
        grid->setGridLinesVisible(true, true);
        grid->setStretchLastHoriCell(false);
        grid_->hideHeaders();
        grid->setSupportHighlight(false);
        grid->setSelectMode(2);
        grid->setAllowDragHoriSize(true);
        grid->setAllowDragVertSize(false);
        grid->setAlternateColors(kFirstRowColor, 0, false);
    }
    loadDefinitions();
}

// Styles are optional: without them the entities and templates are still loaded. The entity define
// is not: when it fails to load, the method returns before the mapping, templates_ stays empty and
// rowTemplateOf finds no template for any row.
void PropertyViewImpl::loadDefinitions() {
    grid::IViewModel* model = grid_->model();
    data::Record styles;
    IStyleManager* styleManager = styleManager_.get();
    if (styleManager != nullptr && readDesignerDefine(kStyleDefine, styles)) {
        // The styles are loaded first, so the grid is handed a manager that already holds them.
        styleManager->loadStyles(styles);
        grid_->onStyleManagerPlugged(styleManager_.component());
    }
    IMetaManager* meta = metaManager_.get();
    if (meta == nullptr || meta->loadEntityDefine(kEntityDefine) != RESULT_OK) return;
    grid_->defineEntities(meta, false);
    data::Record mapping;
    if (model == nullptr || !readDesignerDefine(kMappingDefine, mapping)) return;
    installRowTemplates(mapping, *model, rowHeight_, templates_);
}

// "resource" is always none.
IComponent* PropertyViewImpl::getPlug(const std::string& name) {
    if (name == "viewModel") return viewModel();
    if (name == "dbFactory") return dbFactory();
    return nullptr;
}

// ---- the data model

IComponent* PropertyViewImpl::viewModel() {
    return grid_->viewModel();
}

// Hands out the grid's factory if it really has the IDBFactory interface, else null.
IComponent* PropertyViewImpl::dbFactory() {
    IComponent* factory = grid_->factory();
    return grid::IDBFactory::cast(factory) != nullptr ? factory : nullptr;
}

RESULT PropertyViewImpl::gridRecord(const std::string&, int, IComponent*& root) {
    return grid_->getRoot(root);
}

// Top-level rows are the header plus one per property, so three properties give 4. Part rows are
// not included; childCount reports them.
RESULT PropertyViewImpl::rowCount(IComponent*, int& count) {
    count = static_cast<int>(propertyDefine_.count()) + 1;
    return RESULT_OK;
}

// Index 0 is the header and index n is property n - 1, so with three properties index 3 is the
// last row and index 4 meets an invalid record and gives RESULT_NONE. The header row has to refer
// to header_ itself, since isHeader compares addresses.
RESULT PropertyViewImpl::rowObject(IComponent*, int index, data::RecordRef& row) {
    if (index == 0) {
        row = data::RecordRef(header_);
        return RESULT_OK;
    }
    if (index < 0) return RESULT_NONE;
    const data::Record& property = propertyDefine_.at(static_cast<unsigned int>(index - 1));
    if (!property.isValid()) return RESULT_NONE;
    row = data::RecordRef(property);
    return RESULT_OK;
}

// Serves property rows and struct parts alike, as both keep their children under "item". The
// members of a struct part are found here after structCount has appended them, which objectInfo
// and childCount bring about.
RESULT PropertyViewImpl::childObject(IComponent*, data::Record& row, int index,
                                     data::RecordRef& child) {
    if (isHeader(row) || !row.isValid() || index < 0) return RESULT_NONE;
    const data::Record& found = row.at("item", static_cast<unsigned int>(index));
    if (!found.isValid()) return RESULT_NONE;
    child = data::RecordRef(found);
    return RESULT_OK;
}

// The kind is worked out once per value type, because templates, child counts, edit checks and
// painting all ask for it. An entry lives until the next setPropertyDefine.
PropertyValueKind PropertyViewImpl::kindOf(const std::string& valueType) {
    auto known = kinds_.find(valueType);
    if (known == kinds_.end()) {
        known = kinds_.emplace(valueType, propertyValueKindOf(valueType)).first;
    }
    return known->second;
}

// Member rows belong to each part, while the count is shared by value type: two parts of one
// struct with 3 members each get their own 3 rows, but the define is counted once.
int PropertyViewImpl::structCount(data::Record& part, const std::string& valueType) {
    const data::Record& define = getStructDefine(valueType);
    // The test keeps a second call from appending the members again, as both objectInfo and
    // childCount come through here.
    if (part.countForKeyword("item") == 0) appendStructMembers(define, part);
    auto known = structCounts_.find(valueType);
    if (known == structCounts_.end()) {
        known = structCounts_.emplace(valueType, structMemberCount(define)).first;
    }
    return known->second;
}

// Chooses the key under which templates_ is searched. With full false a struct part is not filled
// and its count stays 0, and component and feature parts report no template.
bool PropertyViewImpl::partTemplateType(data::Record& part, bool full, std::string& type,
                                        int& count) {
    std::string valueType;
    part.getValueByName("valuetype", valueType);
    count = 0;
    switch (kindOf(valueType)) {
        case PropertyValueKind::Basic:
            // A basic part uses its value type name as the key, so the mapping needs a template
            // for each basic type it wants shown; enums and structs share one template each.
            type = valueType;
            return true;
        case PropertyValueKind::Enum:
            type = "enum";
            return true;
        case PropertyValueKind::Struct:
            type = "struct";
            if (full) count = structCount(part, valueType);
            return true;
        case PropertyValueKind::Component:
            type = "component";
            return full;
        case PropertyValueKind::Feature:
            type = "feature";
            return full;
        case PropertyValueKind::None:
            break;
    }
    return false;
}

// The header is recognised by its address before the other tests. A record that is neither a part
// nor a direct child of propertyDefine_ gets no template, nor does a row whose type the mapping
// did not define.
bool PropertyViewImpl::rowTemplateOf(data::Record& row, bool full, std::string& name, int& count) {
    count = 0;
    std::string type;
    if (isHeader(row)) {
        type = "keyword";
    } else if (!row.isValid()) {
        return false;
    } else if (isPartRow(row)) {
        if (!partTemplateType(row, full, type, count)) return false;
    } else if (row.const_parent().is(propertyDefine_)) {
        type = "property";
        count = static_cast<int>(row.countForKeyword("item"));
    } else {
        return false;
    }
    const auto found = templates_.find(type);
    if (found == templates_.end()) return false;
    name = found->second;
    return true;
}

RESULT PropertyViewImpl::objectInfo(IComponent*, data::Record& row, std::string& name, int& count) {
    return rowTemplateOf(row, true, name, count) ? RESULT_OK : RESULT_NONE;
}

// The same without child counts and without filling struct rows.
RESULT PropertyViewImpl::objectTemplate(IComponent*, data::Record& row, std::string& name) {
    int count = 0;
    return rowTemplateOf(row, false, name, count) ? RESULT_OK : RESULT_NONE;
}

// RESULT_OK with 0 means a leaf, as for basic and enum parts; component, feature and unknown parts
// give RESULT_NONE instead. Counting a struct part also appends its member rows, so the record may
// grow during this call.
RESULT PropertyViewImpl::childCount(IComponent*, data::Record& row, int& count) {
    count = 0;
    if (isHeader(row) || !row.isValid()) return RESULT_NONE;
    if (isPartRow(row)) {
        std::string valueType;
        row.getValueByName("valuetype", valueType);
        switch (kindOf(valueType)) {
            case PropertyValueKind::Basic:
            case PropertyValueKind::Enum:
                return RESULT_OK;
            case PropertyValueKind::Struct:
                count = structCount(row, valueType);
                return RESULT_OK;
            default:
                return RESULT_NONE;
        }
    }
    if (!row.const_parent().is(propertyDefine_)) return RESULT_NONE;
    count = static_cast<int>(row.countForKeyword("item"));
    return RESULT_OK;
}

// Values are grouped by property keyword, so the members of a struct part look in the same group
// as the property's other parts.
data::Record& PropertyViewImpl::groupOf(const data::Record& part) {
    return values_.at(propertyNameOf(part));
}

// The header shows "keyword" beside the object's name, and a property row shows its own keyword
// whichever cell is asked for. For a part the label comes from its name and the value from its
// property's group in values_.
RESULT PropertyViewImpl::fillRender(IComponent* root, data::Record& row, const std::string& cell,
                                    IComponent* render) {
    grid::IRender* target = grid::IRender::cast(render);
    if (target == nullptr) return RESULT_NONE;
    if (isHeader(row)) {
        target->setValue("value",
                         cell == kLabelField ? std::wstring(L"keyword") : toWString(objectName_));
        return RESULT_OK;
    }
    if (!row.isValid()) return RESULT_NONE;
    if (!isPartRow(row)) {
        target->setValue("value", toWString(row.keyword()));
        return RESULT_OK;
    }
    std::string name;
    const bool named = row.getValueByName("name", name);
    if (cell == kLabelField) {
        if (!named) return RESULT_NONE;
        target->setValue("value", partLabel(name));
        return RESULT_OK;
    }
    const data::Record& group = groupOf(row);
    if (group.isValid() && named) {
        // Attributes go to the render ahead of the value, so an enum cell has its define when the
        // value arrives.
        data::Record parameters;
        editorParameters(root, row, cell, parameters);
        for (auto it = parameters.const_property_begin(); !it.atEnd(); ++it) {
            target->setAttribute(it.name(), it.value());
        }
        const data::Variant& value = group.getValueByName(name);
        if (value.isValid()) {
            target->setValue("value", value);
            return RESULT_OK;
        }
    }
    // Reached when the group, the name or the value is missing: an empty value is set explicitly
    // and the cell still counts as filled.
    target->setValue("value", data::Variant());
    return RESULT_OK;
}

// The tests run from the strongest rule to the weakest. A "____allowModify" entry in the group
// decides alone: "r" locks even a basic part, and "rw" opens a part of any kind. Without it a
// module editor rules out editing in the cell, and after that basic and enum parts are editable.
// Property rows and labels are not.
RESULT PropertyViewImpl::canEdit(IComponent*, data::Record& row, const std::string& cell,
                                 bool& editable) {
    editable = false;
    if (isHeader(row)) {
        // Renaming is offered in the value cell, except for the object named "scene" or while
        // there is no valid property define.
        editable = cell == kValueField && objectName_ != "scene" && propertyDefine_.isValid();
        return RESULT_OK;
    }
    if (!row.isValid()) return RESULT_NONE;
    if (!isPartRow(row) || cell == kLabelField) return RESULT_OK;
    const data::Record& group = groupOf(row);
    std::string access;
    if (group.isValid() && group.getValueByName("____allowModify", access)) {
        editable = access == "rw" || access == "w";
        return RESULT_OK;
    }
    // A property with a module editor is edited through the cell's action, never in place.
    if (!moduleEditorOf(propertyNameOf(row)).empty()) return RESULT_OK;
    std::string valueType;
    row.getValueByName("valuetype", valueType);
    const PropertyValueKind kind = kindOf(valueType);
    editable = kind == PropertyValueKind::Basic || kind == PropertyValueKind::Enum;
    return RESULT_OK;
}

// Without a component the answer is RESULT_NONE, which callers treat like a refusal and so leave
// values_ as it was.
RESULT PropertyViewImpl::requestSetProperty(data::Record& group) {
    IComponent* view = componentView_.component();
    if (view == nullptr) return RESULT_NONE;
    return callProcedure(view, "requestSetProperty", objectPath_, group);
}

// Renames the object. With the path "a.b.c", entering "c" is accepted without a request because
// the last part already matches, while entering "d" asks for "requestChangeKeyword" with "a.b.c"
// and "d".
RESULT PropertyViewImpl::commitHeader(IComponent* editor, bool& accepted) {
    accepted = false;
    grid::IEditor* edit = grid::IEditor::cast(editor);
    data::Variant value(std::wstring{});
    if (edit == nullptr || edit->getValue("value", value) != RESULT_OK ||
        !componentView_.feature().isValid()) {
        return RESULT_NONE;
    }
    const std::string text = toString(value.toWString());
    std::vector<std::string> parts;
    splitString(objectPath_, '.', parts);
    if (parts.empty() || parts.back() == text) {
        accepted = true;
        return RESULT_OK;
    }
    IComponent* view = componentView_.component();
    // Copies are passed, so whatever the call does to its arguments leaves objectPath_ and the
    // entered text alone.
    std::string path = objectPath_;
    std::string name = text;
    if (!text.empty() && view != nullptr &&
        callProcedure(view, "requestChangeKeyword", path, name) == RESULT_OK) {
        objectName_ = text;
        accepted = true;
        return RESULT_OK;
    }
    // An empty name, a missing component or a refusal puts the old name back into the editor. The
    // result is RESULT_OK while accepted stays false.
    edit->setValue("value", toWString(objectName_));
    return RESULT_OK;
}

// Shared by commitEditor and editorChanged. The caller needs both results: read tells whether the
// editor gave a value, and the return code whether the component took it.
RESULT PropertyViewImpl::askPartValue(data::Record& part, IComponent* editor, bool& read) {
    read = false;
    std::string valueType;
    part.getValueByName("valuetype", valueType);
    data::Variant value;
    // A basic part starts from the empty value of its type, so the editor is given a typed value
    // to read into; other kinds start from a default variant.
    if (kindOf(valueType) == PropertyValueKind::Basic) value = emptyValueOfType(valueType);
    grid::IEditor* edit = grid::IEditor::cast(editor);
    // An unreadable editor is not a refusal: RESULT_OK with read false means that nothing was
    // asked.
    if (edit == nullptr || edit->getValue("value", value) != RESULT_OK) return RESULT_OK;
    read = true;
    std::string name;
    part.getValueByName("name", name);
    data::Record& group = groupOf(part);
    data::Record request(propertyNameOf(part));
    // The request begins as a copy of the group, so the component sees the other values too: with
    // w = 2 and h = 3, changing w to 5 asks for w = 5 and h = 3.
    if (group.isValid()) request.copyFrom(group, false);
    request.setValueByName(name, value);
    if (requestSetProperty(request) != RESULT_OK) return RESULT_NONE;
    // When the property had no group yet, the accepted request itself becomes its group.
    if (group.isValid()) {
        group.setValueByName(name, value);
    } else {
        values_.push(request);
    }
    return RESULT_OK;
}

RESULT PropertyViewImpl::commitEditor(IComponent*, data::Record& row, const std::string& cell,
                                      IComponent* editor, bool& accepted) {
    accepted = false;
    if (isHeader(row)) return cell == kValueField ? commitHeader(editor, accepted) : RESULT_NONE;
    if (!row.isValid()) return RESULT_NONE;
    if (!isPartRow(row) || cell == kLabelField) return RESULT_OK;
    bool read = false;
    const RESULT asked = askPartValue(row, editor, read);
    // Both conditions are needed, since askPartValue also returns RESULT_OK when it could read
    // nothing.
    accepted = read && asked == RESULT_OK;
    return asked;
}

// Prepares an editor in two stages: parameters such as an enum define through init, then the
// current value through setValue. The header skips both and receives the object's name directly.
RESULT PropertyViewImpl::loadEditor(IComponent* root, data::Record& row, const std::string& cell,
                                    IComponent* editor) {
    grid::IEditor* edit = grid::IEditor::cast(editor);
    if (isHeader(row)) {
        if (cell == kValueField && edit != nullptr) {
            edit->setValue(std::string(), toWString(objectName_));
        }
        return RESULT_OK;
    }
    if (edit == nullptr) return RESULT_NONE;
    // An editor that is already ready keeps its earlier parameters; its values are set on each
    // call.
    if (!editor->isReady()) {
        data::Record parameters;
        editorParameters(root, row, cell, parameters);
        for (auto it = parameters.const_property_begin(); !it.atEnd(); ++it) {
            edit->init(it.name(), it.value());
        }
    }
    data::Record values;
    if (cellParameters(root, row, cell, values) != RESULT_OK) return RESULT_NONE;
    for (auto it = values.const_property_begin(); !it.atEnd(); ++it) {
        edit->setValue(it.name(), it.value());
    }
    return RESULT_OK;
}

// Text editors are left to commitEditor, so that typing does not send a request for each change.
// Other editors ask for the new value at once, and a refusal is signalled by a beep and returned
// to the grid.
RESULT PropertyViewImpl::editorChanged(IComponent*, data::Record& row, const std::string& cell,
                                       IComponent* editor) {
    if (grid::IEditor::cast(editor) == nullptr) return RESULT_NONE;
    if (grid::ITextEditor::cast(editor) != nullptr) return RESULT_OK;
    if (isHeader(row) || !isPartRow(row)) return RESULT_NONE;
    if (cell == kLabelField) return RESULT_OK;
    bool read = false;
    const RESULT asked = askPartValue(row, editor, read);
    if (asked != RESULT_OK) beep();
    return asked;
}

RESULT PropertyViewImpl::activateCell(IComponent*, data::Record& row, const std::string&) {
    if (isHeader(row) || !row.isValid()) return RESULT_OK;
    // A part row stands for its property, so activating any row of a property opens the same
    // module editor.
    const std::string property = isPartRow(row) ? propertyNameOf(row) : row.keyword();
    const std::wstring editor = moduleEditorOf(property);
    if (!editor.empty()) runModuleEditor(toString(editor), property);
    return RESULT_OK;
}

// Returns the first design entry that matches the name and has a non-empty editor; a matching
// entry with an empty one does not end the search. canEdit relies on the empty result to allow
// editing in place.
std::wstring PropertyViewImpl::moduleEditorOf(const std::string& property) const {
    for (unsigned int i = 0; i < designDefine_.count(); ++i) {
        const data::Record& design = designDefine_.at(i);
        std::string name;
        std::wstring editor;
        if (design.getValueByName("name", name) && name == property &&
            design.getValueByName("editor", editor) && !editor.empty()) {
            return editor;
        }
    }
    return std::wstring();
}

// Runs the module that edits a whole property: create it, run it, hand it the current values, show
// its dialog, then ask the component for what it returns. The module must have the InputOutput
// feature and a "scene" plug that is a view for the dialog to appear.
void PropertyViewImpl::runModuleEditor(const std::string& editorId, const std::string& property) {
    Component module(createComponent(editorId, nullptr));
    IComponent* created = module.component();
    if (created == nullptr) return;
    Feature runnable("kiv.common.feature.Module", created);
    if (runnable.isValid()) {
        callProcedure(runnable.component(), "runModule");
        Feature io("kiv.common.feature.InputOutput", created);
        if (io.isValid()) {
            data::Record& group = values_.get(property);
            const data::Record& define = propertyDefine_.at(property);
            data::Record input(property);
            std::string parts;
            std::vector<std::string> names;
            if (define.getValueByName("ps", parts)) splitString(parts, ' ', names);
            // One child per parameter: "ps" holding "x y" gives the input the children x and y,
            // each with its current value under "value".
            for (const std::string& name : names) {
                input.push(name).setValueByName("value", group.getValueByName(name));
            }
            callProcedure(io.component(), "setModuleValue", input);
            IComponent* scene = created->getPlug("scene");
            // Passed to the dialog call and tested again afterwards; 0 means the module's values
            // are not fetched.
            int kind = 1;
            if (scene != nullptr && scene->as("kiv.gui.IUiView") != nullptr &&
                callProcedure(scene, "execDialog", kind) == RESULT_OK && kind != 0) {
                data::Record output;
                callProcedure(io.component(), "getModuleValue", output);
                const data::Record& target = propertyDefine_.at(output.keyword());
                names.clear();
                if (target.getValueByName("ps", parts)) splitString(parts, ' ', names);
                // The output must hold exactly as many children as its property define lists in
                // "ps": for "x y" two are taken, while one or three are ignored.
                if (target.isValid() && names.size() == output.count()) {
                    data::Record copy;
                    copy.copyFrom(group);
                    for (unsigned int i = 0; i < output.count(); ++i) {
                        copy.setValueByName(output.at(i).keyword(),
                                            output.at(i).getValueByName("value"));
                    }
                    // The view's values follow only an accepted request.
                    if (requestSetProperty(copy) == RESULT_OK) {
                        group.copyFrom(copy);
                        if (grid::IGrid* grid = grid_->layoutGrid()) grid->redraw(false);
                    }
                }
            }
        }
    }
    // Each path after a successful creation ends here, whether or not the dialog was shown or its
    // values were accepted.
    module.release();
}

// ---- the property view

RESULT PropertyViewImpl::setName(const std::string& name) {
    name_ = name;
    return RESULT_OK;
}

RESULT PropertyViewImpl::getName(std::string& name) {
    name = name_;
    return RESULT_OK;
}

// The part rows are appended to this view's own copies. The caches must be emptied with the
// define, as they were filled for the old one. The grid is not refreshed here: setObject does
// that, as does setObjectValues when the path changes.
RESULT PropertyViewImpl::setPropertyDefine(const data::Record& designDefine,
                                           const data::Record& propertyDefine) {
    designDefine_.copyFrom(designDefine, true);
    propertyDefine_.copyFrom(propertyDefine, true);
    for (unsigned int i = 0; i < propertyDefine_.count(); ++i) {
        appendPartRows(propertyDefine_.at(i));
    }
    kinds_.clear();
    structCounts_.clear();
    enumDefines_.clear();
    return RESULT_OK;
}

// True also when the component lacks the feature: the slot is then empty.
bool PropertyViewImpl::installComponentView(IComponent* view) {
    componentView_.plug(view);
    return true;
}

bool PropertyViewImpl::uninstallComponentView(IComponent*) {
    componentView_.detach();
    return true;
}

// The view model's grids are reset before the layout grid drops its rows and redraws, so the new
// rows are asked for afresh.
void PropertyViewImpl::rebuildRows() {
    refresh();
    if (grid::IGrid* grid = grid_->layoutGrid()) {
        grid->clearRows();
        grid->redraw(true);
    }
}

// Leaves values_ as it is. A following setObjectValues with the same path then replaces the values
// and resets the renders without rebuilding the rows.
RESULT PropertyViewImpl::setObject(const std::string& path, const std::string& name) {
    objectPath_ = path;
    objectName_ = name;
    rebuildRows();
    return RESULT_OK;
}

// The new values are stored before any grid work, because fillRender reads them from values_. A
// new path rebuilds all rows; the same path keeps the rows and resets the renders under each
// property.
RESULT PropertyViewImpl::setObjectValues(const std::string& path, const std::string& name,
                                         const data::Record& values) {
    objectName_ = name;
    values_.copyFrom(values, true);
    if (path != objectPath_) {
        objectPath_ = path;
        rebuildRows();
        return RESULT_OK;
    }
    grid::IGrid* grid = grid_->layoutGrid();
    if (grid == nullptr) return RESULT_OK;
    // Grid row 0 is the header, so the properties are rows 1 to count.
    for (int i = 1; i <= static_cast<int>(propertyDefine_.count()); ++i) {
        grid::RowHandle item = 0;
        if (grid->topRow(i, item) == RESULT_OK) grid->resetRenders(item, std::string(), true, true);
    }
    return RESULT_OK;
}

RESULT PropertyViewImpl::createWidget(IComponent* parent) {
    return grid_->createWidget(parent);
}

RESULT PropertyViewImpl::refresh() {
    if (grid::IViewModel* model = grid_->model()) model->resetGrids();
    return RESULT_OK;
}

RESULT PropertyViewImpl::refreshRow(int index) {
    return grid_->refreshRow(index);
}

RESULT PropertyViewImpl::setDefaultColumnWidth(int width) {
    return grid_->setColumnWidth(width);
}

// rowHeight_ is the height given to the row templates. It keeps its former value when the height
// is 0 or there is no layout grid, though the call is still passed on.
RESULT PropertyViewImpl::setRowHeight(int height) {
    if (grid_->layoutGrid() != nullptr && height != 0) rowHeight_ = height;
    return grid_->setRowHeight(height);
}

RESULT PropertyViewImpl::setColumnWidths(const std::string& widths) {
    return grid_->setColumnWidthsByLine(widths);
}

// Enum parts get a "define" entry; for other rows values is left untouched and the result is still
// RESULT_OK. Both fillRender and loadEditor use it, so the painted cell and its editor share one
// define.
RESULT PropertyViewImpl::editorParameters(IComponent*, data::Record& row, const std::string&,
                                          data::Record& values) {
    if (!isPartRow(row)) return RESULT_OK;
    std::string valueType;
    row.getValueByName("valuetype", valueType);
    if (kindOf(valueType) != PropertyValueKind::Enum) return RESULT_OK;
    // Asked for every painted enum cell: built once per value type and property define.
    auto known = enumDefines_.find(valueType);
    if (known == enumDefines_.end()) {
        known = enumDefines_
                    .emplace(std::piecewise_construct, std::forward_as_tuple(valueType),
                             std::forward_as_tuple())
                    .first;
        buildEnumDefine(valueType, known->second);
    }
    values.setValueByName("define", known->second);
    return RESULT_OK;
}

// Supplies the current value of a part's value cell to loadEditor. Without a group the value is
// set to empty explicitly; with a group that lacks this part no "value" entry is made, so
// loadEditor sets nothing.
RESULT PropertyViewImpl::cellParameters(IComponent*, data::Record& row, const std::string& field,
                                        data::Record& values) {
    if (isHeader(row) || !row.isValid()) return RESULT_OK;
    if (field != kValueField || !isPartRow(row)) return RESULT_OK;
    const data::Record& group = groupOf(row);
    if (!group.isValid()) {
        values.setValueByName("value", data::Variant());
        return RESULT_OK;
    }
    std::string name;
    row.getValueByName("name", name);
    const data::Variant& value = group.getValueByName(name);
    if (value.isValid()) values.setValueByName("value", value);
    return RESULT_OK;
}

}  // namespace kiv::mvc
