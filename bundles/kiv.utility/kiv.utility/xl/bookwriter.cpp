/*
 * Writes a `Book` as an Office Open XML file through libxlsxwriter. `write` goes sheet by sheet:
 * merged ranges, row heights, column widths, then cells. A format is translated by `apply` when
 * first needed, and `keyOf` lets formats with equal content share one library format across the
 * workbook. The library gathers everything in its own workbook object, and the closing call
 * produces the finished file, so its result decides success.
 */
#include "kiv.utility/xl/bookwriter.h"

#include <xlsxwriter.h>

#include <optional>
#include <unordered_map>
#include <vector>

#include "kiv/base/codepage.h"

namespace kiv::utility::xl {

namespace {

// The closed library's palette 8-63 as RGB.
constexpr lxw_color_t kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// 64, 65 (system colours), 0x7FFF (default) and unknown codes set nothing.
bool paletteColor(int code, lxw_color_t& rgb) {
    // The bounds keep the index within the table's 56 entries: code 8 reads entry 0 and code 63
    // entry 55. `rgb` is unchanged on false.
    if (code < 8 || code > 63) return false;
    rgb = kPalette[code - 8];
    return true;
}

std::string utf8(const std::wstring& text) {
    std::string out;
    unicodeToUtf8(text, out);
    return out;
}

// The closed library's vertical alignments 0-4 in the writer's codes.
uint8_t verticalAlign(int code) {
    // The library takes horizontal and vertical alignment through one setter and tells them apart
    // by value, so the codes have to be translated: a raw 1, meant as centre, would be read as
    // left.
    static const uint8_t codes[] = {LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER,
                                    LXW_ALIGN_VERTICAL_BOTTOM, LXW_ALIGN_VERTICAL_JUSTIFY,
                                    LXW_ALIGN_VERTICAL_DISTRIBUTED};
    return code >= 0 && code <= 4 ? codes[code] : static_cast<uint8_t>(LXW_ALIGN_NONE);
}

// Down (1) and up (2) are the other way round in the writer.
uint8_t diagonalType(int code) {
    if (code == 1) return LXW_DIAGONAL_BORDER_DOWN;
    if (code == 2) return LXW_DIAGONAL_BORDER_UP;
    return static_cast<uint8_t>(code);
}

// Codes 1 and 2 already equal the writer's single and double underline and pass through; the two
// accounting styles have different numbers there.
uint8_t underlineStyle(int code) {
    if (code == 0x21) return LXW_UNDERLINE_SINGLE_ACCOUNTING;
    if (code == 0x22) return LXW_UNDERLINE_DOUBLE_ACCOUNTING;
    return static_cast<uint8_t>(code);
}

// Bounds are inclusive, so ranges sharing a single cell overlap: rows 0-2 and 2-4 clash if their
// columns meet.
bool overlaps(const Range& a, const Range& b) {
    return a.rowFirst <= b.rowLast && b.rowFirst <= a.rowLast && a.colFirst <= b.colLast &&
           b.colFirst <= a.colLast;
}

}  // namespace

// Builds a byte string from the content of the format and its font, so two objects set up alike
// give the same key. Every property that `apply` reads must go in here too; if one is missing,
// formats differing only in it would share whichever was translated first.
std::string BookWriter::keyOf(const Format& format) {
    std::string key;
    key.reserve(160);
    const auto putInt = [&key](int value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    const auto put = [&](const std::optional<int>& value) {
        // The marker keeps an unset value apart from one set to 0, since `apply` leaves the
        // library's default for the first and sets the second.
        key.push_back(value ? '1' : '0');
        if (value) putInt(*value);
    };
    if (const Font* font = format.font_) {
        key.push_back('f');
        // One bit per flag: bold and strikeout without italic give 1 | 4 = 5.
        key.push_back(static_cast<char>(font->bold_ | font->italic_ << 1 | font->strikeOut_ << 2));
        putInt(font->script_);
        putInt(font->underline_);
        put(font->color_);
        put(font->size_);
        if (font->name_) {
            std::string name = utf8(*font->name_);
            // The length goes before the name so that its bytes cannot run into the fields that
            // follow.
            putInt(static_cast<int>(name.size()));
            key += name;
        }
    }
    put(format.alignH_);
    put(format.alignV_);
    for (const Format::Side& side : format.sides_) {
        put(side.style);
        put(side.color);
    }
    put(format.diagonal_);
    put(format.diagonalSide_.style);
    put(format.diagonalSide_.color);
    put(format.fillPattern_);
    put(format.patternBackground_);
    put(format.patternForeground_);
    put(format.indent_);
    put(format.numFormat_);
    key.push_back(static_cast<char>(format.hidden_ | format.locked_ << 1 |
                                    format.shrinkToFit_ << 2 | format.wrap_ << 3));
    return key;
}

void BookWriter::apply(const Format& format, lxw_format* target) const {
    const auto color = [target](void (*set)(lxw_format*, lxw_color_t),
                                const std::optional<int>& code) {
        // The setter is called only for a code with a palette entry; otherwise the library's own
        // default colour stays.
        lxw_color_t rgb = 0;
        if (code && paletteColor(*code, rgb)) set(target, rgb);
    };
    if (const Font* font = format.font_) {
        if (font->bold_) format_set_bold(target);
        color(&format_set_font_color, font->color_);
        if (font->italic_) format_set_italic(target);
        if (font->script_ == 1 || font->script_ == 2) {
            format_set_font_script(target, static_cast<uint8_t>(font->script_));
        }
        if (font->size_ && *font->size_ > 0) format_set_font_size(target, *font->size_);
        if (font->strikeOut_) format_set_font_strikeout(target);
        if (font->underline_ != 0) format_set_underline(target, underlineStyle(font->underline_));
        if (font->name_ && !font->name_->empty()) {
            format_set_font_name(target, utf8(*font->name_).c_str());
        }
    }
    if (format.alignH_) format_set_align(target, static_cast<uint8_t>(*format.alignH_));
    if (format.alignV_) format_set_align(target, verticalAlign(*format.alignV_));
    // Both tables follow the order of `Format::sides_`: top, bottom, left, right. Changing one
    // order alone would put borders on the wrong sides.
    void (*const styles[4])(lxw_format*, uint8_t) = {&format_set_top, &format_set_bottom,
                                                     &format_set_left, &format_set_right};
    void (*const colors[4])(lxw_format*, lxw_color_t) = {
        &format_set_top_color, &format_set_bottom_color, &format_set_left_color,
        &format_set_right_color};
    for (int i = 0; i < 4; ++i) {
        const Format::Side& side = format.sides_[i];
        if (side.style) styles[i](target, static_cast<uint8_t>(*side.style));
        color(colors[i], side.color);
    }
    // Without a direction the diagonal's style and colour are ignored. A direction without a style
    // gets a thin line.
    if (format.diagonal_ && *format.diagonal_ != 0) {
        format_set_diag_type(target, diagonalType(*format.diagonal_));
        format_set_diag_border(
            target, static_cast<uint8_t>(format.diagonalSide_.style.value_or(LXW_BORDER_THIN)));
        color(&format_set_diag_color, format.diagonalSide_.color);
    }
    if (format.fillPattern_) format_set_pattern(target, static_cast<uint8_t>(*format.fillPattern_));
    color(&format_set_bg_color, format.patternBackground_);
    color(&format_set_fg_color, format.patternForeground_);
    if (format.hidden_) format_set_hidden(target);
    if (format.indent_) format_set_indent(target, static_cast<uint8_t>(*format.indent_));
    // Cells are locked by default both here and in the library, so only the exception is passed
    // on.
    if (!format.locked_) format_set_unlocked(target);
    if (format.numFormat_) {
        const int code = *format.numFormat_;
        // Custom codes are looked up by id in the book and passed on as text, built-in ones by
        // index. A code that is neither, such as 100, leaves the number format unset.
        if (const std::wstring* custom = book_.customNumFormat(code)) {
            format_set_num_format(target, utf8(*custom).c_str());
        } else if (code >= 0 && code <= 49) {
            format_set_num_format_index(target, static_cast<uint8_t>(code));
        }
    }
    if (format.shrinkToFit_) format_set_shrink(target);
    if (format.wrap_) format_set_text_wrap(target);
}

bool BookWriter::write(const std::string& path, std::string& error) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (workbook == nullptr) {
        error = "the workbook file cannot be created";
        return false;
    }
    // Cells sharing a format find its library format by address, before any key is made.
    std::unordered_map<const Format*, lxw_format*> known;
    // The second lookup, by content, catches separate `Format` objects that are set up alike, so
    // the file does not get a style for each of them.
    std::unordered_map<std::string, lxw_format*> formats;
    const auto formatOf = [&](const Format* format) -> lxw_format* {
        if (format == nullptr) return nullptr;
        // A new entry starts as null, which marks a format not resolved yet. The reference stays
        // valid below because nothing else is inserted into `known` before it is filled.
        lxw_format*& slot = known[format];
        if (slot == nullptr) {
            const std::string key = keyOf(*format);
            auto it = formats.find(key);
            if (it != formats.end()) {
                slot = it->second;
            } else {
                // The workbook owns the library format and frees it when it is closed.
                slot = workbook_add_format(workbook);
                apply(*format, slot);
                formats.emplace(key, slot);
            }
        }
        return slot;
    };
    for (int index = 0; index < book_.sheetCount(); ++index) {
        const Sheet& sheet = *book_.getSheet(index);
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, utf8(sheet.name()).c_str());
        // The library returns null for a sheet name it refuses; that sheet is skipped and the
        // others are still written.
        if (worksheet == nullptr) continue;
        std::vector<Range> merged;
        // Merging comes before the cells because `worksheet_merge_range` writes its text, here
        // empty, to the top-left cell and blanks to the rest. The cell loop then puts the real
        // value on top; in the other order the merge would wipe it.
        for (const Range& range : sheet.merges()) {
            // The library rejects a merge of a single cell, and such a range changes nothing in
            // the sheet.
            if (range.rowFirst == range.rowLast && range.colFirst == range.colLast) continue;
            bool clash = false;
            for (const Range& earlier : merged) clash = clash || overlaps(range, earlier);
            if (clash) continue;
            // The top-left cell's format is used for the whole merged area, so borders and fill
            // reach all of it. A missing cell has a null format, which `formatOf` passes through.
            const Cell& first = sheet.cell(range.rowFirst, range.colFirst);
            if (worksheet_merge_range(worksheet, static_cast<lxw_row_t>(range.rowFirst),
                                      static_cast<lxw_col_t>(range.colFirst),
                                      static_cast<lxw_row_t>(range.rowLast),
                                      static_cast<lxw_col_t>(range.colLast), "",
                                      formatOf(first.format)) == LXW_NO_ERROR) {
                // Only accepted ranges are recorded, so one the library refused does not block a
                // later range that overlaps it.
                merged.push_back(range);
            }
        }
        for (const auto& [row, height] : sheet.rowHeights()) {
            worksheet_set_row(worksheet, static_cast<lxw_row_t>(row), height, nullptr);
        }
        for (const auto& [col, width] : sheet.colWidths()) {
            worksheet_set_column(worksheet, static_cast<lxw_col_t>(col),
                                 static_cast<lxw_col_t>(col), width, nullptr);
        }
        for (const auto& [position, cell] : sheet.cells()) {
            const auto row = static_cast<lxw_row_t>(position.first);
            const auto col = static_cast<lxw_col_t>(position.second);
            lxw_format* format = formatOf(cell.format);
            switch (cell.type) {
                case CellType::Number:
                    worksheet_write_number(worksheet, row, col, cell.number, format);
                    break;
                case CellType::String:
                    worksheet_write_string(worksheet, row, col, utf8(cell.text).c_str(), format);
                    break;
                case CellType::Boolean:
                    worksheet_write_boolean(worksheet, row, col, cell.boolean ? 1 : 0, format);
                    break;
                // Empty, Blank and Error cells write nothing.
                default:
                    break;
            }
        }
    }
    // Closing writes the file and frees the workbook with its sheets and formats, on failure as
    // well, so none of those pointers may be used after this.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        error = lxw_strerror(result);
        return false;
    }
    return true;
}

}  // namespace kiv::utility::xl
