/*
 * Fills a GArea with cells, binds and parts from an area definition record, from the columns of
 * the bound view or from the fields of a meta definition, and writes an area out again as a
 * template and as data for single records. In each builder a cell goes to addCell first, and its
 * bind is added only if the cell was accepted. Generated data cells are numbered by a counter that
 * the caller owns, so several calls can fill one area. Template and data records use the same
 * keys, the bind's majorKey and the part's key, which is how the two are matched.
 */
#include "kiv.grid3/engine/areadefinition.h"

#include <QColor>
#include <QString>
#include <cmath>
#include <cstdio>

#include "kiv.grid3/engine/garea.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/datatype.h"
#include "kiv/base/datetime.h"
#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tablemetametadefine.h"

namespace {

using kiv::data::Record;

// Goes through QString so that letters outside ASCII are lowered too, whatever the C locale.
std::wstring lowerCased(const std::wstring& text) {
    return QString::fromStdWString(text).toLower().toStdWString();
}

// The fallback is loaded first and stays when the entry has no such value.
float partDimension(const Record& entry, const char* name, float fallback) {
    float value = fallback;
    entry.getValueByName(name, value);
    return value;
}

// The metameta check comes first because callers go on to read the type from it. Reference fields
// are not value fields; buildFromMeta follows those instead.
bool isValueField(const kiv::BMetaDefine::Field& field) {
    return field.metameta().isValid() &&
           (field.fieldType() == kiv::BFIELD_VALUE || field.fieldType() == kiv::BFIELD_DYNAMIC);
}

// Value types a generated data cell shows: real, integer, text, boolean, enumeration, and the
// date and time kinds.
bool isShownValueType(const kiv::BTableMetaMetaDefine& type) {
    const int valueType = int(type.type());
    if (valueType >= 0 && valueType <= 4) return true;
    if (valueType != 5) return false;
    const int data = int(type.dataType());
    return data == kiv::type::TYPE_DATE || data == 21 || data == kiv::type::TYPE_DATETIME;
}

// The column count of the bound view (0 unbound).
int boundColumnCount(GGrid* grid) {
    int columns = 0;
    if (kiv::mvc3::IDBView* view = grid->boundView()) view->getFieldSettingCount(columns);
    // With no view the count is 0, so the loops over columns do not run and never hand boundColumn
    // a null view.
    return std::max(columns, 0);
}

// Column i of the view: its name and the two flags.
bool boundColumn(kiv::mvc3::IDBView* view, int i, std::wstring& name, bool& flag1, bool& flag2) {
    // The call reports a width as well, which the builders here have no use for.
    float width = 0;
    return view->getFieldSettingAt(i, name, width, flag1, flag2) == kiv::RESULT_OK;
}

void colourText(Record& out, const char* key, const QColor& colour) {
    // The longest text, "255,255,255,255", takes 15 characters and the terminator, so nothing is
    // cut off.
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", colour.red(), colour.green(), colour.blue(),
                  colour.alpha());
    out.setValueByName(key, std::string(text));
}

}  // namespace

// A name without a prefix lands in the default as well, so a definition has to write the prefix to
// get anything but a spacer.
int partTypeForPrefix(wchar_t prefix) {
    switch (prefix) {
        case L'#':
            return GAreaPart::Field;
        case L'@':
            return GAreaPart::MeasuredField;
        case L'*':
            return GAreaPart::Label;
        case L'~':
            return GAreaPart::MultiSortLabel;
        default:
            return GAreaPart::Spacer;
    }
}

// An explicit word wins over the dimensions, and it must be in lower case; any other word is
// passed over and the dimensions decide. An entry with "width" alone is Automatic, one with
// "width" and "height" is Fixed, and "expanding" with both is still Expanding.
int sizePolicyOf(const Record& entry) {
    std::string policy;
    if (entry.getValueByName("sizepolicy", policy)) {
        if (policy == "expanding") return GAreaPart::Expanding;
        if (policy == "fixed") return GAreaPart::Fixed;
    }
    float unused = 0;
    if (entry.getValueByName("width", unused) && entry.getValueByName("height", unused)) {
        return GAreaPart::Fixed;
    }
    return GAreaPart::Automatic;
}

// Each "cell" child becomes a GCell with at most one bind, and the entries under its "parts"
// become the parts of that bind. Column sizes are applied to the grid after the cells, and
// finish() closes the work. The grid may be null: then no sortable fields are collected and no
// sizes set. isHeader matters only to readPresize.
bool GArea::read(GGrid* grid, const Record& def, bool isHeader) {
    // createBind appends to this list, so it is emptied first or a second read would list the
    // fields twice. Each read with a grid starts it afresh.
    if (grid != nullptr) grid->sortableFields.clear();
    tableName = def.keyword();
    const kiv::BMetaDefine& ownMeta = kiv::getMetaManager().getMetaDefine(tableName);
    for (unsigned n = 0; n < def.count(); ++n) {
        const Record& child = def.at(n);
        if (child.keyword() != "cell") continue;
        auto cell = std::make_unique<GCell>();
        // A cell outside the limits is dropped with everything it would have carried.
        if (!readAreaCell(*cell, child)) continue;
        std::unique_ptr<Bind> bind;
        std::wstring major;
        // A "majorfield" makes the bind before any part is looked at. Without one, the first
        // usable part makes it and names the cell. For field names the cell id keeps the prefix
        // while the bind's name drops it: "#price" gives cell id "#price" and bind name "price".
        if (child.getValueByName("majorfield", major)) {
            bind = createBind(grid, cell.get(), major, child);
            cell->id = major;
        }
        std::wstring express;
        const bool hasExpress = child.getValueByName("express", express);
        const Record& parts = child.at("parts");
        const unsigned partCount = parts.isValid() ? parts.count() : 0;
        for (unsigned i = 0; i < partCount; ++i) {
            const Record& entry = parts.at(i);
            std::wstring field;
            std::wstring text;
            std::unique_ptr<GAreaPart> part;
            std::wstring shown;
            // A field needs its prefix and at least two more characters: "#id" is taken as a
            // field, while "#n" goes on to the text, image and expression choices below.
            if (entry.getValueByName("field", field) && field.size() > 2) {
                const int type = partTypeForPrefix(field[0]);
                std::wstring render = L"text";
                entry.getValueByName("render", render);
                std::wstring editor;
                entry.getValueByName("editor", editor);
                bool editable = true;
                entry.getValueByName("editable", editable);
                // The part's key is the field name without its prefix, the form in which records
                // and tables are asked for it.
                part = std::make_unique<GAreaPart>(
                    field.substr(1), lowerCased(render), lowerCased(editor),
                    partDimension(entry, "width", 10), partDimension(entry, "height", 9), type,
                    editable, &cell->style);
                const Record& editorex = entry.at("editorex");
                if (editorex.isValid()) part->editorOptions.copyFrom(editorex);
                const Record& renderex = entry.at("renderex");
                if (renderex.isValid()) part->renderOptionsRecord.copyFrom(renderex);
                // Header labels take their text from the area's own table when it knows the field.
                // headerPartLabel returns this text as long as the grid's tree holds no data.
                if (type == GAreaPart::Label) {
                    entry.getValueByName("group", part->groupable);
                    entry.getValueByName("filter", part->filter);
                    const kiv::BMetaDefine::Field& found = findFieldByPath(ownMeta, part->key);
                    if (ownMeta.isValid() && found.isValid()) part->text = found.label();
                }
                if (bind == nullptr) {
                    bind = createBind(grid, cell.get(), field, child);
                    cell->id = field;
                }
            } else {
                // The first source found decides: the entry's text, then its image, then the
                // "express" shared by the whole cell. An entry with none of them is skipped. Text
                // starts from a size of 10 by 9, images and expressions from 16 by 16, unless the
                // entry gives its own.
                int kind = 0;
                int type = 0;
                const wchar_t* render = L"text";
                float width = 16;
                float height = 16;
                if (entry.getValueByName("text", text)) {
                    kind = Bind::StaticText;
                    type = GAreaPart::StaticText;
                    width = 10;
                    height = 9;
                } else if (entry.getValueByName("image", text)) {
                    kind = Bind::Image;
                    type = GAreaPart::Image;
                    render = L"image";
                } else if (hasExpress) {
                    text = express;
                    kind = Bind::Expression;
                    type = GAreaPart::Expression;
                } else {
                    continue;
                }
                // The child's index keeps equal texts in different cells apart, since addCell
                // refuses a name already in use: "Total" in the child at index 3 becomes
                // "Total_3_".
                const std::wstring name = text + L"_" + std::to_wstring(n) + L"_";
                if (bind == nullptr) {
                    bind = std::make_unique<Bind>(text, cell.get(), kind);
                    cell->id = name;
                }
                part = std::make_unique<GAreaPart>(
                    name, render, std::wstring(), partDimension(entry, "width", width),
                    partDimension(entry, "height", height), type, false, &cell->style);
                shown = text;
            }
            part->sizePolicy = sizePolicyOf(entry);
            // The address is taken before addPart, which may move the part out of the pointer, and
            // is used afterwards only when addPart accepted it.
            GAreaPart* added = part.get();
            // A rejected part goes with its owner.
            if (bind->addPart(part, added->key == bind->majorKey) && !shown.empty()) {
                added->text = shown;
            }
        }
        // addCell may empty the pointer, so the address the bind needs is kept beforehand.
        GCell* placed = cell.get();
        // A cell whose name is taken goes together with its bind: no bind is left pointing at
        // a deleted cell, and the earlier bind of that name stays.
        if (!addCell(cell)) continue;
        if (bind != nullptr) {
            bind->cell = placed;
            addBind(std::move(bind));
        }
    }
    if (grid != nullptr) {
        // Preset column sizes (a header, or several entries) or the default size (one entry).
        GAxis& cross = grid->layout.crossAxis;
        // Starts from the present value, so a definition that gives no default leaves the axis as
        // it is.
        float defaultSize = cross.defaultSize;
        std::map<int, float> presets;
        readPresize(def, isHeader, cross.minSize, defaultSize, presets);
        // A NaN already fails the comparison; isfinite is what keeps an infinite size out. The
        // default goes in before the presets, so columns with a size of their own are set last.
        if (std::isfinite(defaultSize) && defaultSize > GAxis::kSmallestDefaultSize) {
            cross.defaultSize = defaultSize;
            cross.recompute();
        }
        for (const auto& preset : presets) cross.setSize(preset.first, preset.second);
    }
    finish();
    return true;
}

// The prefix picks the bind kind, and cellDef is read only for "*" names. An empty name takes the
// default branch, which matters because substr(1) on an empty string throws.
std::unique_ptr<GArea::Bind> GArea::createBind(GGrid* grid, GCell* cell, const std::wstring& name,
                                               const Record& cellDef) {
    const wchar_t c = name.empty() ? L'\0' : name[0];
    switch (c) {
        case L'#':
        case L'@':
            return std::make_unique<Bind>(name.substr(1), cell, Bind::Data);
        case L'~':
            return std::make_unique<Bind>(name.substr(1), cell, Bind::MultiSortHeader);
        case L'*':
            break;
        default:
            return std::make_unique<Bind>(name, cell, Bind::Data);
    }
    const std::wstring field = name.substr(1);
    auto bind = std::make_unique<Bind>(field, cell, Bind::SortHeader);
    bool order = false;
    cellDef.getValueByName("order", order);
    // The Sortable flag set here is what Bind::paint tests before it draws a sort triangle. A
    // "sort" value counts only together with "order", and it sets the sort field of the view at
    // once, while the definition is still being read.
    if (order && grid != nullptr) {
        grid->sortableFields.push_back(field);
        bind->flags = Bind::Sortable;
        bool sort = false;
        if (cellDef.getValueByName("sort", sort)) {
            if (kiv::mvc3::IDBView* view = grid->boundView()) view->setSortField(field, sort);
        }
    }
    return bind;
}

// Stops with false at the first name that occurs twice; the areas read before it stay in the set
// and the rest are not read.
bool GAreaSet::read(const Record& repeatDef) {
    clear();
    for (unsigned i = 0; i < repeatDef.count(); ++i) {
        const Record& child = repeatDef.at(i);
        const std::wstring name = kiv::toWString(child.keyword());
        if (byName.count(name) != 0) return false;
        auto area = std::make_unique<GArea>();
        area->read(grid_, child, false);
        // The areas vector owns the area and byName only points to it. The pointer stays good when
        // the vector grows, because the area itself does not move.
        byName[name] = area.get();
        areas.push_back(std::move(area));
    }
    return true;
}

// Makes one grey label cell for each view column that the table knows. False means there is no
// grid or no data; a table without usable columns gives an empty header and true.
bool GArea::buildDefaultHeader(GGrid* grid) {
    if (grid == nullptr || !grid->hasData()) return false;
    tableName.clear();
    const kiv::BTableMetaDefine& table = grid->dataTree().metaDefine();
    kiv::mvc3::IDBView* view = grid->boundView();
    const int columns = table.isValid() ? boundColumnCount(grid) : 0;
    // A headCellCount of 0 or less counts as 1.
    const int span = std::min(std::max(grid->headCellCount, 1), kMaxCellSpan);
    for (int i = 0; i < columns && i <= kMaxCellPosition; ++i) {
        std::wstring name;
        bool flag1 = false;
        bool flag2 = false;
        // The cell's place comes from the view's column number, so a column skipped here leaves
        // its place empty.
        if (!boundColumn(view, i, name, flag1, flag2)) continue;
        const kiv::BFieldDefine& field = table.findWithRef(name);
        if (!field.isValid() || !field.metameta().isValid()) continue;
        bool order = false;
        // Only the success of the call counts: a field for which the view reports a sort order
        // gets the multi-sort bind and label. The order itself is not used.
        const bool multi = view->getSortOrder(name, order) == kiv::RESULT_OK;
        auto cell = std::make_unique<GCell>();
        cell->id = name;
        cell->text = field.define().label();
        // Column 2 with a span of 3 gives x 2, y 0, w 1, h 3 when records run downwards, and x 0,
        // y 2, w 3, h 1 otherwise.
        const bool downwards = grid->layout.orientation() == GGrid::RecordsDownwards;
        cell->x = downwards ? i : 0;
        cell->y = downwards ? 0 : i;
        cell->w = downwards ? 1 : span;
        cell->h = downwards ? span : 1;
        cell->style.fillMode = GCellStyle::FS_SOLID;
        cell->style.fillColor = QColor(230, 230, 230);
        for (GCellLine* line : {&cell->style.leftLine, &cell->style.topLine, &cell->style.rightLine,
                                &cell->style.bottomLine}) {
            line->visible = true;
            line->pen.setColor(QColor(172, 172, 172));
            line->pen.setStyle(Qt::SolidLine);
        }
        GCell* placed = cell.get();
        if (!addCell(cell)) continue;
        auto bind =
            std::make_unique<Bind>(name, placed, multi ? Bind::MultiSortHeader : Bind::SortHeader);
        auto part = std::make_unique<GAreaPart>(
            name, L"text", std::wstring(), 10, 8,
            multi ? GAreaPart::MultiSortLabel : GAreaPart::Label, false, &placed->style);
        part->text = field.define().label();
        bind->addPart(part, true);
        // flag1 goes to bit 0 and flag2 to bit 1, so both together give 3.
        bind->flags = static_cast<unsigned char>((flag1 ? 1 : 0) + 2 * (flag2 ? 1 : 0));
        addBind(std::move(bind));
    }
    computeExtent();
    collectEditParts();
    return true;
}

// Adds a text cell that cannot be edited. False, for a place past the limit or a name already
// taken, tells the caller not to advance its counter.
bool GArea::addDataCell(const std::wstring& name, int column, int row) {
    if (column > kMaxCellPosition || row > kMaxCellPosition) return false;
    auto cell = std::make_unique<GCell>();
    cell->id = name;
    cell->x = column;
    cell->y = row;
    GCell* placed = cell.get();
    if (!addCell(cell)) return false;
    auto bind = std::make_unique<Bind>(name, placed, Bind::Data);
    auto part = std::make_unique<GAreaPart>(name, L"text", std::wstring(), 10, 8, GAreaPart::Field,
                                            false, &placed->style);
    bind->addPart(part, true);
    addBind(std::move(bind));
    return true;
}

// Takes the view's columns in their order, keeping those that are value fields of this table. The
// table is asked for the bare name, while cells get the prefixed one: "name" under "customer"
// becomes "customer.name".
bool GArea::buildFromTable(GGrid* grid, const kiv::BTableMetaDefine& table,
                           const std::wstring& prefix, int& counter) {
    tableName = kiv::toString(table.id());
    if (grid != nullptr && grid->hasData()) {
        kiv::mvc3::IDBView* view = grid->boundView();
        const int columns = boundColumnCount(grid);
        const bool downwards = grid->layout.orientation() == GGrid::RecordsDownwards;
        for (int i = 0; i < columns; ++i) {
            std::wstring name;
            bool flag1 = false;
            bool flag2 = false;
            if (!boundColumn(view, i, name, flag1, flag2)) continue;
            const kiv::BFieldDefine& field = table.find(name);
            if (!field.isValid() || !isValueField(field.define())) continue;
            const std::wstring full = prefix.empty() ? name : prefix + L"." + name;
            // The counter moves only when a cell was placed, so skipped fields leave no gap.
            if (addDataCell(full, downwards ? counter : 0, downwards ? 0 : counter)) ++counter;
        }
    }
    finish();
    return true;
}

// Walks the value fields of a meta and goes down into single references, extending the prefix at
// each step. All cells land in row 0, from the counter onwards.
void GArea::buildFromMeta(const kiv::BMetaDefine& meta, const std::wstring& prefix, int& counter,
                          std::set<std::wstring>& visited) {
    // The visited set covers the whole walk, not just the current path. It stops references that
    // lead back to themselves, and it also means that when two fields refer to the same meta, only
    // the first one reached gets cells.
    if (!meta.isValid() || !visited.insert(meta.id()).second) return;
    for (const auto& entry : meta.fields()) {
        const kiv::BMetaDefine::Field& field = *entry.second;
        const std::wstring full = prefix.empty() ? field.name() : prefix + L"." + field.name();
        if (isValueField(field)) {
            if (isShownValueType(field.metameta()) && addDataCell(full, counter, 0)) ++counter;
            continue;
        }
        if (field.fieldType() != kiv::BFIELD_SINGLE_REFERENCE) continue;
        const kiv::BMetaDefine& referred =
            kiv::getMetaManager().getMetaDefine(field.referedMetaId());
        if (referred.isValid()) buildFromMeta(referred, full, counter, visited);
    }
}

bool GArea::writeTemplate(Record& out, const QColor& background) const {
    // A fully transparent background is left out, so a missing "bk_color" means none.
    if (background.alpha() != 0) colourText(out, "bk_color", background);
    Record& list = out.push("binds");
    for (const auto& entry : binds) {
        entry.second->writeTemplate(list.push(kiv::toString(entry.second->majorKey)));
    }
    return true;
}

void GArea::Bind::writeTemplate(Record& out) const {
    // This is the style the bind points to, which can be another than its cell's own.
    style->write(out.push("style"), false);
    out.setValueByName("x", cell->x);
    out.setValueByName("y", cell->y);
    out.setValueByName("width", cell->w);
    out.setValueByName("height", cell->h);
    Record& list = out.push("parts");
    for (const auto& part : parts) part->writeTemplate(list.push(kiv::toString(part->key)));
}

void GAreaPart::writeTemplate(Record& out) const {
    out.setValueByName("size_policy", sizePolicy);
    out.setValueByName("render", renderName);
    out.setValueByName("type", type);
    // Written only when true; a missing "editable" means false.
    if (editable) out.setValueByName("editable", true);
    if (type == Field || type == Label || type == MultiSortLabel) {
        out.setValueByName("field", key);
    }
    if (type == Label || type == MultiSortLabel || type == Image) {
        out.setValueByName("value", key);
    } else if (type == StaticText) {
        // The key of a static text is the name made up in read, such as "Total_3_", so the text
        // itself is written. An expression gets no value here; writeData supplies it for each
        // record.
        out.setValueByName("value", text);
    }
}

// The key both names the output record and finds the grid's record. The position travels in the
// context, where the "index" expression reads it.
bool GArea::writeData(Record& out, GGrid* grid, int position, const std::string& key,
                      const std::string& templateName) const {
    Record& line = out.push(key);
    line.setValueByName("tid", templateName);
    line.setValueByName("position", position);
    GLineContext context;
    context.grid = grid;
    context.row = position;
    if (grid != nullptr) grid->getRecord(key, context.record);
    for (const auto& entry : binds) {
        entry.second->writeData(line.push(kiv::toString(entry.second->majorKey)), context);
    }
    return true;
}

void GArea::Bind::writeData(Record& out, GLineContext& line) const {
    Record& list = out.push("parts");
    for (const auto& part : parts) part->writeData(list.push(kiv::toString(part->key)), line);
}

// Spacers, measured fields and images write nothing, which leaves their record empty.
void GAreaPart::writeData(Record& out, GLineContext& line) const {
    switch (type) {
        case Field: {
            // The field name is written before the checks, so a missing or invalid value shows as
            // a field without "value".
            out.setValueByName("field", key);
            kiv::BField field;
            if (!line.record.isValid() || !line.record.getValue(key, field)) return;
            kiv::data::Variant value;
            const bool valid = field.isValueValid() && field.get(value);
            const int kind = int(field.type());
            if (!valid) return;
            // Kinds 0 to 7 go out as 64-bit integers, and dates and times as their raw numbers,
            // not as formatted text.
            if (kind >= 0 && kind <= 7) {
                out.setValueByName("value", static_cast<long long>(value.toInt64()));
            } else if (kind == kiv::type::TYPE_DATE) {
                out.setValueByName("value", value.toDate().value());
            } else if (kind == 21) {
                out.setValueByName("value", value.toTime().value());
            } else if (kind == kiv::type::TYPE_DATETIME) {
                out.setValueByName("value", static_cast<long long>(value.toDateTime().value()));
            } else if (kind == kiv::type::TYPE_BOOL) {
                out.setValueByName("value", value.toBool());
            } else if (kind == kiv::type::TYPE_DOUBLE || kind == 10) {
                out.setValueByName("value", value.toDouble());
            } else {
                // The remaining kinds go out as the text the grid shows for them, so without a
                // grid they have no value.
                std::wstring shownText;
                if (line.grid != nullptr && line.grid->fieldText(field, shownText)) {
                    out.setValueByName("value", shownText);
                }
            }
            return;
        }
        case Label:
        case MultiSortLabel:
            out.setValueByName("field", key);
            out.setValueByName("value", text);
            return;
        case StaticText:
            out.setValueByName("value", text);
            return;
        case Expression:
            // "index" is the one expression known here. Rows count from 0 and are shown from 1, so
            // row 0 writes the text "1".
            if (line.record.isValid() && text == L"index") {
                out.setValueByName("value", std::to_wstring(line.row + 1));
            }
            return;
        default:
            return;
    }
}
