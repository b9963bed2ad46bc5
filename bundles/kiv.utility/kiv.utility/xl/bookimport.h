#pragma once
// What every import of a workbook file into records shares: opening the file by its suffix,
// and the keys of one imported cell (its span, its type code and its value). The type codes
// are a table, so a reader with codes of its own fills the same keys.

#include <map>
#include <string>
#include <utility>

#include "kiv.utility/xl/book.h"
#include "kiv/base/result.h"
#include "kiv/data/record.h"

namespace kiv::utility::xl {

// The "cellType" written for each kind of cell.
struct CellTypeCodes {
    int empty;
    int number;
    int date;
    int text;
    int boolean;
    int blank;
    int error;
};

// The codes of the utility's import: number 1, text 2, boolean 3, date 4, blank 5, error 6.
inline constexpr CellTypeCodes kImportCellTypes{0, 1, 4, 2, 3, 5, 6};

// 37 when no file is at the path; 0 for another suffix than "xlsx" or "xls" (any case) and for
// a file that cannot be read (logged on `logName`); 3 with the book loaded.
RESULT loadBookFile(const std::wstring& path, const wchar_t* logName, Book& book);

// The merged ranges of a sheet by their top-left cell.
using MergeStarts = std::map<std::pair<int, int>, Range>;
MergeStarts mergeStartsOf(const Sheet& sheet);

// "width", "height", "cellType" and the value keys of the cell at (row, col). With `asText`
// every value is a text; without it values keep their kinds, a date gives only its day and an
// error cell has no type and no value.
void setCellKeys(const Book& book, const Sheet& sheet, const MergeStarts& merges, int row, int col,
                 bool asText, const CellTypeCodes& codes, data::Record& record);
// The same for a cell already found (`cell` is the sheet's cell at row, col).
void setCellKeys(const Book& book, const Cell& cell, const MergeStarts& merges, int row, int col,
                 bool asText, const CellTypeCodes& codes, data::Record& record);

}  // namespace kiv::utility::xl
