// Parsing one "variabledefine" record: every check appends its message and goes on, so that
// one pass reports every fault of the definition.

#include <cmath>
#include <limits>

#include "kiv.dkmkernel/dictionary/deviceconfig.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv/base/textutils.h"
#include "kiv/support/format.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kDictionaryUnit = "Dictionary";

const VariableTypeRow kTypes[] = {
    {L"内存离散", kMemoryBool, kValueBool, "bool"},
    {L"内存整数", kMemoryInt, kValueInt32, "int32"},
    {L"内存实数", kMemoryDouble, kValueDouble, "double"},
    {L"内存字符串", kMemoryString, kValueString, "string"},
    {L"I/O离散", kIoBool, kValueBool, "bool"},
    {L"I/O整数", kIoInt, kValueInt32, "int32"},
    {L"I/O实数", kIoDouble, kValueDouble, "double"},
    {L"I/O字符串", kIoString, kValueString, "string"},
};

// Truncated toward zero, within int.
int truncated(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The pen's "range" text; none for string and invalid types.
bool penRange(const VariableDefine& define, std::string& range) {
    const bool both = define.hasMin && define.hasMax;
    switch (define.typeCode) {
        case kMemoryBool:
        case kIoBool:
            range = "(0,1)";
            return true;
        case kMemoryInt:
        case kIoInt:
            range = both ? formatString("(%d,%d)", truncated(define.minValue),
                                        truncated(define.maxValue))
                         : "(0,10000)";
            return true;
        case kMemoryDouble:
        case kIoDouble:
            range = both ? formatString("(%.0f,%.0f)", static_cast<double>(define.minValue),
                                        static_cast<double>(define.maxValue))
                         : "(0,10000)";
            return true;
        default:
            return false;
    }
}

}  // namespace

const VariableTypeRow* findVariableType(const std::wstring& text) {
    for (const VariableTypeRow& row : kTypes) {
        if (text == row.text) return &row;
    }
    return nullptr;
}

std::unique_ptr<VariableDefine> CVariableDefineMap::parseVariableDefine(
    const std::string& groupPath, const data::Record& record, data::Record& penParent,
    std::wstring& errors) {
    bool failed = false;
    auto define = std::make_unique<VariableDefine>();
    VariableDefine& d = *define;
    if (!record.getValueByName("变量名", d.name)) {
        errors += L"变量名为空。\n";
        failed = true;
    }
    d.owner = this;
    d.definition = record;
    record.getValueByName("数据库名", d.storageName);
    d.index = runningIndex_++;
    d.narrowName = toString(d.name);

    data::Record& pen = penParent.push(d.narrowName);
    pen.setValueByName("color", std::string(kPenPalette[penCounter_]));
    penCounter_ = (penCounter_ + 1) % kPaletteSize;
    pen.setValueByName("style", std::string("solid"));
    pen.setValueByName("visible", false);
    pen.setValueByName("width", 0.3);

    d.groupPath = groupPath;
    d.fullName = groupPath.empty() ? d.narrowName : groupPath + "." + d.narrowName;
    if (definitions_.count(d.fullName) != 0) {
        errors += L"变量名称" + d.name + L"出现重复。\n";
        logKernel(kDictionaryChannel, 3, kDictionaryUnit, __LINE__, errors);
        failed = true;
    }
    if (!record.getValueByName("变量标签", d.label)) d.label = d.name;

    std::wstring typeText;
    const bool typeGiven = record.getValueByName("变量类型", typeText);
    if (const VariableTypeRow* row = typeGiven ? findVariableType(typeText) : nullptr) {
        d.typeCode = row->typeCode;
        d.valueKind = row->valueKind;
        d.typeName = toWString(row->typeName);
    } else {
        d.typeCode = kInvalidType;
        errors += typeGiven ? L"变量:" + d.name + L"类型定义：" + typeText + L"错误。"
                            : L"变量:" + d.name + L"类型为空";
        failed = true;
    }

    int recordType = 1;
    record.getValueByName("记录类型", recordType);
    if (recordType == 0 || recordType == 1) {
        d.recordType = recordType;
    } else {
        errors += L"变量:" + d.name + L"记录类型错误，只能为0或1。";
        failed = true;
    }
    d.store = true;
    record.getValueByName("是否存储", d.store);
    if (d.recordType == 1) {
        d.readCacheLimit = 1;
    } else if (!record.getValueByName("读缓存上限", d.readCacheLimit)) {
        d.readCacheLimit = defaultReadCache_;
    }
    if (!record.getValueByName("写缓存上限", d.writeCacheLimit)) {
        d.writeCacheLimit = defaultWriteCache_;
    }

    record.getValueByName("变量描述", d.description);
    d.hasInitialValue = record.getValueByName("初始值", d.initialValue);
    d.hasMin = record.getValueByName("最小值", d.minValue);
    d.hasMax = record.getValueByName("最大值", d.maxValue);
    d.hasRawMin = record.getValueByName("最小原始值", d.rawMin);
    d.hasRawMax = record.getValueByName("最大原始值", d.rawMax);
    if (d.hasMin && d.hasMax && d.hasRawMin && d.hasRawMax) {
        d.scaled = true;
        const float rawSpan = std::fabs(d.rawMax - d.rawMin);
        if (static_cast<double>(rawSpan) < 1e-8) {
            errors += L"变量:" + d.name + L"最大原始值最小原始值相等。\n";
            d.scaled = false;
            failed = true;
        }
    }
    std::string range;
    if (penRange(d, range)) pen.setValueByName("range", range);

    d.samplingInterval = defaultInterval_;
    d.hasSamplingInterval = record.getValueByName("采样间隔", d.samplingInterval);

    const bool io = isIoType(d.typeCode);
    if (io) {
        std::wstring access;
        record.getValueByName("读写属性", access);
        if (access == L"只读") {
            d.access = kReadOnly;
        } else if (access == L"只写") {
            d.access = kWriteOnly;
        } else if (access == L"读写") {
            d.access = kReadWrite;
        } else {
            d.access = kInvalidAccess;
            errors += L"变量：" + d.name + L"读写属性：" + access + L"定义错误。\n";
            failed = true;
        }
    } else {
        d.access = kReadOnly;
    }

    const data::Record& valueDisplay = record.const_at("valuedisplay");
    if (valueDisplay.isValid()) {
        d.valueDisplay.copyFrom(valueDisplay, true);
        d.hasValueDisplay = true;
    }

    if (io) {
        if (mode_ == kModelMode && deviceConfig_ != nullptr) {
            record.getValueByName("连接设备", d.deviceName);
            d.device = deviceConfig_->findDevice(d.deviceName);
            if (d.device == nullptr) {
                errors +=
                    L"变量:" + d.name + L"连接设备定义：" + toWString(d.deviceName) + L"无效。\n";
                failed = true;
            }
            const data::Record& address = record.const_at("device");
            if (address.isValid()) {
                d.deviceAddress.copyFrom(address, true);
            } else {
                errors += L"变量:" + d.name + L"缺失device定义。\n";
                failed = true;
            }
        }
        float positive = 0;
        float negative = 0;
        d.hasErrorBand =
            record.getValueByName("正误差", positive) && record.getValueByName("负误差", negative);
        if (d.hasErrorBand) {
            d.positiveError = positive;
            d.negativeError = negative;
        }
    }

    const data::Record& warning = record.const_at("warning");
    if (warning.isValid() &&
        !parseWarningDefine(warning, d.valueKind, d.name, d.warning, d.warningEnabled, errors)) {
        failed = true;
    }

    if (failed) return nullptr;
    return define;
}

}  // namespace kiv::dkmkernel
