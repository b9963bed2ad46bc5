/*
 * Reads, writes, lays out and paints the parts of a cell. A bind owns its parts in order, and a
 * part reaches back to the bind for the serials and for the cell style, which it draws with until
 * it has a style of its own. Painting enters at GSheetBind::paint, which runs layout first because
 * the later steps depend on the widths and the text mode set there, then tries two ways that can
 * do without clipping before the general one. Field values come through the SheetContext, while
 * converted texts, measured widths and shared renders stay in the part between paints.
 */
#include "kiv.grid3/sheet/sheetbind.h"

#include "kiv.grid3/data/idict.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QSize>
#include <algorithm>
#include <cmath>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/cells/textrenders.h"
#include "kiv.grid3/cells/valuerenders.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/editor/ieditor.h"
#include "kiv.grid3/sheet/sheetcontext.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btablemetadefine.h"

namespace {

// Wide text is taken as it is and other types are converted through a local, so a value that does
// not convert leaves out unchanged and the caller keeps what it had.
void readPartText(const kiv::data::Record& record, const char* key, std::wstring& out) {
    const kiv::data::Variant& value = record.getValueByName(key);
    if (value.type() == kiv::type::TYPE_WSTR) {
        out = value.toWString();
        return;
    }
    std::wstring converted;
    if (value.get(converted)) out = converted;
}

// The render most parts keep, as one counted text that every record written with it shares.
const kiv::data::Variant& textRenderValue() {
    static const kiv::data::Variant value(std::wstring(L"text"));
    return value;
}

// Whether the wide text converts to the text: false, to be converted, for one with a character
// that takes two 16-bit units or is half of a pair.
bool sameText(const QString& text, const std::wstring& wide) {
    // Where wchar_t has 32 bits, a character beyond 0xFFFF is one unit there and two in the
    // QString, so the sizes differ; where it has 16 bits, the surrogate test below catches it. A
    // false answer costs one more conversion and nothing else.
    if (static_cast<std::size_t>(text.size()) != wide.size()) return false;
    const QChar* chars = text.constData();
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const auto code = static_cast<unsigned>(wide[i]);
        if (code != chars[i].unicode() || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    return true;
}

}  // namespace

GSheetBindPart* GSheetSerials::part(std::uint64_t serial) const {
    auto found = parts_.find(serial);
    return found != parts_.end() ? found->second : nullptr;
}

// The part enters itself in the serials under a fresh number and leaves them in its destructor, so
// a handle finds it for exactly as long as it lives. The bind and its serials must therefore
// outlive the part.
GSheetBindPart::GSheetBindPart(GSheetBind& owner) : bind_(&owner), serial_(owner.serials().take()) {
    owner.serials().enter(serial_, this);
}

GSheetBindPart::~GSheetBindPart() {
    // Done while bind_ and the serial are still in place, since the cache is reached through the
    // bind.
    dropOwnRender();
    bind_->serials().leave(serial_);
}

// A part holds on to its render in one of two ways, set in findRender: a pointer to a shared one,
// which is merely forgotten here, or the key of one made for this part, which is also removed from
// the cache. Without a cache the key alone is cleared.
void GSheetBindPart::dropOwnRender() {
    cachedRender_ = nullptr;
    if (renderKey_.empty()) return;
    if (GCache* cache = bind_->serials().renderCache) cache->dropPartRender(renderKey_);
    renderKey_.clear();
}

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
    // The render held so far was chosen by the old name, so it is let go before the new name is
    // read; otherwise findRender could keep returning it.
    dropOwnRender();
    readPartText(record, "render", render);
    readPartText(record, "editor", editor);
    record.getValueByName("editable", editable);
    const kiv::data::Record& styleRecord = record.at("style");
    if (styleRecord.isValid()) {
        ownStyle().read(styleRecord);
    } else {
        // A record without a style puts the part back on the style of its cell, even if it had its
        // own before.
        style_.reset();
    }
    return true;
}

// Values equal to their defaults are left out to keep records small, while the type is written in
// every case. A style goes in just when the part has its own, so a part drawn with the cell style
// is read back the same way.
void GSheetBindPart::write(kiv::data::Record& record) const {
    if (!id.empty()) record.setValueByName("id", id);
    if (!field.empty()) record.setValueByName("field", field);
    if (!data.empty()) record.setValueByName("data", data);
    record.setValueByName("type", type);
    if (!subtableDefine.empty()) record.setValueByName("subtable_define", subtableDefine);
    if (minWidth != 0) record.setValueByName("min_w", minWidth);
    if (minHeight != kDefaultMinHeight) record.setValueByName("min_h", minHeight);
    if (sizePolicy != Automatic) record.setValueByName("size_policy", sizePolicy);
    if (render == textRenderValue().toWString()) {
        record.setValueByName("render", textRenderValue());
    } else if (!render.empty()) {
        record.setValueByName("render", render);
    }
    if (!editor.empty()) record.setValueByName("editor", editor);
    if (editable) record.setValueByName("editable", true);
    if (style_ != nullptr) style_->write(record.push("style"), false);
}

void GSheetBindPart::readEditorSettings(const kiv::data::Record& record) {
    readPartText(record, "editor_table_name", editorTableName);
    readPartText(record, "editor_field_name", editorFieldName);
    record.getValueByName("editor_opened", editorOpened);
}

// The text that stands for a part in design mode, with a prefix telling the kind: a Field part on
// "name" gives "[#]name". For a type without a case the caller's text stays as it was.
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

// Replaces data itself and not just what is drawn, so the dictionary text is also what a later
// write puts in the record. A part without an id, or with an id the dictionary lacks, keeps its
// data. Layout calls this for its parts before their texts are measured or drawn.
void GSheetBindPart::applyTextVariable(const std::map<std::string, std::wstring>& dictionary) {
    if (type != Text || id.empty()) return;
    auto found = dictionary.find(id);
    if (found != dictionary.end()) data = found->second;
}

// The first call copies the style of the cell, and from then on changes to the cell style no
// longer reach this part. The margins start at zero instead of being copied, as partRect and the
// inner width in layout already take off those of the cell.
GCellStyle& GSheetBindPart::ownStyle() {
    if (style_ == nullptr) {
        style_ = std::make_unique<GCellStyle>(*bind_->style);
        style_->marginLeft = style_->marginTop = style_->marginRight = style_->marginBottom = 0;
    }
    return *style_;
}

const GCellStyle& GSheetBindPart::drawStyle() const {
    return style_ != nullptr ? *style_ : *bind_->style;
}

GSheetBind::GSheetBind(GSheetSerials& serials) : serials_(&serials) {}

GSheetBind::GSheetBind(GSheetSerials& serials, const GSharedCellStyle& shared)
    : style(shared), serials_(&serials) {}

GSheetBind::~GSheetBind() {
    // The parts go while the bind is still whole, because their destructors reach the serials
    // through it.
    clear();
}

void GSheetBind::clear() {
    parts.clear();
    major.clear();
}

bool GSheetBind::read(const kiv::data::Record& cellRecord, GSharedCellStyles* styles,
                      const kiv::data::Record* previous) {
    // The old parts are destroyed and the new ones take new serials, so handles to parts from
    // before the read find nothing afterwards.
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
    if (styles != nullptr) {
        // With a style pool the cell takes whatever style the pool hands back for the record;
        // without one, edit() gives a style to read into directly.
        style = styles->read(cellRecord, previous);
    } else {
        style.edit().read(cellRecord);
    }
    return true;
}

void GSheetBind::write(kiv::data::Record& cellRecord, GStyleRecordWriter* styles) const {
    // A cell without parts writes no bind record, and then its major text is not written either.
    if (!parts.empty()) {
        kiv::data::Record& bindRecord = cellRecord.get("bind");
        if (!major.empty()) bindRecord.setValueByName("major", major);
        // A part mostly writes its kind and its data.
        for (const auto& part : parts) part->write(bindRecord.pushWithRoom("part", 2));
    }
    if (styles != nullptr) {
        styles->write(style, cellRecord);
    } else {
        style->write(cellRecord, false);
    }
}

bool GSheetBind::writePart(int index, kiv::data::Record& record) const {
    const Part* found = part(index);
    if (found == nullptr) return false;
    found->write(record);
    return true;
}

// Takes x in the coordinates of rect and relies on the positions from the last layout. Both edges
// count as inside, so where two parts meet the earlier one wins: with parts at 0 to 10 and 10 to
// 20, an offset of 10 finds the first. Gaps and points outside give null.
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

// The parts are held by pointer, so the returned reference stays good when more parts are added,
// until this part is removed.
GSheetBind::Part& GSheetBind::addPart(int type) {
    parts.push_back(std::make_unique<Part>(*this));
    parts.back()->type = type;
    return *parts.back();
}

bool GSheetBind::removePart(int index) {
    if (part(index) == nullptr) return false;
    // Destroys the part, which takes its serial out of use; the indexes of the parts after it drop
    // by one.
    parts.erase(parts.begin() + index);
    return true;
}

// Keeps the pointer only for a render flagged Shared. One made for this part stays in the cache
// under a key built from the render name and the serial, and is asked for again at each call; the
// key is noted so that dropOwnRender can remove it. When the cache gives none, nothing is noted
// and the next call tries again.
G3::IRender* GSheetBindPart::findRender(SheetContext& sheet) {
    if (cachedRender_ != nullptr) return cachedRender_;
    const std::wstring key = GCache::partKey(render, serial_);
    G3::IRender* found = sheet.controller()->cache()->getRender(render, key, options);
    if (found == nullptr) return nullptr;
    if (found->flags & G3::IRender::Shared) {
        cachedRender_ = found;
    } else {
        renderKey_ = key;
    }
    return found;
}

void GSheetBindPart::resolveReference(SheetContext& sheet) {
    // The result is stored in id and field, so once a reference has resolved it is not looked up
    // again. With data "order:total" and an object "order" in the sheet, id becomes "order" and
    // field "total"; if it does not resolve, id stays empty and callers use data as plain text.
    if (type == Value && id.empty()) sheet.dict().resolveValue(data, id, field);
}

bool GSheetBindPart::valueText(SheetContext& sheet, std::wstring& text) {
    kiv::BField value;
    if (!sheet.lookupFieldValue(id, field, value)) return false;
    // The controller's formatted text comes first, with the raw value as text when it offers none.
    if (!sheet.controller()->fieldText(value, text)) text = value.toWString();
    return true;
}

// Remembers the last width and measures again when the scale, dpi, font or text differs. Fonts are
// compared by shared data, which is quick; equal fonts built apart are simply measured again.
// Keeping a copy of the font makes a later change to the style's font detach from it, so the
// change is noticed.
float GSheetBindPart::textWidth(const GCellStyle& style, float scale, QPaintDevice* device,
                                const QString& text) {
    const int dpi = device != nullptr ? device->logicalDpiY() : 0;
    MeasuredText& last = measured_;
    if (last.scale != scale || last.dpi != dpi || !style.font.isCopyOf(last.font) ||
        style.font.resolve() != last.font.resolve() || last.text != text) {
        last.width = float(style.measureText(scale, device, text).width());
        last.text = text;
        last.font = style.font;
        last.scale = scale;
        last.dpi = dpi;
    }
    return last.width;
}

float GSheetBindPart::measure(SheetContext& sheet, float spacing) {
    // What a part without a measurable text returns, such as an image or a field with no value.
    // Layout has set width to spacing plus minWidth, so with spacing 1 and minWidth 20 this is 22.
    float natural = width + spacing;
    std::wstring text;
    bool measured = false;
    // A text part measures the text it draws.
    bool ownData = false;
    if (sheet.isDesignMode()) {
        // The last comparison depends on the order of the type values: those from Value upwards
        // are measured by their design text.
        if (type == Text || type == Field || type >= Value) {
            displayText(text);
            measured = true;
        }
    } else if (type == Text) {
        measured = ownData = true;
    } else if (type == Field) {
        measured = valueText(sheet, text);
    } else if (type == Value) {
        resolveReference(sheet);
        measured = id.empty() ? (text = data, true) : valueText(sheet, text);
    }
    if (measured) {
        G3::IController* controller = sheet.controller();
        natural = textWidth(drawStyle(), controller->fontScale(), controller->paintDevice(),
                            ownData ? dataText() : QString::fromStdWString(text));
    }
    // Keeps the width before minWidth is applied, while the caller gets the larger of the two.
    naturalWidth = natural;
    return std::max(natural, minWidth);
}

void GSheetBindPart::paint(SheetContext& sheet, QPainter* painter, const QRectF& rect,
                           const QRectF& visible) {
    // A text draws in place, under the state saved once for all cells.
    if (type == Text) {
        drawText(sheet, painter, rect);
        return;
    }
    GCellStyle& style = const_cast<GCellStyle&>(drawStyle());
    const QRectF local(0, 0, rect.width(), rect.height());
    const float fontScale = sheet.controller()->fontScale();
    if (type == Field) {
        GCache& cache = *sheet.controller()->cache();
        G3::IEditor* editor = cache.currentEditor();
        // A cell editor waiting for its place gets it from the field being painted, provided it
        // still edits this part, record and field. The field is then not drawn, since the editor
        // covers it.
        if (editor != nullptr && cache.awaitsPlacement() && cache.editTarget() == this &&
            editor->recordId == id && editor->fieldName == field) {
            const float g = sheet.pixelsPerMm();
            const int w = sheet.spacing().width();
            const auto place = [&](const QRectF& r) {
                // Millimetres become widget pixels, widened by the spacing and margins. With 4
                // pixels per millimetre, spacing 1, side margins 0.1 and a field 20 wide at 10,
                // left is 40 - 1 - 0.1 - 1 = 37.9, cut to 37, and the width is 80 + 2 + 0.2 + 1,
                // cut to 83.
                return QRect(int(r.left() * g - w - style.marginLeft - 1),
                             int(style.marginTop + r.top() * g + 1),
                             int(r.width() * g + 2 * w + style.marginLeft + style.marginRight + 1),
                             int(style.marginTop + r.height() * g + style.marginBottom + 0.5));
            };
            cache.placeEditor(place(rect), place(visible), &style);
            return;
        }
    }
    painter->save();
    painter->translate(rect.topLeft());
    switch (type) {
        case Image: {
            QImage image;
            if (sheet.controller()->cache()->getImage(data, image))
                style.drawImage(painter, local, image);
            break;
        }
        case CheckBox:
            GCheckBoxRender().draw(sheet.controller(), painter, local.size(), &style, data);
            break;
        case RichText:
            GRichTextRender().draw(sheet.controller(), painter, local.size(), &style, data);
            break;
        case Value:
            resolveReference(sheet);
            // A reference that did not resolve shows its raw data in a frame; a resolved one goes
            // on to be drawn as a field.
            if (id.empty()) {
                style.drawFramedText(fontScale, painter, local, QString::fromStdWString(data),
                                     QColor(180, 180, 180, 80));
                break;
            }
            [[fallthrough]];
        case Field: {
            kiv::BField value;
            G3::IRender* found = findRender(sheet);
            if (found != nullptr && sheet.lookupFieldValue(id, field, value)) {
                found->drawField(sheet.controller(), painter, local.size(), &style, value, this);
            }
            break;
        }
        default:
            break;
    }
    painter->restore();
}

// Compares before converting, so painting an unchanged text makes no new string. The reference
// holds until data changes and this is called again.
const QString& GSheetBindPart::dataText() {
    if (!sameText(dataText_, data)) dataText_ = QString::fromStdWString(data);
    return dataText_;
}

void GSheetBindPart::drawText(SheetContext& sheet, QPainter* painter, const QRectF& rect) {
    GCellStyle& style = const_cast<GCellStyle&>(drawStyle());
    const float fontScale = sheet.controller()->fontScale();
    // Layout sets the text mode to the number of parts, so 1 means this text has the cell to
    // itself. It can then use the lines kept for printing, which are null outside printing; a text
    // among others uses the line kept in the part.
    if (sheet.controller()->textMode() == 1) {
        style.drawElidedText(fontScale, painter, rect, dataText(), sheet.printedLines());
    } else {
        style.drawText(fontScale, painter, rect, dataText(), &lineText_);
    }
}

// Places the line without drawing it, so that a caller can place several and decide on clipping
// before the first is drawn.
bool GSheetBindPart::placeShownLine(float fontScale, QPainter* painter, const QRectF& rect,
                                    GShownLine& line) {
    if (type != Text) return false;
    line = drawStyle().placeShownLine(fontScale, painter, rect, dataText(), lineText_);
    return line.kept;
}

void GSheetBindPart::drawShownLine(float fontScale, QPainter* painter,
                                   const GShownLine& line) const {
    drawStyle().drawShownLine(fontScale, painter, line);
}

bool GSheetBindPart::drawUnclipped(SheetContext& sheet, QPainter* painter, const QRectF& rect,
                                   GLineLayouts& lines) {
    if (type != Text) return false;
    const GPlacedLine line = drawStyle().placeKeptLine(sheet.controller()->fontScale(), painter,
                                                       rect, dataText(), lines);
    // Nothing has been drawn when this returns false, so the caller can still paint the cell the
    // clipped way.
    if (!line.inside) return false;
    GCellStyle::drawPlacedLine(painter, line);
    return true;
}

void GSheetBindPart::paintDesign(SheetContext& sheet, QPainter* painter, const QRectF& rect,
                                 const QRectF& visible) {
    GCellStyle& style = const_cast<GCellStyle&>(drawStyle());
    const QRectF local(0, 0, rect.width(), rect.height());
    const float fontScale = sheet.controller()->fontScale();
    painter->save();
    // The clip is set in sheet coordinates, ahead of the translation, and goes away with the
    // restore below.
    sheet.setClip(painter, visible);
    painter->translate(rect.topLeft());
    const auto line = [&](const std::wstring& text) {
        style.drawText(fontScale, painter, local, QString::fromStdWString(text));
    };
    switch (type) {
        case Text:
            line(data);
            break;
        case Image: {
            QImage image;
            if (sheet.controller()->cache()->getImage(data, image))
                style.drawImage(painter, local, image);
            break;
        }
        case CheckBox:
            GCheckBoxRender().draw(sheet.controller(), painter, local.size(), &style, data);
            break;
        case Field:
            if (G3::IRender* found = findRender(sheet)) {
                found->draw(sheet.controller(), painter, local.size(), &style, L"[#]" + field);
            }
            break;
        case Value:
            line(L"[V]" + data);
            break;
        case Mark:
            line(L"[*]" + field);
            break;
        case AltMark:
            line(L"[~]" + field);
            break;
        default:
            break;
    }
    painter->restore();
}

// Sets x and width of the parts, with x counted from the left of rect, and the text mode the
// painting steps read. Returns false for a bind without parts, with the text mode then 0.
bool GSheetBind::layout(SheetContext& sheet, QPainter*) {
    sheet.controller()->setTextMode(partCount());
    if (parts.empty()) return false;
    const float spacing = static_cast<float>(sheet.spacing().width());
    const float inner = static_cast<float>(rect.width()) - style->marginLeft - style->marginRight;
    if (parts.size() == 1) {
        Part& part = *parts.front();
        part.applyTextVariable(sheet.dictionary());
        // A single part takes the whole inner width whatever its minimum, unless it is Fixed; then
        // it keeps its minimum size, placed by the alignment of the style.
        if (part.sizePolicy != Part::Fixed) {
            part.x = 0;
            part.width = inner;
        } else {
            const QRectF placed = style->alignRect(rect, part.minWidth, part.minHeight);
            part.x = static_cast<float>(placed.left() - rect.left());
            part.width = static_cast<float>(placed.width());
        }
        return true;
    }
    float sum = 0;
    int expanding = 0;
    for (const auto& part : parts) {
        part->width = spacing + part->minWidth;
        part->applyTextVariable(sheet.dictionary());
        if (part->sizePolicy == Part::Expanding) ++expanding;
        sum += part->width;
    }
    if (inner > sum) {
        // Spare width goes to Automatic parts from left to right until it runs out. With inner
        // 100, spacing 1 and minimums 20 and 0, the parts start at 21 and 1, leaving 78; if the
        // first wants 50 it takes 29, and a second wanting 70 gets the remaining 49 and ends at
        // 50. When the minimums already fill the cell, nothing is measured and the parts keep
        // them.
        float spare = inner - sum;
        for (const auto& part : parts) {
            if (part->sizePolicy != Part::Automatic) continue;
            const float wanted = part->measure(sheet, spacing);
            const float extra = std::min(spare, std::max(0.0f, wanted - part->width));
            part->width += extra;
            spare -= extra;
        }
    }
    float x = spacing;
    for (const auto& part : parts) {
        part->x = x;
        x += part->width;
    }
    if (inner > sum && expanding > 0) {
        const Part& last = *parts.back();
        // What is left after the last part is split evenly among the Expanding ones: with inner
        // 100, an end at 61 and two of them, each grows by 19.5. The result can be negative,
        // because x starts at spacing, which sum does not include; the widths then stay.
        const float each = (inner - (last.x + last.width)) / static_cast<float>(expanding);
        if (each > 0) {
            float shift = 0;
            for (const auto& part : parts) {
                // Moves a part by the growth of the Expanding parts before it, so the parts stay
                // side by side.
                part->x += shift;
                if (part->sizePolicy == Part::Expanding) {
                    part->width += each;
                    shift += each;
                }
            }
        }
    }
    return true;
}

void GSheetBind::dropLayouts() {
    for (const auto& part : parts) part->dropLayout();
}

// Takes x as a sheet coordinate, not as an offset in the cell, and removes the top and bottom
// margins of the cell.
QRectF GSheetBind::partRect(double x, const Part& part) const {
    return QRectF(x, rect.top() + style->marginTop, part.width,
                  rect.height() - (style->marginBottom + style->marginTop));
}

// True means the cell is finished, also when its part is too narrow to draw. The clip can be left
// out because the cell lies wholly within its visible rectangle and the page, and the line within
// the part. Text mode 1 guarantees the one part that front() needs.
bool GSheetBind::printUnclipped(SheetContext& sheet, QPainter* painter) {
    GLineLayouts* lines = sheet.printedLines();
    // The text mode counts the parts.
    if (lines == nullptr || sheet.isDesignMode() || sheet.controller()->textMode() != 1 ||
        !clipRect.contains(rect) || !sheet.pageRect().contains(rect)) {
        return false;
    }
    Part& part = *parts.front();
    if (part.width <= 0.0001f) return true;
    const QRectF placed = partRect(rect.left() + part.x, part);
    return rect.contains(placed) && part.drawUnclipped(sheet, painter, placed, *lines);
}

// Paints a cell of up to four text parts from their kept lines; true means the cell is finished.
// The lines are placed first and drawn afterwards, so that one clip, or none, serves them
// together.
bool GSheetBind::paintShownLines(SheetContext& sheet, QPainter* painter) {
    constexpr std::size_t kMaxParts = 4;
    if (parts.size() > kMaxParts) return false;
    for (const auto& part : parts) {
        if (part->type != Part::Text) return false;
    }
    // Kept lines are drawn only outside design mode and where texts are not wrapped.
    if (sheet.isDesignMode() || sheet.controller()->textMode() == 1) return false;
    const float fontScale = sheet.controller()->fontScale();
    GShownLine lines[kMaxParts];
    const QRectF bounds = sheet.clipBounds(clipRect);
    bool inside = true;
    double x = rect.left() + parts.front()->x;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Part& part = *parts[i];
        if (part.width > 0.0001f) {
            // A part that does not draw from its kept line draws as any other cell.
            if (!part.placeShownLine(fontScale, painter, partRect(x, part), lines[i])) {
                // With the first part nothing is drawn yet, so the caller can take over the whole
                // cell. Later on, the lines placed so far are drawn under the clip and paintParts
                // continues from this part at the x reached.
                if (i == 0) return false;
                sheet.setClip(painter, clipRect);
                for (std::size_t j = 0; j < i; ++j)
                    parts[j]->drawShownLine(fontScale, painter, lines[j]);
                paintParts(sheet, painter, i, x);
                painter->setClipping(false);
                return true;
            }
            inside = inside && part.shownLineWithin(*painter, lines[i], bounds);
            x += part.width;
        }
    }
    // Setting a clip is needed just when some line reaches past the visible bounds.
    if (!inside) sheet.setClip(painter, clipRect);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]->width > 0.0001f) parts[i]->drawShownLine(fontScale, painter, lines[i]);
    }
    if (!inside) painter->setClipping(false);
    return true;
}

void GSheetBind::paintParts(SheetContext& sheet, QPainter* painter, std::size_t first, double x) {
    for (std::size_t i = first; i < parts.size(); ++i) {
        Part& part = *parts[i];
        // A part without width is skipped and does not move x, as in the other painting loops.
        if (part.width <= 0.0001f) continue;
        const QRectF placed = partRect(x, part);
        const QRectF visiblePart = clipRect.intersected(placed);
        if (sheet.isDesignMode()) {
            part.paintDesign(sheet, painter, placed, visiblePart);
        } else {
            part.paint(sheet, painter, placed, visiblePart);
        }
        x += part.width;
    }
}

// Leaves the painter with clipping switched off instead of restoring an earlier clip, so a caller
// that needs its own clip has to set it again after this.
void GSheetBind::paint(SheetContext& sheet, QPainter* painter) {
    if (parts.empty()) return;
    layout(sheet, painter);
    if (printUnclipped(sheet, painter)) return;
    if (paintShownLines(sheet, painter)) return;
    sheet.setClip(painter, clipRect);
    paintParts(sheet, painter, 0, rect.left() + parts.front()->x);
    painter->setClipping(false);
}
