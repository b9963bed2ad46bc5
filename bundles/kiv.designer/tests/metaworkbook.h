#pragma once
// Workbook records as the spreadsheet reader hands them to the meta tool: sheets of rows of
// cells, written compactly as tables of texts and numbers.

#include <string>
#include <vector>

#include "kiv/data/record.h"

namespace designertest {

struct Cell {
    Cell(const wchar_t* text) : text(text) {}                // NOLINT(google-explicit-constructor)
    Cell(double number) : number(number), isNumber(true) {}  // NOLINT(google-explicit-constructor)
    static Cell missing() {
        Cell cell(L"");
        cell.present = false;
        return cell;
    }

    std::wstring text;
    double number = 0;
    bool isNumber = false;
    bool present = true;
};

struct Sheet {
    std::wstring name;
    std::vector<std::vector<Cell>> rows;
};

inline void appendSheet(kiv::data::Record& workbook, const Sheet& sheet) {
    kiv::data::Record& out = workbook.push("sheet");
    out.setValueByName("sheetName", sheet.name);
    out.setValueByName("rowStart", int32_t{0});
    out.setValueByName("rowEnd", static_cast<int32_t>(sheet.rows.size()));
    out.setValueByName("rowCount", static_cast<int32_t>(sheet.rows.size()));
    for (const std::vector<Cell>& row : sheet.rows) {
        kiv::data::Record& line = out.push("row");
        for (const Cell& cell : row) {
            kiv::data::Record& col = line.push("col");
            if (!cell.present) continue;
            if (cell.isNumber) {
                col.setValueByName("value", cell.number);
                col.setValueByName("cellType", int32_t{2});
            } else {
                col.setValueByName("value", cell.text);
                col.setValueByName("cellType", int32_t{1});
            }
        }
    }
}

inline kiv::data::Record* workbookOf(const std::vector<Sheet>& sheets) {
    auto* workbook = new kiv::data::Record("workbook");
    for (const Sheet& sheet : sheets) appendSheet(*workbook, sheet);
    return workbook;
}

// A field-type sheet: name, kind, value type, minimum, maximum, length.
inline Sheet fieldTypes(std::vector<std::vector<Cell>> types) {
    Sheet sheet{L"元元模型定义", {{L"名称", L"类别", L"值类型", L"最小", L"最大", L"长度"}}};
    for (auto& type : types) sheet.rows.push_back(std::move(type));
    return sheet;
}

// A form sheet: row 0 with the key (column 4) and the table (column 6), row 1 the headings,
// then the fields (name, label parts, suffix, tooltip, column, field type, storage).
inline Sheet form(const wchar_t* name, Cell key, Cell table,
                  std::vector<std::vector<Cell>> fields) {
    Sheet sheet{name,
                {{Cell::missing(), Cell::missing(), Cell::missing(), Cell::missing(), key,
                  Cell::missing(), table},
                 {L"", L"名称", L"标签", L"", L"后缀", L"提示", L"列", L"类型", L"存储"}}};
    for (auto& field : fields) {
        std::vector<Cell> row{L""};
        for (Cell& cell : field) row.push_back(std::move(cell));
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

// The relation sheet: row 0 with the bundle name (column 3), then source, target, kind,
// field, name, tooltip.
inline Sheet relations(const wchar_t* bundle, std::vector<std::vector<Cell>> rows) {
    Sheet sheet{L"表关系定义",
                {{L"", L"", L"", bundle}, {L"源", L"目标", L"关系", L"字段", L"名称", L"提示"}}};
    for (auto& row : rows) sheet.rows.push_back(std::move(row));
    return sheet;
}

}  // namespace designertest
