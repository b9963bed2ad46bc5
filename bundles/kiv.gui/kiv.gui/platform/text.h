#pragma once
// Texts between the framework and Qt. Narrow texts (style sheets, ids) are UTF-8 on this
// platform both ways, which is also the local 8-bit code page; wide texts are UTF-32 wchar_t.

#include <QString>
#include <string>

#include "kivcommon/api.h"

namespace kiv::gui::platform {

KIV_API QString fromNarrow(const std::string& text);
KIV_API std::string toNarrow(const QString& text);
KIV_API QString fromWide(const std::wstring& text);
KIV_API std::wstring toWide(const QString& text);

}  // namespace kiv::gui::platform
