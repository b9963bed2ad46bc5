// The component document's script sections: opening one for the script editor (making the
// entry when asked), the event slot sections, removing entries and storing edited code.

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/script/membersignatures.h"
#include "kiv/base/textutils.h"
#include "kiv/log/log.h"

namespace kiv::pxlt {

namespace {

constexpr const wchar_t* kSectionLogChannel = L"pxlt";

// The handler of a section kind 6 to 12.
Handler handlerOfSection(int kind) {
    static const Handler handlers[] = {
        kOnInit,      kOnRun,       kOnDataInit,          kOnDataChanged,
        kOnDataQuery, kOnTranslate, kOnViewVisibleChanged};
    return handlers[kind - kSectionOnInit];
}

std::wstring handlerTitle(Handler handler) {
    switch (handler) {
        case kOnDataChanged:
            return formatOnDataChangedSignature();
        case kOnDataInit:
            return formatOnDataInitSignature();
        case kOnDataQuery:
            return formatOnDataQuerySignature();
        case kOnInit:
            return formatOnInitSignature();
        case kOnRun:
            return formatOnRunSignature();
        case kOnTranslate:
            return formatOnTranslateSignature();
        default:
            return formatOnViewVisibleChangedSignature();
    }
}

bool isHandlerSection(int kind) {
    return kind >= kSectionOnInit && kind <= kSectionOnViewVisibleChanged;
}

void logRecreated(const std::string& name) {
    logWriteRecord(kSectionLogChannel, L"脚本条目已不存在, 重新创建: " + kiv::toWString(name), 2);
}

}  // namespace

void PXLFileImpl::rememberOpen(int kind, const std::string& name, const kx::DataRef& entry) {
    openKind_ = kind;
    openName_ = name;
    openEntry_ = entry;
    const bool signalSlot = kind == kSectionSignalSlot;
    entry.data().getValue(signalSlot ? "sender" : "slot", openPair_.first);
    entry.data().getValue(signalSlot ? "signal" : "type", openPair_.second);
}

bool PXLFileImpl::openPairOf(int kind, const std::string& name, std::string& first,
                             std::string& second) const {
    if (kind != openKind_ || name != openName_) return false;
    first = openPair_.first;
    second = openPair_.second;
    return true;
}

kx::Data* PXLFileImpl::openEntryOf(int kind, const std::string& name) const {
    if (kind != openKind_ || name != openName_) return nullptr;
    kx::Data& entry = openEntry_.data();
    return entry.isValid() ? &entry : nullptr;
}

RESULT PXLFileImpl::hasScript(int kind, const std::string& name, bool& out) {
    out = false;
    if (kind != kMemberInterfaceProperty && kind != kMemberInterfaceService) return RESULT_OK;
    if (name.empty()) return RESULT_NONE;
    if (kind == kMemberInterfaceProperty) {
        ScriptPropertyItem item;
        if (!scriptDefine_.findScriptProperty(name, item)) return RESULT_NONE;
        out = item.entry.data().at("get").isValid() || item.entry.data().at("set").isValid();
        return RESULT_OK;
    }
    ScriptCodeItem item;
    if (!scriptDefine_.findScriptService(name, item)) return RESULT_NONE;
    out = item.hasCode;
    return RESULT_OK;
}

RESULT PXLFileImpl::openScriptSection(int kind, const std::string& name, bool create,
                                      bool& created) {
    created = false;
    switch (kind) {
        case kRequestGetter:
        case kRequestSetter:
            openPropertyAccessor(kind == kRequestGetter, name, create, created);
            break;
        case kRequestService:
            openService(name, create, created);
            break;
        case kRequestSignalSlot:
        case kRequestDelegate:
            openObjectMember(kind == kRequestDelegate, name, create, created);
            break;
        case kRequestNone:
            showSection(LuaScriptSection());
            break;
        default:
            if (kind >= kRequestOnInit && kind <= kRequestCustom) {
                openHandler(kind, name, create, created);
            }
            break;
    }
    return RESULT_OK;
}

void PXLFileImpl::openPropertyAccessor(bool getter, const std::string& name, bool create,
                                       bool& created) {
    PropertyItem property;
    if (!scriptDefine_.findInterfaceProperty(name, property)) return;
    const int kind = getter ? kSectionPropertyGetter : kSectionPropertySetter;
    const std::wstring title =
        getter ? formatPropertyGetterSignature(property) : formatPropertySetterSignature(property);
    ScriptPropertyItem script;
    const bool found = scriptDefine_.findScriptProperty(name, script);
    if (found && (getter ? script.hasGetter : script.hasSetter)) {
        showSection(LuaScriptSection(
            kind, name, title, kiv::toWString(getter ? script.getterCode : script.setterCode)));
        return;
    }
    if (!create) return;
    // An accessor without "code" is made whole again.
    if (!scriptDefine_.addScriptPropertyAccessor(name, getter)) {
        ScriptPropertyItem empty;
        empty.name = name;
        (getter ? empty.hasGetter : empty.hasSetter) = true;
        scriptDefine_.storeScriptProperty(name, empty);
    }
    created = true;
    showSection(LuaScriptSection(kind, name, title, std::wstring()));
}

void PXLFileImpl::openService(const std::string& name, bool create, bool& created) {
    ServiceItem service;
    if (!scriptDefine_.findInterfaceService(name, service)) return;
    const std::wstring title = formatServiceSignature(service);
    ScriptCodeItem script;
    if (scriptDefine_.findScriptService(name, script) && script.hasCode) {
        showSection(LuaScriptSection(kSectionService, name, title, kiv::toWString(script.code)));
        return;
    }
    if (!create) return;
    ScriptCodeItem empty;
    empty.name = name;
    empty.hasCode = true;
    scriptDefine_.storeScriptService(name, empty);
    created = true;
    showSection(LuaScriptSection(kSectionService, name, title, std::wstring()));
}

void PXLFileImpl::openObjectMember(bool delegate, const std::string& name, bool create,
                                   bool& created) {
    std::vector<ObjectMemberRecord> objects;
    scriptDefine_.collectObjectMembers(objects);
    const int kind = delegate ? kSectionDelegate : kSectionSignalSlot;
    for (const ObjectMemberRecord& object : objects) {
        if (delegate) {
            for (const DelegateCandidate& candidate : object.delegates) {
                if (candidate.delegatorName != name) continue;
                ScriptCodeItem item;
                const bool found = scriptDefine_.findDelegate(name, item);
                if (found && (!create || item.hasCode)) {
                    rememberOpen(kind, name, item.entry);
                    showSection(
                        LuaScriptSection(kind, name, candidate.title, kiv::toWString(item.code)));
                    return;
                }
                if (!create) return;
                ScriptCodeItem empty;
                empty.name = name;
                empty.hasCode = true;
                scriptDefine_.storeDelegate(name, empty);
                created = true;
                rememberOpen(kind, name, empty.entry);
                showSection(LuaScriptSection(kind, name, candidate.title, std::wstring()));
                return;
            }
            continue;
        }
        for (const SignalSlotCandidate& candidate : object.signalSlots) {
            if (candidate.slotName != name) continue;
            SignalSlotItem item;
            const bool found =
                scriptDefine_.findSignalSlotOf(object.objectId, candidate.signalName, item);
            if (found && (!create || item.hasCode)) {
                rememberOpen(kind, name, item.entry);
                showSection(
                    LuaScriptSection(kind, name, candidate.title, kiv::toWString(item.code)));
                return;
            }
            if (!create) return;
            SignalSlotItem empty;
            empty.sender = object.objectId;
            empty.signal = candidate.signalName;
            empty.hasCode = true;
            scriptDefine_.storeSignalSlotOf(empty);
            created = true;
            rememberOpen(kind, name, empty.entry);
            showSection(LuaScriptSection(kind, name, candidate.title, std::wstring()));
            return;
        }
    }
}

void PXLFileImpl::openHandler(int request, const std::string& name, bool create, bool& created) {
    const int kind = request - 1;
    if (kind == kSectionCustom) {
        std::string code;
        if (scriptDefine_.getCustomCode(code) && !code.empty()) {
            showSection(LuaScriptSection(kind, name, std::wstring(), kiv::toWString(code)));
            return;
        }
        if (!create) return;
        scriptDefine_.setCustomCode(std::string());
        created = true;
        showSection(LuaScriptSection(kind, name, std::wstring(), std::wstring()));
        return;
    }
    const Handler handler = handlerOfSection(kind);
    const std::wstring title = handlerTitle(handler);
    if (scriptDefine_.hasHandler(handler)) {
        std::string code;
        scriptDefine_.getHandlerCode(handler, code);
        showSection(LuaScriptSection(kind, name, title, kiv::toWString(code)));
        return;
    }
    if (!create) return;
    scriptDefine_.setHandlerCode(handler, std::string());
    created = true;
    showSection(LuaScriptSection(kind, name, title, std::wstring()));
}

RESULT PXLFileImpl::openEventSlotSection(int kind, const std::string& object,
                                         const std::string& event) {
    if (kind != kRequestCSignalSlot && kind != kRequestNotifySlot) return RESULT_OK;
    const bool notify = kind == kRequestNotifySlot;
    const std::string slotName = object + "_" + event;
    const int sectionKind = notify ? kSectionNotifySlot : kSectionCSignalSlot;
    const std::wstring title = notify ? formatNotifySlotSignature(slotName, event)
                                      : formatCSignalSlotSignature(slotName, event);
    SlotItem item;
    const bool found = notify ? scriptDefine_.findNotifySlotOf(object, event, item)
                              : scriptDefine_.findCSignalSlotOf(object, event, item);
    if (!found || !item.hasCode) {
        item.slot = object;
        item.type = event;
        item.code.clear();
        item.hasCode = true;
        if (notify) {
            scriptDefine_.storeNotifySlotOf(item);
        } else {
            scriptDefine_.storeCSignalSlotOf(item);
        }
    }
    rememberOpen(sectionKind, slotName, item.entry);
    showSection(LuaScriptSection(sectionKind, slotName, title, kiv::toWString(item.code)));
    return RESULT_OK;
}

RESULT PXLFileImpl::removeScriptSection(int kind, const std::string& name) {
    const RESULT result = removeSection(kind, name);
    if (result == RESULT_OK && kind >= kRequestGetter && kind <= kRequestDelegate) {
        showSection(LuaScriptSection());
    }
    return result;
}

RESULT PXLFileImpl::removeSection(int request, const std::string& name) {
    auto removed = [](bool done) { return done ? RESULT_OK : RESULT_NONE; };
    switch (request) {
        case kRequestGetter:
        case kRequestSetter:
            return removed(scriptDefine_.removeScriptPropertyAccessor(
                name, request == kRequestGetter ? "get" : "set"));
        case kRequestService:
            return removed(scriptDefine_.removeScriptService(name));
        case kRequestSignalSlot:
        case kRequestCSignalSlot:
        case kRequestNotifySlot: {
            static const int kinds[] = {kSectionSignalSlot, kSectionCSignalSlot,
                                        kSectionNotifySlot};
            const int kind = kinds[request - kRequestSignalSlot];
            if (kx::Data* open = openEntryOf(kind, name)) {
                return removed(scriptDefine_.removeEntry(*open));
            }
            if (request == kRequestSignalSlot) return removed(scriptDefine_.removeSignalSlot(name));
            if (request == kRequestCSignalSlot) {
                return removed(scriptDefine_.removeCSignalSlot(name));
            }
            return removed(scriptDefine_.removeNotifySlot(name));
        }
        case kRequestCustom:
            scriptDefine_.clearCustomCode();
            return RESULT_OK;
        case kRequestDelegate:
            scriptDefine_.removeDelegate(name);
            return RESULT_OK;
        default:
            if (request >= kRequestOnInit && request <= kRequestOnViewVisibleChanged) {
                scriptDefine_.removeHandler(handlerOfSection(request - 1));
            }
            return RESULT_OK;
    }
}

bool PXLFileImpl::slotPairOf(int kind, const std::string& name, std::string& first,
                             std::string& second) const {
    const bool signalSlot = kind == kSectionSignalSlot;
    if (kx::Data* open = openEntryOf(kind, name)) {
        open->getValue(signalSlot ? "sender" : "slot", first);
        open->getValue(signalSlot ? "signal" : "type", second);
        return true;
    }
    if (openPairOf(kind, name, first, second)) return true;
    if (signalSlot) {
        SignalSlotItem found;
        if (scriptDefine_.findSignalSlot(name, found)) {
            first = found.sender;
            second = found.signal;
            return true;
        }
    } else {
        SlotItem found;
        if (kind == kSectionNotifySlot ? scriptDefine_.findNotifySlot(name, found)
                                       : scriptDefine_.findCSignalSlot(name, found)) {
            first = found.slot;
            second = found.type;
            return true;
        }
    }
    const size_t cut = name.rfind('_');
    if (cut == std::string::npos) return false;
    first = name.substr(0, cut);
    second = name.substr(cut + 1);
    return true;
}

void PXLFileImpl::storeSectionCode(const LuaScriptSection& section) {
    const std::string code = kiv::toString(section.code);
    const std::string& name = section.name();
    const int kind = section.kind();
    if (kind == kSectionPropertySetter || kind == kSectionPropertyGetter) {
        ScriptPropertyItem existing;
        if (!scriptDefine_.findScriptProperty(name, existing)) logRecreated(name);
        ScriptPropertyItem item;
        item.name = name;
        if (kind == kSectionPropertySetter) {
            item.hasSetter = true;
            item.setterCode = code;
        } else {
            item.hasGetter = true;
            item.getterCode = code;
        }
        scriptDefine_.storeScriptProperty(name, item);
    } else if (kind == kSectionService) {
        ScriptCodeItem item;
        if (!scriptDefine_.findScriptService(name, item)) logRecreated(name);
        item.name = name;
        item.code = code;
        item.hasCode = true;
        scriptDefine_.storeScriptService(name, item);
    } else if (kind == kSectionSignalSlot) {
        SignalSlotItem item;
        if (!slotPairOf(kind, name, item.sender, item.signal)) return;
        SignalSlotItem existing;
        if (!scriptDefine_.findSignalSlotOf(item.sender, item.signal, existing)) logRecreated(name);
        item.code = code;
        item.hasCode = true;
        scriptDefine_.storeSignalSlotOf(item);
    } else if (kind == kSectionCSignalSlot || kind == kSectionNotifySlot) {
        const bool notify = kind == kSectionNotifySlot;
        SlotItem item;
        if (!slotPairOf(kind, name, item.slot, item.type)) return;
        SlotItem existing;
        const bool exists = notify
                                ? scriptDefine_.findNotifySlotOf(item.slot, item.type, existing)
                                : scriptDefine_.findCSignalSlotOf(item.slot, item.type, existing);
        if (!exists) logRecreated(name);
        item.code = code;
        item.hasCode = true;
        if (notify) {
            scriptDefine_.storeNotifySlotOf(item);
        } else {
            scriptDefine_.storeCSignalSlotOf(item);
        }
    } else if (isHandlerSection(kind)) {
        scriptDefine_.setHandlerCode(handlerOfSection(kind), code);
    } else if (kind == kSectionCustom) {
        scriptDefine_.setCustomCode(code);
    } else if (kind == kSectionDelegate) {
        ScriptCodeItem item;
        if (!scriptDefine_.findDelegate(name, item)) logRecreated(name);
        item.name = name;
        item.code = code;
        item.hasCode = true;
        scriptDefine_.storeDelegate(name, item);
    }
}

}  // namespace kiv::pxlt
