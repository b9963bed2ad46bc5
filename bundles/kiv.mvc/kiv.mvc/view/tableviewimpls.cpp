#include "kiv.mvc/view/tableviewimpls.h"

#include <vector>

#include "kiv.grid/irender.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv.mvc/view/formviewimpls.h"

namespace kiv::mvc {

namespace {

// Cell messages name "TableBody", the view's own "TableViewImpl"; cells come from "body"
// with their own parameters in "format".
const ViewRules kTableViewRules{"TableViewImpl", true, true, true, "TableBody", "body", "format"};
const ViewRules kTreeViewRules{"TreeViewImpl", true, true, true, "TableBody", "body", "format"};

IComponent* templateNamed(DataGridCore& core, const char* name) {
    grid::IViewModel* viewModel = core.model();
    IComponent* item = nullptr;
    if (viewModel == nullptr || viewModel->recordTemplate(name, item) != RESULT_OK) return nullptr;
    return item;
}

// The row of an object on the layout grid; false without a grid or row.
bool rowOfObject(DataGridCore& core, const data::Record& object, grid::RowHandle& row) {
    grid::IGrid* grid = core.layoutGrid();
    return grid != nullptr && grid->rowOf(data::RecordRef(object), row) == RESULT_OK;
}

}  // namespace

std::vector<std::string> tabOrder(const CellMap& cells) {
    return orderedCellNames(cells);
}

TableViewImpl::TableViewImpl(MetaObject* meta, IComponent* parent)
    : DataGridView(meta, parent, kTableViewRules) {}

void TableViewImpl::onInstallPlug(const std::string& slot, IComponent* plug) {
    DataGridView::onInstallPlug(slot, plug);
}

// The view model's style table goes only when it is the leaving manager's; a leaving meta
// manager is forgotten.
void TableViewImpl::onUninstallPlug(const std::string& slot, IComponent* plug) {
    if (slot == "MetaManager") {
        core_.forgetMetaManager(plug);
        return;
    }
    if (slot != "StyleManager") return;
    IStyleManager* manager = IStyleManager::cast(plug);
    grid::IViewModel* model = core_.model();
    if (manager == nullptr || model == nullptr) return;
    IComponent* table = manager->styleTable();
    std::vector<IComponent*> plugged;
    model->getPlugs("StyleTable", plugged);
    if (table != nullptr && !plugged.empty() && plugged.front() == table) model->clearStyleTable();
}

RESULT TableViewImpl::rowCount(IComponent*, int& count) {
    count = 0;
    if (IBusinessObjectList* bound = core_.list()) bound->getCount(count);
    count += 1;
    return RESULT_OK;
}

RESULT TableViewImpl::rowObject(IComponent*, int index, data::RecordRef& row) {
    if (index == 0) {
        row = header_;
        return RESULT_OK;
    }
    IBusinessObjectList* bound = core_.list();
    data::RecordRef object;
    if (index < 0 || bound == nullptr || bound->getObject(index - 1, object) != RESULT_OK ||
        object.isEmpty() || !object.record().isValid()) {
        return RESULT_NONE;
    }
    row = object;
    return RESULT_OK;
}

RESULT TableViewImpl::objectInfo(IComponent*, data::Record& row, std::string& name, int& count) {
    count = 0;
    if (isHeader(row)) {
        name = "header";
        return RESULT_OK;
    }
    name = "body";
    if (IBusinessObjectList* bound = core_.list()) bound->getCount(count);
    return RESULT_OK;
}

RESULT TableViewImpl::objectTemplate(IComponent*, data::Record& row, std::string& name) {
    name = isHeader(row) ? "header" : "body";
    return RESULT_OK;
}

RESULT TableViewImpl::fillRender(IComponent*, data::Record& row, const std::string& cell,
                                 IComponent* render) {
    if (!isHeader(row)) return core_.prepareRender(row, cell, render);
    grid::IRender* typed = grid::IRender::cast(render);
    const auto found = headerCells_.find(cell);
    if (typed == nullptr) return RESULT_NONE;
    typed->setValue("value", found != headerCells_.end() ? found->second.staticValue
                                                         : data::Variant());
    return RESULT_OK;
}

// On a read-only list only temporary attributes are editable; otherwise the item's read-only
// flag, then the list's extension, decide.
RESULT TableViewImpl::canEdit(IComponent*, data::Record& row, const std::string& cell,
                              bool& editable) {
    editable = false;
    IBusinessObjectList* bound = core_.list();
    if (bound == nullptr) return RESULT_OK;
    bool readOnly = true;
    if (bound->getReadOnly(readOnly) != RESULT_OK) readOnly = true;
    const auto found = core_.cells().find(cell);
    if (found == core_.cells().end()) return RESULT_NONE;
    const CellDef& def = found->second;
    if (readOnly || def.transient) {
        editable = def.transient;
        return RESULT_OK;
    }
    if (def.readOnly) return RESULT_OK;
    editable = true;
    IBusinessObjectListExtend* extend = core_.listExtend();
    return extend != nullptr ? extend->queryEditable(row, cell, editable) : RESULT_OK;
}

RESULT TableViewImpl::commitEditor(IComponent*, data::Record& row, const std::string& cell,
                                   IComponent* editor, bool& accepted) {
    if (isHeader(row)) {
        accepted = false;
        return RESULT_NONE;
    }
    return core_.commitEdit(row, cell, editor, accepted, false);
}

RESULT TableViewImpl::loadEditor(IComponent*, data::Record& row, const std::string& cell,
                                 IComponent* editor) {
    if (isHeader(row)) return RESULT_NONE;
    return core_.prepareEditor(row, cell, editor);
}

RESULT TableViewImpl::isRowEnabled(IComponent*, data::Record& row, bool& selectable) {
    selectable = !isHeader(row);
    return RESULT_OK;
}

RESULT TableViewImpl::activateCell(IComponent*, data::Record& row, const std::string& cell) {
    if (IBusinessObjectList* bound = core_.list()) bound->emitViewRowAction(core_.name, row, cell);
    IDBGridViewExtend* extend = core_.viewExtend();
    if (!isHeader(row) && extend != nullptr) extend->onCellAction(row, cell);
    return RESULT_OK;
}

RESULT TableViewImpl::cellContextMenu(IComponent*, data::Record& row, const std::string& cell,
                                      const data::Record& extra) {
    IDBGridViewExtend* extend = core_.viewExtend();
    if (!isHeader(row) && extend != nullptr) extend->onCellContextMenu(row, cell, extra);
    if (IBusinessObjectList* bound = core_.list()) {
        bound->emitViewRowContextMenu(core_.name, row, cell, std::wstring());
    }
    return RESULT_OK;
}

// Exactly one selected row that is not the list's current object moves the list.
RESULT TableViewImpl::currentChanged(IComponent* source, data::Record& row,
                                     const std::string& cell) {
    IBusinessObjectList* bound = core_.list();
    grid::IViewModel* viewModel = core_.model();
    if (source == nullptr || bound == nullptr || viewModel == nullptr) return RESULT_NONE;
    IComponent* grid = nullptr;
    std::vector<data::RecordRef> selected;
    if (viewModel->selectedObjects(grid, selected) != RESULT_OK || selected.size() != 1) {
        return RESULT_NONE;
    }
    data::RecordRef current;
    if (bound->getCurrentObject(current) == RESULT_OK && !current.isEmpty() &&
        !selected.front().isEmpty() && &selected.front().record() == &current.record()) {
        return RESULT_NONE;
    }
    bound->moveToObject(row, core_.name);
    IDBGridViewExtend* extend = core_.viewExtend();
    return extend != nullptr ? extend->onCellSelect(row, cell) : RESULT_OK;
}

RESULT TableViewImpl::cellText(IComponent*, data::Record& row, const std::string& cell, int,
                               std::wstring& tip) {
    const CellMap& cells = isHeader(row) ? headerCells_ : core_.cells();
    const auto found = cells.find(cell);
    tip = found != cells.end() ? found->second.toolTip : std::wstring();
    return RESULT_OK;
}

RESULT TableViewImpl::refreshRow(const data::Record& object, int) {
    grid::RowHandle row = 0;
    if (!rowOfObject(core_, object, row)) return RESULT_NONE;
    return core_.layoutGrid()->resetRenders(row, std::string(), true, false);
}

RESULT TableViewImpl::selectRow(const data::Record& object) {
    grid::RowHandle row = 0;
    if (!rowOfObject(core_, object, row)) return RESULT_NONE;
    grid::IGrid* grid = core_.layoutGrid();
    grid->scrollToRow(row);
    return grid->selectRow(row, true);
}

// Both need a meta manager: without one there is nothing to resolve the cells with.
RESULT TableViewImpl::loadViewDefine(IComponent* datasetManager) {
    if (core_.plugged("MetaManager") == nullptr) return RESULT_NONE;
    if (core_.loadViewDefine(datasetManager) != RESULT_OK) return RESULT_NONE;
    core_.sendComponentInit();
    return RESULT_OK;
}

RESULT TableViewImpl::bindDataset() {
    if (core_.plugged("BusinessObjectListManager") == nullptr) return RESULT_OK;
    if (core_.plugged("MetaManager") == nullptr) return RESULT_NONE;
    return core_.bindDataset(false, "TreeViewImpl");
}

bool TableViewImpl::bindDefinedDataset(const data::Record& define) {
    std::string dataset;
    if (!define.getValueByName("dataset", dataset)) {
        logViewMessage(ViewMessage::DatasetMissing, core_.rules().viewClass);
        return false;
    }
    bool byManager = false;
    if (core_.plugged("BusinessObjectListManager") != nullptr) core_.datasetName = dataset;
    return plugListOfManager(core_, this, dataset, byManager) == RESULT_OK;
}

// Colours are set whenever both are given, whatever "alternatecolor" holds; tables always
// select several rows.
void TableViewImpl::applyGridSettings(const data::Record& define) {
    grid::IGrid* grid = core_.layoutGrid();
    setHeaderSizes(core_);
    width = recordValue(define, "width", -1);
    height = recordValue(define, "height", -1);
    applyScales(core_, *this, define);
    data::Variant marker;
    if (define.getValueByName("alternatecolor", marker)) {
        unsigned int first = 0;
        unsigned int second = 0;
        const bool hasFirst = define.getValueByName("color1", first);
        if (!hasFirst) logViewMessage(ViewMessage::Color1Missing, core_.cellClass());
        const bool hasSecond = define.getValueByName("color2", second);
        if (!hasSecond) logViewMessage(ViewMessage::Color2Missing, core_.cellClass());
        if (hasFirst && hasSecond) grid->setAlternateColors(first, second, true);
    }
    grid->setGridLinesVisible(recordValue(define, "showxscale", true),
                              recordValue(define, "showyscale", true));
    grid->setSelectMode(1);
}

// A heading item "header" shows the bound attribute's label, "label" its text.
bool TableViewImpl::resolveHeader(const data::Record& item, CellDef& cell) {
    if (item.keyword() == "label") {
        cell.kind = kLabelCell;
        return core_.resolveLabel(item, cell);
    }
    if (item.keyword() != "header") return false;
    cell.kind = kMetaLabelCell;
    return core_.resolveMetaLabel(item, cell, "display");
}

void TableViewImpl::buildHeader(const data::Record& define) {
    auto* heading = grid::IRecordTemplate::cast(templateNamed(core_, "header"));
    if (heading == nullptr) return;
    heading->setDefaultSize(core_.yscale);
    headerCells_.clear();
    const data::Record& items = define.find("headers");
    const unsigned int count = items.isValid() ? items.count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        const data::Record& item = items.at(i);
        CellDef cell;
        cell.name = "header" + std::to_string(i);
        int x = 0;
        int y = 0;
        const bool hasX = item.getValueByName("x", x);
        const bool hasY = item.getValueByName("y", y);
        if (!hasX) logViewMessage(ViewMessage::XMissing, core_.cellClass(), item.keyword());
        if (!hasY) logViewMessage(ViewMessage::YMissing, core_.cellClass(), item.keyword());
        if (!hasX || !hasY) continue;
        cell.binding = recordValue(item, "binding", std::string());
        if (item.keyword() == "header" && cell.binding.empty()) {
            logViewMessage(ViewMessage::HeaderBindingMissing, core_.cellClass(), item.keyword());
            continue;
        }
        if (core_.metaManager() == nullptr) continue;
        cell.column = x;
        cell.row = y;
        cell.width = recordValue(item, "width", 1);
        cell.height = recordValue(item, "height", 1);
        cell.readOnly = true;
        cell.valueType = type::TYPE_WSTR;
        if (!resolveHeader(item, cell)) continue;
        heading->setField(cell.name, x - 1, y - 1, cell.width, cell.height, cell.renderName,
                          recordValue(item, "stylename", std::string()), 0);
        headerCells_[cell.name] = cell;
    }
    heading->update();
}

void TableViewImpl::buildBody(const data::Record& define) {
    grid::IRecordTemplate* body = core_.bodyTemplate();
    if (body == nullptr) return;
    body->setDefaultSize(core_.yscale);
    core_.buildCells(define, &gridFormPlace, body);
    if (height >= 0) body->setField("____", 0, height - 1, 1, 1, "", "", 0);
    core_.orderTemplate(body);
}

RESULT TableViewImpl::setUIDefine(const data::Record& define) {
    core_.name = definedViewName(define);
    if (!bindDefinedDataset(define)) return RESULT_NONE;
    if (!core_.createLayoutGrid()) return RESULT_NONE;
    applyGridSettings(define);
    if (IMetaManager* manager = core_.metaManager()) {
        EntityDefinition heading;
        if (manager->getGridViewDefine("header", heading) != RESULT_OK) {
            logViewMessage(ViewMessage::HeaderEntityMissing, core_.cellClass());
            return RESULT_NONE;
        }
    }
    buildHeader(define);
    buildBody(define);
    if (IBusinessObjectList* bound = core_.list()) bound->installGridView(this);
    core_.loaded = true;
    requestGridViewUpdate(core_.gridView());
    return RESULT_OK;
}

TreeViewImpl::TreeViewImpl(MetaObject* meta, IComponent* parent)
    : DataGridView(meta, parent, kTreeViewRules) {}

RESULT TreeViewImpl::loadDefine() {
    return core_.loadViewDefine(core_.plugged("BusinessObjectListManager"));
}

RESULT TreeViewImpl::rebuild() {
    grid::IGrid* grid = core_.layoutGrid();
    if (grid == nullptr) return RESULT_NONE;
    grid->clearRows();
    return grid->redraw(true);
}

}  // namespace kiv::mvc
