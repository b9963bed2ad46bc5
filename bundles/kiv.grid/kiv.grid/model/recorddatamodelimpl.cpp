/*
 * Serves grids from one definition record: "grids" holds the rows of each grid by id, "layout"
 * describes the grids to create. build() reads the record templates from the view model and notes
 * which cell type each field has, then creates the grids. After that a cell is found through
 * resolve(), which leads from the row's template id and the field to a cell type; fillRender,
 * loadEditor and commitEditor use that type's maps to carry values between record and component.
 * Cell types therefore have to be added, and build() run, before cells can be shown or edited.
 */
#include "kiv.grid/model/recorddatamodelimpl.h"

#include <vector>

#include "kiv.grid/gridids.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/ieditor.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/irecordtemplate.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/irepeataxis.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.grid/model/modelsignals.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/kitlog.h"

namespace kiv::grid {

namespace {

constexpr int kSizeHintAlignment = 132;
constexpr const char* kDefaultLayoutClass = "kiv.grid.VLayout";

// Takes the member by reference and clears it before the release, so code that runs meanwhile
// finds null instead of a component that is going away.
void releaseComponent(IComponent*& component) {
    IComponent* held = component;
    component = nullptr;
    if (held != nullptr) held->release();
}

// Cuts a UTF-8 text to at most limit bytes without splitting a character.
std::string boundedUtf8(std::string text, size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte to be cut; while it continues a character, the cut moves back to
    // that character's lead byte. With limit 4, "abc" plus a two-byte character is 5 bytes:
    // text[4] is a continuation byte, text[3] is not, so 3 bytes remain.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

}  // namespace

RecordDataModelImpl::RecordDataModelImpl(MetaObject* meta, IComponent* parent) {
    // Comes before the view model is created, because that call already hands out this object as
    // the parent.
    runtimeData().create(meta, this, parent, true);
    dbFactory_ = createComponent(kDBFactoryClass, nullptr);
    styleTable_ = createComponent(kStyleTableClass, nullptr);
    viewModel_ = createComponent(kViewModelClass, this);
    IViewModel* model = IViewModel::cast(viewModel_);
    // Both links to the view model are skipped when the cast fails; the constructor itself goes
    // on.
    if (model != nullptr) model->setDataModel(this);
    resource_ = createComponent("kiv.gui.Resource", nullptr);
    if (model != nullptr) model->setStyleTable(styleTable_);
}

// The view model goes first: its grids still ask this model while they go.
RecordDataModelImpl::~RecordDataModelImpl() {
    cellTypes_.clear();
    cellMap_.clear();
    releaseComponent(viewModel_);
    releaseComponent(dbFactory_);
    releaseComponent(resource_);
    releaseComponent(styleTable_);
    runtimeData().release();
    // The handles outlive the view model, so a root that a grid got from gridRecord() can still be
    // compared while the grids go.
    gridHandles_.clear();
}

IComponent* RecordDataModelImpl::getPlug(const std::string& name) {
    if (name == "viewModel") return viewModel();
    if (name == "resource") return resource();
    if (name == "dbFactory") return dbFactory();
    return nullptr;
}

// ---- rows

data::Record* RecordDataModelImpl::gridOf(IComponent* root) {
    // Finds the grid by comparing the root's address with the handles gridRecord() gave out. The
    // record is looked up anew each time, so a grid that has left the definition answers null
    // although its handle is still there.
    if (root == nullptr) return nullptr;
    for (const auto& [id, handle] : gridHandles_) {
        if (handle.get() != root) continue;
        data::Record& grids = definition_.at("grids");
        if (!grids.isValid()) return nullptr;
        data::Record& grid = grids.at(id);
        return grid.isValid() ? &grid : nullptr;
    }
    return nullptr;
}

RESULT RecordDataModelImpl::gridRecord(const std::string& grid, int, IComponent*& root) {
    // Checked before the handle table is touched, so an unknown id leaves no empty entry behind.
    const data::Record& grids = definition_.at("grids");
    if (!grids.isValid() || !grids.at(grid).isValid()) return RESULT_NONE;
    // One handle is kept per grid id, and asking again yields the same root. gridOf() relies on
    // this, as it recognises a root by its address.
    auto& handle = gridHandles_[grid];
    if (handle == nullptr) handle = std::make_unique<GridRecordHandle>(this, grid);
    root = handle.get();
    return RESULT_OK;
}

RESULT RecordDataModelImpl::rowCount(IComponent* root, int& count) {
    data::Record* grid = gridOf(root);
    if (grid == nullptr) return RESULT_NONE;
    count = static_cast<int>(grid->count());
    return RESULT_OK;
}

RESULT RecordDataModelImpl::rowObject(IComponent* root, int index, data::RecordRef& row) {
    data::Record* grid = gridOf(root);
    // A negative index has to be turned down before the cast below, which would make a huge
    // unsigned number of it.
    if (grid == nullptr || index < 0 || index >= static_cast<int>(grid->count()))
        return RESULT_NONE;
    row = grid->at(static_cast<unsigned int>(index));
    return RESULT_OK;
}

RESULT RecordDataModelImpl::childObject(IComponent*, data::Record& row, int index,
                                        data::RecordRef& child) {
    // Children are rows of their own in the "children" record, so this works at any depth and
    // needs no root.
    if (!row.isValid()) return RESULT_NONE;
    data::Record& children = row.at("children");
    if (!children.isValid() || index < 0 || index >= static_cast<int>(children.count()))
        return RESULT_NONE;
    child = children.at(static_cast<unsigned int>(index));
    return RESULT_OK;
}

RESULT RecordDataModelImpl::objectInfo(IComponent*, data::Record& row, std::string& name,
                                       int& count) {
    if (!row.isValid()) return RESULT_NONE;
    row.getValueByName("t_id", name);
    const data::Record& children = row.at("children");
    // A row without children is a valid leaf: count 0 with RESULT_OK, not a failure.
    count = children.isValid() ? static_cast<int>(children.count()) : 0;
    return RESULT_OK;
}

RESULT RecordDataModelImpl::objectTemplate(IComponent*, data::Record& row, std::string& name) {
    if (!row.isValid()) return RESULT_NONE;
    // The "t_id" of a row is its template name, the same key that build() files the field types
    // under.
    row.getValueByName("t_id", name);
    return RESULT_OK;
}

RESULT RecordDataModelImpl::childCount(IComponent*, data::Record& row, int& count) {
    if (!row.isValid()) return RESULT_NONE;
    const data::Record& children = row.at("children");
    count = children.isValid() ? static_cast<int>(children.count()) : 0;
    return RESULT_OK;
}

// ---- cells

const RecordCellType* RecordDataModelImpl::resolve(data::Record& row, const std::string& field,
                                                   data::Record*& fieldRecord) const {
    // Cleared first and set just before the successful return, so a non-null type guarantees a
    // record and callers need to test the type alone. For example, a row with "t_id" = "order" and
    // field "price" leads to cellMap_["order"]["price"]; if that says "money", the cell type
    // "money" is returned along with the record row.at("price").
    fieldRecord = nullptr;
    if (!row.isValid() || field.empty()) return nullptr;
    data::Record& cell = row.at(field);
    if (!cell.isValid()) return nullptr;
    std::string templateId;
    if (!row.getValueByName("t_id", templateId)) return nullptr;
    auto fields = cellMap_.find(templateId);
    if (fields == cellMap_.end()) return nullptr;
    auto typeId = fields->second.find(field);
    if (typeId == fields->second.end()) return nullptr;
    const RecordCellType* type = cellTypes_.find(typeId->second);
    if (type == nullptr) return nullptr;
    fieldRecord = &cell;
    return type;
}

RESULT RecordDataModelImpl::fillRender(IComponent*, data::Record& row, const std::string& cell,
                                       IComponent* render) {
    data::Record* values = nullptr;
    const RecordCellType* type = resolve(row, cell, values);
    IRender* target = IRender::cast(render);
    if (type == nullptr || target == nullptr) return RESULT_NONE;
    // Attributes are set while the render is not ready yet; one that is ready gets just the
    // values.
    if (!render->isReady())
        for (const auto& [name, value] : type->renderAttributes) target->setAttribute(name, value);
    // The key names the value in the cell's record, the mapped text names it in the render.
    for (const auto& [fieldValue, renderValue] : type->renderValues) {
        const data::Variant& value = values->getValueByName(fieldValue);
        // A value missing from the record is passed over. The first one the render turns down ends
        // the call, with the earlier ones already set.
        if (value.isValid() && target->setValue(renderValue, value) != RESULT_OK)
            return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT RecordDataModelImpl::canEdit(IComponent*, data::Record&, const std::string&,
                                    bool& editable) {
    editable = true;
    return RESULT_OK;
}

RESULT RecordDataModelImpl::isRowEnabled(IComponent*, data::Record&, bool& enabled) {
    enabled = true;
    return RESULT_OK;
}

RESULT RecordDataModelImpl::loadEditor(IComponent*, data::Record& row, const std::string& cell,
                                       IComponent* editor) {
    data::Record* values = nullptr;
    const RecordCellType* type = resolve(row, cell, values);
    IEditor* target = IEditor::cast(editor);
    if (type == nullptr || target == nullptr) return RESULT_NONE;
    if (!editor->isReady())
        for (const auto& [name, value] : type->editorInitValues) target->init(name, value);
    for (const auto& [fieldValue, editorValue] : type->editorValues) {
        // Unlike fillRender, this passes on missing values too, so the editor is told about each
        // mapped value and may turn down an invalid one.
        if (target->setValue(editorValue, values->getValueByName(fieldValue)) != RESULT_OK)
            return RESULT_NONE;
    }
    return RESULT_OK;
}

// Every value is read back under the editor value name it was loaded under; nothing is
// written unless every read succeeded.
RESULT RecordDataModelImpl::commitEditor(IComponent*, data::Record& row, const std::string& cell,
                                         IComponent* editor, bool& accepted) {
    data::Record* values = nullptr;
    const RecordCellType* type = resolve(row, cell, values);
    IEditor* source = IEditor::cast(editor);
    // accepted is left as it was on this path; it is written once reading has begun.
    if (type == nullptr || source == nullptr) return RESULT_NONE;
    std::vector<std::pair<std::string, data::Variant>> read;
    // Runs the map of loadEditor backwards: with "value" mapped to "text", the editor is asked for
    // "text" and the result is kept for the record's "value".
    for (const auto& [fieldValue, editorValue] : type->editorValues) {
        data::Variant value;
        if (source->getValue(editorValue, value) != RESULT_OK) {
            accepted = false;
            return RESULT_NONE;
        }
        read.emplace_back(fieldValue, value);
    }
    bool changed = false;
    for (const auto& [fieldValue, value] : read) {
        // Equal values are not written, so a commit without an actual change sends no signal.
        if (values->getValueByName(fieldValue).compare(value) == 0) continue;
        values->setValueByName(fieldValue, value);
        changed = true;
    }
    accepted = true;
    // One signal covers the whole commit, however many values changed, and is sent after the last
    // write.
    if (changed) sendDataChanged();
    return RESULT_OK;
}

RESULT RecordDataModelImpl::editorChanged(IComponent*, data::Record&, const std::string&,
                                          IComponent*) {
    // Sends the signal without looking at row, cell or editor; nothing is written to the record
    // here.
    sendDataChanged();
    return RESULT_OK;
}

std::string RecordDataModelImpl::activationLine(const std::string& grid, const std::string& path,
                                                const std::string& field) {
    // Each part up to its first zero byte, as a C text.
    std::string line = "Grid ID : ";
    line += grid.c_str();
    line += " | Record Index : ";
    line += path.c_str();
    line += " | Field ID : ";
    line += field.c_str();
    // The limit counts bytes of the whole line, labels included, so a long grid id or path can
    // push the field id out.
    return boundedUtf8(line, kLogLineLimit);
}

RESULT RecordDataModelImpl::activateCell(IComponent* root, data::Record& row,
                                         const std::string& cell) {
    if (!row.isValid() || !row.at(cell).isValid()) return RESULT_NONE;
    const data::Record* grid = gridOf(root);
    // A root that belongs to no known grid gives an empty id; the line is logged all the same.
    const std::string gridId = grid != nullptr ? grid->keyword() : std::string();
    kit::logText(L"RecordDataModel", 3, activationLine(gridId, row.path('.'), cell));
    return RESULT_OK;
}

void RecordDataModelImpl::sendDataChanged() {
    // The argument slot holds the address of a pointer, so the local must have exactly the type
    // IDataModel*. The address of an IRecordDataModel pointer would not do, as base pointers can
    // differ in value.
    IDataModel* self = this;
    void* args[] = {ProcArgs::countSlot(1), &self};
    runtimeData().sendEvent(EventId(kDataChangedSignal.id, kDataChangedSignal.key), args);
}

// ---- definition and cell types

RESULT RecordDataModelImpl::definition(data::RecordRef& definition) {
    definition = definition_;
    return RESULT_OK;
}

RESULT RecordDataModelImpl::addCellType(const std::string& id, const std::string& dataType,
                                        const std::wstring& renderName,
                                        const std::wstring& formatorName,
                                        const data::Record& formatorSettings,
                                        const std::wstring& editorName,
                                        const std::wstring& validatorName,
                                        const data::Record& validatorSettings) {
    // An id already taken answers RESULT_OK as well, but neither the table nor the view model
    // changes. Callers cannot tell the two cases apart by the result.
    if (!cellTypes_.add(id, dataType, renderName, formatorName, editorName, validatorName))
        return RESULT_OK;
    if (IViewModel* model = IViewModel::cast(viewModel_))
        model->addCellType(id, dataType, renderName, formatorName, formatorSettings, editorName,
                           validatorName, validatorSettings);
    return RESULT_OK;
}

RESULT RecordDataModelImpl::setRenderValueMap(const std::string& id, const std::string& fieldValue,
                                              const std::string& renderValue) {
    // Has to follow addCellType() for the same id: an unknown id answers RESULT_NONE and is not
    // created.
    return cellTypes_.setRenderValue(id, fieldValue, renderValue);
}

RESULT RecordDataModelImpl::setRenderAttribute(const std::string& id, const data::Variant& value,
                                               const std::string& name) {
    // The value comes before the name in this interface and after it in the table, so the two are
    // swapped here.
    return cellTypes_.setRenderAttribute(id, name, value);
}

RESULT RecordDataModelImpl::setEditorValueMap(const std::string& id, const std::string& fieldValue,
                                              const std::string& editorValue) {
    return cellTypes_.setEditorValue(id, fieldValue, editorValue);
}

RESULT RecordDataModelImpl::setEditorInitValue(const std::string& id, const data::Variant& value,
                                               const std::string& name) {
    return cellTypes_.setEditorInitValue(id, name, value);
}

RESULT RecordDataModelImpl::setCellTypeOption(const std::string& id, const std::string& key,
                                              const std::string& text) {
    return cellTypes_.setOption(id, key, text);
}

// ---- build

void RecordDataModelImpl::applyLook(IComponent* gridComponent, const data::Record& entry) {
    int horiHeader = 0, vertHeader = 0, horiLock = 0, vertLock = 0;
    bool horiLines = false, vertLines = false;
    unsigned int background = 0;
    // All seven entries are needed. If one is missing, the grid is left entirely as created,
    // position and size included.
    if (!entry.getValueByName("horiheader", horiHeader) ||
        !entry.getValueByName("vertheader", vertHeader) ||
        !entry.getValueByName("horilock", horiLock) ||
        !entry.getValueByName("vertlock", vertLock) ||
        !entry.getValueByName("horigridline", horiLines) ||
        !entry.getValueByName("vertgridline", vertLines) ||
        !entry.getValueByName("bkcolor", background))
        return;
    IGrid* grid = IGrid::cast(gridComponent);
    if (grid == nullptr) return;
    int x = 0, y = 0, width = 0, height = 0;
    entry.getValueByName("x", x);
    entry.getValueByName("y", y);
    entry.getValueByName("width", width);
    entry.getValueByName("height", height);
    int minWidth = 0, minHeight = 0;
    // Size hints need both minimums; with just one of them the grid keeps the hints it has.
    if (entry.getValueByName("minwidth", minWidth) && entry.getValueByName("minheight", minHeight))
        grid->setSizeHints(width, height, minWidth, minHeight, kSizeHintAlignment);
    grid->setBackgroundColor(background);
    // An axis that does not offer the expected interface is passed over, and the rest of the look
    // still applies.
    if (IAxis* columns = IAxis::cast(grid->columnAxis())) {
        columns->setHeaderSize(horiHeader);
        columns->setLocked(horiLock);
    }
    if (IRepeatAxis* rows = IRepeatAxis::cast(grid->rowAxis())) {
        rows->setHeaderSize(vertHeader);
        rows->setLocked(vertLock);
    }
    grid->setGridLinesVisible(horiLines, vertLines);
    grid->setPosition(x, y);
    grid->setSize(width, height);
}

RESULT RecordDataModelImpl::build() {
    // Stays false on each early return below, so a failed rebuild does not leave the model marked
    // ready from an earlier one.
    ready_ = false;
    cellMap_.clear();
    IViewModel* model = IViewModel::cast(viewModel_);
    if (model == nullptr) return RESULT_NONE;
    std::vector<std::string> names;
    model->recordTemplateNames(names);
    for (const std::string& name : names) {
        IComponent* component = nullptr;
        IRecordTemplate* recordTemplate = nullptr;
        // A template that cannot be found or cast is skipped; its rows then have no cell types and
        // resolve() finds nothing for them.
        if (model->findRecordTemplate(name, component) != RESULT_OK ||
            (recordTemplate = IRecordTemplate::cast(component)) == nullptr)
            continue;
        int count = 0;
        recordTemplate->fieldCount(count);
        for (int i = 0; i < count; ++i) {
            std::string field, cellType, style;
            int column = 0, row = 0, columnSpan = 0, rowSpan = 0, required = 0;
            if (recordTemplate->fieldAt(i, field, column, row, columnSpan, rowSpan, cellType, style,
                                        required) != RESULT_OK ||
                cellType.empty())
                continue;
            // emplace keeps the first entry: if a template lists a field twice, the first cell
            // type counts.
            cellMap_[name].emplace(field, cellType);
        }
    }
    const data::Record& layout = definition_.at("layout");
    if (!layout.isValid()) return RESULT_NONE;
    std::string layoutClass = kDefaultLayoutClass;
    // A layout record without "ly_class" keeps the default class set above.
    layout.getValueByName("ly_class", layoutClass);
    // The layout has to be set before the "layout" plug is fetched, because the grids are created
    // in that layout.
    if (model->setLayout(layoutClass) != RESULT_OK) return RESULT_NONE;
    ILayout* root = ILayout::cast(model->getPlug("layout"));
    if (root == nullptr) return RESULT_NONE;
    for (unsigned int i = 0; i < layout.count(); ++i) {
        const data::Record& entry = layout.at(i);
        bool makesGrid = false;
        int x = 0, y = 0, width = 0, height = 0;
        // The entry needs all five values and a true "grid". Others are skipped without failing
        // the build.
        if (!entry.getValueByName("grid", makesGrid) || !entry.getValueByName("x", x) ||
            !entry.getValueByName("y", y) || !entry.getValueByName("width", width) ||
            !entry.getValueByName("height", height) || !makesGrid)
            continue;
        IComponent* grid = nullptr;
        if (root->createGrid(entry.keyword(), grid) != RESULT_OK || grid == nullptr) continue;
        // The look comes before the layout of the grid, so header sizes, locks and size are in
        // place when it is laid out.
        applyLook(grid, entry);
        if (IGrid* face = IGrid::cast(grid)) face->relayout();
    }
    // Set before resetGrids(), so whatever asks during the reset already finds the model ready. An
    // empty layout also counts as ready, yet answers RESULT_NONE and resets no grids.
    ready_ = true;
    if (layout.count() == 0) return RESULT_NONE;
    model->resetGrids();
    return RESULT_OK;
}

}  // namespace kiv::grid
