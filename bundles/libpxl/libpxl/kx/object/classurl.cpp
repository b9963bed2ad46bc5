#include "kx/object/classurl.h"

#include <vector>

#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/base/text.h"

namespace kx {

namespace {

// True when no segment of the relative part climbs or is empty of meaning.
bool isPlainRelative(const std::wstring& rest) {
    if (rest.empty() || rest.find(L'\\') != std::wstring::npos) return false;
    std::vector<std::wstring> segments;
    splitWString(rest, L'/', segments);
    if (segments.empty()) return false;
    for (const std::wstring& segment : segments)
        if (segment == L"..") return false;
    return true;
}

}  // namespace

bool resolveClassUrl(const std::string& name, std::wstring& path) {
    std::wstring url;
    if (name.size() < 2 || name[0] != ':' || !ansiToUnicode(name, url)) return false;
    const size_t separator = url.find(L'/', 1);
    if (separator == std::wstring::npos || separator == 1) return false;
    const auto alias = appInfo().resourceAliases.find(url.substr(1, separator - 1));
    if (alias == appInfo().resourceAliases.end()) return false;
    if (!isPlainRelative(url.substr(separator + 1))) return false;
    std::wstring resolved;
    if (!getResourceUrl(url, resolved)) return false;
    // The resolver may also answer from the resource root; only the alias folder counts.
    const std::wstring folder = alias->second + L"/";
    if (resolved.compare(0, folder.size(), folder) != 0) return false;
    path = resolved;
    return true;
}

}  // namespace kx
