/*
 * Turns workbook cells into record keys for an import. A caller loads the book by path, builds the
 * merge table once per sheet with `mergeStartsOf`, and then calls `setCellKeys` for each position
 * it wants. The cell's type selects the code and the value keys, and the merge table supplies the
 * span. Keys that do not apply to a cell are not written or cleared, so a record used again keeps
 * what it held under them.
 */
#include "kiv.utility/xl/bookimport.h"

#include <QFileInfo>
#include <QString>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "kiv.utility/results.h"
#include "kiv/base/textutils.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv::utility::xl {

namespace {

// A whole number within 1e-8 as "%d", else "%f" without its trailing zeros (and dot).
std::wstring numberText(double number) {
    // The range test comes before the cast because converting a double outside `int` is undefined.
    // NaN fails both comparisons and takes the path below.
    if (number >= INT32_MIN && number <= INT32_MAX) {
        const int whole = static_cast<int>(number);
        if (std::fabs(number - whole) < 1e-8) return std::to_wstring(whole);
    }
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters, so the buffer holds any value.
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 6).ptr;
    // A finite number has a point here, so stripping zeros stops there: "3000000000.000000" keeps
    // the zeros of its whole part, and "2.500000" becomes "2.5".
    std::string text(buffer, end);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return std::wstring(text.begin(), text.end());
}

}  // namespace

RESULT loadBookFile(const std::wstring& path, const wchar_t* logName, Book& book) {
    const QFileInfo info(QString::fromStdWString(path));
    if (!info.exists()) return kResultNoSuchFile;
    const QString suffix = info.suffix().toLower();
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("xls")) return RESULT_NONE;
    // The suffix alone picks the reader, not the content. Loading clears the book's sheets first,
    // so `Sheet` pointers taken earlier from the same book are no longer valid.
    if (!book.load(path, suffix == QLatin1String("xls"))) {
        logWriteRecord(logName, path + L": " + toWString(book.errorMessage()), 1);
        return RESULT_NONE;
    }
    return RESULT_OK;
}

MergeStarts mergeStartsOf(const Sheet& sheet) {
    MergeStarts starts;
    for (const Range& range : sheet.merges()) {
        // `emplace` keeps the first range when two share a top-left cell. The table is a copy, so
        // merges added to the sheet later are not in it.
        starts.emplace(std::make_pair(range.rowFirst, range.colFirst), range);
    }
    return starts;
}

void setCellKeys(const Book& book, const Sheet& sheet, const MergeStarts& merges, int row, int col,
                 bool asText, const CellTypeCodes& codes, data::Record& record) {
    // A position without a cell arrives as the sheet's shared empty cell and gets the empty code.
    setCellKeys(book, sheet.cell(row, col), merges, row, col, asText, codes, record);
}

void setCellKeys(const Book& book, const Cell& cell, const MergeStarts& merges, int row, int col,
                 bool asText, const CellTypeCodes& codes, data::Record& record) {
    static const std::string kWidth = "width";
    static const std::string kHeight = "height";
    static const std::string kCellType = "cellType";
    static const std::string kValue = "value";
    const auto merge = merges.find({row, col});
    const bool topLeft = merge != merges.end();
    // A merge over rows 2-4 and columns 1-2 gives width 2 and height 3 at (2, 1). Its other cells
    // are not in the table and get 1 by 1.
    record.setValueByName(kWidth, topLeft ? merge->second.colLast - col + 1 : 1, true);
    record.setValueByName(kHeight, topLeft ? merge->second.rowLast - row + 1 : 1, true);
    switch (cell.type) {
        case CellType::Empty:
            record.setValueByName(kCellType, codes.empty, true);
            break;
        case CellType::Number: {
            int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
            // A number flagged as a date but outside the range `dateUnpack` accepts, such as -1,
            // is imported as a plain number.
            if (!cell.date ||
                !book.dateUnpack(cell.number, year, month, day, hour, minute, second, msec)) {
                record.setValueByName(kCellType, codes.number, true);
                if (asText) {
                    record.setValueByName(kValue, numberText(cell.number), true);
                } else {
                    record.setValueByName(kValue, cell.number, true);
                }
                break;
            }
            record.setValueByName(kCellType, codes.date, true);
            record.setValueByName("year", year, true);
            record.setValueByName("month", month, true);
            record.setValueByName("day", day, true);
            if (!asText) break;
            record.setValueByName("hour", hour, true);
            record.setValueByName("min", minute, true);
            record.setValueByName("sec", second, true);
            record.setValueByName("msec", msec, true);
            // `%2d` pads with a space, not a zero, so 5 January is " 1月 5日". Milliseconds appear
            // only under their own key.
            record.setValueByName(kValue,
                                  formatWString(L"%2d年%2d月%2d日 %2d:%2d:%2d", year, month, day,
                                                hour, minute, second),
                                  true);
            break;
        }
        case CellType::String:
            record.setValueByName(kCellType, codes.text, true);
            record.setValueByName(kValue, cell.text, true);
            break;
        case CellType::Boolean:
            record.setValueByName(kCellType, codes.boolean, true);
            if (asText) {
                record.setValueByName(kValue, std::wstring(cell.boolean ? L"是" : L"否"), true);
            } else {
                record.setValueByName(kValue, cell.boolean, true);
            }
            break;
        case CellType::Blank:
            record.setValueByName(kCellType, codes.blank, true);
            if (asText) record.setValueByName(kValue, std::wstring(), true);
            break;
        case CellType::Error:
            if (!asText) break;
            record.setValueByName(kCellType, codes.error, true);
            record.setValueByName(kValue, std::wstring(), true);
            break;
    }
}

}  // namespace kiv::utility::xl
