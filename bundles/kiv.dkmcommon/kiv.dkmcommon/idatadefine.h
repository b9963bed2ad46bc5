#pragma once
// The data definition of a frame: ordered named fields with a type text, label, range and
// visibility, a name and an MD5 signature of the field layout.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
class RecordRef;
}  // namespace kiv::data

namespace kiv::dkmcommon {

constexpr const char* kDataDefineId = "kiv.dkmcommon.IDataDefine";

// Operations by index take a 0-based field position, operations by name the field name. Each
// answers RESULT_OK when done and RESULT_NONE when not; outputs are written only when done
// unless an operation says otherwise. Implemented by the definition component of this bundle
// and by the data kernel's model and model client (their operation order is fixed).
class IDataDefine : public BasicComponent {
public:
    KIV_INTERFACE(IDataDefine, kDataDefineId)

    virtual RESULT fieldCount(int& count) = 0;
    virtual RESULT md5(std::string& signature) = 0;
    virtual RESULT loadDefine(const data::Record& define) = 0;
    virtual RESULT name(std::wstring& name) = 0;
    // RESULT_OK when the other definition has the same field layout.
    virtual RESULT isSameDefine(IDataDefine* other) = 0;
    virtual RESULT fieldAt(int index, std::string& name, std::string& type) = 0;
    virtual RESULT fieldByName(const std::string& name, int& index, std::string& type) = 0;
    virtual RESULT fieldRange(int index, double& min, double& max) = 0;
    virtual RESULT fieldLabel(int index, std::wstring& label) = 0;
    virtual RESULT fieldLabelByName(const std::string& name, std::wstring& label) = 0;
    // A second text stored with a field (the model's storage name).
    virtual RESULT fieldText(int index, std::string& text) = 0;
    virtual RESULT fieldTextByName(const std::string& name, std::string& text) = 0;
    virtual RESULT fieldNameByText(const std::string& text, std::string& name) = 0;
    virtual RESULT fieldExtra(int index, data::Record& extra) = 0;
    virtual RESULT fieldExtraByName(const std::string& name, data::Record& extra) = 0;
    virtual RESULT fieldVisible(int index, bool& visible) = 0;
    virtual RESULT fieldVisibleByName(const std::string& name, bool& visible) = 0;
    virtual RESULT reserved(long long value) = 0;
    // The four alarm limits (low-low, low, high, high-high), each with its enabled flag.
    virtual RESULT fieldLimits(int index, bool& hasLowLow, double& lowLow, bool& hasLow,
                               double& low, bool& hasHigh, double& high, bool& hasHighHigh,
                               double& highHigh) = 0;
    virtual RESULT fieldLimitsByName(const std::string& name, bool& hasLowLow, double& lowLow,
                                     bool& hasLow, double& low, bool& hasHigh, double& high,
                                     bool& hasHighHigh, double& highHigh) = 0;
    virtual RESULT warningValue(int code, unsigned long long& value) = 0;
    virtual RESULT warningInfo(int code, data::Record& info) = 0;
    virtual RESULT fieldValueDisplay(int index, data::Record& display) = 0;
    virtual RESULT fieldValueDisplayByName(const std::string& name, data::Record& display) = 0;
    virtual RESULT fieldRecord(int index, data::RecordRef& record) = 0;
    virtual RESULT defineRecord(data::Record& define) = 0;

    // The component as a data definition, or null.
};

}  // namespace kiv::dkmcommon
