#pragma once
// The plain item records a script definition model reads a class definition's entries into
// and writes them back from: each ends with a weak reference to the entry it came from. The
// readers append to lists without emptying them; the writers keep what they do not own.

#include <string>
#include <utility>
#include <vector>

#include "kx/data/data.h"
#include "kx/value/parametertable.h"

namespace kiv::pxlt {

using ValueType = kx::ParameterTable::Type;

// The code of a value type name, compared after lower-casing; 0 for an unknown name.
ValueType valueTypeFromName(const std::string& name);
// The name of a code ("none" for a code out of range).
std::string valueTypeName(int code);

// Parameter flags.
constexpr int kParameterOut = 0x01;
constexpr int kParameterArray = 0x20;
// The access of a property or service parameter that says none.
constexpr int kDefaultAccess = 15;

struct ParameterItem {
    std::string name;
    ValueType type = kx::ParameterTable::TypeNone;
    int flags = 0;

    bool read(const kx::Data& child);
    void write(kx::Data& entry) const;
};

struct EnumDefineItem {
    std::string name;
    ValueType type = kx::ParameterTable::TypeNone;
    std::vector<std::pair<std::string, std::string>> values;
    kx::DataRef entry;

    bool read();
    bool write() const;
};

struct SignalDefineItem {
    bool isPublic = true;
    std::string name;
    std::vector<ParameterItem> parameters;
    kx::DataRef entry;

    bool read();
    bool write() const;
};

struct NotifyDefineItem {
    std::string name;
    std::vector<ParameterItem> parameters;
    kx::DataRef entry;

    bool read();
    bool write() const;
};

struct PropertyItem {
    std::string name;
    ValueType type = kx::ParameterTable::TypeNone;
    std::string enumName;
    int access = kDefaultAccess;
    int category = 0;
    bool mapped = false;
    std::string map;
    kx::DataRef entry;

    bool read();
    bool write() const;
};

struct ServiceItem {
    std::string name;
    bool isPublic = true;
    bool isDelegate = false;
    std::vector<ParameterItem> parameters;
    kx::DataRef entry;

    bool read();
    bool write() const;
};

struct SignalItem {
    std::string name;
    std::string type;
    kx::DataRef entry;

    bool write() const;
};

struct NotifyItem {
    std::string name;
    kx::DataRef entry;

    bool write() const;
};

struct ScriptPropertyItem {
    std::string name;
    bool hasSetter = false;
    std::string setterCode;
    bool hasGetter = false;
    std::string getterCode;
    kx::DataRef entry;

    bool read();
    // Mode 0 writes the setter, 1 the getter, 2 both; any other mode only the keyword.
    bool write(int mode) const;
};

struct ScriptCodeItem {
    std::string name;
    std::string code;
    bool hasCode = false;
    kx::DataRef entry;

    bool writeService() const;
    bool writeDelegate() const;
};

struct SlotItem {
    std::string name;
    std::string slot;
    std::string type;
    std::string code;
    bool hasCode = false;
    kx::DataRef entry;

    bool write() const;
};

struct SignalSlotItem {
    std::string name;
    std::string sender;
    std::string signalType;
    std::string signal;
    std::string code;
    bool hasCode = false;
    kx::DataRef entry;

    bool write() const;
};

}  // namespace kiv::pxlt
