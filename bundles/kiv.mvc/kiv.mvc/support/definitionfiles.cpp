#include "kiv.mvc/support/definitionfiles.h"

#include "kiv/bundle/definelookup.h"

namespace kiv::mvc {

namespace {

bool isDefineName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.back() == '.') return false;
    char previous = 0;
    for (char c : name) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word && !(c == '.' && previous != '.')) return false;
        previous = c;
    }
    return true;
}

}  // namespace

bool definitionFilePath(const std::string& defineName, std::wstring& path) {
    return isDefineName(defineName) && getResourceDefine(defineName, path);
}

}  // namespace kiv::mvc
