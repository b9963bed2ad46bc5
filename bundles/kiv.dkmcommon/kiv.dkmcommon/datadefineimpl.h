#pragma once
// The data-definition component: a definition given as a record whose children are the fields.

#include <string>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::dkmcommon {

// Each child of the definition record is a field: its keyword the field name, its position
// the index, with the properties "type", "label", "min", "max" and "visible"; the root's
// "名称" names the definition. The signature is the MD5 of every child's keyword followed by
// its narrow "type" text, run together.
class DataDefineImpl : public kit::PropertiesByName<IDataDefine> {
public:
    DataDefineImpl() = default;

    bool isReady() override;
    RESULT write(data::Record& out) override;
    RESULT read(const data::Record& in) override;

    RESULT fieldCount(int& count) override;
    RESULT md5(std::string& signature) override;
    RESULT loadDefine(const data::Record& define) override;
    RESULT name(std::wstring& name) override;
    RESULT isSameDefine(IDataDefine* other) override;
    RESULT fieldAt(int index, std::string& name, std::string& type) override;
    RESULT fieldByName(const std::string& name, int& index, std::string& type) override;
    RESULT fieldRange(int index, double& min, double& max) override;
    RESULT fieldLabel(int index, std::wstring& label) override;
    RESULT fieldLabelByName(const std::string& name, std::wstring& label) override;
    RESULT fieldText(int index, std::string& text) override;
    RESULT fieldTextByName(const std::string& name, std::string& text) override;
    RESULT fieldNameByText(const std::string& text, std::string& name) override;
    RESULT fieldExtra(int index, data::Record& extra) override;
    RESULT fieldExtraByName(const std::string& name, data::Record& extra) override;
    RESULT fieldVisible(int index, bool& visible) override;
    RESULT fieldVisibleByName(const std::string& name, bool& visible) override;
    RESULT reserved(long long value) override;
    RESULT fieldLimits(int index, bool& hasLowLow, double& lowLow, bool& hasLow, double& low,
                       bool& hasHigh, double& high, bool& hasHighHigh, double& highHigh) override;
    RESULT fieldLimitsByName(const std::string& name, bool& hasLowLow, double& lowLow, bool& hasLow,
                             double& low, bool& hasHigh, double& high, bool& hasHighHigh,
                             double& highHigh) override;
    RESULT warningValue(int code, unsigned long long& value) override;
    RESULT warningInfo(int code, data::Record& info) override;
    RESULT fieldValueDisplay(int index, data::Record& display) override;
    RESULT fieldValueDisplayByName(const std::string& name, data::Record& display) override;
    RESULT fieldRecord(int index, data::RecordRef& record) override;
    RESULT defineRecord(data::Record& define) override;

private:
    // The field at the index or the first of that name; the nil record when none.
    const data::Record& fieldAtIndex(int index) const;
    const data::Record& fieldNamed(const std::string& name) const;

    std::string signature_;
    data::Record definition_;
};

}  // namespace kiv::dkmcommon
