#pragma once
// The data-definition operations of the model and the model client, answered from their
// loaded dictionary: a field is a variable, in the dictionary's list order, named by its full
// name and typed by its type name ("bool", "int32", "double", "string").

#include <string>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace kiv::dkmkernel {

// Interface is IModel or IModelClient. The class supplies the dictionary and its own
// loadDefine; a client answers a few operations differently (asClient()).
template <class Interface>
class DictionaryDataDefine : public Interface {
public:
    RESULT fieldCount(int& count) override { return answer(dictionary().count(count)); }
    RESULT md5(std::string& signature) override {
        return answer(dictionary().signature(signature));
    }
    RESULT name(std::wstring& name) override {
        name = dictionary().name();
        return RESULT_OK;
    }
    RESULT isSameDefine(dkmcommon::IDataDefine*) override { return RESULT_OK; }
    RESULT fieldAt(int index, std::string& name, std::string& type) override {
        const VariableDefine* define = dictionary().at(index);
        if (define == nullptr) return RESULT_NONE;
        name = define->fullName;
        type.assign(define->typeName.begin(), define->typeName.end());  // ASCII
        return RESULT_OK;
    }
    RESULT fieldByName(const std::string& name, int& index, std::string& type) override {
        const VariableDefine* define = dictionary().find(name);
        if (define == nullptr) return RESULT_NONE;
        index = define->index;
        type.assign(define->typeName.begin(), define->typeName.end());  // ASCII
        return RESULT_OK;
    }
    RESULT fieldRange(int index, double& min, double& max) override {
        return answer(dictionary().rangeAt(index, min, max));
    }
    RESULT fieldLabel(int index, std::wstring& label) override {
        return answer(dictionary().labelAt(index, label));
    }
    RESULT fieldLabelByName(const std::string& name, std::wstring& label) override {
        return answer(dictionary().labelOf(name, label));
    }
    RESULT fieldText(int index, std::string& text) override {
        const bool found = dictionary().storageNameAt(index, text);
        return asClient() ? RESULT_OK : answer(found);
    }
    RESULT fieldTextByName(const std::string& name, std::string& text) override {
        dictionary().storageNameOf(name, text);
        return RESULT_OK;
    }
    RESULT fieldNameByText(const std::string& text, std::string& name) override {
        dictionary().fullNameOfStorageName(text, name);
        return RESULT_OK;
    }
    RESULT fieldExtra(int, data::Record&) override { return RESULT_NONE; }
    RESULT fieldExtraByName(const std::string&, data::Record&) override { return RESULT_NONE; }
    RESULT fieldVisible(int, bool& visible) override {
        visible = true;
        return RESULT_OK;
    }
    RESULT fieldVisibleByName(const std::string&, bool& visible) override {
        visible = true;
        return RESULT_OK;
    }
    RESULT reserved(long long) override { return RESULT_OK; }
    RESULT fieldLimits(int index, bool& hasLowLow, double& lowLow, bool& hasLow, double& low,
                       bool& hasHigh, double& high, bool& hasHighHigh, double& highHigh) override {
        bool flags[4] = {};
        double limits[4] = {};
        const bool found = dictionary().scopeLimitsAt(index, flags, limits);
        if (found) {
            copyLimits(flags, limits, hasLowLow, lowLow, hasLow, low, hasHigh, high, hasHighHigh,
                       highHigh);
        }
        return asClient() ? answer(found) : RESULT_OK;
    }
    RESULT fieldLimitsByName(const std::string& name, bool& hasLowLow, double& lowLow, bool& hasLow,
                             double& low, bool& hasHigh, double& high, bool& hasHighHigh,
                             double& highHigh) override {
        bool flags[4] = {};
        double limits[4] = {};
        if (!dictionary().scopeLimitsOf(name, flags, limits)) return RESULT_NONE;
        copyLimits(flags, limits, hasLowLow, lowLow, hasLow, low, hasHigh, high, hasHighHigh,
                   highHigh);
        return RESULT_OK;
    }
    RESULT warningValue(int code, unsigned long long& value) override {
        int64_t attribute = 0;
        if (!dictionary().warningAttribute(code, attribute)) return RESULT_NONE;
        value = static_cast<unsigned long long>(attribute);
        return RESULT_OK;
    }
    RESULT warningInfo(int code, data::Record& info) override {
        return answer(dictionary().warningInfo(code, info));
    }
    RESULT fieldValueDisplay(int index, data::Record& display) override {
        return answer(dictionary().valueDisplayAt(index, display));
    }
    RESULT fieldValueDisplayByName(const std::string& name, data::Record& display) override {
        return answer(dictionary().valueDisplayOf(name, display));
    }
    RESULT fieldRecord(int index, data::RecordRef& record) override {
        return answer(dictionary().definitionAt(index, record));
    }
    RESULT defineRecord(data::Record& define) override {
        dictionary().copyPenRecords(define);
        return RESULT_OK;
    }

protected:
    virtual const CVariableDefineMap& dictionary() const = 0;
    virtual bool asClient() const { return false; }

private:
    static RESULT answer(bool done) { return done ? RESULT_OK : RESULT_NONE; }
    static void copyLimits(const bool flags[4], const double limits[4], bool& hasLowLow,
                           double& lowLow, bool& hasLow, double& low, bool& hasHigh, double& high,
                           bool& hasHighHigh, double& highHigh) {
        hasLowLow = flags[kLowLow];
        lowLow = limits[kLowLow];
        hasLow = flags[kLow];
        low = limits[kLow];
        hasHigh = flags[kHigh];
        high = limits[kHigh];
        hasHighHigh = flags[kHighHigh];
        highHigh = limits[kHighHigh];
    }
};

}  // namespace kiv::dkmkernel
