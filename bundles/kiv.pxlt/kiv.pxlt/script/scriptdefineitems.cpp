#include "kiv.pxlt/script/scriptdefineitems.h"

#include "kiv/base/textutils.h"

namespace kiv::pxlt {

namespace {

constexpr int kValueTypeCount = 19;

// Reads the parameters of an entry, each made with the given flags; true when every read did.
bool readParameterChildren(const kx::Data& entry, int flags, std::vector<ParameterItem>& out) {
    bool all = true;
    for (int i = 0; i < entry.count(); ++i) {
        ParameterItem parameter;
        parameter.flags = flags;
        if (!parameter.read(entry.const_at(i))) all = false;
        out.push_back(parameter);
    }
    return all;
}

void writeParameterChildren(kx::Data& entry, const std::vector<ParameterItem>& parameters) {
    for (const ParameterItem& parameter : parameters) parameter.write(entry);
}

}  // namespace

ValueType valueTypeFromName(const std::string& name) {
    std::string lower = name;
    kiv::toLower(lower);
    for (int code = 0; code < kValueTypeCount; ++code) {
        if (lower == kx::ParameterTable::getValueTypeName(static_cast<ValueType>(code))) {
            return static_cast<ValueType>(code);
        }
    }
    return kx::ParameterTable::TypeNone;
}

std::string valueTypeName(int code) {
    if (code < 0 || code >= kValueTypeCount) code = 0;
    return kx::ParameterTable::getValueTypeName(static_cast<ValueType>(code));
}

bool ParameterItem::read(const kx::Data& child) {
    if (!child.isValid()) return false;
    name = child.keyword();
    std::string typeName;
    if (child.getValue("type", typeName)) type = valueTypeFromName(typeName);
    long long access = 0;
    if (child.getValue("access", access)) flags = static_cast<int>(access);
    return true;
}

// Parameters of one name share one child.
void ParameterItem::write(kx::Data& entry) const {
    kx::Data& child = entry.get(name);
    child.setKeyword(name);
    child.setValue("type", valueTypeName(type));
    child.setValue("access", static_cast<long long>(flags));
}

bool EnumDefineItem::read() {
    const kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    name = node.keyword();
    std::string typeName;
    if (node.getValue("t", typeName)) type = valueTypeFromName(typeName);
    for (int i = 0; i < node.count(); ++i) {
        const kx::Data& child = node.const_at(i);
        std::pair<std::string, std::string> pair;
        child.getValue("k", pair.first);
        child.getValue("v", pair.second);
        values.push_back(pair);
    }
    return true;
}

bool EnumDefineItem::write() const {
    kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    node.setKeyword(name);
    node.setValue("t", valueTypeName(type));
    for (const auto& [key, value] : values) {
        kx::Data& child = node.push(std::string());
        child.setValue("k", key);
        child.setValue("v", value);
    }
    return true;
}

bool SignalDefineItem::read() {
    const kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    name = node.keyword();
    node.getValue("public", isPublic);
    return readParameterChildren(node, 0, parameters);
}

bool SignalDefineItem::write() const {
    kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    node.setKeyword(name);
    if (!isPublic) node.setValue("public", false);
    writeParameterChildren(node, parameters);
    return true;
}

bool NotifyDefineItem::read() {
    const kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    name = node.keyword();
    return readParameterChildren(node, 0, parameters);
}

bool NotifyDefineItem::write() const {
    kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    node.setKeyword(name);
    writeParameterChildren(node, parameters);
    return true;
}

bool PropertyItem::read() {
    const kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    name = node.keyword();
    std::string typeName = "none";
    node.getValue("type", typeName);
    type = valueTypeFromName(typeName);
    long long number = 0;
    if (node.getValue("access", number)) access = static_cast<int>(number);
    if (node.getValue("map", map)) {
        mapped = true;
        return true;
    }
    node.getValue("enum", enumName);
    if (node.getValue("category", number)) category = static_cast<int>(number);
    mapped = false;
    return true;
}

bool PropertyItem::write() const {
    kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    node.setKeyword(name);
    if (mapped) {
        // A mapped property keeps the access it was given (the bind bit makes it bindable).
        node.setValue("map", map);
        if (access != kDefaultAccess) node.setValue("access", static_cast<long long>(access));
        return true;
    }
    node.setValue("type", valueTypeName(type));
    if (!enumName.empty()) {
        node.setValue("enum", enumName);
    } else {
        node.removeProperty("enum");
    }
    node.setValue("access", static_cast<long long>(access));
    node.setValue("category", static_cast<long long>(category));
    return true;
}

bool ServiceItem::read() {
    const kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    name = node.keyword();
    node.getValue("public", isPublic);
    node.getValue("delegate", isDelegate);
    // A parameter without an access is an in parameter, as the runtime reads it.
    return readParameterChildren(node, 0, parameters);
}

bool ServiceItem::write() const {
    kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    node.setKeyword(name);
    if (!isPublic) node.setValue("public", false);
    if (isDelegate) node.setValue("delegate", true);
    writeParameterChildren(node, parameters);
    return true;
}

bool SignalItem::write() const {
    kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    node.setKeyword(name);
    node.setValue("type", type);
    return true;
}

bool NotifyItem::write() const {
    kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    node.setKeyword(name);
    return true;
}

bool ScriptPropertyItem::read() {
    const kx::Data& node = entry.data();
    name = node.keyword();
    hasSetter = node.const_at("set").getValue("code", setterCode);
    hasGetter = node.const_at("get").getValue("code", getterCode);
    return true;
}

bool ScriptPropertyItem::write(int mode) const {
    kx::Data& node = entry.data();
    if (!node.isValid()) return false;
    node.setKeyword(name);
    if ((mode == 0 || mode == 2) && hasSetter) node.get("set").setCode("code", setterCode);
    if ((mode == 1 || mode == 2) && hasGetter) node.get("get").setCode("code", getterCode);
    return true;
}

bool ScriptCodeItem::writeService() const {
    kx::Data& node = entry.data();
    if (!node.isValid() || !hasCode) return false;
    node.setKeyword(name);
    node.setCode("code", code);
    return true;
}

bool ScriptCodeItem::writeDelegate() const {
    kx::Data& node = entry.data();
    if (!node.isValid() || !hasCode) return false;
    node.setValue("delegator", name);
    node.setCode("code", code);
    return true;
}

bool SlotItem::write() const {
    kx::Data& node = entry.data();
    if (!node.isValid() || !hasCode) return false;
    node.setValue("slot", slot);
    node.setValue("type", type);
    node.setCode("code", code);
    return true;
}

bool SignalSlotItem::write() const {
    kx::Data& node = entry.data();
    if (!node.isValid() || !hasCode) return false;
    node.setValue("sender", sender);
    node.setValue("signal", signal);
    node.setCode("code", code);
    return true;
}

}  // namespace kiv::pxlt
