/*
 * Checks the spelling of dotted bundle names and cuts the owning bundle out of longer names. The
 * cutting goes by dot positions alone and does not run the spelling check on its result.
 */
#include "kiv/base/bundlename.h"

namespace kiv {

namespace {

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool isValidBundleName(const std::string& name) {
    bool segmentEmpty = true;
    for (char c : name) {
        if (c == '.') {
            if (segmentEmpty) return false;
            segmentEmpty = true;
        } else if (isNameCharacter(c)) {
            segmentEmpty = false;
        } else {
            return false;
        }
    }
    // Still set for an empty name and after a trailing dot: "kiv." fails here, while "kiv.gui"
    // ends with it cleared.
    return !segmentEmpty;
}

bool bundleOfClass(const std::string& id, std::string& bundle) {
    const size_t dot = id.rfind('.');
    if (dot == std::string::npos) return false;
    bundle = id.substr(0, dot);
    return true;
}

bool bundleOfResourceName(const std::string& name, std::string& bundle) {
    const size_t first = name.find('.');
    if (first == std::string::npos) return false;
    const size_t second = name.find('.', first + 1);
    if (second == std::string::npos) return false;
    bundle = name.substr(0, second);
    return true;
}

}  // namespace kiv
