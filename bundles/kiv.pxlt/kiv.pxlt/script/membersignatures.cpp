#include "kiv.pxlt/script/membersignatures.h"

#include <QString>
#include <vector>

#include "kiv.pxlt/properties/propertytemplates.h"
#include "kiv.pxlt/script/scriptdefineitems.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kx/object/classdefine.h"

namespace kiv::pxlt {

namespace {

struct ShownParameter {
    std::string name;
    int type;
    int flags;
};

std::string typeRun(int type, bool array) {
    const std::string name = valueTypeName(type);
    if (array) {
        return "<font color=\"SaddleBrown\"><b>std::vector</b></font>&#60;<font "
               "color=\"Green\"><b>" +
               name + "</b></font>&#62;&nbsp;";
    }
    return "<font color=\"Green\"><b>" + name + "</b></font>&nbsp;";
}

std::string nameRun(const std::string& name) {
    return "<font color=\"Tomato\">" + htmlEscaped(name) + "</font>";
}

std::wstring parameterListSignature(const std::string& member,
                                    const std::vector<ShownParameter>& parameters, bool outMarker) {
    std::string text = "<font color=\"DarkBlue\"><b>" + htmlEscaped(member) + "</b></font>&nbsp;(";
    for (size_t i = 0; i < parameters.size(); ++i) {
        const ShownParameter& parameter = parameters[i];
        if (outMarker && (parameter.flags & kParameterOut) != 0) text += "out&nbsp;";
        text += typeRun(parameter.type, (parameter.flags & kParameterArray) != 0);
        text += nameRun(parameter.name);
        if (i + 1 < parameters.size()) text += ",&nbsp;";
    }
    text += ")";
    return kiv::toWString(text);
}

std::vector<ShownParameter> tableParameters(const kx::ParameterTable& table) {
    std::vector<ShownParameter> out;
    for (int i = 0; i < table.count(); ++i) {
        const kx::ParameterTable::Item& item = table.at(i);
        out.push_back({item.name, item.type, item.access});
    }
    return out;
}

std::wstring accessorSignature(const PropertyItem& property, bool getter) {
    std::string text = std::string("<font color=\"DarkBlue\"><b>&nbsp;") +
                       (getter ? "onGet_" : "onSet_") + htmlEscaped(property.name) +
                       "</b></font>&nbsp;(";
    if (getter) text += "out&nbsp;";
    text += typeRun(property.type, (property.access & kParameterArray) != 0);
    text += nameRun(property.name);
    text += ")";
    return kiv::toWString(text);
}

struct HandlerParameter {
    const wchar_t* type;
    const wchar_t* name;
};

std::wstring handlerSignature(bool returnsBool, const wchar_t* name,
                              const std::vector<HandlerParameter>& parameters) {
    std::wstring text =
        std::wstring(L"<font color=\"gray\"><b>") + (returnsBool ? L"bool" : L"void") +
        L"</b></font>&nbsp;<font color=\"DarkBlue\"><b>" + name + L"</b></font>&nbsp;(";
    for (size_t i = 0; i < parameters.size(); ++i) {
        text += std::wstring(
                    L"<font color=\"gray\"><b>const&nbsp;</b></font><font "
                    L"color=\"Green\"><b>") +
                parameters[i].type + L"</b></font>&nbsp;&amp;<font color=\"Tomato\">" +
                parameters[i].name + L"</font>";
        if (i + 1 < parameters.size()) text += L",&nbsp;";
    }
    return text + L")";
}

}  // namespace

std::string htmlEscaped(const std::string& text) {
    std::wstring wide;
    utf8ToUnicode(text.data(), static_cast<int>(text.size()), wide);
    std::string out;
    unicodeToUtf8(escapeHtml(wide), out);
    return out;
}

std::wstring formatParameterTableSignature(const std::string& name,
                                           const kx::ParameterTable& table) {
    return parameterListSignature(name, tableParameters(table), true);
}

std::wstring formatCSignalSlotSignature(const std::string& slot, const std::string& signalType) {
    return parameterListSignature(slot, tableParameters(kx::getSignalType(signalType)), true);
}

std::wstring formatNotifySlotSignature(const std::string& slot, const std::string& notifyType) {
    return parameterListSignature(slot, tableParameters(kx::getNotifyType(notifyType)), false);
}

std::wstring formatServiceSignature(const ServiceItem& service) {
    std::vector<ShownParameter> parameters;
    for (const ParameterItem& parameter : service.parameters) {
        parameters.push_back({parameter.name, parameter.type, parameter.flags});
    }
    return parameterListSignature(service.name, parameters, true);
}

std::wstring formatPropertyGetterSignature(const PropertyItem& property) {
    return accessorSignature(property, true);
}

std::wstring formatPropertySetterSignature(const PropertyItem& property) {
    return accessorSignature(property, false);
}

std::wstring formatOnDataChangedSignature() {
    return handlerSignature(true, L"onDataChanged",
                            {{L"String", L"field"},
                             {L"Variable", L"value"},
                             {L"Int", L"vtype"},
                             {L"DateTime", L"dt"},
                             {L"Int", L"alarmCode"},
                             {L"String", L"vformat"}});
}

std::wstring formatOnDataInitSignature() {
    return handlerSignature(true, L"onDataInit", {{L"Field", L"field"}});
}

std::wstring formatOnDataQuerySignature() {
    return handlerSignature(true, L"onDataQuery", {{L"Data", L"data"}});
}

std::wstring formatOnInitSignature() {
    return handlerSignature(false, L"onInit", {});
}

std::wstring formatOnRunSignature() {
    return handlerSignature(false, L"onRun", {});
}

std::wstring formatOnTranslateSignature() {
    return handlerSignature(true, L"onTranslate", {});
}

std::wstring formatOnViewVisibleChangedSignature() {
    return handlerSignature(true, L"onViewVisibleChanged", {{L"bool", L"bVisible"}});
}

}  // namespace kiv::pxlt
