#pragma once
// "kiv.mvc.Excel": reads a workbook file (".xlsx" or ".xls") into a record for the designer's
// meta tool, over the utility bundle's spreadsheet reader. One "workSheet" child per sheet, in
// workbook order, with the sheet keys of the utility import; cells are found by position: the
// n-th "row" child of a sheet is row n and the n-th "col" child of a row is column n, from row
// and column 0 to the row's last cell, so "rowStart" and "colStart" are 0. A number cell has
// "cellType" 2 and a double "value", a text cell "cellType" 1 and a wide "value"; booleans,
// dates, blanks and errors keep the utility import's codes and values.

#include <string>

#include "kiv.mvc/imodel.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

class ExcelImpl : public kit::PropertiesByName<IExcel> {
public:
    // 3 with the workbook in `out`. 37 when no file is at the source; 0 for another suffix
    // than "xlsx" or "xls", for a file that cannot be read and for a workbook whose sheets would
    // take more than a million row and cell records (logged on "Excel"). `out` is empty then.
    RESULT readWorkbook(const std::wstring& source, data::Record& out) override;
    // The same as `readWorkbook`.
    RESULT readSheet(const std::wstring& source, data::Record& out) override;
    // Nothing stays open between reads.
    RESULT closeWorkbook() override { return RESULT_OK; }
};

}  // namespace kiv::mvc
