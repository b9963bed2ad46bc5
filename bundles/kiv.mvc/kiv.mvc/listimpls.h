#pragma once
// The business-object list, its change log and the spreadsheet access component as built so
// far: components that answer their interfaces; their behaviour comes with the model.

#include <string>

#include "kiv.mvc/imodel.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

class BusinessObjectListImpl : public kit::PropertiesByName<IBusinessObjectList> {};

class BusinessObjectListLogImpl : public kit::PropertiesByName<IBusinessObjectListLog> {
public:
    const std::string& keyName() const { return keyName_; }

private:
    data::Record log_;
    data::RecordRef newObjects_;
    data::RecordRef deletedObjects_;
    data::RecordRef modifiedObjects_;
    std::string keyName_ = "____guid";
    IComponent* list_ = nullptr;
    std::string text_;
};

// Reads no workbook: every read clears its record and fails.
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
