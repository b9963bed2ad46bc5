/*
 * Builds the table and tree views from their definitions and answers the grid's questions about
 * rows, cells, editing and selection. In both, setUIDefine binds the list, creates the layout
 * grid, applies its settings, fills the heading template and then the body templates, and installs
 * the view on the list. Heading rows are answered from headerCells_, filled by buildHeading, and
 * other rows from the cells in core_ and the bound list. The table uses one "body" template for
 * its objects, while the tree has one template per "treeitem", picked by the name the list gives
 * for a node.
 */
#include "kiv.mvc/view/tableviewimpls.h"

#include <set>
#include <vector>

#include "kiv.grid/irender.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv.mvc/view/formviewimpls.h"

namespace kiv::mvc {

namespace {

// Cell messages name "TableBody", the view's own "TableViewImpl"; cells come from "body"
// with their own parameters in "format".
const ViewRules kTableViewRules{
    "TableViewImpl", true, true, true, "TableBody", "body", "format", true, "selectorModule"};
const ViewRules kTreeViewRules{"TreeViewImpl", true,     true,  true,      "TableBody",
                               "body",         "format", false, "selector"};

// Gives null both without a view model and for an unknown name, so callers need a single check
// after their cast.
IComponent* templateNamed(DataGridCore& core, const char* name) {
    grid::IViewModel* viewModel = core.model();
    IComponent* item = nullptr;
    if (viewModel == nullptr || viewModel->recordTemplate(name, item) != RESULT_OK) return nullptr;
    return item;
}

// The row of an object on the layout grid; false without a grid or row.
bool rowOfObject(DataGridCore& core, const data::Record& object, grid::RowHandle& row) {
    grid::IGrid* grid = core.layoutGrid();
    // The handle is to be used only after true: callers start it at 0, which does not tell whether
    // a row was found.
    return grid != nullptr && grid->rowOf(data::RecordRef(object), row) == RESULT_OK;
}

// What tells the heading rows of the table and the tree apart.
struct HeadingRules {
    const char* messageClass;
    const char* formatKey;  // a heading's own render parameters
    bool itemClass;         // a "header" item's attribute is of its "classname"
};

// A table heading takes its render parameters from "display" and the view's own class; a tree
// heading takes them from "format" and may name another class, as a tree shows objects of several.
const HeadingRules kTableHeading{"TableBody", "display", false};
const HeadingRules kTreeHeading{"TreeViewImpl", "format", true};

// The entity "header" is needed once a meta manager is plugged; its lack is logged.
bool hasHeadingEntity(DataGridCore& core, const HeadingRules& rules) {
    IMetaManager* manager = core.metaManager();
    EntityDefinition heading;
    // Without a meta manager this passes, and buildHeading then skips its items, so the view gets
    // an empty heading rather than a failure.
    if (manager == nullptr || manager->getGridViewDefine("header", heading) == RESULT_OK) {
        return true;
    }
    logViewMessage(ViewMessage::HeaderEntityMissing, rules.messageClass);
    return false;
}

// A heading item "header" shows the bound attribute's label, "label" its text.
bool resolveHeading(DataGridCore& core, const data::Record& item, CellDef& cell,
                    const HeadingRules& rules) {
    if (item.keyword() == "label") {
        cell.kind = kLabelCell;
        return core.resolveLabel(item, cell);
    }
    if (item.keyword() != "header") return false;
    cell.kind = kMetaLabelCell;
    if (!rules.itemClass) return core.resolveMetaLabel(item, cell, rules.formatKey);
    // The item's class replaces the core's for one call only. The result is held until the old
    // class is back, so a heading that fails to resolve does not leave its class behind for the
    // cells built later. An item without "classname" keeps the view's class.
    const std::string entity = core.className;
    core.className = recordValue(item, "classname", entity);
    const bool resolved = core.resolveMetaLabel(item, cell, rules.formatKey);
    core.className = entity;
    return resolved;
}

// The heading row's template "header" from the definition's "headers".
void buildHeading(DataGridCore& core, const data::Record& define, CellMap& cells,
                  const HeadingRules& rules) {
    auto* heading = grid::IRecordTemplate::cast(templateNamed(core, "header"));
    if (heading == nullptr) return;
    heading->setDefaultSize(core.yscale);
    // Drops the headings of an earlier definition, which might have had more items than this one.
    cells.clear();
    const data::Record& items = define.find("headers");
    const unsigned int count = items.isValid() ? items.count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        const data::Record& item = items.at(i);
        CellDef cell;
        // Numbered by the item's place in the definition, not by the cells made: if the second of
        // three items is skipped, the names are "header0" and "header2".
        cell.name = "header" + std::to_string(i);
        int x = 0;
        int y = 0;
        const bool hasX = item.getValueByName("x", x);
        const bool hasY = item.getValueByName("y", y);
        if (!hasX) logViewMessage(ViewMessage::XMissing, rules.messageClass, item.keyword());
        if (!hasY) logViewMessage(ViewMessage::YMissing, rules.messageClass, item.keyword());
        // Tested after both lookups, so an item that lacks x and y is logged for each.
        if (!hasX || !hasY) continue;
        cell.binding = recordValue(item, "binding", std::string());
        if (item.keyword() == "header" && cell.binding.empty()) {
            logViewMessage(ViewMessage::HeaderBindingMissing, rules.messageClass, item.keyword());
            continue;
        }
        // Labels are resolved through the meta manager, so without one no heading cell is made.
        if (core.metaManager() == nullptr) continue;
        cell.column = x;
        cell.row = y;
        cell.width = recordValue(item, "width", 1);
        cell.height = recordValue(item, "height", 1);
        cell.readOnly = true;
        cell.valueType = type::TYPE_WSTR;
        if (!resolveHeading(core, item, cell, rules)) continue;
        // Definitions count columns and rows from 1, the template from 0: x 2 and y 1 become
        // column 1 and row 0. The cell itself keeps the 2 and the 1.
        heading->setField(cell.name, x - 1, y - 1, cell.width, cell.height, cell.renderName,
                          recordValue(item, "stylename", std::string()), 0);
        // Stored only once resolved, so headingValue does not find an item that was skipped.
        cells[cell.name] = cell;
    }
    heading->update();
}

}  // namespace

const data::Variant& headingValue(const CellMap& cells, const std::string& cell) {
    // Static because a reference to it is returned, and cellValue passes its address on to the
    // grid.
    static const data::Variant none;
    const auto found = cells.find(cell);
    return found != cells.end() ? found->second.staticValue : none;
}

RESULT fillHeadingRender(const CellMap& cells, const std::string& cell, IComponent* render) {
    // The cast comes first: a component that is not a render is refused before any value is looked
    // up.
    grid::IRender* typed = grid::IRender::cast(render);
    if (typed == nullptr) return RESULT_NONE;
    typed->setValue("value", headingValue(cells, cell));
    return RESULT_OK;
}

RESULT refreshRowOf(DataGridCore& core, const data::Record& object) {
    grid::RowHandle row = 0;
    if (!rowOfObject(core, object, row)) return RESULT_NONE;
    // The grid needs no check here, since rowOfObject succeeds only when there is one.
    return core.layoutGrid()->resetRenders(row, std::string(), true, false);
}

RESULT selectRowOf(DataGridCore& core, const data::Record& object) {
    grid::RowHandle row = 0;
    if (!rowOfObject(core, object, row)) return RESULT_NONE;
    grid::IGrid* grid = core.layoutGrid();
    // An object without a row was turned away above, so neither the scroll position nor the
    // selection changes for it.
    grid->scrollToRow(row);
    return grid->selectRow(row, true);
}

// The style table leaves the view model only when it is the leaving manager's; a leaving
// meta manager is forgotten.
void onViewManagerUnplugged(DataGridCore& core, const std::string& slot, IComponent* plug) {
    if (slot == "MetaManager") {
        core.forgetMetaManager(plug);
        return;
    }
    if (slot != "StyleManager") return;
    IStyleManager* manager = IStyleManager::cast(plug);
    grid::IViewModel* model = core.model();
    if (manager == nullptr || model == nullptr) return;
    IComponent* table = manager->styleTable();
    std::vector<IComponent*> plugged;
    model->getPlugs("StyleTable", plugged);
    // Only the first plugged table is compared. If another manager's table has taken the place
    // meanwhile, it stays when the old manager leaves.
    if (table != nullptr && !plugged.empty() && plugged.front() == table) model->clearStyleTable();
}

std::vector<std::string> tabOrder(const CellMap& cells) {
    return orderedCellNames(cells);
}

TableViewImpl::TableViewImpl(MetaObject* meta, IComponent* parent)
    : HeadedGridView(meta, parent, kTableViewRules) {}

RESULT TableViewImpl::objectInfo(IComponent*, data::Record& row, std::string& name, int& count) {
    // A heading row keeps this 0, and so does a body row while no list is bound; both are answered
    // with success.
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
    // Heading cells are not in the core's cell map, so the heading row has to be sorted out before
    // prepareRender is asked.
    if (!isHeader(row)) return core_.prepareRender(row, cell, render);
    return fillHeadingRender(headerCells_, cell, render);
}

RESULT TableViewImpl::cellValue(IComponent* root, data::Record& row, const std::string& cell,
                                const data::Variant*& value) {
    if (!isHeader(row)) return HeadedGridView::cellValue(root, row, cell, value);
    // Points into headerCells_ or at the shared empty value; buildHeading clears the map, so the
    // pointer does not outlast a new definition.
    value = &headingValue(headerCells_, cell);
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
    // A list that cannot tell its state counts as read-only.
    if (bound->getReadOnly(readOnly) != RESULT_OK) readOnly = true;
    const auto found = core_.cells().find(cell);
    if (found == core_.cells().end()) return RESULT_NONE;
    const CellDef& def = found->second;
    // A transient cell is decided here on writable lists too: it is editable whatever its
    // read-only flag says, and the extension is not asked. On a read-only list a cell that is not
    // transient ends here with false.
    if (readOnly || def.transient) {
        editable = def.transient;
        return RESULT_OK;
    }
    if (def.readOnly) return RESULT_OK;
    // The extension is handed true and may take it back; without an extension the cell stays
    // editable.
    editable = true;
    IBusinessObjectListExtend* extend = core_.listExtend();
    return extend != nullptr ? extend->queryEditable(row, cell, editable) : RESULT_OK;
}

RESULT TableViewImpl::cellContextMenu(IComponent*, data::Record& row, const std::string& cell,
                                      const data::Record& extra) {
    IDBGridViewExtend* extend = core_.viewExtend();
    // The extension hears of body rows only, and before the list's signal; the signal goes out for
    // heading rows as well.
    if (!isHeader(row) && extend != nullptr) extend->onCellContextMenu(row, cell, extra);
    if (IBusinessObjectList* bound = core_.list()) {
        bound->emitViewRowContextMenu(core_.name, row, cell, std::wstring());
    }
    return RESULT_OK;
}

// Exactly one selected row that is not the list's current object moves the list.
RESULT TableViewImpl::currentChanged(IComponent* source, data::Record& row,
                                     const std::string& cell) {
    std::vector<data::RecordRef> selected;
    if (source == nullptr || !selection(selected) || selected.size() != 1 ||
        holdsCurrent(selected)) {
        return RESULT_NONE;
    }
    // With one row selected and another object current, the list follows the click. With two rows
    // selected it was left alone above, so extending a selection does not move the cursor.
    core_.list()->moveToObject(row, core_.name);
    IDBGridViewExtend* extend = core_.viewExtend();
    return extend != nullptr ? extend->onCellSelect(row, cell) : RESULT_OK;
}

// Both need a meta manager: without one there is nothing to resolve the cells with.
RESULT TableViewImpl::loadViewDefine(IComponent* datasetManager) {
    if (core_.plugged("MetaManager") == nullptr) return RESULT_NONE;
    if (core_.loadViewDefine(datasetManager) != RESULT_OK) return RESULT_NONE;
    // Sent only after the definition was loaded, so receivers do not meet a view without cells.
    core_.sendComponentInit();
    return RESULT_OK;
}

RESULT TableViewImpl::bindDataset() {
    // No list manager means that there is nothing to bind yet, which is no failure; a missing meta
    // manager with a list manager present is one.
    if (core_.plugged("BusinessObjectListManager") == nullptr) return RESULT_OK;
    if (core_.plugged("MetaManager") == nullptr) return RESULT_NONE;
    return core_.bindDataset(false, "TreeViewImpl");
}

bool TableViewImpl::bindDefinedDataset(const data::Record& define) {
    std::string dataset;
    // A definition without "dataset" stops setUIDefine before a grid is created.
    if (!define.getValueByName("dataset", dataset)) {
        logViewMessage(ViewMessage::DatasetMissing, core_.rules().viewClass);
        return false;
    }
    bool byManager = false;
    // Recorded before the manager is asked for the list. Without a list manager the earlier name
    // stays.
    if (core_.plugged("BusinessObjectListManager") != nullptr) core_.datasetName = dataset;
    return plugListOfManager(core_, this, dataset, byManager) == RESULT_OK;
}

// Colours are set whenever both are given, whatever "alternatecolor" holds; tables always
// select several rows.
void TableViewImpl::applyGridSettings(const data::Record& define) {
    // Used below without a check, so this must run after createLayoutGrid has succeeded, as
    // setUIDefine does.
    grid::IGrid* grid = core_.layoutGrid();
    // The view's headings are rows of the template "header", which buildHeading fills, and not the
    // grid's own.
    core_.hideHeaders();
    // Here -1 stands for "not given"; buildBody adds its extra field only for a height of 0 or
    // more.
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
        // One colour alone changes nothing: with "color1" but no "color2" the lack is logged and
        // the grid keeps the colours it had.
        if (hasFirst && hasSecond) grid->setAlternateColors(first, second, true);
    }
    grid->setGridLinesVisible(recordValue(define, "showxscale", true),
                              recordValue(define, "showyscale", true));
    grid->setSelectMode(1);
}

void TableViewImpl::buildBody(const data::Record& define) {
    grid::IRecordTemplate* body = core_.bodyTemplate();
    if (body == nullptr) return;
    body->setDefaultSize(core_.yscale);
    core_.buildCells(define, &gridFormPlace, body);
    // An extra field without render or style in the first column of the last defined row: a height
    // of 4 puts it in row 3, counted from 0. The cells come first and orderTemplate after it.
    if (height >= 0) body->setField("____", 0, height - 1, 1, 1, "", "", 0);
    core_.orderTemplate(body);
}

// The order matters: the list is bound first, the grid must exist before its settings and
// templates, and the view is installed on the list only when its cells are there. A failure on the
// way returns before the view is installed or marked as loaded.
RESULT TableViewImpl::setUIDefine(const data::Record& define) {
    core_.name = definedViewName(define);
    if (!bindDefinedDataset(define)) return RESULT_NONE;
    if (!core_.createLayoutGrid()) return RESULT_NONE;
    applyGridSettings(define);
    if (!hasHeadingEntity(core_, kTableHeading)) return RESULT_NONE;
    buildHeading(core_, define, headerCells_, kTableHeading);
    buildBody(define);
    if (IBusinessObjectList* bound = core_.list()) bound->installGridView(this);
    core_.loaded = true;
    requestGridViewUpdate(core_.gridView());
    return RESULT_OK;
}

TreeViewImpl::TreeViewImpl(MetaObject* meta, IComponent* parent)
    : HeadedGridView(meta, parent, kTreeViewRules) {}

RESULT TreeViewImpl::childObject(IComponent*, data::Record& row, int index,
                                 data::RecordRef& child) {
    IBusinessObjectList* bound = core_.list();
    // A heading row has no children, and without a list there is nobody to ask; both are refused,
    // and the child is left unset.
    if (isHeader(row) || bound == nullptr) return RESULT_NONE;
    return bound->getTreeChild(row, index, child);
}

RESULT TreeViewImpl::objectInfo(IComponent*, data::Record& row, std::string& name, int& count) {
    if (isHeader(row)) {
        name = "header";
        count = 0;
        return RESULT_OK;
    }
    IBusinessObjectList* bound = core_.list();
    // The list names the node's kind, and objectTemplate passes that name on as the template's. It
    // therefore has to be the id of a "treeitem", because buildItems fills the templates under
    // those ids.
    return bound != nullptr ? bound->getTreeNodeInfo(row, name, count) : RESULT_NONE;
}

RESULT TreeViewImpl::objectTemplate(IComponent* root, data::Record& row, std::string& name) {
    int count = 0;
    // The count is asked for and dropped, so that the name is decided in one place for both
    // questions.
    return objectInfo(root, row, name, count);
}

RESULT TreeViewImpl::childCount(IComponent*, data::Record& row, int& count) {
    count = 0;
    IBusinessObjectList* bound = core_.list();
    if (isHeader(row) || bound == nullptr) return RESULT_NONE;
    std::string name;
    // The list answers name and count together; only the count is wanted here. Unlike objectInfo,
    // this refuses a heading row instead of reporting 0 with success.
    return bound->getTreeNodeInfo(row, name, count);
}

// A data cell takes its parameters while the render is not ready, then its named values.
RESULT TreeViewImpl::fillRender(IComponent* root, data::Record& row, const std::string& cell,
                                IComponent* render) {
    if (isHeader(row)) return fillHeadingRender(headerCells_, cell, render);
    const auto found = core_.cells().find(cell);
    // An unknown cell gets kind 0 and goes to prepareRender like the cells that are not data
    // items.
    const int kind = found != core_.cells().end() ? found->second.kind : 0;
    if (kind != kDataItemCell) return core_.prepareRender(row, cell, render);
    grid::IRender* typed = grid::IRender::cast(render);
    if (typed == nullptr) return RESULT_NONE;
    // The parameters belong to the cell and not to the row, so a render that is already set up and
    // reused for another row takes only the new values below.
    if (!render->isReady()) {
        data::Record parameters;
        core_.editorParameters(cell, parameters);
        for (auto it = parameters.const_property_begin(); !it.atEnd(); ++it) {
            typed->setAttribute(it.name(), it.value());
        }
    }
    data::Record values;
    // Runs for each fill, ready or not, as these values change with the row.
    if (cellParameters(root, row, cell, values) != RESULT_OK) return RESULT_NONE;
    for (auto it = values.const_property_begin(); !it.atEnd(); ++it) {
        typed->setValue(it.name(), it.value());
    }
    return RESULT_OK;
}

// A data cell's render takes named values: only a heading's or another cell's value is read in
// place.
RESULT TreeViewImpl::cellValue(IComponent* root, data::Record& row, const std::string& cell,
                               const data::Variant*& value) {
    value = nullptr;
    if (isHeader(row)) {
        value = &headingValue(headerCells_, cell);
        return RESULT_OK;
    }
    const auto found = core_.cells().find(cell);
    const int kind = found != core_.cells().end() ? found->second.kind : 0;
    if (kind == kDataItemCell) return RESULT_NONE;
    return HeadedGridView::cellValue(root, row, cell, value);
}

// No rule for temporary attributes: a cell is editable on a writable list unless read-only,
// and then the list's extension decides.
RESULT TreeViewImpl::canEdit(IComponent*, data::Record& row, const std::string& cell,
                             bool& editable) {
    editable = false;
    IBusinessObjectList* bound = core_.list();
    if (bound == nullptr) return RESULT_OK;
    bool readOnly = true;
    if (bound->getReadOnly(readOnly) != RESULT_OK) readOnly = true;
    const auto found = core_.cells().find(cell);
    // An unknown cell is simply not editable and still answered with success, where the table
    // returns RESULT_NONE.
    if (found == core_.cells().end() || readOnly || found->second.readOnly) return RESULT_OK;
    editable = true;
    IBusinessObjectListExtend* extend = core_.listExtend();
    return extend != nullptr ? extend->queryEditable(row, cell, editable) : RESULT_OK;
}

RESULT TreeViewImpl::cellContextMenu(IComponent*, data::Record& row, const std::string& cell,
                                     const data::Record& extra) {
    // Here the list's signal goes out before the extension is called, the reverse of the table's
    // order.
    if (IBusinessObjectList* bound = core_.list()) {
        bound->emitViewRowContextMenu(core_.name, row, cell, std::wstring());
    }
    IDBGridViewExtend* extend = core_.viewExtend();
    if (!isHeader(row) && extend != nullptr) extend->onCellContextMenu(row, cell, extra);
    return RESULT_OK;
}

// Any selection that does not hold the current node moves the list; the answer is the
// extension's, 0 without one.
RESULT TreeViewImpl::currentChanged(IComponent* source, data::Record& row,
                                    const std::string& cell) {
    std::vector<data::RecordRef> selected;
    if (source == nullptr || !selection(selected) || holdsCurrent(selected)) return RESULT_NONE;
    // A tree moves by node and does so for several selected rows too, as long as the current node
    // is not among them; the table asks for exactly one.
    core_.list()->setCurrentNode(row);
    IDBGridViewExtend* extend = core_.viewExtend();
    return extend != nullptr ? extend->onCellSelect(row, cell) : RESULT_NONE;
}

RESULT TreeViewImpl::cellParameters(IComponent*, data::Record& row, const std::string& cell,
                                    data::Record& values) {
    const std::size_t colon = cell.find(':');
    // Cell names are an item's id, a colon and a number, as buildItems makes them: "folder:0"
    // gives the item "folder". A name with no colon or with two is refused, so an id must not
    // contain a colon itself.
    if (colon == std::string::npos || cell.find(':', colon + 1) != std::string::npos) {
        return RESULT_NONE;
    }
    const std::string item = cell.substr(0, colon);
    const auto found = core_.cells().find(cell);
    const auto icon = icons_.find(item);
    IMetaManager* manager = core_.metaManager();
    // The icon belongs to the first cell of an item: "folder:0" gets it, "folder:1" does not.
    // Without a meta manager it is left out, since the render's definition says under which name
    // the icon is passed.
    if (cell.substr(colon + 1) == "0" && icon != icons_.end() && manager != nullptr &&
        found != core_.cells().end()) {
        EntityDefinition define;
        if (manager->getGridViewDefine(found->second.renderName, define) == RESULT_OK &&
            !define.iconValueName.empty()) {
            values.setValueByName(define.iconValueName, icon->second);
        }
    }
    if (found == core_.cells().end()) return RESULT_NONE;
    return core_.cellParameters(row, cell, values);
}

RESULT TreeViewImpl::loadViewDefine(IComponent* datasetManager) {
    // The cells are resolved with the meta manager, so nothing is loaded until one is plugged.
    if (core_.plugged("MetaManager") == nullptr) return RESULT_NONE;
    return core_.loadViewDefine(datasetManager);
}

RESULT TreeViewImpl::loadDefine() {
    return loadViewDefine(core_.plugged("BusinessObjectListManager"));
}

RESULT TreeViewImpl::rebuild() {
    grid::IGrid* grid = core_.layoutGrid();
    if (grid == nullptr) return RESULT_NONE;
    // The rows are dropped before the redraw, so that the grid asks for the nodes again instead of
    // showing those it held.
    grid->clearRows();
    return grid->redraw(true);
}

bool TreeViewImpl::buildItems(const data::Record& define) {
    // Cells and icons are collected over all items, so they are emptied once here and not for each
    // item.
    core_.clearCells();
    icons_.clear();
    const data::Record& body = define.find("body");
    const unsigned int count = body.isValid() ? body.count() : 0;
    std::set<std::string> ids;
    IBusinessObjectList* bound = core_.list();
    const std::string entity = core_.className;
    for (unsigned int i = 0; i < count; ++i) {
        const data::Record& item = body.at(i);
        // Children of "body" with another keyword are passed over without a message.
        if (item.keyword() != "treeitem") continue;
        std::string id;
        if (!item.getValueByName("id", id)) {
            logViewMessage(ViewMessage::TreeItemIdMissing, core_.rules().viewClass);
            return false;
        }
        // The id is both the template's name and the start of the cell names, so a second item
        // with the same id would overwrite the first one's cells.
        if (!ids.insert(id).second) {
            logViewMessage(ViewMessage::TreeItemIdRepeated, core_.rules().viewClass, id);
            return false;
        }
        std::string icon;
        if (item.getValueByName("icon", icon)) icons_[id] = icon;
        std::string itemClass;
        auto* target = grid::IRecordTemplate::cast(templateNamed(core_, id.c_str()));
        // Three things must hold: a bound list, a class known to it for this id, and a template of
        // that name. This is why setUIDefine binds the list and creates the grid first.
        if (bound == nullptr || bound->getDataSetClassName(id, itemClass) != RESULT_OK ||
            target == nullptr) {
            logViewMessage(ViewMessage::TemplateUnknown, "", id);
            return false;
        }
        target->setDefaultSize(core_.yscale);
        // The item's cells are resolved against its own class. The returns above lie before this
        // change and the class is put back after the loop, so a failed build leaves the view's
        // class in place.
        core_.className = itemClass;
        int usedRows = -1;
        CellMap placed;
        for (unsigned int k = 0; k < item.count(); ++k) {
            // The number is the child's place in the item, so a child that is not placed leaves a
            // gap: with the second of three refused, "folder:0" and "folder:2" remain.
            const std::string name = id + ":" + std::to_string(k);
            if (!core_.placeCell(item.at(k), name, &gridFormPlace, target, usedRows,
                                 k == 0 ? "treeNode" : std::string())) {
                continue;
            }
            CellDef& cell = core_.cells()[name];
            // The tree has no rule for temporary attributes, so the mark is taken off before the
            // cell is copied for the count below.
            cell.transient = false;
            placed[name] = cell;
        }
        core_.className = entity;
        // The item's own cells only: an id that begins another id takes none of its cells.
        target->reservedTemplateOperation(static_cast<int>(tabOrder(placed).size()));
        target->update();
    }
    return true;
}

RESULT TreeViewImpl::setUIDefine(const data::Record& define) {
    core_.name = definedViewName(define);
    std::string dataset;
    if (!define.getValueByName("dataset", dataset)) {
        logViewMessage(ViewMessage::DatasetMissing, core_.rules().viewClass);
        return RESULT_NONE;
    }
    bool byManager = false;
    if (core_.plugged("BusinessObjectListManager") != nullptr) core_.datasetName = dataset;
    // Must succeed before the items are built, since buildItems asks the bound list for the class
    // of each item.
    if (plugListOfManager(core_, this, dataset, byManager) != RESULT_OK) return RESULT_NONE;
    if (!core_.createLayoutGrid()) return RESULT_NONE;
    applyRowGridSettings(core_, *this, define, width, height);
    if (!hasHeadingEntity(core_, kTreeHeading)) return RESULT_NONE;
    buildHeading(core_, define, headerCells_, kTreeHeading);
    // An item refused here ends the whole definition: the view is then neither installed on the
    // list nor marked as loaded.
    if (!buildItems(define)) return RESULT_NONE;
    if (IBusinessObjectList* bound = core_.list()) bound->installGridView(this);
    core_.loaded = true;
    return RESULT_OK;
}

}  // namespace kiv::mvc
