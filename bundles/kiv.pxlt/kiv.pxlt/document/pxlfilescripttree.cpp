// The script tree record of the component document: handlers, custom code, custom slots,
// definitions, interface and the drawing's objects with their signals and delegates.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/pxlwidget.h"
#include "kiv.pxlt/script/membersignatures.h"
#include "kiv.pxlt/support/recordorders.h"
#include "kiv/base/textutils.h"

namespace kiv::pxlt {

namespace {

std::wstring scriptTreeIcon(const char* file) {
    return L":lib/pxlt/icon/" + kiv::toWString(file);
}

std::wstring scriptTreeIconPair(bool hasCode, const char* plain, const char* linked) {
    return scriptTreeIcon(hasCode ? linked : plain);
}

data::Record& scriptTreeNode(data::Record& parent, const std::string& keyword, const wchar_t* type,
                             const std::wstring& label) {
    data::Record& node = parent.get(keyword);
    node.setValueByName("*", std::wstring(type));
    node.setValueByName("label", label);
    return node;
}

void scriptTreeHandler(data::Record& parent, const char* name, bool hasCode) {
    const std::wstring wide = kiv::toWString(name);
    data::Record& node = scriptTreeNode(parent, name, wide.c_str(), wide);
    node.setValueByName("hasCode", hasCode);
    node.setValueByName("icon", scriptTreeIconPair(hasCode, "method.png", "method_lnk.png"));
}

data::Record& scriptTreeCategory(data::Record& parent, const std::string& keyword,
                                 const wchar_t* type, const wchar_t* label, std::size_t count,
                                 const char* icon) {
    data::Record& node = scriptTreeNode(parent, keyword, type, label);
    node.setValueByName("count", static_cast<unsigned int>(count));
    node.setValueByName("icon", scriptTreeIcon(icon));
    return node;
}

// An entry node with its type, its name under nameKey (none when null) and the name as label.
data::Record& scriptTreeEntry(data::Record& category, const std::string& name, const wchar_t* type,
                              const char* nameKey) {
    data::Record& node = category.push(name);
    node.setValueByName("*", std::wstring(type));
    if (nameKey != nullptr) node.setValueByName(nameKey, name);
    node.setValueByName("label", kiv::toWString(name));
    return node;
}

void scriptTreeSlot(data::Record& category, const SlotItem& item, const wchar_t* type,
                    const char* icon) {
    data::Record& node = category.push(item.slot);
    node.setValueByName("*", std::wstring(type));
    node.setValueByName("name", item.name);
    node.setValueByName("slot", item.slot);
    node.setValueByName("type", item.type);
    node.setValueByName("icon", scriptTreeIcon(icon));
    node.setValueByName("hasCode", true);
}

}  // namespace

RESULT PXLFileImpl::fillScriptTree(int mode, data::Record& out) {
    const int hostMode = designerKind();
    const bool dataHandlers = hostMode >= 1 && hostMode <= 254;
    scriptTreeHandler(out, "onInit", scriptDefine_.hasOnInit());
    scriptTreeHandler(out, "onRun", scriptDefine_.hasOnRun());
    scriptTreeHandler(out, "onTranslate", scriptDefine_.hasOnTranslate());
    if (dataHandlers) {
        scriptTreeHandler(out, "onDataInit", scriptDefine_.hasOnDataInit());
        scriptTreeHandler(out, "onDataChanged", scriptDefine_.hasOnDataChanged());
        scriptTreeHandler(out, "onDataQuery", scriptDefine_.hasOnDataQuery());
    }
    const bool custom = scriptDefine_.hasCustomCode();
    data::Record& customCode = scriptTreeNode(out, "customCode", L"customCode", L"自定义方法");
    customCode.setValueByName("hasCode", custom);
    customCode.setValueByName("icon", scriptTreeIconPair(custom, "method.png", "method_lnk.png"));

    fillCustomSlotNodes(out);
    fillDefineNodes(out);
    fillInterfaceNodes(out);
    fillObjectNodes(mode, out);
    return RESULT_OK;
}

void PXLFileImpl::fillCustomSlotNodes(data::Record& out) {
    std::vector<std::string> signalSlots;
    std::vector<std::string> notifySlots;
    scriptDefine_.listCSignalSlots(signalSlots);
    scriptDefine_.listNotifySlots(notifySlots);
    if (signalSlots.empty() && notifySlots.empty()) return;
    data::Record& root = scriptTreeNode(out, "customSlotsCode", L"customslots_root", L"槽方法");
    if (!signalSlots.empty()) {
        data::Record& category =
            scriptTreeCategory(root, "信号槽", L"customslots_signalslot_category", L"信号槽",
                               signalSlots.size(), "signalslot.png");
        for (const std::string& name : signalSlots) {
            SlotItem item;
            if (scriptDefine_.findCSignalSlot(name, item)) {
                scriptTreeSlot(category, item, L"customslots_signalslot", "siglnk.png");
            }
        }
    }
    if (!notifySlots.empty()) {
        data::Record& category =
            scriptTreeCategory(root, "公告槽", L"customslots_notifyslot_category", L"公告槽",
                               notifySlots.size(), "notifyslot.png");
        for (const std::string& name : notifySlots) {
            SlotItem item;
            if (scriptDefine_.findNotifySlot(name, item)) {
                scriptTreeSlot(category, item, L"customslots_notifyslot", "notifylnk.png");
            }
        }
    }
}

void PXLFileImpl::fillDefineNodes(data::Record& out) {
    data::Record& define = scriptTreeNode(out, "define", L"define_root", L"定义");
    define.setValueByName("singleton", scriptDefine_.isSingleton());
    define.setValueByName("tips", std::wstring());
    std::vector<std::string> names;
    scriptDefine_.listEnums(names);
    if (!names.empty()) {
        data::Record& category = scriptTreeCategory(define, "enums", L"define_category",
                                                    L"枚举定义", names.size(), "enum_define.png");
        for (const std::string& name : names) {
            category.push(name).setValueByName("label", kiv::toWString(name));
        }
    }
    scriptDefine_.listDefineSignals(names);
    if (!names.empty()) {
        data::Record& category = scriptTreeCategory(define, "signals", L"define_category",
                                                    L"信号定义", names.size(), "signal_define.png");
        for (const std::string& name : names) {
            SignalDefineItem item;
            scriptDefine_.findDefineSignal(name, item);
            scriptTreeEntry(category, name, L"define_signal", nullptr)
                .setValueByName("public", item.isPublic);
        }
    }
    scriptDefine_.listDefineNotifies(names);
    if (!names.empty()) {
        data::Record& category = scriptTreeCategory(define, "notifies", L"define_category",
                                                    L"公告定义", names.size(), "notify_define.png");
        for (const std::string& name : names) {
            category.push(name).setValueByName("label", kiv::toWString(name));
        }
    }
}

void PXLFileImpl::fillInterfaceNodes(data::Record& out) {
    data::Record& root = scriptTreeNode(out, "interface", L"interface_root", L"接口定义");
    std::vector<PropertyItem> properties;
    scriptDefine_.listInterfacePropertyItems(properties);
    if (!properties.empty()) {
        data::Record& category = scriptTreeCategory(root, "properties", L"interface_category",
                                                    L"属性", properties.size(), "property.png");
        for (const PropertyItem& property : properties) {
            if (property.mapped) {
                data::Record& node = category.push(property.name);
                node.setValueByName("*", std::wstring(L"interface_property"));
                node.setValueByName("name", property.name);
                node.setValueByName("label",
                                    kiv::toWString("<font color=\"Peru\"><b>" +
                                                   htmlEscaped(property.name) + "</b></font>"));
                node.setValueByName("isMap", true);
                continue;
            }
            if ((property.access & 3) == 0) continue;
            data::Record& node = category.push(property.name);
            node.setValueByName("*", std::wstring(L"interface_property"));
            node.setValueByName("name", property.name);
            node.setValueByName("label", kiv::toWString(property.name));
            node.setValueByName("isMap", false);
            ScriptPropertyItem script;
            const bool scripted = scriptDefine_.findScriptProperty(property.name, script);
            for (const bool getter : {true, false}) {
                if ((property.access & (getter ? 1 : 2)) == 0) continue;
                const bool hasCode = scripted && (getter ? script.hasGetter : script.hasSetter);
                data::Record& accessor = node.push(getter ? "onGet" : "onSet");
                accessor.setValueByName("*", std::wstring(L"interface_property_script"));
                accessor.setValueByName("label", std::wstring(getter ? L"onGet" : L"onSet"));
                accessor.setValueByName("name", property.name);
                accessor.setValueByName("scriptytype", std::string(getter ? "get" : "set"));
                accessor.setValueByName(
                    "icon", getter ? scriptTreeIconPair(hasCode, "get.png", "get_lnk.png")
                                   : scriptTreeIconPair(hasCode, "set.png", "set_lnk.png"));
                accessor.setValueByName("hasCode", hasCode);
            }
        }
        PropertySort order;
        category.sort(&order);
    }
    std::vector<std::string> names;
    scriptDefine_.listInterfaceServices(names);
    if (!names.empty()) {
        data::Record& category = scriptTreeCategory(root, "services", L"interface_category",
                                                    L"方法", names.size(), "service.png");
        for (const std::string& name : names) {
            ServiceItem service;
            scriptDefine_.findInterfaceService(name, service);
            ScriptCodeItem script;
            const bool hasCode = scriptDefine_.findScriptService(name, script) && script.hasCode;
            data::Record& node = category.push(name);
            node.setValueByName("*", std::wstring(L"interface_method"));
            node.setValueByName("label", kiv::toWString(name));
            node.setValueByName("name", name);
            node.setValueByName("public", service.isPublic);
            node.setValueByName("delegate", service.isDelegate);
            node.setValueByName("tips", std::wstring(service.isDelegate ? L"委托" : L""));
            node.setValueByName("icon",
                                scriptTreeIconPair(hasCode, "method.png", "method_lnk.png"));
            node.setValueByName("hasCode", hasCode);
        }
    }
    scriptDefine_.listInterfaceSignals(names);
    if (!names.empty()) {
        data::Record& category = scriptTreeCategory(root, "signals", L"interface_category", L"信号",
                                                    names.size(), "signal.png");
        for (const std::string& name : names) {
            scriptTreeEntry(category, name, L"interface_signal", "name");
        }
    }
    scriptDefine_.listInterfaceNotifies(names);
    if (!names.empty()) {
        data::Record& category = scriptTreeCategory(root, "notifies", L"interface_category",
                                                    L"公告", names.size(), "notify.png");
        for (const std::string& name : names) {
            scriptTreeEntry(category, name, L"interface_notify", "type");
        }
    }
}

// Mode 0 lists every object with an id and all its members; any other mode only the scripted
// objects and their members with code.
void PXLFileImpl::fillObjectNodes(int mode, data::Record& out) {
    std::vector<ObjectMemberRecord> objects;
    scriptDefine_.collectObjectMembers(objects);
    if (objects.empty()) return;
    const bool all = mode == 0;
    std::vector<std::string> classes;
    std::map<std::string, std::vector<const ObjectMemberRecord*>> byClass;
    for (const ObjectMemberRecord& object : objects) {
        if (!all && !object.hasCode) continue;
        auto& members = byClass[object.className];
        if (members.empty()) classes.push_back(object.className);
        members.push_back(&object);
    }
    data::Record& content = scriptTreeNode(out, "content", L"object_root", L"实体");
    for (const std::string& className : classes) {
        std::vector<const ObjectMemberRecord*>& members = byClass[className];
        std::stable_sort(members.begin(), members.end(),
                         [](const ObjectMemberRecord* a, const ObjectMemberRecord* b) {
                             return a->objectId < b->objectId;
                         });
        data::Record& category = scriptTreeNode(content, className, L"object_category",
                                                kiv::toWString(htmlEscaped(className)));
        category.setValueByName("count", static_cast<unsigned int>(members.size()));
        for (const ObjectMemberRecord* object : members) {
            data::Record& node = category.push(object->objectId);
            node.setValueByName("*", std::wstring(L"object_object"));
            node.setValueByName("label", kiv::toWString(htmlEscaped(object->objectId)));
            for (const SignalSlotCandidate& signal : object->signalSlots) {
                if (!all && !signal.hasCode) continue;
                data::Record& child = node.push(signal.slotName);
                child.setValueByName("*", std::wstring(L"object_object_signal"));
                child.setValueByName("signal", signal.signalName);
                child.setValueByName("label", kiv::toWString(htmlEscaped(signal.slotName)));
                child.setValueByName("hasCode", signal.hasCode);
                child.setValueByName("icon",
                                     scriptTreeIconPair(signal.hasCode, "sig.png", "siglnk.png"));
            }
            for (const DelegateCandidate& delegate : object->delegates) {
                if (!all && !delegate.hasCode) continue;
                data::Record& child = node.push(delegate.methodName);
                child.setValueByName("*", std::wstring(L"object_object_delegate"));
                child.setValueByName("delegator", delegate.delegatorName);
                child.setValueByName("label", kiv::toWString(delegate.methodName));
                child.setValueByName("hasCode", delegate.hasCode);
                child.setValueByName("icon", scriptTreeIconPair(delegate.hasCode, "delegate.png",
                                                                "delegate_lnk.png"));
            }
        }
    }
}

}  // namespace kiv::pxlt
