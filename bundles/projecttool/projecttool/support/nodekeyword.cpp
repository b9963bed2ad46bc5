#include "projecttool/support/nodekeyword.h"

#include <cstring>

#include "kiv/base/codepage.h"

namespace kiv::projecttool {

namespace {

constexpr const char* kEscaped = "%.@[]/\\";
constexpr const char* kHexDigits = "0123456789ABCDEF";

}  // namespace

std::string nodeKeyword(const std::wstring& name) {
    std::string narrow;
    unicodeToUtf8(name, narrow);
    std::string keyword;
    keyword.reserve(narrow.size());
    for (char c : narrow) {
        if (c != '\0' && std::strchr(kEscaped, c) != nullptr) {
            const auto byte = static_cast<unsigned char>(c);
            keyword += '%';
            keyword += kHexDigits[byte >> 4];
            keyword += kHexDigits[byte & 0x0F];
        } else {
            keyword += c;
        }
    }
    return keyword;
}

std::string siblingKeyword(const std::string& keyword, int occurrence) {
    if (occurrence <= 1) return keyword;
    return keyword + "%#" + std::to_string(occurrence);
}

std::string wizardKey(const std::wstring& category, const std::wstring& name) {
    return nodeKeyword(category) + "." + nodeKeyword(name);
}

}  // namespace kiv::projecttool
