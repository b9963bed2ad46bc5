#include "kiv.designer/designerpaths.h"

namespace kiv::designer {

bool isSinglePathSegment(const std::wstring& name) {
    if (name.empty() || name == L"." || name.find(L"..") != std::wstring::npos) return false;
    for (wchar_t c : name) {
        if (c == L'/' || c == L'\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::wstring formatted(const wchar_t* pattern, const std::wstring& value) {
    std::wstring text(pattern);
    const std::size_t at = text.find(L"%s");
    if (at != std::wstring::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace kiv::designer
