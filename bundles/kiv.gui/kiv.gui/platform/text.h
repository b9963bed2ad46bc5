#pragma once
// Texts between the framework and Qt. Narrow texts (style sheets, ids) are UTF-8 on this
// platform both ways, which is also the local 8-bit code page; wide texts are UTF-32 wchar_t.

#include <QString>
#include <string>

namespace kiv::gui::platform {

QString fromNarrow(const std::string& text);
std::string toNarrow(const QString& text);
QString fromWide(const std::wstring& text);
std::wstring toWide(const QString& text);

}  // namespace kiv::gui::platform
