/*
 * Turns a workbook file into nested records for sheets, rows and cells. The utility reader loads
 * the file into a Book, the records it would take are counted, and the tree is built if the count
 * is within the limit. Gaps become records too, so a sparse sheet can grow large, which is why
 * counting comes first. Both passes use rowWidths, so they agree on the cells per row.
 */
#include "kiv.mvc/view/excelimpl.h"

#include <map>

#include "kiv.utility/xl/book.h"
#include "kiv.utility/xl/bookimport.h"
#include "kiv.utility/xl/bookreaders.h"
#include "kiv/log/log.h"

namespace kiv::mvc {

namespace {

namespace xl = utility::xl;

constexpr const wchar_t* kLogName = L"Excel";

// Numbers 2 and texts 1, the codes the meta tool reads; the others as the utility imports them.
constexpr xl::CellTypeCodes kCellTypes{0, 2, 4, 1, 3, 5, 6};

// The number of columns each row holds up to its last cell, by row.
std::map<int, int> rowWidths(const xl::Sheet& sheet) {
    // Empty cells do not widen a row, but those before its last filled cell are covered. Filled
    // cells in columns 0 and 4 give width 5; a row with no filled cell gets no entry.
    std::map<int, int> widths;
    for (const auto& [position, cell] : sheet.cells()) {
        if (cell.type == xl::CellType::Empty) continue;
        int& width = widths[position.first];
        if (position.second + 1 > width) width = position.second + 1;
    }
    return widths;
}

// Row and cell records the workbook takes.
long long positionsOf(const xl::Book& book) {
    // A sheet with lastRow 3 and row widths 5 and 2 counts 3 + 5 + 2 = 10. The sum runs over all
    // sheets, hence the wider type.
    long long positions = 0;
    for (int index = 0; index < book.sheetCount(); ++index) {
        const xl::Sheet* sheet = book.getSheet(index);
        if (sheet == nullptr) continue;
        positions += sheet->lastRow();
        for (const auto& [row, width] : rowWidths(*sheet)) positions += width;
    }
    return positions;
}

void readSheetRecord(const xl::Book& book, const xl::Sheet& sheet, data::Record& out) {
    // Used as an exclusive end: rows run from 0 to rowEnd - 1, so the same number serves as the
    // count. colEnd is for the whole sheet, while a single row may hold fewer "col" children.
    const int rowEnd = sheet.lastRow();
    const int colEnd = sheet.lastCol();
    out.setValueByName("sheetName", sheet.name(), true);
    out.setValueByName("rowStart", 0, true);
    out.setValueByName("rowEnd", rowEnd, true);
    out.setValueByName("colStart", 0, true);
    out.setValueByName("colEnd", colEnd, true);
    out.setValueByName("colCount", colEnd, true);
    out.setValueByName("rowCount", rowEnd, true);
    const xl::MergeStarts merges = xl::mergeStartsOf(sheet);
    const std::map<int, int> widths = rowWidths(sheet);
    for (int row = 0; row < rowEnd; ++row) {
        data::Record& line = out.push("row");
        line.setValueByName("rowIndex", row, true);
        const auto width = widths.find(row);
        // The row record is already pushed and keeps just its index, so the rows after a blank one
        // stay at their positions.
        if (width == widths.end()) continue;
        for (int col = 0; col < width->second; ++col) {
            data::Record& cell = line.push("col");
            cell.setValueByName("colIndex", col, true);
            xl::setCellKeys(book, sheet, merges, row, col, false, kCellTypes, cell);
        }
    }
}

}  // namespace

RESULT ExcelImpl::readWorkbook(const std::wstring& source, data::Record& out) {
    // Cleared before loading, so the early returns below leave it empty.
    out.clear();
    xl::Book book;
    const RESULT loaded = xl::loadBookFile(source, kLogName, book);
    if (loaded != RESULT_OK) return loaded;
    if (positionsOf(book) > xl::kMaxWorkbookCells) {
        logWriteRecord(kLogName, source + L": over a million row and cell records", 1);
        return RESULT_NONE;
    }
    for (int index = 0; index < book.sheetCount(); ++index) {
        const xl::Sheet* sheet = book.getSheet(index);
        if (sheet != nullptr) readSheetRecord(book, *sheet, out.push("workSheet"));
    }
    return RESULT_OK;
}

RESULT ExcelImpl::readSheet(const std::wstring& source, data::Record& out) {
    return readWorkbook(source, out);
}

}  // namespace kiv::mvc
