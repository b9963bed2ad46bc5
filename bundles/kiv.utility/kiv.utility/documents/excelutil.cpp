#include "kiv.utility/documents/excelutil.h"

#include <algorithm>
#include <iterator>
#include <string>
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

enum class Lines { Rows, Columns };

RESULT importBook(const std::wstring& path, bool asText, data::Record& out, Lines lines) {
    out.clear();
    xl::Book book;
    const RESULT loaded = xl::loadBookFile(path, L"ExcelUtil", book);
    if (loaded != RESULT_OK) return loaded;
    for (int index = 0; index < book.sheetCount(); ++index) {
        const xl::Sheet* sheet = book.getSheet(index);
        if (sheet == nullptr) continue;
        const int rowStart = sheet->firstRow();
        const int rowEnd = sheet->lastRow();
        const int colStart = sheet->firstCol();
        const int colEnd = sheet->lastCol();
        const xl::MergeStarts merges = xl::mergeStartsOf(*sheet);
        data::Record& record = out.push("workSheet");
        record.setValueByName("sheetName", sheet->name(), true);
        record.setValueByName("rowStart", rowStart, true);
        record.setValueByName("rowEnd", rowEnd, true);
        record.setValueByName("colStart", colStart, true);
        record.setValueByName("colEnd", colEnd, true);
        record.setValueByName("colCount", colEnd - colStart, true);
        record.setValueByName("rowCount", rowEnd - rowStart, true);
        const bool rows = lines == Lines::Rows;
        const auto addLine = [&](int index, const std::vector<int>& cells) {
            data::Record& line = record.push(rows ? "row" : "col");
            line.setValueByName(rows ? "rowIndex" : "colIndex", index, true);
            for (const int other : cells) {
                data::Record& cell = line.push(rows ? "col" : "row");
                cell.setValueByName(rows ? "colIndex" : "rowIndex", other, true);
                xl::setCellKeys(book, *sheet, merges, rows ? index : other, rows ? other : index,
                                asText, xl::kImportCellTypes, cell);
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
    std::decay_t<Value> value{};
    if (record.getValueByName(key, value)) (target->*set)(value);
}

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

// Whether the cell holds a key beyond its index, size, merge and value ones (and the keys an
// import adds).
bool hasStyleKeys(const data::Record& cell) {
    static const char* const plain[] = {"colIndex", "rowIndex", "colWidth", "rowHeight", "value",
                                        "width",    "height",   "cellType", "year",      "month",
                                        "day",      "hour",     "min",      "sec",       "msec"};
    for (auto it = cell.const_property_begin(); !it.atEnd(); ++it) {
        const auto isPlain = [&](const char* key) { return it.name() == key; };
        if (!std::any_of(std::begin(plain), std::end(plain), isPlain)) return true;
    }
    return false;
}

// A key read only when the key it belongs under is present.
bool hasKey(const data::Record& record, const char* key) {
    return record.getValueByName(key).type() != type::TYPE_UNKNOW;
}

void applyFormatKeys(xl::Book& book, const data::Record& cell, xl::Format* format) {
    using F = xl::Format;
    applyKey(cell, "alignH", format, &F::setAlignH);
    applyKey(cell, "alignV", format, &F::setAlignV);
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
    if (cell.getValueByName("customNumFormat", custom)) {
        format->setNumFormat(book.addCustomNumFormat(custom));
    }
}

void writeValue(xl::Book& book, xl::Sheet& sheet, int row, int col, const data::Variant& value,
                xl::Format* format) {
    switch (value.type()) {
        case type::TYPE_CHAR:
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
            format->setNumFormat(book.addCustomNumFormat(L"yyyy/mm/dd"));
            sheet.writeNum(
                row, col, book.datePack(date.year(), date.month(), date.day(), 0, 0, 0, 0), format);
            break;
        }
        case type::TYPE_TIME: {
            const Time time = value.toTime();
            format->setNumFormat(book.addCustomNumFormat(L"hh:mm:ss"));
            sheet.writeNum(row, col,
                           book.datePack(0, 0, 0, time.hour(), time.minute(), time.second(),
                                         time.millisecond()),
                           format);
            break;
        }
        case type::TYPE_DATETIME: {
            const DateTime at = value.toDateTime();
            format->setNumFormat(book.addCustomNumFormat(L"yyyy/mm/dd hh:mm:ss"));
            sheet.writeNum(row, col,
                           book.datePack(at.year(), at.month(), at.day(), at.hour(), at.minute(),
                                         at.second(), at.millisecond()),
                           format);
            break;
        }
        default:
            break;
    }
}

RESULT exportBook(const std::wstring& path, const data::Record& data, Lines lines) {
    xl::Book book;
    const char* lineKey = lines == Lines::Rows ? "rowIndex" : "colIndex";
    const char* cellKey = lines == Lines::Rows ? "colIndex" : "rowIndex";
    for (unsigned s = 0; s < data.count(); ++s) {
        const data::Record& sheetRecord = data.const_at(s);
        std::wstring name;
        sheetRecord.getValueByName("sheetName", name);
        xl::Sheet* sheet = book.addSheet(name);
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
                int cellIndex = 0;
                if (!cell.getValueByName(cellKey, cellIndex)) continue;
                const int row = lines == Lines::Rows ? lineIndex : cellIndex;
                const int col = lines == Lines::Rows ? cellIndex : lineIndex;
                if (lines == Lines::Rows && cell.getValueByName("colWidth", size)) {
                    sheet->setCol(col, col, size);
                }
                if (lines == Lines::Columns && cell.getValueByName("rowHeight", size)) {
                    sheet->setRow(row, size);
                }
                xl::Font* font = book.addFont();
                xl::Format* format = book.addFormat();
                format->setFont(font);
                if (hasStyleKeys(cell)) {
                    applyFontKeys(cell, font);
                    applyFormatKeys(book, cell, format);
                }
                writeValue(book, *sheet, row, col, cell.getValueByName("value"), format);
                int width = 0;
                int height = 0;
                if (cell.getValueByName("width", width) && cell.getValueByName("height", height)) {
                    sheet->setMerge(row, row + height - 1, col, col + width - 1);
                }
            }
        }
    }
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
