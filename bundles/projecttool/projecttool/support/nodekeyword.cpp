#include "projecttool/support/nodekeyword.h"

#include <algorithm>

#include "kiv/base/codepage.h"

namespace kiv::projecttool {

namespace {

constexpr const char* kHexDigits = "0123456789ABCDEF";

bool escaped(char c) {
    switch (c) {
        case '%':
        case '.':
        case '@':
        case '[':
        case ']':
        case '/':
        case '\\':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string nodeKeyword(const std::wstring& name) {
    std::string narrow;
    unicodeToUtf8(name, narrow);
    return nodeKeywordOfUtf8(narrow);
}

std::string nodeKeywordOfUtf8(std::string_view utf8) {
    // Most names have nothing to escape: copied whole, the rest from the first that has.
    const auto first = std::find_if(utf8.begin(), utf8.end(), escaped);
    std::string keyword(utf8.begin(), first);
    if (first == utf8.end()) return keyword;
    keyword.reserve(utf8.size() + 2);
    for (char c : utf8.substr(static_cast<std::size_t>(first - utf8.begin()))) {
        if (escaped(c)) {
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
