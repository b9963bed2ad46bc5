#pragma once
// The rich-text titles of script sections: a member's name, then its parameters with their
// types, out markers and array runs, as HTML font runs joined by "&nbsp;". Names taken from
// drawing files are HTML-escaped; plain names come out unchanged.

#include <string>

namespace kx {
class ParameterTable;
}  // namespace kx

namespace kiv::pxlt {

struct PropertyItem;
struct ServiceItem;

std::wstring formatParameterTableSignature(const std::string& name,
                                           const kx::ParameterTable& table);
std::wstring formatCSignalSlotSignature(const std::string& slot, const std::string& signalType);
std::wstring formatNotifySlotSignature(const std::string& slot, const std::string& notifyType);
std::wstring formatServiceSignature(const ServiceItem& service);
std::wstring formatPropertyGetterSignature(const PropertyItem& property);
std::wstring formatPropertySetterSignature(const PropertyItem& property);
std::wstring formatOnDataChangedSignature();
std::wstring formatOnDataInitSignature();
std::wstring formatOnDataQuerySignature();
std::wstring formatOnInitSignature();
std::wstring formatOnRunSignature();
std::wstring formatOnTranslateSignature();
std::wstring formatOnViewVisibleChangedSignature();

// The text with "&", "<", ">" and '"' written as entities, narrow (UTF-8) throughout.
std::string htmlEscaped(const std::string& text);

}  // namespace kiv::pxlt
