#include "kiv.pxlt/docks/scriptnodesection.h"

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace kiv::pxlt {

namespace {

struct HandlerRequest {
    const wchar_t* type;
    int request;
};

constexpr HandlerRequest kHandlerRequests[] = {
    {L"onInit", kRequestOnInit},
    {L"onRun", kRequestOnRun},
    {L"onDataInit", kRequestOnDataInit},
    {L"onDataChanged", kRequestOnDataChanged},
    {L"onDataQuery", kRequestOnDataQuery},
    {L"onTranslate", kRequestOnTranslate},
    {L"onViewVisibleChanged", kRequestOnViewVisibleChanged},
};

std::string textOf(const data::Record& node, const char* key) {
    std::string text;
    if (!node.getValueByName(key, text)) {
        std::wstring wide;
        if (node.getValueByName(key, wide)) text = kiv::toString(wide);
    }
    return text;
}

ScriptNodeSection section(int request, std::string name) {
    ScriptNodeSection out;
    out.target = ScriptNodeSection::kSection;
    out.request = request;
    out.name = std::move(name);
    return out;
}

ScriptNodeSection eventSlot(int request, const data::Record& node) {
    ScriptNodeSection out;
    out.name = textOf(node, "slot");
    out.event = textOf(node, "type");
    if (out.name.empty() || out.event.empty()) return out;
    out.target = ScriptNodeSection::kEventSlot;
    out.request = request;
    return out;
}

}  // namespace

ScriptNodeSection scriptNodeSection(const data::Record& node) {
    std::wstring type;
    if (!node.isValid() || !node.getValueByName("*", type)) return ScriptNodeSection();
    for (const HandlerRequest& handler : kHandlerRequests) {
        if (type == handler.type) return section(handler.request, kiv::toString(type));
    }
    if (type == L"customCode") return section(kRequestCustom, "custom");
    if (type == L"customslots_signalslot") return eventSlot(kRequestCSignalSlot, node);
    if (type == L"customslots_notifyslot") return eventSlot(kRequestNotifySlot, node);
    const std::string name = textOf(node, "name");
    if (type == L"interface_method" && !name.empty()) return section(kRequestService, name);
    if (type == L"interface_property_script" && !name.empty()) {
        const std::string accessor = textOf(node, "scriptytype");
        if (accessor == "get") return section(kRequestGetter, name);
        if (accessor == "set") return section(kRequestSetter, name);
        return ScriptNodeSection();
    }
    if (type == L"object_object_signal" && !node.keyword().empty()) {
        return section(kRequestSignalSlot, node.keyword());
    }
    if (type == L"object_object_delegate") {
        const std::string delegator = textOf(node, "delegator");
        if (!delegator.empty()) return section(kRequestDelegate, delegator);
        return ScriptNodeSection();
    }
    if (type == L"object_object") {
        for (unsigned int i = 0; i < node.count(); ++i) {
            const data::Record& member = node.const_at(i);
            bool hasCode = false;
            if (!member.getValueByName("hasCode", hasCode) || !hasCode) continue;
            const ScriptNodeSection opened = scriptNodeSection(member);
            if (opened.target != ScriptNodeSection::kNothing) return opened;
        }
    }
    return ScriptNodeSection();
}

}  // namespace kiv::pxlt
