#include "kiv/module/moduleids.h"

namespace newmodule {

namespace {

bool endsWith(const std::string& text, const char* suffix) {
    const std::string tail(suffix);
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool isContainedPath(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool isPlainClassId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

bool isAcceptedPartId(const std::string& id) {
    if (id.empty()) return false;
    if (id[0] == ':') return isContainedPath(id.substr(1));
    if (id.compare(0, 2, "m:") == 0) return isPlainClassId(id.substr(2));
    if (endsWith(id, ".jm")) return isContainedPath(id);
    return isPlainClassId(id);
}

}  // namespace newmodule
