// The Lua text of a class's script pieces, and the links of delegates inside its drawings.

#include <set>
#include <string>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/object/ivm.h"
#include "kx/object/objectcontainer.h"

namespace kx {

namespace {

const wchar_t* const kScriptChannel = L"LuaVM";

bool isLuaKeyword(const std::string& name) {
    static const std::set<std::string> keywords = {
        "and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
        "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
        "repeat",   "return", "then", "true", "until",  "while"};
    return keywords.count(name) != 0;
}

// A name that Lua reads as one identifier (ASCII letters, digits and '_', no keyword).
bool isLuaName(const std::string& name) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && (i == 0 || c < '0' || c > '9')) return false;
    }
    return !isLuaKeyword(name);
}

void logSkipped(const std::string& className, const std::string& name, int line) {
    logWrite(kScriptChannel,
             logOrigin(__FILE__, line) + toWString(className) + L" : script name skipped: " +
                 toWString(name),
             3, true);
}

// The object path and event name of a delegator "path.event"; false without a '.'.
bool splitDelegator(const std::string& delegator, std::string& path, std::string& event) {
    const size_t dot = delegator.rfind('.');
    if (dot == std::string::npos) return false;
    path = delegator.substr(0, dot);
    event = delegator.substr(dot + 1);
    return true;
}

DbObject* findObject(IObjectContainer* drawing, const std::string& path) {
    return drawing->find(path);
}

// Assembles function texts while counting the lines of the script.
class ScriptWriter {
public:
    ScriptWriter(const std::string& className, const ClassDefine::ScriptCode& custom)
        : className_(className) {
        if (custom.lineCount >= 1) {
            text_ = custom.code + "\n";
            line_ = custom.lineCount + 1;
        }
    }

    // Emits "function name(parameters)"; names that Lua would not read as one identifier are
    // skipped and logged.
    bool emitFunction(const std::string& name, const std::vector<std::string>& parameters,
                      ClassDefine::ScriptCode& code) {
        if (!isLuaName(name)) {
            logSkipped(className_, name, __LINE__);
            return false;
        }
        std::string list;
        for (const std::string& parameter : parameters) {
            if (!isLuaName(parameter)) {
                logSkipped(className_, name + "(" + parameter + ")", __LINE__);
                return false;
            }
            list += (list.empty() ? "" : ", ") + parameter;
        }
        code.line = line_;
        text_ += "function " + name + "(" + list + ")\n" + code.code + "\nend\n";
        line_ += code.lineCount + 2;
        return true;
    }
    bool emitFunction(const std::string& name, const ParameterTable& table,
                      ClassDefine::ScriptCode& code) {
        std::vector<std::string> names;
        for (int i = 0; i < table.count(); ++i) names.push_back(table.at(i).name);
        return emitFunction(name, names, code);
    }

    const std::string& text() const { return text_; }

private:
    std::string className_;
    std::string text_;
    int line_ = 0;
};

}  // namespace

bool ClassDefine::generateCode(IObjectContainer* drawing) {
    if (!vm_) return false;
    if (codeGenerated_) {
        if (!drawing) return true;
        // The types were resolved at the first generation; a recording still lists their
        // classes.
        recordTypeClasses();
        for (const auto& [key, code] : serviceCode_) {
            std::string path;
            std::string event;
            if (!splitDelegator(code.delegator, path, event)) continue;
            DbObject* object = findObject(drawing, path);
            if (object && !object->setDelegate(event, drawing->object(), key)) {
                logWrite(
                    kScriptChannel,
                    logOrigin(__FILE__, __LINE__) + L"建立委托方法链接失败: " + toWString(event), 3,
                    true);
            }
        }
        return true;
    }

    ScriptWriter writer(name_, customCode_);
    for (auto& [name, code] : propertySetCode_) {
        if (findPropertyDefine(name).isValid())
            writer.emitFunction("_on_set_" + name, std::vector<std::string>{name}, code);
    }
    for (auto& [name, code] : propertyGetCode_) {
        if (findPropertyDefine(name).isValid())
            writer.emitFunction("_on_get_" + name, std::vector<std::string>{}, code);
    }
    for (auto& [name, code] : serviceCode_) {
        const ParameterTable& service = findServiceDefine(name);
        if (service.isValid()) {
            writer.emitFunction(name, service, code);
            continue;
        }
        std::string path;
        std::string event;
        if (!drawing || !splitDelegator(code.delegator, path, event)) continue;
        DbObject* object = findObject(drawing, path);
        const ClassDefine* objectClass = object ? object->classDefine() : nullptr;
        if (!objectClass) continue;
        const ParameterTable& target = objectClass->findServiceDefine(event);
        if (!target.isValid() || !target.isDelegate()) continue;
        const std::string function = replaceString("_on_" + path + "_" + event, '.', '_');
        if (!isLuaName(function)) {
            logSkipped(name_, function, __LINE__);
            continue;
        }
        auto* table = new ParameterTable(target);
        table->setPublic(false);
        table->setDelegate(false);
        auto [it, added] = serviceDefines_.emplace(function, table);
        if (!added) {
            delete it->second;
            it->second = table;
        }
        if (object->setDelegate(event, drawing->object(), function))
            writer.emitFunction(function, *table, code);
    }
    if (drawing) {
        for (auto& [key, slot] : signalSlots_) {
            const DbObject* sender = findObject(drawing, slot.sender);
            const ClassDefine* senderClass = sender ? sender->classDefine() : nullptr;
            if (!senderClass) continue;
            const ParameterTable& signal = senderClass->findSignalDefine(slot.signal, true);
            if (signal.isValid()) writer.emitFunction(key, signal, slot.code);
        }
        for (auto& [key, slot] : customSignalSlots_) {
            const ParameterTable& type = getSignalType(slot.type);
            if (type.isValid()) writer.emitFunction(key, type, slot.code);
        }
    }

    codeGenerated_ = true;
    if (writer.text().empty()) return true;
    return vm_->load(writer.text());
}

}  // namespace kx
