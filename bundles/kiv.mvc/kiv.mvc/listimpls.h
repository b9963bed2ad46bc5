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

// Records nothing yet: every log operation answers 0, the log stays unmodified.
class BusinessObjectListLogImpl : public kit::PropertiesByName<IBusinessObjectListLog> {
public:
    const std::string& keyName() const { return keyName_; }

    RESULT logDeleteObject(int, data::Record&, const std::string&) override { return RESULT_NONE; }
    RESULT logNewObject(int, data::Record&, const std::string&) override { return RESULT_NONE; }
    RESULT logModifyAttribute(data::Record&, const std::string&, const data::Variant&,
                              const data::Variant&, const std::string&) override {
        return RESULT_NONE;
    }
    RESULT logModifyReference(data::Record&, const std::string&, const data::Record&,
                              const data::Record&, const std::string&) override {
        return RESULT_NONE;
    }
    RESULT logModifyObject(data::Record&) override { return RESULT_NONE; }
    RESULT revert() override { return clear(); }
    RESULT reserved1() override { return RESULT_OK; }
    RESULT reserved2() override { return RESULT_OK; }
    RESULT clear() override { return RESULT_OK; }
    RESULT isModified(bool& modified) override {
        modified = false;
        return RESULT_OK;
    }
    RESULT attach(IComponent*) override { return RESULT_OK; }
    RESULT writeLog(data::Record&) override { return RESULT_OK; }
    RESULT findEntry(const std::string&, data::RecordRef&) override { return RESULT_NONE; }

private:
    data::Record log_;
    data::RecordRef newObjects_;
    data::RecordRef deletedObjects_;
    data::RecordRef modifiedObjects_;
    std::string keyName_ = "____guid";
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
