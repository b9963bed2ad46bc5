#pragma once
// The spreadsheet access component: reads no workbook yet.

#include <string>

#include "kiv.mvc/imodel.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

// Every read clears its record and fails.
class ExcelImpl : public kit::PropertiesByName<IExcel> {
public:
    RESULT readWorkbook(const std::wstring&, data::Record& out) override {
        out.clear();
        return RESULT_NONE;
    }
    RESULT readSheet(const std::wstring&, data::Record& out) override {
        out.clear();
        return RESULT_NONE;
    }
    RESULT closeWorkbook() override { return RESULT_OK; }
};

}  // namespace kiv::mvc
