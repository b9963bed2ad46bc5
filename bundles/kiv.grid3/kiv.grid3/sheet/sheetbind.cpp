#include "kiv.grid3/sheet/sheetbind.h"

namespace {

void readPartText(const kiv::data::Record& record, const char* key, std::wstring& out) {
    std::wstring value;
    if (record.getValueByName(key, value)) out = value;
}

}  // namespace

GSheetBindPart* GSheetSerials::part(std::uint64_t serial) const {
    auto found = parts_.find(serial);
    return found != parts_.end() ? found->second : nullptr;
}

GSheetBindPart::GSheetBindPart(GSheetBind& owner)
    : bind_(&owner), serial_(owner.serials().take()) {
    owner.serials().enter(serial_, this);
}

GSheetBindPart::~GSheetBindPart() { bind_->serials().leave(serial_); }

bool GSheetBindPart::read(const kiv::data::Record& record) {
    std::string narrow;
    if (record.getValueByName("id", narrow)) id = narrow;
    readPartText(record, "field", field);
    readPartText(record, "data", data);
    record.getValueByName("type", type);
    readPartText(record, "subtable_define", subtableDefine);
    record.getValueByName("min_w", minWidth);
    record.getValueByName("min_h", minHeight);
    record.getValueByName("size_policy", sizePolicy);
    readPartText(record, "render", render);
    readPartText(record, "editor", editor);
    record.getValueByName("editable", editable);
    const kiv::data::Record& styleRecord = record.at("style");
    if (styleRecord.isValid()) {
        ownStyle().read(styleRecord);
    } else {
        style_.reset();
    }
    return true;
}

void GSheetBindPart::write(kiv::data::Record& record) const {
    if (!id.empty()) record.setValueByName("id", id);
    if (!field.empty()) record.setValueByName("field", field);
    if (!data.empty()) record.setValueByName("data", data);
    record.setValueByName("type", type);
    if (!subtableDefine.empty()) record.setValueByName("subtable_define", subtableDefine);
    if (minWidth != 0) record.setValueByName("min_w", minWidth);
    if (minHeight != kDefaultMinHeight) record.setValueByName("min_h", minHeight);
    if (sizePolicy != Automatic) record.setValueByName("size_policy", sizePolicy);
    if (!render.empty()) record.setValueByName("render", render);
    if (!editor.empty()) record.setValueByName("editor", editor);
    if (editable) record.setValueByName("editable", true);
    if (style_ != nullptr) style_->write(record.push("style"), false);
}

void GSheetBindPart::readEditorSettings(const kiv::data::Record& record) {
    readPartText(record, "editor_table_name", editorTableName);
    readPartText(record, "editor_field_name", editorFieldName);
    record.getValueByName("editor_opened", editorOpened);
}

void GSheetBindPart::displayText(std::wstring& text) const {
    switch (type) {
        case Text:
        case Image:
        case CheckBox:
        case RichText:
            text = data;
            break;
        case Field:
            text = L"[#]" + field;
            break;
        case Value:
            text = L"[V]" + field;
            break;
        case EditorMark:
            text = L"[E]" + data;
            break;
        case Mark:
            text = L"[*]" + field;
            break;
        case AltMark:
            text = L"[~]" + field;
            break;
        default:
            break;
    }
}

void GSheetBindPart::applyTextVariable(const std::map<std::string, std::wstring>& dictionary) {
    if (type != Text || id.empty()) return;
    auto found = dictionary.find(id);
    if (found != dictionary.end()) data = found->second;
}

GCellStyle& GSheetBindPart::ownStyle() {
    if (style_ == nullptr) {
        style_ = std::make_unique<GCellStyle>();
        style_->copyFrom(bind_->style);
        style_->marginLeft = style_->marginTop = style_->marginRight = style_->marginBottom = 0;
    }
    return *style_;
}

const GCellStyle& GSheetBindPart::drawStyle() const {
    return style_ != nullptr ? *style_ : bind_->style;
}

GSheetBind::GSheetBind(GSheetSerials& serials) : serials_(&serials) {}

GSheetBind::~GSheetBind() { clear(); }

void GSheetBind::clear() {
    parts.clear();
    major.clear();
}

bool GSheetBind::read(const kiv::data::Record& cellRecord) {
    clear();
    visible = false;
    const kiv::data::Record& bindRecord = cellRecord.at("bind");
    readPartText(bindRecord, "major", major);
    for (unsigned i = 0; i < bindRecord.count(); ++i) {
        const kiv::data::Record& child = bindRecord.at(i);
        if (child.keyword() != "part") continue;
        auto part = std::make_unique<Part>(*this);
        part->read(child);
        parts.push_back(std::move(part));
    }
    style.read(cellRecord);
    return true;
}

void GSheetBind::write(kiv::data::Record& cellRecord) const {
    if (!parts.empty()) {
        kiv::data::Record& bindRecord = cellRecord.get("bind");
        if (!major.empty()) bindRecord.setValueByName("major", major);
        for (const auto& part : parts) part->write(bindRecord.push("part"));
    }
    style.write(cellRecord, false);
}

bool GSheetBind::writePart(int index, kiv::data::Record& record) const {
    const Part* found = part(index);
    if (found == nullptr) return false;
    found->write(record);
    return true;
}

GSheetBind::Part* GSheetBind::partAt(float x) const {
    const float offset = x - static_cast<float>(rect.left());
    for (const auto& part : parts) {
        if (part->x <= offset && offset <= part->x + part->width) return part.get();
    }
    return nullptr;
}

GSheetBind::Part* GSheetBind::part(int index) const {
    if (index < 0 || index >= partCount()) return nullptr;
    return parts[static_cast<std::size_t>(index)].get();
}

GSheetBind::Part& GSheetBind::addPart(int type) {
    parts.push_back(std::make_unique<Part>(*this));
    parts.back()->type = type;
    return *parts.back();
}

bool GSheetBind::removePart(int index) {
    if (part(index) == nullptr) return false;
    parts.erase(parts.begin() + index);
    return true;
}
