#pragma once
// "kiv.utility.ExcelUtil": spreadsheet files as record trees. Imports read ".xlsx" and ".xls"
// into a grid of "workSheet" / "row" / "col" records with cell types 0-6, dense unless the
// used range is far larger than what the sheet holds (`xl/sheetlines.h`); exports write
// an Office Open XML workbook with one font and format per cell, merges, row heights and
// column widths, through a temporary file, so a failed export leaves no file.

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

class ExcelUtilImpl : public IExcelUtil {
public:
    ~ExcelUtilImpl() override;

    // 37 when no file is at the path; 0 for another suffix than "xlsx" or "xls" (any case),
    // for a file that cannot be read or one over the import caps (logged on "ExcelUtil").
    RESULT importByRows(const std::wstring& path, bool asText, data::Record& out) override;
    RESULT importByColumns(const std::wstring& path, bool asText, data::Record& out) override;
    RESULT exportByRows(const std::wstring& path, const data::Record& data) override;
    RESULT exportByColumns(const std::wstring& path, const data::Record& data) override;
};

}  // namespace kiv::utility
