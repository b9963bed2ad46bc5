// Turning a definition tree ("define", "interface", "script") into a class's interface.

#include <algorithm>
#include <cstdlib>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/init.h"
#include "kx/object/classdefine.h"
#include "kx/object/ivm.h"

namespace kx {

namespace {

template <class Map>
void deleteValues(Map& map) {
    for (auto& entry : map) delete entry.second;
    map.clear();
}

// Stores a new entry, freeing the one it replaces.
template <class Map, class Value>
void replaceEntry(Map& map, const std::string& name, Value* value) {
    auto [it, added] = map.emplace(name, value);
    if (!added) {
        delete it->second;
        it->second = value;
    }
}

ParameterTable::Type typeOf(const Data& node) {
    return ParameterTable::getValueType(node.getString("type", std::string()));
}

// Fills a table with the parameter children of a node; false when a parameter has no known
// type or is refused by the table.
bool readParameters(const Data& node, ParameterTable& table, bool withAccess) {
    for (int i = 0; i < node.count(); ++i) {
        const Data& parameter = node.const_at(i);
        const ParameterTable::Type type = typeOf(parameter);
        if (type == ParameterTable::TypeNone) return false;
        const auto access =
            withAccess ? static_cast<uint8_t>(parameter.getInt("access", 0) & 0xff) : uint8_t{0};
        if (!table.append(parameter.keyword(), type, access)) return false;
    }
    return true;
}

void splitNames(const Data& node, const char* key, std::vector<std::string>& out) {
    const DataVar& value = node.getValue(key);
    if (value.isValid()) splitString(value.toString(), ',', out);
}

void addNames(const Data& node, const char* key, ClassDefine::NameSet& out) {
    std::vector<std::string> names;
    splitNames(node, key, names);
    out.insert(names.begin(), names.end());
}

// The leading decimal integer after optional blanks and a sign, clamped to a colour channel.
int colorChannel(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(value, 0L, 255L));
}

// The "code" of a script node, trimmed; false when there is none.
bool readCode(const Data& node, ClassDefine::ScriptCode& out) {
    const std::string code = node.getString("code", std::string());
    if (code.empty()) return false;
    out.lineCount = ClassDefine::checkCode(code, out.code);
    return true;
}

struct HookParameter {
    const char* name;
    ParameterTable::Type type;
};

struct ScriptHook {
    const char* name;
    std::vector<HookParameter> parameters;
};

const std::vector<ScriptHook>& scriptHooks() {
    static const std::vector<ScriptHook> hooks = {
        {"onInit", {}},
        {"onRun", {}},
        {"onDataInit", {{"field", ParameterTable::TypeNone}}},
        {"onDataChanged",
         {{"field", ParameterTable::TypeString},
          {"value", ParameterTable::TypeNone},
          {"vtype", ParameterTable::TypeInt},
          {"dt", ParameterTable::TypeDateTime},
          {"alarmCode", ParameterTable::TypeInt},
          {"vformat", ParameterTable::TypeString}}},
        {"onTranslate", {}},
        {"onViewVisibleChanged", {}},
        {"onDataQuery", {{"data", ParameterTable::TypeData}}},
    };
    return hooks;
}

std::string delegateKey(const std::string& delegator, size_t dot) {
    const std::string key = "_on_" + delegator.substr(0, dot) + "_" + delegator.substr(dot + 1);
    return replaceString(key, '.', '_');
}

}  // namespace

void ClassDefine::clear() {
    mappedPropertiesReady_ = false;
    codeGenerated_ = false;
    supportDataBindDefine_ = false;
    singleton_ = false;
    propertySetCode_.clear();
    propertyGetCode_.clear();
    serviceCode_.clear();
    signalSlots_.clear();
    customSignalSlots_.clear();
    notifySlots_.clear();
    deleteValues(propertyDefines_);
    deleteValues(serviceDefines_);
    deleteValues(signalDefines_);
    deleteValues(notifyDefines_);
    deleteValues(signalTypes_);
    deleteValues(notifyTypes_);
    delete vm_;
    vm_ = nullptr;
    propertyOrder_.clear();
    ignoredProperties_.clear();
    ignoredServices_.clear();
    ignoredSignals_.clear();
    customCode_ = ScriptCode();
}

bool ClassDefine::generateInterface(const Data& tree) {
    if (!isValid()) return false;
    clear();
    const Data& define = tree.const_at("define");
    if (define.isValid() && !readDefineSection(define)) return false;
    const Data& interface = tree.const_at("interface");
    if (interface.isValid() && !readInterfaceSection(interface)) return false;
    if (define.isValid()) {
        const Data& enums = define.const_at("enums");
        if (enums.isValid()) enums_.copyFrom(enums);
    }
    const Data& script = tree.const_at("script");
    if (script.isValid()) {
        const DataVar& type = script.getValue("type");
        if (!type.isValid() || type.toString() == "lua") readScriptSection(script);
    }
    return true;
}

bool ClassDefine::readDefineSection(const Data& define) {
    singleton_ = true;
    define.getValue("singleton", singleton_);

    const Data& signalDefines = define.const_at("signals");
    for (int i = 0; i < signalDefines.count(); ++i) {
        const Data& node = signalDefines.const_at(i);
        auto* table = new ParameterTable(false);
        if (!node.getBool("public", true)) table->setPublic(false);
        if (!readParameters(node, *table, true)) {
            delete table;
            return false;
        }
        table->setFullType(node.keyword());
        replaceEntry(signalTypes_, node.keyword(), table);
    }

    const Data& notifies = define.const_at("notifies");
    for (int i = 0; i < notifies.count(); ++i) {
        const Data& node = notifies.const_at(i);
        auto* table = new ParameterTable(false);
        for (int p = 0; p < node.count(); ++p) {
            const Data& parameter = node.const_at(p);
            const ParameterTable::Type type = typeOf(parameter);
            const wchar_t* failure = nullptr;
            if (type == ParameterTable::TypeNone)
                failure = L"读公告定义参数类型错误:";
            else if (!table->append(parameter.keyword(), type, 0))
                failure = L"添加公告定义参数类型错误:";
            if (failure) {
                logWrite(L"ClassDefine",
                         logOrigin(__FILE__, __LINE__) + failure + toWString(node.keyword()), 3,
                         true);
                delete table;
                return false;
            }
        }
        table->setFullType(node.keyword());
        replaceEntry(notifyTypes_, node.keyword(), table);
    }

    const DataVar& color = define.getValue("color");
    if (color.type() == DT_STRING) {
        std::vector<std::string> parts;
        splitString(color.toString(), ',', parts);
        if (parts.size() >= 3) {
            color_ = QColor(colorChannel(parts[0]), colorChannel(parts[1]), colorChannel(parts[2]),
                            parts.size() > 3 ? colorChannel(parts[3]) : 255);
        }
    }
    return true;
}

bool ClassDefine::readInterfaceSection(const Data& interface) {
    const Data& properties = interface.const_at("properties");
    if (properties.count() > 0) {
        for (int i = 0; i < properties.count(); ++i) {
            const Data& node = properties.const_at(i);
            const ParameterTable::Type type = typeOf(node);
            std::string mappedObject;
            std::string mappedProperty;
            if (type == ParameterTable::TypeNone) {
                const DataVar& map = node.getValue("map");
                if (!map.isValid()) return false;
                std::vector<std::string> parts;
                splitString(map.toString(), '.', parts);
                if (parts.size() < 2) continue;
                mappedProperty = parts.back();
                parts.pop_back();
                for (const std::string& part : parts)
                    mappedObject += (mappedObject.empty() ? "" : ".") + part;
            }
            const auto access =
                static_cast<uint16_t>(node.getInt("access", Property::AccessDefault) & 0xffff);
            if (access & Property::AccessDataBind) supportDataBindDefine_ = true;
            const auto category = static_cast<uint16_t>(node.getInt("category", 0) & 0xff);
            const std::string enumName = node.getString("enum", std::string());
            if (access != 0) {
                auto* property = new Property(*this, node.keyword(), type, access, category,
                                              !enumName.empty(), enumName);
                if (!mappedObject.empty()) property->mapTo(mappedObject, mappedProperty);
                replaceEntry(propertyDefines_, node.keyword(), property);
            }
            singleton_ = false;
        }
        splitNames(properties, "order", propertyOrder_);
        mergePropertyOrder(propertyOrder_);
        addNames(properties, "ignore", ignoredProperties_);
    }

    const Data& services = interface.const_at("services");
    for (int i = 0; i < services.count(); ++i) {
        const Data& node = services.const_at(i);
        auto* table = new ParameterTable(node.getBool("delegate", false));
        if (!node.getBool("public", true)) table->setPublic(false);
        if (!readParameters(node, *table, true)) {
            delete table;
            return false;
        }
        replaceEntry(serviceDefines_, node.keyword(), table);
    }
    if (services.isValid()) addNames(services, "ignore", ignoredServices_);

    const Data& signalDefines = interface.const_at("signals");
    for (int i = 0; i < signalDefines.count(); ++i) {
        const Data& node = signalDefines.const_at(i);
        const DataVar& typeText = node.getValue("type");
        if (!typeText.isValid()) continue;
        const ParameterTable& found = findSignalType(typeText.toString(), true);
        if (!found.isValid()) continue;
        auto* table = new ParameterTable(found);
        table->setFullType(typeText.toString());
        replaceEntry(signalDefines_, node.keyword(), table);
    }
    if (signalDefines.isValid()) addNames(signalDefines, "ignore", ignoredSignals_);
    return true;
}

void ClassDefine::readScriptSection(const Data& script) {
    const std::string custom = script.getString("custom", std::string());
    if (!custom.empty()) {
        customCode_.lineCount = checkCode(custom, customCode_.code);
        customCode_.line = 0;
        singleton_ = false;
    }

    const Data& properties = script.const_at("properties");
    for (int i = 0; i < properties.count(); ++i) {
        const Data& node = properties.const_at(i);
        ScriptCode code;
        if (readCode(node.const_at("set"), code)) {
            propertySetCode_[node.keyword()] = code;
            singleton_ = false;
        }
        code = ScriptCode();
        if (readCode(node.const_at("get"), code)) {
            propertyGetCode_[node.keyword()] = code;
            singleton_ = false;
        }
    }

    const Data& services = script.const_at("services");
    for (int i = 0; i < services.count(); ++i) {
        const Data& node = services.const_at(i);
        ScriptCode code;
        if (!readCode(node, code)) continue;
        serviceCode_[node.keyword()] = code;
        singleton_ = false;
    }

    const Data& delegates = script.const_at("delegates");
    for (int i = 0; i < delegates.count(); ++i) {
        const Data& node = delegates.const_at(i);
        ScriptCode code;
        const DataVar& delegator = node.getValue("delegator");
        if (!readCode(node, code) || delegator.type() != DT_STRING) continue;
        const std::string& path = delegator.toString();
        const size_t dot = path.rfind('.');
        if (dot != std::string::npos) {
            code.delegator = path;
            serviceCode_[delegateKey(path, dot)] = code;
        }
        singleton_ = false;
    }

    for (const ScriptHook& hook : scriptHooks()) {
        ScriptCode code;
        if (!readCode(script.const_at(hook.name), code)) continue;
        serviceCode_[hook.name] = code;
        auto* table = new ParameterTable(false);
        for (const HookParameter& parameter : hook.parameters)
            table->append(parameter.name, parameter.type, 0);
        replaceEntry(serviceDefines_, hook.name, table);
        singleton_ = false;
    }

    const Data& signalSlots = script.const_at("signalslots");
    for (int i = 0; i < signalSlots.count(); ++i) {
        const Data& node = signalSlots.const_at(i);
        SignalSlot slot;
        slot.sender = node.getString("sender", std::string());
        slot.signal = node.getString("signal", std::string());
        if (!readCode(node, slot.code) || slot.sender.empty() || slot.signal.empty()) continue;
        signalSlots_["_on_" + slot.sender + "_" + slot.signal] = slot;
        singleton_ = false;
    }

    const Data& customSlots = script.const_at("csignalslots");
    for (int i = 0; i < customSlots.count(); ++i) {
        const Data& node = customSlots.const_at(i);
        CustomSignalSlot slot;
        slot.type = node.getString("type", std::string());
        slot.slot = node.getString("slot", std::string());
        if (!readCode(node, slot.code) || slot.type.empty() || slot.slot.empty()) continue;
        customSignalSlots_[slot.slot] = slot;
        singleton_ = false;
    }

    const Data& notifySlots = script.const_at("notifyslots");
    for (int i = 0; i < notifySlots.count(); ++i) {
        const Data& node = notifySlots.const_at(i);
        NotifySlot slot;
        slot.notify = node.getString("notify", std::string());
        if (!readCode(node, slot.code) || slot.notify.empty()) continue;
        notifySlots_[node.keyword()] = slot;
        singleton_ = false;
    }

    if (!singleton_) vm_ = createVM(VM_LUA, this);
}

bool ClassDefine::writeInterface(Data& tree) const {
    Data& define = tree.get("define");
    if (!signalTypes_.empty()) define.at("signals");
    return false;
}

}  // namespace kx
