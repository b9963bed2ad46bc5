#pragma once
// The meta tool's conversion of a workbook record (one child per sheet, rows "row" of cells
// "col" with "value" and "cellType") into a meta definition: field types from the sheet
// "元元模型定义", one form per other sheet, relations from "表关系定义". The first error ends it.

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

struct MetaManifest {
    std::wstring vendor;
    std::string dynamicCode;
};

// Fills `xml` with the definition (root "metadefine") as the typed XML document kiv::writeXML
// makes of it, written straight from the cells; false with the error text in `error` and `xml`
// untouched. kiv::saveXMLText saves it.
bool convertWorkbook(const data::Record& workbook, const MetaManifest& manifest, std::string& xml,
                     std::wstring& error);

// The number at the start of a text (leading blanks skipped, an optional sign): 0 when none.
int leadingInteger(const std::wstring& text);
double leadingDouble(const std::wstring& text);

}  // namespace kiv::designer
