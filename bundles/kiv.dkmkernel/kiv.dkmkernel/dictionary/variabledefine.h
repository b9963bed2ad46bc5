#pragma once
// One variable of the data dictionary, and the table of variable types.

#include <string>
#include <string_view>

#include "kiv.dkmkernel/dictionary/warningdefine.h"
#include "kiv/data/record.h"

namespace kiv::dkmkernel {

class CVariableDefineMap;
class IDevice;

// Variable types ("变量类型"): memory types 0-3, I/O types 4-7; kInvalidType otherwise.
enum VariableType : int {
    kMemoryBool = 0,
    kMemoryInt = 1,
    kMemoryDouble = 2,
    kMemoryString = 3,
    kIoBool = 4,
    kIoInt = 5,
    kIoDouble = 6,
    kIoString = 7,
    kInvalidType = 100,
};

// Read/write access of an I/O variable ("读写属性"); memory variables are read-only.
enum VariableAccess : int {
    kReadOnly = 0,
    kWriteOnly = 1,
    kReadWrite = 2,
    kInvalidAccess = 100,
};

struct VariableTypeRow {
    std::wstring_view text;
    int typeCode;
    int valueKind;
    std::wstring_view typeName;
};

// The row of a type text, or null.
const VariableTypeRow* findVariableType(const std::wstring& text);
inline bool isIoType(int typeCode) {
    return typeCode >= kIoBool && typeCode <= kIoString;
}

struct VariableDefine {
    std::wstring name;      // "变量名"
    std::string groupPath;  // dotted keywords of the enclosing groups ("" at top level)
    std::string fullName;   // groupPath.name, the dictionary's key
    int index = 0;          // running number over every definition met, failed ones included
    std::string narrowName;
    std::wstring label;       // "变量标签", else the name
    std::string storageName;  // "数据库名"
    int typeCode = kInvalidType;
    int valueKind = 0;
    std::wstring description;  // "变量描述"
    bool hasInitialValue = false;
    float initialValue = 0;
    std::wstring_view typeName;  // "bool", "int32", "double" or "string", of the type table
    bool store = true;           // "是否存储"
    int recordType = 100;        // "记录类型": 0 or 1
    int readCacheLimit = 1;
    int writeCacheLimit = 1;
    // The "variabledefine" record itself, in the dictionary's own record (until the next load);
    // a reference to it is made only when one is asked for, so that a reload can fill the
    // record in place.
    const data::Record* definition = nullptr;
    IDevice* device = nullptr;   // the driver of the variable's device (model mode, I/O only)
    data::Record deviceAddress;  // the child "device"
    float minValue = 0;
    float maxValue = 0;
    float rawMin = 0;
    float rawMax = 0;
    bool hasMin = false;
    bool hasMax = false;
    bool hasRawMin = false;
    bool hasRawMax = false;
    bool scaled = false;     // all four ranges given and the raw range not degenerate
    std::string deviceName;  // "连接设备": the device path
    int access = kInvalidAccess;
    int samplingInterval = 0;  // milliseconds
    bool hasSamplingInterval = false;
    bool warningEnabled = false;
    WarningDefine warning;
    bool hasErrorBand = false;
    float positiveError = 0;  // "正误差"
    float negativeError = 0;  // "负误差"
    bool hasValueDisplay = false;
    data::Record valueDisplay;
    CVariableDefineMap* owner = nullptr;
};

}  // namespace kiv::dkmkernel
