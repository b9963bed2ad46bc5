// Building a data-grid view from its definition: the layout grid, the row template "body" and
// the cells of the content, each resolved through the meta manager.

#include <QString>
#include <QUuid>
#include <algorithm>

#include "kiv.grid/gridids.h"
#include "kiv.grid/ilayout.h"
#include "kiv.mvc/idbgridviewextend.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv.mvc/view/datagridview.h"
#include "kiv/base/textutils.h"

namespace kiv::mvc {

namespace {

// Keywords are compared exactly. An unknown one is no error: placeCell still counts its rows but
// makes no cell from it.
int cellKindOf(const std::string& keyword) {
    if (keyword == "dbitem") return kDataItemCell;
    if (keyword == "metalabel") return kMetaLabelCell;
    if (keyword == "label") return kLabelCell;
    return kOtherCell;
}

}  // namespace

// Looks a name up in a sorted index of pointers to the map's entries. Although const, it refreshes
// that index and remembers the position of the last hit.
const CellDef* CellMap::search(const std::string& name) const {
    if (order_.size() != map_.size()) {
        order_.clear();
        order_.reserve(map_.size());
        for (const value_type& cell : map_) order_.push_back(&cell);
        last_ = 0;
    }
    // The search needs the index sorted by name, an order it takes over from walking the map.
    const auto at = std::lower_bound(
        order_.begin(), order_.end(), name,
        [](const value_type* cell, const std::string& wanted) { return cell->first < wanted; });
    // lower_bound gives the first name not below the wanted one, so equality still has to be
    // tested.
    if (at == order_.end() || !sameName((*at)->first, name)) return nullptr;
    last_ = static_cast<std::size_t>(at - order_.begin());
    return &(*at)->second;
}

std::vector<std::string> orderedCellNames(const CellMap& cells) {
    std::vector<std::pair<long long, std::string>> keyed;
    keyed.reserve(cells.size());
    for (const auto& [name, cell] : cells) {
        // Row and column merge into one key: row 2, column 3 gives 2003 and sorts after row 1,
        // column 999, which gives 1999. Rows stay apart as long as columns are below 1000. The
        // wider type keeps large row numbers from overflowing.
        keyed.emplace_back(static_cast<long long>(cell.row) * 1000 + cell.column, name);
    }
    // Cells with the same key keep the order in which the map gave them, so the result is
    // repeatable.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    names.reserve(keyed.size());
    for (auto& entry : keyed) names.push_back(std::move(entry.second));
    return names;
}

// Chooses the layout class on the view model, then asks the resulting layout for a grid under this
// view's name. The order matters, since the layout is fetched only after it has been set.
bool DataGridCore::createLayoutGrid() {
    grid::IViewModel* viewModel = model();
    if (viewModel == nullptr || viewModel->setLayout(grid::kVLayoutClass) != RESULT_OK) {
        return false;
    }
    grid::ILayout* layout = grid::ILayout::cast(viewModel->layout());
    if (layout == nullptr) return false;
    // The old grid is let go first, so a failed creation leaves no grid and the method answers
    // false.
    layoutGrid_.reset();
    IComponent* made = nullptr;
    if (layout->createGrid(name, made) == RESULT_OK) layoutGrid_.assign(made);
    return layoutGrid() != nullptr;
}

grid::IRecordTemplate* DataGridCore::bodyTemplate() const {
    grid::IViewModel* viewModel = model();
    IComponent* item = nullptr;
    if (viewModel == nullptr || viewModel->recordTemplate("body", item) != RESULT_OK)
        return nullptr;
    return grid::IRecordTemplate::cast(item);
}

// Rebuilds all cells from the content part of the definition and returns the number of rows used,
// or -1 when no item with a "y" was met. That result is what addFiller expects as its usedRows.
int DataGridCore::buildCells(const data::Record& define, ItemGeometry geometry,
                             grid::IRecordTemplate* body) {
    clearCells();
    int usedRows = -1;
    const data::Record& content = define.find(rules_.contentKey);
    const unsigned int count = content.isValid() ? content.count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        // The number is the item's position in the content, not a count of cells made: if the
        // second of three items is refused, the cells are "body0" and "body2".
        placeCell(content.at(i), "body" + std::to_string(i), geometry, body, usedRows,
                  std::string());
    }
    return usedRows;
}

// Makes one cell in three steps: its place is computed, its binding is resolved through
// resolveItem, and only then is it entered in the template and the map. A refusal before the last
// step leaves both of them unchanged.
bool DataGridCore::placeCell(const data::Record& item, const std::string& name,
                             ItemGeometry geometry, grid::IRecordTemplate* target, int& usedRows,
                             const std::string& defaultEntity) {
    CellDef cell;
    cell.name = name;
    cell.kind = cellKindOf(item.keyword());
    int x = 0;
    int y = 0;
    const bool hasX = item.getValueByName("x", x);
    const bool hasY = item.getValueByName("y", y);
    // A missing coordinate counts as 1 for this computation only; the item is still refused
    // further down.
    const ItemPlace place = geometry(hasX ? x : 1, hasY ? y : 1, recordValue(item, "width", 1),
                                     recordValue(item, "height", 1));
    cell.binding = recordValue(item, "binding", std::string());
    cell.ownAttribute = ownAttributeOf(cell.binding);
    const std::string styleName = recordValue(item, "stylename", std::string());
    cell.readOnly = recordValue(item, "readonly", false);
    // Rows are counted before any refusal, so an item that gives no cell still keeps its space. An
    // item at first row 2 with 1 row raises the count to 3.
    if (hasY) usedRows = std::max(usedRows, place.firstRow + place.rows);
    if (cell.kind == kOtherCell) return false;
    if (!hasX) logViewMessage(ViewMessage::XMissing, cellClass(), item.keyword());
    if (!hasY) logViewMessage(ViewMessage::YMissing, cellClass(), item.keyword());
    if (!hasX || !hasY) return false;
    if (cell.kind == kDataItemCell && cell.binding.empty()) {
        logViewMessage(ViewMessage::BindingMissing, cellClass());
        return false;
    }
    // The resolve methods use the meta manager without testing it, so this check must stay ahead
    // of resolveItem.
    if (metaManager() == nullptr) return false;
    cell.column = place.cellColumn;
    cell.row = place.cellRow;
    cell.width = place.cellWidth;
    cell.height = place.cellHeight;
    // The default entity reaches the resolve methods through this member. It holds for this one
    // item and is cleared on success and failure alike, so it cannot leak into the next cell.
    defaultEntity_ = defaultEntity;
    const bool resolved = resolveItem(item, cell);
    defaultEntity_.clear();
    if (!resolved) return false;
    // Without a template the cell is still resolved and stored.
    if (target != nullptr) {
        target->setField(cell.name, place.firstColumn, place.firstRow, place.columns, place.rows,
                         cell.renderName, styleName, cell.required ? 1 : 0);
    }
    // An attribute of the object itself is read by its slot.
    if (cell.kind == kDataItemCell && cell.bindingKind == kAttributeCell &&
        !cell.ownAttribute.empty()) {
        // Slots can be given only after resolving, because the binding kind is set there.
        cell.valueSlot = rowValues_.place(cell.ownAttribute);
        if (rules_.repeatsRows) cell.rowSlot = cell.valueSlot;
        // This copies the row slot, so it must come after the line that may set it. A cell that
        // takes parameters gets no render slot here.
        if (!cell.takesParameters()) cell.renderSlot = cell.rowSlot;
    }
    // A second cell with the same name replaces the first.
    cells_[cell.name] = cell;
    return true;
}

void DataGridCore::clearCells() {
    // Cells hold slot numbers into the row values, so both are emptied together.
    cells_.clear();
    rowValues_.clear();
}

// Stretches the body to the wanted height with an empty field in its last row. For height 5 and 3
// used rows the field goes into row 4, counted from 0, and the result is 5. A height of -1 asks
// for no stretching.
int DataGridCore::addFiller(grid::IRecordTemplate* body, int height, int usedRows) {
    if (height == -1 || usedRows >= height) return usedRows;
    if (body != nullptr) body->setField("____", 0, height - 1, 1, 1, "", "", 0);
    return height;
}

// The template takes the order only as its count: its order operation keeps nothing.
void DataGridCore::orderTemplate(grid::IRecordTemplate* body) const {
    if (body == nullptr) return;
    body->reservedTemplateOperation(static_cast<int>(orderedCellNames(cells_).size()));
    body->update();
}

// Sends the cell to the method for its kind. Each fills in the value type and render name, and
// false means that placeCell drops the cell.
bool DataGridCore::resolveItem(const data::Record& item, CellDef& cell) {
    switch (cell.kind) {
        case kDataItemCell:
            return resolveDataItem(item, cell);
        case kMetaLabelCell:
            return resolveMetaLabel(item, cell, rules_.formatKey);
        case kLabelCell:
            return resolveLabel(item, cell);
        default:
            return false;
    }
}

bool DataGridCore::resolveDataItem(const data::Record& item, CellDef& cell) {
    int memberKind = 0;
    if (metaManager()->getMemberType(className, cell.binding, memberKind) != RESULT_OK) {
        // A binding the meta manager does not know may still be described by the view's extension.
        return resolveByExtension(item, cell);
    }
    if (memberKind == 1) return resolveAttribute(item, cell);
    if (memberKind == 2) return resolveReference(item, cell);
    return false;
}

// Reads everything a cell needs from the attribute's meta data, then picks its look by data type
// and entity. The five required answers are checked before the cell is touched, so a refusal
// leaves it as it was.
bool DataGridCore::resolveAttribute(const data::Record& item, CellDef& cell) {
    IComponent* found = nullptr;
    metaManager()->getAttributeInfoByPath(className, cell.binding, found);
    IAttributeInfo* attribute = IAttributeInfo::cast(found);
    std::string constrains;
    std::string dataType;
    int dbDataType = 0;
    int variantType = 0;
    bool required = false;
    if (attribute == nullptr || attribute->getConstrains(constrains) != RESULT_OK ||
        attribute->getDataType(dataType) != RESULT_OK ||
        attribute->getDBDataType(dbDataType) != RESULT_OK ||
        attribute->getVariantDataType(variantType) != RESULT_OK ||
        attribute->getRequired(required) != RESULT_OK) {
        return false;
    }
    EntityDefinition define;
    // The item's own "entity" wins over the default that placeCell was given.
    findDefine(dataType, dbDataType, recordValue(item, "entity", defaultEntity_), define);
    const std::wstring display = recordValue(item, rules_.formatKey, std::wstring());
    if (!display.empty() || !constrains.empty()) {
        // The renderer gets the display text followed by the constraints, the editor the
        // constraints alone. With "(digits 2)" and "(max 9)" the renderer has two groups and the
        // editor one.
        cell.renderName =
            defineCellType(define, display + toWString(constrains), toWString(constrains));
    } else {
        // With nothing to add, the cell shares the registered cell type instead of getting one of
        // its own.
        cell.renderName = define.name;
    }
    cell.valueType = variantType;
    cell.typeName = toLowerString(dataType);
    cell.dbDataType = dbDataType;
    cell.required = required;
    attribute->getToolTips(cell.toolTip);
    attribute->getTemp(cell.transient);
    cell.bindingKind = kAttributeCell;
    return true;
}

// Follows the reference to the class it points to and takes the look defined for that class. The
// item itself has no say here, so neither a format nor an entity written on it changes the result.
bool DataGridCore::resolveReference(const data::Record&, CellDef& cell) {
    IComponent* found = nullptr;
    metaManager()->getReferenceInfoByPath(className, cell.binding, found);
    IReferenceInfo* reference = IReferenceInfo::cast(found);
    IComponent* target = nullptr;
    std::string referenceName;
    if (reference == nullptr || reference->getReferenceType(target) != RESULT_OK ||
        reference->getName(referenceName) != RESULT_OK) {
        return false;
    }
    IBusinessObjectMeta* meta = IBusinessObjectMeta::cast(target);
    std::string referenced;
    if (meta == nullptr || meta->getName(referenced) != RESULT_OK) return false;
    EntityDefinition define;
    data::Record records;
    if (defineOfClass(referenced, define, records) != RESULT_OK) return false;
    cell.valueType = type::TYPE_RECORD;
    cell.typeName = referenced;
    reference->getToolTips(cell.toolTip);
    cell.referenceName = referenceName;
    cell.renderName = define.name;
    cell.bindingKind = kReferenceCell;
    return true;
}

// Lets the view's extension describe a binding that is not in the meta data. Only the look, the
// types and the tool tip are set; the binding kind keeps the value the cell started with.
bool DataGridCore::resolveByExtension(const data::Record& item, CellDef& cell) {
    IDBGridViewExtend* extend = viewExtend();
    if (extend == nullptr) return false;
    std::wstring text;
    std::wstring toolTip;
    std::wstring display;
    std::string typeName;
    std::string constraints;
    if (extend->describeCell(cell.binding, text, toolTip, display, typeName, constraints) !=
        RESULT_OK) {
        return false;
    }
    cell.typeName = toLowerString(typeName);
    cell.toolTip = toolTip;
    // These are the starting values for the type lookup, whose result is not tested; a type it
    // leaves unset is searched and stored with them.
    int kind = 13;
    int storage = 0;
    metaManager()->getTypeInfo(cell.typeName, kind, storage);
    EntityDefinition define;
    findDefine(cell.typeName, kind, recordValue(item, "entity", defaultEntity_), define);
    if (!display.empty() || !constraints.empty()) {
        // Unlike for attributes, the display text goes to the renderer without the constraints,
        // which reach only the editor.
        cell.renderName = defineCellType(define, display, toWString(constraints));
    } else {
        cell.renderName = define.name;
    }
    cell.valueType = storage;
    return true;
}

// Shows an attribute's label as fixed text in the look defined for "header". The label is read
// once, while the cell is built, so a later change of the meta data shows only after the cells are
// built again.
bool DataGridCore::resolveMetaLabel(const data::Record& item, CellDef& cell,
                                    const char* formatKey) {
    cell.valueType = type::TYPE_WSTR;
    EntityDefinition define;
    IComponent* found = nullptr;
    if (defineOfKey("header", define) != RESULT_OK ||
        metaManager()->getAttributeInfoByPath(className, cell.binding, found) != RESULT_OK) {
        return false;
    }
    IAttributeInfo* attribute = IAttributeInfo::cast(found);
    if (attribute == nullptr) return false;
    std::wstring label;
    attribute->getLabel(label);
    cell.staticValue = data::Variant(label);
    cell.renderName = define.name;
    const std::wstring display = recordValue(item, formatKey, std::wstring());
    // A format on the item replaces the plain header look with a cell type made for this cell; its
    // editor gets no attributes.
    if (!display.empty()) cell.renderName = defineCellType(define, display, std::wstring());
    return true;
}

bool DataGridCore::resolveLabel(const data::Record& item, CellDef& cell) {
    cell.valueType = type::TYPE_WSTR;
    EntityDefinition define;
    if (defineOfKey("label", define) != RESULT_OK) return false;
    // An item without "text" still gives a cell, with an empty label.
    cell.staticValue = data::Variant(recordValue(item, "text", std::wstring()));
    cell.renderName = define.name;
    return true;
}

// The three lookups from here on choose between the grid and the form definitions by the same rule
// flag, which lets both kinds of view share the resolve methods. They need a meta manager and do
// not test for one.
RESULT DataGridCore::findDefine(const std::string& typeName, int kind, const std::string& entity,
                                EntityDefinition& define) const {
    IMetaManager* manager = metaManager();
    return rules_.gridDefines ? manager->findGridViewDefine(typeName, kind, entity, define)
                              : manager->findFormViewDefine(typeName, kind, entity, define);
}

RESULT DataGridCore::defineOfKey(const std::string& key, EntityDefinition& define) const {
    IMetaManager* manager = metaManager();
    // Only the form lookup fills this record; it is dropped because callers need just the
    // definition.
    data::Record records;
    return rules_.gridDefines ? manager->getGridViewDefine(key, define)
                              : manager->getFormViewDefine(key, define, records);
}

RESULT DataGridCore::defineOfClass(const std::string& referenced, EntityDefinition& define,
                                   data::Record& records) const {
    IMetaManager* manager = metaManager();
    return rules_.gridDefines ? manager->getGridViewDefineOfClass(referenced, define, records)
                              : manager->getFormViewDefineOfClass(referenced, define, records);
}

// Registers a variant of a definition with its own render and editor attributes, and returns the
// name under which a cell can refer to it.
std::string DataGridCore::defineCellType(const EntityDefinition& define,
                                         const std::wstring& renderText,
                                         const std::wstring& editorText) {
    // A fresh UUID for each call keeps variants apart, so two cells with the same texts still get
    // separate types.
    const std::string entity = QUuid::createUuid().toString().toStdString();
    data::Record renderAttributes;
    data::Record editorAttributes;
    // The answer is not tested: a text that does not parse leaves its fresh record empty, and the
    // type is registered without those attributes.
    parseAttributeList(renderText, renderAttributes);
    parseAttributeList(editorText, editorAttributes);
    if (grid::IViewModel* viewModel = model()) {
        viewModel->addCellType(entity, define.type, define.renderName, define.renderFormator,
                               renderAttributes, define.editorName, define.editorValidator,
                               editorAttributes);
    }
    return entity;
}

}  // namespace kiv::mvc
