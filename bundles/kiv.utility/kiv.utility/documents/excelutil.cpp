/*
 * Converts between spreadsheet files and record trees of sheets, lines and cells, in both
 * directions and with either rows or columns as the lines. Import loads the whole book and pushes
 * a record for each sheet it can get, filling cells through the shared cell-key helper. Export
 * walks such a tree, gathers each cell's properties in one pass, picks or makes a format for them,
 * and writes value, size and merge into a book that reaches the disk at the very end. Formats are
 * shared across all sheets of one export, so the format cache and the book live for the same call.
 */
#include "kiv.utility/documents/excelutil.h"

#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.utility/xl/book.h"
#include "kiv.utility/xl/bookimport.h"
#include "kiv.utility/xl/sheetlines.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"

namespace kiv::utility {

namespace {

// Which way the records nest: Rows puts "col" cells inside "row" lines, Columns puts "row" cells
// inside "col" lines.
enum class Lines { Rows, Columns };

RESULT importBook(const std::wstring& path, bool asText, data::Record& out, Lines lines) {
    // Cleared before loading, so a file that cannot be read leaves an empty record and not the
    // previous content.
    out.clear();
    xl::Book book;
    const RESULT loaded = xl::loadBookFile(path, L"ExcelUtil", book);
    // The loader's own result code is passed on unchanged.
    if (loaded != RESULT_OK) return loaded;
    for (int index = 0; index < book.sheetCount(); ++index) {
        const xl::Sheet* sheet = book.getSheet(index);
        if (sheet == nullptr) continue;
        const int rowStart = sheet->firstRow();
        const int rowEnd = sheet->lastRow();
        const int colStart = sheet->firstCol();
        const int colEnd = sheet->lastCol();
        // Worked out once per sheet and handed to each cell below, so merges need not be gathered
        // again for every position.
        const xl::MergeStarts merges = xl::mergeStartsOf(*sheet);
        data::Record& record = out.push("workSheet");
        record.setValueByName("sheetName", sheet->name(), true);
        record.setValueByName("rowStart", rowStart, true);
        record.setValueByName("rowEnd", rowEnd, true);
        record.setValueByName("colStart", colStart, true);
        record.setValueByName("colEnd", colEnd, true);
        // The end bounds count as one past the last line: a start of 2 and an end of 5 give a
        // count of 3.
        record.setValueByName("colCount", colEnd - colStart, true);
        record.setValueByName("rowCount", rowEnd - rowStart, true);
        const bool rows = lines == Lines::Rows;
        // Static, so these strings are built once and not again for each line and cell of a large
        // sheet.
        static const std::string kRow = "row";
        static const std::string kCol = "col";
        static const std::string kRowIndex = "rowIndex";
        static const std::string kColIndex = "colIndex";
        // Rows visit the positions in the order the sheet keeps its cells, so a cursor moving
        // forward finds each cell without a search.
        static const xl::Cell kNoCell;
        // Starts afresh for each sheet and after that moves forward only, so the positions of one
        // sheet must be asked for in ascending order.
        auto next = sheet->cells().begin();
        const auto cellAt = [&](int row, int col) -> const xl::Cell& {
            // Column lines jump from row to row, which does not follow the stored order, so they
            // look each cell up instead.
            if (!rows) return sheet->cell(row, col);
            // Pairs compare by row, then by column. With cells stored at (1,0) and (1,3), asking
            // for (1,2) moves the cursor to (1,3) and returns the empty cell; asking for (1,3)
            // next finds it. The cursor stays on a match. The empty cell is static, so the
            // returned reference remains valid.
            const std::pair<int, int> at{row, col};
            while (next != sheet->cells().end() && next->first < at) ++next;
            return next != sheet->cells().end() && next->first == at ? next->second : kNoCell;
        };
        const auto addLine = [&](int index, const std::vector<int>& cells) {
            data::Record& line = record.push(rows ? kRow : kCol);
            line.setValueByName(rows ? kRowIndex : kColIndex, index, true);
            for (const int other : cells) {
                data::Record& cell = line.push(rows ? kCol : kRow);
                // Its index, width, height, type and value in one block.
                cell.reserveProperties(5);
                cell.setValueByName(rows ? kColIndex : kRowIndex, other, true);
                const int row = rows ? index : other;
                const int col = rows ? other : index;
                xl::setCellKeys(book, cellAt(row, col), merges, row, col, asText,
                                xl::kImportCellTypes, cell);
            }
        };
        xl::forEachSheetLine(*sheet, rows ? xl::LineKind::Rows : xl::LineKind::Columns, addLine);
    }
    return RESULT_OK;
}

// Applies an int, bool or text key when the record has it.
template <class Value, class Target>
void applyKey(const data::Record& record, const char* key, Target* target,
              void (Target::*set)(Value)) {
    // decay_t removes const and reference from the setter's parameter, so a setter taking a const
    // text reference is served by a local text. A missing or unreadable key leaves the target as
    // it was.
    std::decay_t<Value> value{};
    if (record.getValueByName(key, value)) (target->*set)(value);
}

// Called on a font made for this format alone, so absent keys keep the values the new font came
// with.
void applyFontKeys(const data::Record& cell, xl::Font* font) {
    applyKey(cell, "fontBold", font, &xl::Font::setBold);
    applyKey(cell, "fontColor", font, &xl::Font::setColor);
    applyKey(cell, "fontItalic", font, &xl::Font::setItalic);
    applyKey(cell, "fontScript", font, &xl::Font::setScript);
    applyKey(cell, "fontSize", font, &xl::Font::setSize);
    applyKey(cell, "fontStrikeOut", font, &xl::Font::setStrikeOut);
    applyKey(cell, "fontUnderline", font, &xl::Font::setUnderline);
    applyKey(cell, "fontName", font, &xl::Font::setName);
}

// What a cell property is to an export: one of the keys read directly, one the export passes
// over (sizes, merges and the keys an import adds), or a style key.
enum class CellKey { ColIndex, RowIndex, ColWidth, RowHeight, Value, Width, Height, Other, Style };

// Sorts by length first, so most names need few comparisons. Names not listed fall to Style: an
// unknown property such as "note" marks the cell as styled and becomes part of its format key.
CellKey cellKeyOf(const std::string& name) {
    const auto is = [&name](const char* key) {
        // Reads as many bytes as the name has, so a key may be tested only under the case of its
        // own length; a shorter literal under a wrong case would be read past its end.
        return std::memcmp(name.data(), key, name.size()) == 0;
    };
    switch (name.size()) {
        case 3:
            return is("day") || is("min") || is("sec") ? CellKey::Other : CellKey::Style;
        case 4:
            return is("year") || is("hour") || is("msec") ? CellKey::Other : CellKey::Style;
        case 5:
            if (is("value")) return CellKey::Value;
            if (is("width")) return CellKey::Width;
            return is("month") ? CellKey::Other : CellKey::Style;
        case 6:
            return is("height") ? CellKey::Height : CellKey::Style;
        case 8:
            if (is("colIndex")) return CellKey::ColIndex;
            if (is("rowIndex")) return CellKey::RowIndex;
            if (is("colWidth")) return CellKey::ColWidth;
            return is("cellType") ? CellKey::Other : CellKey::Style;
        case 9:
            return is("rowHeight") ? CellKey::RowHeight : CellKey::Style;
        default:
            return CellKey::Style;
    }
}

// A key read only when the key it belongs under is present.
bool hasKey(const data::Record& record, const char* key) {
    // An unknown kind stands for an absent key, so a property stored with that kind counts as
    // absent too.
    return record.getValueByName(key).type() != type::TYPE_UNKNOW;
}

void applyFormatKeys(xl::Book& book, const data::Record& cell, xl::Format* format) {
    using F = xl::Format;
    applyKey(cell, "alignH", format, &F::setAlignH);
    applyKey(cell, "alignV", format, &F::setAlignV);
    // Pairs each border style with its colour. The colour is applied only when its style is
    // present, so "borderTColor" without "borderT" has no effect.
    const struct {
        const char* style;
        const char* color;
        void (F::*setStyle)(int);
        void (F::*setColor)(int);
    } borders[] = {{"border", "borderColor", &F::setBorder, &F::setBorderColor},
                   {"borderT", "borderTColor", &F::setBorderTop, &F::setBorderTopColor},
                   {"borderB", "borderBColor", &F::setBorderBottom, &F::setBorderBottomColor},
                   {"borderL", "borderLColor", &F::setBorderLeft, &F::setBorderLeftColor},
                   {"borderR", "borderRColor", &F::setBorderRight, &F::setBorderRightColor}};
    for (const auto& border : borders) {
        if (!hasKey(cell, border.style)) continue;
        applyKey(cell, border.style, format, border.setStyle);
        applyKey(cell, border.color, format, border.setColor);
    }
    if (hasKey(cell, "borderD")) {
        applyKey(cell, "borderD", format, &F::setBorderDiagonal);
        applyKey(cell, "borderDColor", format, &F::setBorderDiagonalColor);
        applyKey(cell, "borderDStyle", format, &F::setBorderDiagonalStyle);
    }
    // The two pattern colours depend on the pattern in the same way as border colours do on their
    // border.
    if (hasKey(cell, "fillPattern")) {
        applyKey(cell, "fillPattern", format, &F::setFillPattern);
        applyKey(cell, "patternBackgroundColor", format, &F::setPatternBackgroundColor);
        applyKey(cell, "patternForegroundColor", format, &F::setPatternForegroundColor);
    }
    applyKey(cell, "hidden", format, &F::setHidden);
    applyKey(cell, "indent", format, &F::setIndent);
    applyKey(cell, "locked", format, &F::setLocked);
    applyKey(cell, "numFormat", format, &F::setNumFormat);
    applyKey(cell, "shrinkToFit", format, &F::setShrinkToFit);
    applyKey(cell, "wrap", format, &F::setWrap);
    std::wstring custom;
    // Comes after "numFormat", so when a cell has both, the custom format is the one that stays.
    // The text is registered in the book first because the format takes the returned id.
    if (cell.getValueByName("customNumFormat", custom)) {
        format->setNumFormat(book.addCustomNumFormat(custom));
    }
}

// The number format a date, time or date-and-time value is shown with; null for other kinds.
const wchar_t* dateNumFormat(type::DATA_TYPE kind) {
    // Also decides in CellFormats::read whether the value's kind takes part in the format key.
    switch (kind) {
        case type::TYPE_DATE:
            return L"yyyy/mm/dd";
        case type::TYPE_TIME:
            return L"hh:mm:ss";
        case type::TYPE_DATETIME:
            return L"yyyy/mm/dd hh:mm:ss";
        default:
            return nullptr;
    }
}

bool isScalar(type::DATA_TYPE kind) {
    // Relies on the scalar kinds standing together in the enumeration. Each kind in this range
    // needs its case in appendScalar; otherwise its value would be missing from the key and
    // differing styles would share one format.
    return kind >= type::TYPE_CHAR && kind <= type::TYPE_FLOAT;
}

// What an exported cell holds, found in one walk over its properties.
struct CellKeys {
    // Empty when the index is absent or not readable as an int; exportBook then skips the cell.
    std::optional<int> index;
    const data::Variant* size = nullptr;  // the other line kind's width or height
    // Points to the shared nil value until one is found, so exportBook can dereference it without
    // a test. The pointers here borrow from the cell's record, which has to outlive them.
    const data::Variant* value = &data::Variant::nil();
    const data::Variant* width = nullptr;
    const data::Variant* height = nullptr;
};

// One font and format for every cell with the same style keys and value kind, found by a key
// made from the cell's style properties as they are stored.
class CellFormats {
public:
    // The two keys fix the direction: a row export reads "colIndex" and "colWidth" from its cells,
    // a column export "rowIndex" and "rowHeight". The pair belonging to the other direction is
    // passed over.
    CellFormats(xl::Book& book, CellKey indexKey, CellKey sizeKey)
        : book_(book), indexKey_(indexKey), sizeKey_(sizeKey) {}

    // Reads the cell's keys and gives the format its style keys and value kind ask for; a
    // cell without its index, skipped, gets none.
    xl::Format* read(const data::Record& cell, CellKeys& keys) {
        bool styled = false;
        // Fills keys and, as a side effect, builds key_ for the lookup below.
        const bool shareable = walk(cell, keys, styled);
        // Leaves before a font or format is made, so skipped cells add nothing to the book.
        if (!keys.index) return nullptr;
        const type::DATA_TYPE valueKind = keys.value->type();
        if (!shareable) return make(cell, styled, valueKind);
        // Only date kinds change the format, so all others share '-': a bold text and a bold
        // number use one format, while a bold date gets another. Without this byte, a date could
        // receive a plain cell's format.
        key_.push_back(dateNumFormat(valueKind) != nullptr ? static_cast<char>('0' + valueKind)
                                                           : '-');
        const auto found = shared_.find(key_);
        if (found != shared_.end()) return found->second;
        // The format is made once per key; later cells with the same key return at the test above.
        return shared_.emplace(key_, make(cell, styled, valueKind)).first->second;
    }

private:
    // False when a style key holds a kind the key cannot carry (the cell gets a format of its
    // own then).
    bool walk(const data::Record& cell, CellKeys& keys, bool& styled) {
        // The buffer is reused from cell to cell, so leftovers would mix the previous cell's
        // styles into this key.
        key_.clear();
        bool shareable = true;
        // The key follows the iteration order. Equal styles met in a different order give a second
        // format that looks the same, which costs space but does no harm to the result.
        for (auto it = cell.const_property_begin(); !it.atEnd(); ++it) {
            const std::string& name = it.name();
            const data::Variant& value = it.value();
            const CellKey key = cellKeyOf(name);
            if (key == indexKey_) {
                int index = 0;
                // An index that cannot be read as an int counts as missing.
                keys.index = value.get(index) ? std::optional(index) : std::nullopt;
            } else if (key == sizeKey_) {
                keys.size = &value;
            } else if (key == CellKey::Value) {
                keys.value = &value;
            } else if (key == CellKey::Width) {
                keys.width = &value;
            } else if (key == CellKey::Height) {
                keys.height = &value;
            }
            if (key != CellKey::Style) continue;
            styled = true;
            const type::DATA_TYPE kind = value.type();
            // Each style adds its name, a zero byte, its kind and its value. An int32 "fontBold"
            // of 1 adds the name, the zero, the kind byte and four value bytes; the kind keeps it
            // apart from a bool true.
            key_ += name;
            key_.push_back('\0');
            key_.push_back(static_cast<char>(kind));
            if (isScalar(kind)) {
                appendScalar(kind, value.const_value());
            } else if (kind == type::TYPE_STR) {
                appendText(*value.const_value().str);
            } else if (kind == type::TYPE_WSTR) {
                appendText(*value.const_value().wstr);
            } else {
                // The walk goes on all the same, because the index, value or size may still
                // follow.
                shareable = false;
            }
        }
        return shareable;
    }

    template <class T>
    void appendBytes(const T& bytes) {
        // Copies raw memory, so it suits plain scalar types and not types that hold pointers.
        key_.append(reinterpret_cast<const char*>(&bytes), sizeof bytes);
    }

    // Only the bytes of the value's own kind: the rest of its storage may hold leftovers.
    void appendScalar(type::DATA_TYPE kind, const data::Variant::Value& value) {
        switch (kind) {
            case type::TYPE_CHAR:
                return appendBytes(value.c);
            case type::TYPE_BYTE:
                return appendBytes(value.b);
            case type::TYPE_UINT16:
                return appendBytes(value.u16);
            case type::TYPE_INT16:
                return appendBytes(value.i16);
            case type::TYPE_UINT32:
                return appendBytes(value.u32);
            case type::TYPE_INT32:
                return appendBytes(value.i32);
            case type::TYPE_UINT64:
                return appendBytes(value.u64);
            case type::TYPE_INT64:
                return appendBytes(value.i64);
            case type::TYPE_BOOL:
                return appendBytes(value.bl);
            case type::TYPE_DOUBLE:
                return appendBytes(value.d);
            case type::TYPE_FLOAT:
                return appendBytes(value.f);
            default:
                return;
        }
    }

    template <class Text>
    void appendText(const Text& text) {
        // The length goes first so that the end of the text cannot be confused with the start of
        // the next property's name.
        appendBytes(text.size());
        key_.append(reinterpret_cast<const char*>(text.data()),
                    text.size() * sizeof(typename Text::value_type));
    }

    // Cells without styles get a new font and format as well, but they share them through the key
    // like any others.
    xl::Format* make(const data::Record& cell, bool styled, type::DATA_TYPE valueKind) {
        xl::Font* font = book_.addFont();
        xl::Format* format = book_.addFormat();
        format->setFont(font);
        if (styled) {
            applyFontKeys(cell, font);
            applyFormatKeys(book_, cell, format);
        }
        // Done last, so the date format replaces a number format taken from the cell's own keys.
        // Date values are written as numbers, and this format makes them show as dates.
        if (const wchar_t* dateFormat = dateNumFormat(valueKind)) {
            format->setNumFormat(book_.addCustomNumFormat(dateFormat));
        }
        return format;
    }

    // The book must outlive this object. The map below holds plain pointers to formats the book
    // made and frees none of them.
    xl::Book& book_;
    const CellKey indexKey_;
    const CellKey sizeKey_;
    std::string key_;
    std::unordered_map<std::string, xl::Format*> shared_;
};

void writeValue(xl::Book& book, xl::Sheet& sheet, int row, int col, const data::Variant& value,
                const xl::Format* format) {
    switch (value.type()) {
        case type::TYPE_CHAR:
            // Written as a text of one character, not as its numeric code.
            sheet.writeStr(row, col, toWString(std::string(1, value.toChar())), format);
            break;
        case type::TYPE_BYTE:
        case type::TYPE_UINT16:
        case type::TYPE_INT16:
        case type::TYPE_UINT32:
        case type::TYPE_INT32:
        case type::TYPE_UINT64:
        case type::TYPE_INT64:
        case type::TYPE_DOUBLE:
        case type::TYPE_FLOAT:
            // All numeric kinds pass through double, so 64-bit integers beyond 2^53 can lose their
            // last digits: 9007199254740993 becomes 9007199254740992.
            sheet.writeNum(row, col, value.toDouble(), format);
            break;
        case type::TYPE_BOOL:
            sheet.writeBool(row, col, value.toBool(), format);
            break;
        case type::TYPE_STR:
            sheet.writeStr(row, col, toWString(value.toString()), format);
            break;
        case type::TYPE_WSTR:
            sheet.writeStr(row, col, value.toWString(), format);
            break;
        case type::TYPE_DATE: {
            const Date date = value.toDate();
            // The time parts are zero, so the packed number stands for the start of that day.
            sheet.writeNum(
                row, col, book.datePack(date.year(), date.month(), date.day(), 0, 0, 0, 0), format);
            break;
        }
        case type::TYPE_TIME: {
            const Time time = value.toTime();
            // The date parts are zero, leaving just the time of day in the packed number.
            sheet.writeNum(row, col,
                           book.datePack(0, 0, 0, time.hour(), time.minute(), time.second(),
                                         time.millisecond()),
                           format);
            break;
        }
        case type::TYPE_DATETIME: {
            const DateTime at = value.toDateTime();
            sheet.writeNum(row, col,
                           book.datePack(at.year(), at.month(), at.day(), at.hour(), at.minute(),
                                         at.second(), at.millisecond()),
                           format);
            break;
        }
        default:
            // A missing value or another kind writes nothing, so the cell's format is not applied
            // either; its size and merge still are.
            break;
    }
}

RESULT exportBook(const std::wstring& path, const data::Record& data, Lines lines) {
    xl::Book book;
    // The same key an import writes on its lines, so a record imported by rows exports by rows.
    // Given to the column export, its lines lack "colIndex" and are all skipped.
    const char* lineKey = lines == Lines::Rows ? "rowIndex" : "colIndex";
    const bool rows = lines == Lines::Rows;
    // Declared outside the sheet loop so that all sheets share formats, and after the book so that
    // it is destroyed before it.
    CellFormats formats(book, rows ? CellKey::ColIndex : CellKey::RowIndex,
                        rows ? CellKey::ColWidth : CellKey::RowHeight);
    for (unsigned s = 0; s < data.count(); ++s) {
        const data::Record& sheetRecord = data.const_at(s);
        std::wstring name;
        sheetRecord.getValueByName("sheetName", name);
        xl::Sheet* sheet = book.addSheet(name);
        // A sheet the book does not accept is dropped with all its lines, and the export goes on
        // with the next.
        if (sheet == nullptr) continue;
        for (unsigned l = 0; l < sheetRecord.count(); ++l) {
            const data::Record& line = sheetRecord.const_at(l);
            int lineIndex = 0;
            // A line or cell without its index is skipped.
            if (!line.getValueByName(lineKey, lineIndex)) continue;
            int size = 0;
            if (lines == Lines::Rows && line.getValueByName("rowHeight", size)) {
                sheet->setRow(lineIndex, size);
            }
            if (lines == Lines::Columns && line.getValueByName("colWidth", size)) {
                sheet->setCol(lineIndex, lineIndex, size);
            }
            for (unsigned c = 0; c < line.count(); ++c) {
                const data::Record& cell = line.const_at(c);
                CellKeys keys;
                // Has to run before the index test, since this call is what fills keys.
                xl::Format* format = formats.read(cell, keys);
                if (!keys.index) continue;
                const int cellIndex = *keys.index;
                const int row = lines == Lines::Rows ? lineIndex : cellIndex;
                const int col = lines == Lines::Rows ? cellIndex : lineIndex;
                // The other direction's size sits on the cells: in a row export each cell may set
                // its column's width, and the last one written for a column wins.
                if (keys.size != nullptr && keys.size->get(size)) {
                    if (lines == Lines::Rows)
                        sheet->setCol(col, col, size);
                    else
                        sheet->setRow(row, size);
                }
                writeValue(book, *sheet, row, col, *keys.value, format);
                int width = 0;
                int height = 0;
                if (keys.width != nullptr && keys.width->get(width) && keys.height != nullptr &&
                    keys.height->get(height)) {
                    // Width and height count cells and include this one, hence the - 1: row 2,
                    // column 3 with height 2 and width 3 merges rows 2 to 3 and columns 3 to 5.
                    // Both keys are needed; one alone merges nothing.
                    sheet->setMerge(row, row + height - 1, col, col + width - 1);
                }
            }
        }
    }
    // Nothing is written to the path before this call. A failure is logged with the path and the
    // book's message, and the caller gets just RESULT_NONE.
    if (!book.save(path)) {
        logWriteRecord(L"ExcelUtil", path + L": " + toWString(book.errorMessage()), 1);
        return RESULT_NONE;
    }
    return RESULT_OK;
}

}  // namespace

ExcelUtilImpl::~ExcelUtilImpl() {
    runtimeData().release();
}

RESULT ExcelUtilImpl::importByRows(const std::wstring& path, bool asText, data::Record& out) {
    // Gives "workSheet" records holding "row" lines with "col" cells; importByColumns swaps the
    // two inner levels.
    return importBook(path, asText, out, Lines::Rows);
}

RESULT ExcelUtilImpl::importByColumns(const std::wstring& path, bool asText, data::Record& out) {
    return importBook(path, asText, out, Lines::Columns);
}

RESULT ExcelUtilImpl::exportByRows(const std::wstring& path, const data::Record& data) {
    return exportBook(path, data, Lines::Rows);
}

RESULT ExcelUtilImpl::exportByColumns(const std::wstring& path, const data::Record& data) {
    return exportBook(path, data, Lines::Columns);
}

}  // namespace kiv::utility
