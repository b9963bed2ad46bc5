/*
 * Fills a sheet in design mode from a template record. importTemplate empties the sheet, sets the
 * column sizes, then takes the header and the repeat sections in order, stacking them downwards by
 * a running row count. readTemplateSection turns the binding records of a section into cells
 * positioned within that section, with the parts made by readFieldBinding or readPlainBinding. The
 * cells are shifted, placed and entered in cells_ back in importTemplate, which also adds one
 * block around them.
 */
#include <QString>
#include <algorithm>

#include "kiv.grid3/sheet/gsheet.h"

namespace {

// The least size of a part whose record gives none; an image in a part list starts from 16 by 16
// instead.
constexpr float kTemplatePartWidth = 10;
constexpr float kTemplatePartHeight = 9;

// The int "value" of position/<key>.
bool positionValue(const kiv::data::Record& binding, const char* key, int& out) {
    return binding.at("position").at(key).getValueByName("value", out);
}

std::wstring lowered(const std::wstring& text) {
    return QString::fromStdWString(text).toLower().toStdWString();
}

// The part type of a field's first character; 0 for none of the four prefixes.
int prefixType(const std::wstring& field) {
    if (field.empty()) return 0;
    switch (field[0]) {
        case L'#':
            return GSheetBindPart::Field;
        case L'@':
            return GSheetBindPart::Placeholder;
        case L'*':
            return GSheetBindPart::Mark;
        case L'~':
            return GSheetBindPart::AltMark;
        default:
            return 0;
    }
}

// "expanding" 4, "fixed" 0; else 0 with both a width and a height, else the default.
void readTemplateSizePolicy(const kiv::data::Record& record, GSheetBind::Part& part, bool sized) {
    std::string policy;
    record.getValueByName("sizepolicy", policy);
    // "expanding" is tested first so that it also holds for a part with both sizes. An unknown
    // word counts as no word.
    if (policy == "expanding") {
        part.sizePolicy = GSheetBindPart::Expanding;
    } else if (policy == "fixed" || sized) {
        part.sizePolicy = GSheetBindPart::Fixed;
    }
}

// The part's minimum size from "width" and "height"; whether both were there.
bool readTemplateMinSize(const kiv::data::Record& record, GSheetBind::Part& part, float width,
                         float height) {
    part.minWidth = width;
    part.minHeight = height;
    // Two separate reads, since a direct && would skip the height when the width is missing. A
    // height of 20 alone leaves the default width, and the result is false.
    const bool hasWidth = record.getValueByName("width", part.minWidth);
    const bool hasHeight = record.getValueByName("height", part.minHeight);
    return hasWidth && hasHeight;
}

}  // namespace

bool GSheet::importTemplate(const kiv::data::Record& define) {
    clear();
    designMode = true;
    for (GAxis* axis : {&horiAxis, &vertAxis}) {
        axis->preferSizes.clear();
        axis->currentSizes.clear();
        axis->recompute();
    }
    float defaultSize = 0;
    // The default size goes to the columns, not to the rows, and a value at or below the limit is
    // ignored.
    if (define.getValueByName("defaultsize", defaultSize) &&
        defaultSize > GAxis::kSmallestDefaultSize) {
        horiAxis.defaultSize = defaultSize;
    }
    std::string sizes;
    if (define.getValueByName("size", sizes)) {
        const QStringList parts = QString::fromStdString(sizes).split(',');
        // Entry i belongs to column i + 1, and an entry that is no number still uses up its
        // column: "20,,35" sets columns 1 and 3 and leaves column 2 alone.
        for (int i = 0; i < parts.size(); ++i) {
            bool number = false;
            const float size = parts[i].trimmed().toFloat(&number);
            if (number) horiAxis.setSize(i + 1, size);
        }
    }
    vertAxis.setHeaderSize(kHeaderRowHeight);
    horiAxis.setHeaderSize(0);
    relayout();

    int rows = 0;
    // Enters one section below the first `offset` rows and returns the rows it takes. A section
    // that is refused or yields no cells takes 0 rows and gets no block.
    const auto enterSection = [&](const kiv::data::Record& section, const char* kind, int offset) {
        std::vector<GSheetCellRef> made;
        std::string name;
        if (!readTemplateSection(section, made, name) || made.empty()) return 0;
        int lastColumn = 0;
        int lastRow = 0;
        for (const GSheetCellRef& cell : made) {
            // The extent is measured before the shift: a cell at row 2 with height 3 reaches row
            // 4.
            lastColumn = std::max(lastColumn, cell->gx + cell->gw - 1);
            lastRow = std::max(lastRow, cell->gy + cell->gh - 1);
        }
        for (const GSheetCellRef& cell : made) {
            // A cell that is valid within its section can leave the grid once shifted, so it is
            // tested again, with the sum in long long because an int could overflow. A cell left
            // out here still counts in the extent above.
            if (!isCellRect(cell->gx, static_cast<long long>(cell->gy) + offset, cell->gw,
                            cell->gh)) {
                continue;
            }
            cell->gy += offset;
            placeCell(cell);
            cells_.put(cell->serial(), cell);
        }
        kiv::data::Record record("extend");
        record.setValueByName("type", kind);
        blocks_.add(1, offset + 1, lastColumn, lastRow, name, record);
        return lastRow;
    };
    const kiv::data::Record& header = define.at("header");
    if (header.count() > 0) rows = enterSection(header, "header", 0);
    const kiv::data::Record& repeats = define.at("repeat");
    for (unsigned i = 0; i < repeats.count(); ++i) {
        // One row stays free above a repeat. After a header of 3 rows the first repeat gets offset
        // 4, so its cells and its block start at row 5. A repeat that takes 0 rows still uses up
        // the free row.
        rows += 1;
        rows += enterSection(repeats.at(i), "repeat", rows);
    }
    relayout();
    return true;
}

bool GSheet::readTemplateSection(const kiv::data::Record& section, std::vector<GSheetCellRef>& out,
                                 std::string& name) {
    if (section.getValueByName("templateid").isValid()) return false;
    std::wstring meta;
    if (section.getValueByName("meta", meta)) name = QString::fromStdWString(meta).toStdString();
    for (unsigned i = 0; i < section.count(); ++i) {
        const kiv::data::Record& binding = section.at(i);
        if (binding.keyword() != "binding") continue;
        int x = 0;
        int y = 0;
        // A binding needs both x and y. Width and height may be missing, so their results are not
        // checked and they start at 1.
        if (!positionValue(binding, "x", x) || !positionValue(binding, "y", y)) continue;
        int width = 1;
        int height = 1;
        positionValue(binding, "width", width);
        positionValue(binding, "height", height);
        // Positions before the first column or row land in it.
        const int gx = std::max(1, x + 1);
        const int gy = std::max(1, y + 1);
        const int gw = std::max(1, width);
        const int gh = std::max(1, height);
        if (!isCellRect(gx, gy, gw, gh)) continue;
        auto cell = std::make_shared<GSheetCell>(*serials_, gx, gy, gw, gh);
        GSheetBind& bind = cell->bind;
        std::wstring field;
        bool made = true;
        if (binding.getValueByName("field", field)) {
            made = readFieldBinding(binding, field, bind);
        } else {
            made = readPlainBinding(binding, bind);
        }
        if (!made) continue;
        // The style comes from the binding's own record, not from its parts, and is read once the
        // binding is known to give a cell.
        bind.style = newCellStyle();
        bind.style.edit().read(binding);
        out.push_back(cell);
    }
    return true;
}

bool GSheet::readFieldBinding(const kiv::data::Record& binding, const std::wstring& field,
                              GSheetBind& bind) {
    bool hasParts = false;
    for (unsigned i = 0; i < binding.count() && !hasParts; ++i) {
        hasParts = binding.at(i).keyword() == "part";
    }
    std::wstring render;
    // Without part records the binding itself describes the single part and must name a render.
    // The render is read before hasParts is tested because that single part uses it.
    if (!binding.getValueByName("render", render) && !hasParts) return false;
    std::wstring editor;
    binding.getValueByName("editor", editor);
    bool editable = true;
    binding.getValueByName("editable", editable);
    const int type = prefixType(field);
    // The major field is kept without its prefix, "#price" as "price", the same form in which the
    // parts store their field.
    bind.major = field.substr(1);
    if (!hasParts) {
        GSheetBind::Part& part = bind.addPart(type);
        part.field = bind.major;
        const bool sized =
            readTemplateMinSize(binding, part, kTemplatePartWidth, kTemplatePartHeight);
        part.render = lowered(render);
        part.editor = lowered(editor);
        part.editable = editable;
        readTemplateSizePolicy(binding, part, sized);
        part.readEditorSettings(binding);
    } else {
        std::vector<std::wstring> names;
        for (unsigned i = 0; i < binding.count(); ++i) {
            const kiv::data::Record& record = binding.at(i);
            if (record.keyword() != "part") continue;
            readTemplatePart(record, bind, names);
        }
    }
    GSheetBind::Part* major = nullptr;
    for (const auto& part : bind.parts) {
        if (part->field == bind.major) {
            major = part.get();
            break;
        }
    }
    // When no part shows the major field, the first part stands in for it and carries the subtable
    // definition.
    if (major == nullptr && !bind.parts.empty()) major = bind.parts.front().get();
    std::wstring define;
    if (major != nullptr && binding.getValueByName("bindingdefine", define)) {
        major->subtableDefine = define;
    }
    return true;
}

void GSheet::readTemplatePart(const kiv::data::Record& record, GSheetBind& bind,
                              std::vector<std::wstring>& names) {
    std::wstring field;
    std::wstring render;
    std::wstring text;
    GSheetBind::Part* part = nullptr;
    bool sized = false;
    // A field needs its prefix and at least two more characters, and a render; otherwise the
    // record is tried as text, then as an image.
    if (record.getValueByName("field", field) && field.size() >= 3 &&
        record.getValueByName("render", render)) {
        const std::wstring name = field.substr(1);
        // Names are compared without the prefix, so "#qty" followed by "*qty" adds one part. A
        // name is noted after its prefix is accepted, so a refused record does not block a later
        // one.
        if (std::find(names.begin(), names.end(), name) != names.end()) return;
        const int type = prefixType(field);
        if (type == 0) return;
        names.push_back(name);
        part = &bind.addPart(type);
        part->field = name;
        sized = readTemplateMinSize(record, *part, kTemplatePartWidth, kTemplatePartHeight);
        part->render = lowered(render);
        std::wstring editor;
        record.getValueByName("editor", editor);
        part->editor = lowered(editor);
        // A part is editable unless its own record says otherwise; the binding's "editable" does
        // not reach it.
        part->editable = true;
        record.getValueByName("editable", part->editable);
        part->readEditorSettings(record);
    } else if (record.getValueByName("text", text)) {
        part = &bind.addPart(GSheetBindPart::Text);
        part->data = text;
        sized = readTemplateMinSize(record, *part, kTemplatePartWidth, kTemplatePartHeight);
        fileTemplateText(record, *part);
    } else if (record.getValueByName("image", text)) {
        part = &bind.addPart(GSheetBindPart::Image);
        part->data = text;
        part->render = L"image";
        sized = readTemplateMinSize(record, *part, 16, 16);
    }
    if (part != nullptr) readTemplateSizePolicy(record, *part, sized);
}

void GSheet::fileTemplateText(const kiv::data::Record& record, GSheetBind::Part& part) {
    std::string id;
    if (!record.getValueByName("id", id)) return;
    // An empty id is still stored in the part but gets no dictionary entry. part.data must be set
    // before this call, since it is the text filed under the id.
    part.id = id;
    if (!id.empty()) setDictText(id, part.data);
}

// Takes the first of text, image and express that the binding has. The part is added after its
// value was found, so a false result leaves the bind without a part.
bool GSheet::readPlainBinding(const kiv::data::Record& binding, GSheetBind& bind) {
    std::wstring value;
    GSheetBind::Part* part = nullptr;
    if (binding.getValueByName("text", value)) {
        part = &bind.addPart(GSheetBindPart::Text);
        part->data = value;
        fileTemplateText(binding, *part);
    } else if (binding.getValueByName("image", value)) {
        part = &bind.addPart(GSheetBindPart::Image);
        part->data = value;
        part->render = L"image";
    } else if (binding.getValueByName("express", value)) {
        part = &bind.addPart(GSheetBindPart::EditorMark);
        part->data = value;
    } else {
        return false;
    }
    part->minWidth = kTemplatePartWidth;
    part->minHeight = GSheetBindPart::kDefaultMinHeight;
    return true;
}
