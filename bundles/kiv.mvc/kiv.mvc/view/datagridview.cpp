#include "kiv.mvc/view/datagridview.h"

#include <QString>
#include <QStringList>
#include <optional>

#include "kiv.grid/gridids.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/ieditor.h"
#include "kiv.grid/irender.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.mvc/idbgridviewextend.h"
#include "kiv.mvc/iviews.h"
#include "kiv.mvc/mvcids.h"
#include "kiv.mvc/support/definitionfiles.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/recordxml.h"

namespace kiv::mvc {

namespace {

bool noticedMissingViewModel = false;

// The name under which renders, editors and cell parameters take a cell's value.
const std::string kValueName = "value";

// The value of a cell that shows nothing.
const data::Variant& noValue() {
    static const data::Variant none;
    return none;
}

// A render's attributes are set, an editor's given to its init.
void giveAttribute(grid::IRender& render, const std::string& name, const data::Variant& value) {
    render.setAttribute(name, value);
}
void giveAttribute(grid::IEditor& editor, const std::string& name, const data::Variant& value) {
    editor.init(name, value);
}

// A value of that kind with no content; no kind for a negative type.
data::Variant emptyValueOf(int valueType) {
    data::Variant value;
    if (valueType >= 0) value.create(static_cast<type::DATA_TYPE>(valueType));
    return value;
}

}  // namespace

// An attribute of the object itself ("@name") is read without parsing a path.
std::string ownAttributeOf(const std::string& binding) {
    if (binding.size() > 1 && binding[0] == '@' &&
        binding.find_first_of("@./", 1) == std::string::npos) {
        return binding.substr(1);
    }
    return std::string();
}

const data::Variant& bindingValue(const data::Record& row, const std::string& binding) {
    const std::string own = ownAttributeOf(binding);
    return own.empty() ? row.const_value(binding) : row.getValueByName(own);
}

void DataGridCore::make(IComponent* view, const ViewRules& rules) {
    view_ = view;
    rules_ = rules;
    viewModel_.____attach(createComponent(grid::kViewModelClass, nullptr));
    grid::IViewModel* model = viewModel_.get();
    if (model == nullptr) {
        // Without the view grid the view answers as one without grid; said once.
        if (!noticedMissingViewModel) logViewMessage(ViewMessage::NoViewModel, rules.viewClass);
        noticedMissingViewModel = true;
    } else {
        model->setDataModel(view);
    }
    gridView_.____attach(createComponent(grid::kGridViewClass, nullptr));
    if (IComponent* grid = gridView_.component()) {
        IComponent* parent = nullptr;
        if (callProcedure(grid, "create", parent) == RESULT_OK) widget_.assign(grid);
        grid->installPlugToSlot("ViewModel", viewModel_.component());
    }
    if (model != nullptr && gridView_.isValid()) model->setGridView(gridView_.component());
}

// The view model and grid view are parentless: their handles release them.
DataGridCore::~DataGridCore() = default;

// Made when the bundle loads, so a look-up has no guard.
const CellDef DataGridCore::noCell_;

grid::IGrid* DataGridCore::layoutGrid() const {
    return grid::IGrid::cast(layoutGrid_.get());
}

IBusinessObjectList* DataGridCore::list() const {
    return list_.get() != nullptr ? listTyped_ : nullptr;
}

IMetaManager* DataGridCore::metaManager() const {
    return metaManager_.get() != nullptr ? metaTyped_ : nullptr;
}

IComponent* DataGridCore::plugged(const char* slot) const {
    std::vector<IComponent*> found;
    if (view_ == nullptr || !view_->getPlugs(slot, found) || found.empty()) return nullptr;
    return found.front();
}

IDBGridViewExtend* DataGridCore::viewExtend() const {
    return IDBGridViewExtend::cast(plugged("ViewExtend"));
}

IBusinessObjectListExtend* DataGridCore::listExtend() const {
    IBusinessObjectList* bound = list();
    return bound != nullptr ? IBusinessObjectListExtend::cast(bound->businessObjectListExtend())
                            : nullptr;
}

IComponent* DataGridCore::uiViewPlug(const char* plug, const char* interfaceId) const {
    IComponent* view = uiView_.get();
    IComponent* found = view != nullptr ? view->getPlug(plug) : nullptr;
    return found != nullptr && found->as(interfaceId) != nullptr ? found : nullptr;
}

void DataGridCore::defineEntities(IMetaManager* manager, bool formDefines) {
    if (manager == nullptr) return;
    metaManager_.assign(manager);
    metaTyped_ = manager;
    if (formDefines) {
        manager->installFormViewDefines(viewModel_.component());
    } else {
        manager->installGridViewDefines(viewModel_.component());
    }
    factory_.assign(manager->dbFactory());
}

void DataGridCore::onMetaManagerPlugged(IComponent* manager) {
    defineEntities(IMetaManager::cast(manager), false);
}

void DataGridCore::forgetMetaManager(IComponent* manager) {
    if (manager != nullptr && metaManager_.get() != manager) return;
    metaManager_.reset();
    metaTyped_ = nullptr;
    factory_.reset();
}

void DataGridCore::onStyleManagerPlugged(IComponent* manager) {
    IStyleManager* styles = IStyleManager::cast(manager);
    grid::IViewModel* viewModel = model();
    if (styles != nullptr && viewModel != nullptr) viewModel->setStyleTable(styles->styleTable());
}

void DataGridCore::setList(IComponent* bound) {
    list_.assign(bound);
    listTyped_ = IBusinessObjectList::cast(bound);
    IBusinessObjectList* typed = list();
    if (typed != nullptr) typed->getMetaClassName(className);
}

void DataGridCore::bindToList(IComponent* bound) {
    if (IBusinessObjectList::cast(bound) == nullptr) return;
    setList(bound);
    joinList();
}

void DataGridCore::joinList() {
    IBusinessObjectList* typed = list();
    if (typed == nullptr) return;
    typed->installGridView(view_);
    loaded = true;
}

RESULT DataGridCore::setUIView(IComponent* view, bool formDefines) {
    uiView_.assign(view);
    if (view == nullptr) return RESULT_OK;
    defineEntities(IMetaManager::cast(uiViewPlug("metaManager", IMetaManager::kInterfaceId)),
                   formDefines);
    IComponent* styles = uiViewPlug("styleManager", IStyleManager::kInterfaceId);
    if (styles != nullptr) onStyleManagerPlugged(styles);
    return RESULT_OK;
}

IComponent* DataGridCore::resource() const {
    return uiViewPlug("resource", gui::IResource::kInterfaceId);
}

RESULT DataGridCore::getRoot(IComponent*& root) const {
    IComponent* grid = layoutGrid_.get();
    if (grid == nullptr) return RESULT_NONE;
    root = grid;
    return RESULT_OK;
}

RESULT DataGridCore::currentRow(data::RecordRef& row) {
    IBusinessObjectList* bound = list();
    if (bound == nullptr) return RESULT_NONE;
    int count = 0;
    int cursor = -1;
    bound->getCount(count);
    if (bound->getCursor(cursor) == RESULT_OK && count > 0) return objectAt(cursor, row);
    row = placeholder_;
    return RESULT_OK;
}

RESULT DataGridCore::objectAt(int position, data::RecordRef& row) {
    IBusinessObjectList* bound = list();
    if (bound == nullptr) return RESULT_NONE;
    if (row.isEmpty()) {
        // Straight into the empty handle, emptied again when there is no object.
        if (bound->getObject(position, row) == RESULT_OK && !row.isEmpty() &&
            row.record().isValid()) {
            rowValues_.positioned(row.record(), position);
            return RESULT_OK;
        }
        row.reset();
        return RESULT_NONE;
    }
    data::RecordRef object;
    if (bound->getObject(position, object) != RESULT_OK || object.isEmpty() ||
        !object.record().isValid()) {
        return RESULT_NONE;
    }
    row = object;
    rowValues_.positioned(row.record(), position);
    return RESULT_OK;
}

// Editor parameters go in as attributes while the target is not ready, then the cell's value.
template <class Target>
KIV_HOT_INLINE RESULT DataGridCore::giveValue(data::Record& row, const std::string& cell,
                                              const CellDef& def, IComponent* target,
                                              Target* typed) {
    if (typed == nullptr) return RESULT_NONE;
    if (def.takesParameters() && !target->isReady()) giveParameters(cell, *typed);
    if (const data::Variant* own = ownValueOf(row, def)) {
        typed->setValue(kValueName, *own);
        return RESULT_OK;
    }
    return giveValueAgain(row, def, *typed);
}

template <class Target>
void DataGridCore::giveParameters(const std::string& cell, Target& typed) {
    data::Record attributes;
    editorParameters(cell, attributes);
    for (auto it = attributes.const_property_begin(); !it.atEnd(); ++it) {
        giveAttribute(typed, it.name(), it.value());
    }
}

template <class Target>
RESULT DataGridCore::giveValueAgain(data::Record& row, const CellDef& def, Target& typed) {
    std::optional<data::Variant> scratch;
    const data::Variant* value = cellValueAgain(row, def, scratch);
    if (value == nullptr) return RESULT_NONE;
    typed.setValue(kValueName, *value);
    return RESULT_OK;
}

KIV_HOT_INLINE const data::Variant* DataGridCore::heldRenderValue(data::Record& row,
                                                                  const CellDef& def,
                                                                  bool& readAgain) {
    readAgain = false;
    const data::Variant* held = nullptr;
    if (def.renderSlot >= 0) {
        held = rowValues_.find(row, def.renderSlot);
    } else if (def.kind == kMetaLabelCell || def.kind == kLabelCell) {
        return &def.staticValue;
    } else if (def.kind == kDataItemCell) {
        held = ownValueOf(row, def);
    } else {
        return nullptr;
    }
    readAgain = held == nullptr;
    return held;
}

bool DataGridCore::renderTakesParameters(const CellDef& def) {
    return def.renderSlot < 0 && def.kind == kDataItemCell && def.takesParameters();
}

// The grid hands over its own render or editor: the object's type is what counts.
RESULT DataGridCore::prepareRender(data::Record& row, const std::string& cell, IComponent* render) {
    const CellDef& def = cellNamed(cell);
    grid::IRender* typed = casts_.render(render);
    // A data cell's render takes what an editor does.
    if (def.renderSlot < 0 && def.kind == kDataItemCell) {
        return giveValue(row, cell, def, render, typed);
    }
    if (typed == nullptr) return RESULT_NONE;
    bool readAgain = false;
    if (const data::Variant* held = heldRenderValue(row, def, readAgain)) {
        typed->setValue(kValueName, *held);
        return RESULT_OK;
    }
    return readAgain ? giveValueAgain(row, def, *typed) : RESULT_NONE;
}

const data::Variant* DataGridCore::renderValueAgain(data::Record& row, const CellDef& def) {
    if (renderTakesParameters(def)) return nullptr;
    bool readAgain = false;
    if (const data::Variant* held = heldRenderValue(row, def, readAgain)) return held;
    return readAgain ? valueInPlace(row, def) : nullptr;
}

const data::Variant* DataGridCore::valueInPlace(data::Record& row, const CellDef& def) {
    // A reference's value is a copy of its record made for the call: the render's fill makes it.
    if (def.bindingKind == kReferenceCell) return nullptr;
    std::optional<data::Variant> scratch;
    const data::Variant* value = cellValueAgain(row, def, scratch);
    return scratch.has_value() ? nullptr : value;
}

RESULT DataGridCore::prepareEditor(data::Record& row, const std::string& cell, IComponent* editor) {
    if (list() == nullptr || editor == nullptr) return RESULT_NONE;
    return giveValue(row, cell, cellNamed(cell), editor, casts_.editor(editor));
}

RESULT DataGridCore::isEditable(data::Record& row, const std::string& cell, bool& editable) {
    editable = false;
    IBusinessObjectList* bound = list();
    if (bound == nullptr) return RESULT_OK;
    bool readOnly = true;
    if (bound->getReadOnly(readOnly) != RESULT_OK) readOnly = true;
    const CellDef* def = cells_.named(cell);
    if (def == nullptr) return RESULT_OK;
    editable = !readOnly && !isPlaceholder(row) && !def->readOnly;
    IBusinessObjectListExtend* extend = listExtend();
    if (editable && extend != nullptr) return extend->queryEditable(row, cell, editable);
    return RESULT_OK;
}

// The editor's value is read first, so the list's extension approves the real value.
RESULT DataGridCore::commitEdit(data::Record& row, const std::string& cell, IComponent* editor,
                                bool& accepted, bool validates) {
    accepted = false;
    IBusinessObjectList* bound = list();
    if (bound == nullptr) return RESULT_NONE;
    const CellDef* found = cells_.named(cell);
    if (found == nullptr) return RESULT_NONE;
    const CellDef& def = *found;
    data::Variant value = emptyValueOf(def.valueType);
    grid::IEditor* edit = grid::IEditor::cast(editor);
    // Without a value nothing is committed, and the view must not keep what it shows.
    if (edit == nullptr || edit->getValue("value", value) != RESULT_OK) return RESULT_NONE;
    accepted = true;
    if (IBusinessObjectListExtend* extend = listExtend()) {
        extend->approveEdit(row, cell, value, accepted);
    }
    if (accepted && def.bindingKind == kAttributeCell) {
        if (bound->modifyReference(row, def.binding, value) == RESULT_OK) {
            bool valid = false;
            if (validates) validateCurrent(valid);
            return RESULT_OK;
        }
    } else if (accepted && def.bindingKind == kReferenceCell && value.type() == type::TYPE_RECORD) {
        const bool added = !row.find(def.referenceName).isValid();
        if (added) row.push(def.referenceName);
        data::Record edited;
        edited.copyFrom(*value.const_value().record, true);
        edited.setKeyword(def.referenceName);
        if (bound->modifyReference(row, def.binding, data::Variant(edited)) == RESULT_OK) {
            bool valid = false;
            if (validates) validateCurrent(valid);
            return RESULT_OK;
        }
        // A refused edit leaves the object as it was.
        if (added) row.remove(row.find(def.referenceName));
    }
    accepted = false;
    return RESULT_NONE;
}

RESULT DataGridCore::cellAction(data::Record& row, const std::string& cell) {
    if (IBusinessObjectList* bound = list()) bound->emitViewRowAction(name, row, cell);
    if (IDBGridViewExtend* extend = viewExtend()) extend->onCellAction(row, cell);
    return RESULT_OK;
}

RESULT DataGridCore::cellContextMenu(data::Record& row, const std::string& cell,
                                     const data::Record& extra) {
    if (IBusinessObjectList* bound = list()) {
        bound->emitViewRowContextMenu(name, row, cell, std::wstring());
    }
    if (IDBGridViewExtend* extend = viewExtend()) extend->onCellContextMenu(row, cell, extra);
    return RESULT_OK;
}

RESULT DataGridCore::cellSelect(data::Record& row, const std::string& cell) {
    if (IBusinessObjectList* bound = list()) bound->emitViewRowSelect(name, row, cell);
    IDBGridViewExtend* extend = viewExtend();
    return extend != nullptr ? extend->onCellSelect(row, cell) : RESULT_OK;
}

RESULT DataGridCore::cellToolTip(const std::string& cell, std::wstring& tip) const {
    auto found = cells_.find(cell);
    tip = found != cells_.end() ? found->second.toolTip : std::wstring();
    return RESULT_OK;
}

RESULT DataGridCore::editorParameters(const std::string& cell, data::Record& values) {
    const CellDef* found = cells_.named(cell);
    IMetaManager* manager = metaManager();
    if (found == nullptr || found->kind != kDataItemCell || manager == nullptr) {
        return RESULT_OK;
    }
    const CellDef& def = *found;
    if (def.isEnumeration()) {
        IComponent* meta = nullptr;
        IEnumMeta* enumeration =
            manager->getEnumMeta(def.typeName, meta) == RESULT_OK ? IEnumMeta::cast(meta) : nullptr;
        data::Record define;
        if (enumeration != nullptr && enumeration->getDefineRecord(define) == RESULT_OK) {
            values.setValueByName("define", define);
        }
    } else if (def.bindingKind == kReferenceCell) {
        // The referenced class names the editor's definition.
        EntityDefinition define;
        data::Record records;
        const RESULT found = rules_.referenceGridEntity
                                 ? manager->getGridViewDefineOfClass(def.typeName, define, records)
                                 : manager->getFormViewDefineOfClass(def.typeName, define, records);
        if (found != RESULT_OK) return RESULT_OK;
        values.setValueByName("filter", define.filter);
        values.setValueByName(rules_.selectorKey, define.selectorModule);
        values.setValueByName("editorValidatorName", define.editorValidator);
        values.setValueByName("editAttribute", define.editAttribute);
        values.setValueByName("editAttributeType", define.editAttributeType);
        values.setValueByName("editorValidatorCondition", define.editorAttributes);
        values.setValueByName("width", define.width);
        values.setValueByName("height", define.height);
        values.setValueByName("extendData", records);
    }
    return RESULT_OK;
}

RESULT DataGridCore::cellParameters(data::Record& row, const std::string& cell,
                                    data::Record& values) {
    const CellDef& def = cellNamed(cell);
    if (const data::Variant* own = ownValueOf(row, def)) {
        values.setValueByName(kValueName, *own);
        return RESULT_OK;
    }
    return cellParametersAgain(row, def, values);
}

RESULT DataGridCore::cellParametersAgain(data::Record& row, const CellDef& def,
                                         data::Record& values) {
    std::optional<data::Variant> scratch;
    const data::Variant* value = cellValueAgain(row, def, scratch);
    if (value == nullptr) return RESULT_NONE;
    values.setValueByName(kValueName, *value);
    return RESULT_OK;
}

RESULT DataGridCore::cellValue(data::Record& row, const CellDef& def, data::Variant& value) {
    std::optional<data::Variant> scratch;
    const data::Variant* found = cellValueOf(row, def, scratch);
    if (found == nullptr) return RESULT_NONE;
    value = *found;
    return RESULT_OK;
}

const data::Variant* DataGridCore::cellValueAgain(data::Record& row, const CellDef& def,
                                                  std::optional<data::Variant>& scratch) {
    if (def.kind != kDataItemCell) return nullptr;
    if (def.bindingKind != kAttributeCell && def.bindingKind != kReferenceCell) return nullptr;
    // A repeated row is always an object of the list.
    bool showsObject = rules_.repeatsRows;
    if (!showsObject) {
        IBusinessObjectList* bound = list();
        int count = 0;
        showsObject = bound != nullptr && bound->getCount(count) == RESULT_OK && count > 0 &&
                      !isPlaceholder(row);
    }
    if (def.bindingKind == kAttributeCell) {
        const data::Variant* found = nullptr;
        if (def.valueSlot < 0) {
            const data::Variant& atPath = row.const_value(def.binding);
            if (atPath.isValid()) found = &atPath;
        } else {
            found = rowValues_.find(row, def.valueSlot);
        }
        if (!showsObject || (found == nullptr && rules_.keepsInvalidValues)) return &noValue();
        if (found != nullptr) return found;
        return &scratch.emplace(emptyValueOf(def.valueType));
    }
    const data::Record& child = row.find(def.referenceName);
    if (showsObject && child.isValid()) return &scratch.emplace(child);
    if (!rules_.repeatsRows) return &scratch.emplace(data::Record());
    return &noValue();
}

RESULT DataGridCore::validateCurrent(bool& valid) {
    valid = false;
    IBusinessObjectList* bound = list();
    if (bound == nullptr) return RESULT_NONE;
    int cursor = -1;
    if (bound->getCursor(cursor) != RESULT_OK) return RESULT_OK;
    data::RecordRef object;
    if (objectAt(cursor, object) != RESULT_OK) return RESULT_NONE;
    for (const auto& [cellName, def] : cells_) {
        if (def.kind != kDataItemCell || def.bindingKind != kAttributeCell || !def.required) {
            continue;
        }
        if (!bindingValue(object.record(), def.binding).isValid()) return RESULT_NONE;
    }
    valid = true;
    bool changed = true;
    void* args[] = {ProcArgs::countSlot(1), &changed};
    view_->runtimeData().sendEvent(EventId(kViewDataChangedSignal, "!7"), args);
    return RESULT_OK;
}

RESULT DataGridCore::refreshRow(int index) {
    grid::IGrid* grid = layoutGrid();
    grid::RowHandle row = 0;
    if (grid == nullptr || grid->topRow(index, row) != RESULT_OK) return RESULT_NONE;
    return grid->resetRenders(row, std::string(), true, false);
}

grid::IAxis* DataGridCore::horizontalAxis() const {
    grid::IGrid* grid = layoutGrid();
    return grid != nullptr ? grid::IAxis::cast(grid->columnAxis()) : nullptr;
}

grid::IRepeatAxis* DataGridCore::verticalAxis() const {
    grid::IGrid* grid = layoutGrid();
    return grid != nullptr ? grid::IRepeatAxis::cast(grid->rowAxis()) : nullptr;
}

void DataGridCore::hideHeaders() const {
    if (grid::IAxis* axis = horizontalAxis()) axis->setHeaderSize(0);
    if (grid::IRepeatAxis* axis = verticalAxis()) axis->setHeaderSize(0);
}

RESULT DataGridCore::setColumnWidth(int width) {
    if (layoutGrid() == nullptr || width <= 0) return RESULT_OK;
    xscale = width;
    if (grid::IAxis* axis = horizontalAxis()) axis->setDefaultSize(width);
    return RESULT_OK;
}

RESULT DataGridCore::setRowHeight(int height) {
    if (layoutGrid() == nullptr || height == 0) return RESULT_OK;
    yscale = height;
    if (grid::IRepeatAxis* axis = verticalAxis()) axis->setDefaultSize(height);
    return RESULT_OK;
}

RESULT DataGridCore::setColumnWidthsByLine(const std::string& widths) {
    grid::IAxis* axis = horizontalAxis();
    if (axis == nullptr) return RESULT_OK;
    const QStringList parts = QString::fromStdString(widths).split(QLatin1Char(','));
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const int size = parts[i].toInt(&ok, 10);
        if (ok && size > 0) axis->setSize(i + 1, size);
    }
    return RESULT_OK;
}

RESULT DataGridCore::createWidget(IComponent* parent) {
    IComponent* grid = gridView_.component();
    if (grid == nullptr) return RESULT_NONE;
    IComponent* at = parent;
    const RESULT result = callProcedure(grid, "create", at);
    if (result == RESULT_OK) widget_.assign(grid);
    return result;
}

RESULT DataGridCore::onListDataReset() {
    IDBGridViewExtend* extend = viewExtend();
    return extend != nullptr ? extend->onDataReset() : RESULT_OK;
}

RESULT DataGridCore::forwardToExtend(const std::string& request, const data::Record& in,
                                     data::Record& out) {
    IDBGridViewExtend* extend = viewExtend();
    return extend != nullptr ? extend->onRequest(request, in, out) : RESULT_OK;
}

bool DataGridCore::readViewDefine(const std::string& url, data::Record& define) {
    std::wstring path;
    if (!definitionFilePath(url, path)) return false;
    return readXML(path, true, true, define) == RESULT_OK;
}

RESULT DataGridCore::loadViewDefine(IComponent* datasetManager) {
    IMetaManager* manager = IMetaManager::cast(plugged("MetaManager"));
    if (datasetManager == nullptr || manager == nullptr) return RESULT_NONE;
    view_->installPlugToSlot("BusinessObjectListManager", datasetManager);
    defineEntities(manager, false);
    std::wstring path;
    if (!definitionFilePath(viewDefineURL, path)) return RESULT_NONE;
    data::Record define;
    IDBGridView* view = IDBGridView::cast(view_);
    if (readXML(path, true, true, define) != RESULT_OK || view == nullptr ||
        view->setUIDefine(define) != RESULT_OK || list() == nullptr) {
        return RESULT_NONE;
    }
    joinList();
    return RESULT_OK;
}

RESULT DataGridCore::bindDataset(bool formDefines, const char* messageClass) {
    IBusinessObjectListManager* manager =
        IBusinessObjectListManager::cast(plugged("BusinessObjectListManager"));
    if (manager == nullptr) return RESULT_OK;
    defineEntities(IMetaManager::cast(plugged("MetaManager")), formDefines);
    bool has = false;
    if (manager->hasList(datasetName, has) != RESULT_OK || !has) {
        logViewMessage(ViewMessage::DatasetUnknown,
                       messageClass != nullptr ? messageClass : rules_.viewClass, datasetName);
        return RESULT_NONE;
    }
    IComponent* found = nullptr;
    manager->findList(datasetName, found);
    setList(found);
    if (list() == nullptr) return RESULT_OK;
    std::wstring path;
    if (!definitionFilePath(viewDefineURL, path)) return RESULT_NONE;
    data::Record define;
    IDBGridView* view = IDBGridView::cast(view_);
    if (readXML(path, true, true, define) == RESULT_OK && view != nullptr &&
        view->setUIDefine(define) == RESULT_OK) {
        joinList();
        sendComponentInit();
    }
    return RESULT_OK;
}

void DataGridCore::sendComponentInit() {
    void* none[] = {ProcArgs::countSlot(0)};
    view_->runtimeData().sendEvent(EventId(kComponentInitSignal, ""), none);
}

// The grid view answers the widget operations itself; the widget it made stands in for one
// that does not.
IComponent* widgetOf(const DataGridCore& core) {
    IComponent* grid = core.gridView();
    if (grid != nullptr && gui::IWidget::cast(grid) != nullptr) return grid;
    IComponent* widget = core.widget();
    return widget != nullptr && gui::IWidget::cast(widget) != nullptr ? widget : nullptr;
}

RESULT renderWidgetImage(const DataGridCore& core, int width, int height, IComponent*& image) {
    image = nullptr;
    gui::IWidget* widget = gui::IWidget::cast(widgetOf(core));
    return widget != nullptr ? widget->renderToImage(width, height, data::Record(), image)
                             : RESULT_NONE;
}

RESULT renderWidgetDevice(const DataGridCore& core, int width, int height, IComponent*& device,
                          bool& flag) {
    device = nullptr;
    flag = false;
    IComponent* component = widgetOf(core);
    gui::IWidget* widget = gui::IWidget::cast(component);
    if (widget == nullptr) return RESULT_NONE;
    int left = 0;
    int top = 0;
    int oldWidth = 0;
    int oldHeight = 0;
    widget->frameGeometry(left, top, oldWidth, oldHeight);
    widget->setGeometry(left, top, width, height);
    device = component;
    return RESULT_OK;
}

RESULT setWidgetGeometry(const DataGridCore& core, int left, int top, int width, int height) {
    gui::IWidget* widget = gui::IWidget::cast(widgetOf(core));
    return widget != nullptr ? widget->setGeometry(left, top, width, height) : RESULT_NONE;
}

RESULT widgetGeometry(const DataGridCore& core, int& left, int& top, int& width, int& height) {
    gui::IWidget* widget = gui::IWidget::cast(widgetOf(core));
    return widget != nullptr ? widget->frameGeometry(left, top, width, height) : RESULT_NONE;
}

RESULT setWidgetEnabled(const DataGridCore& core, bool enabled) {
    gui::IWidget* widget = gui::IWidget::cast(widgetOf(core));
    return widget != nullptr ? widget->setEnabled(enabled) : RESULT_NONE;
}

RESULT widgetEnabled(const DataGridCore& core, bool& enabled) {
    gui::IWidget* widget = gui::IWidget::cast(widgetOf(core));
    return widget != nullptr ? widget->isEnabled(enabled) : RESULT_NONE;
}

}  // namespace kiv::mvc
