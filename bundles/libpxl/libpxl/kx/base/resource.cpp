#include "kx/base/resource.h"

#include <vector>

#include "kx/base/appinfo.h"
#include "kx/base/folder.h"
#include "kx/base/text.h"

namespace kx {

namespace {

bool isTrailingJunk(wchar_t c) {
    return c == L' ' || c == L'/' || c == L':';
}

std::wstring asciiLower(std::wstring text) {
    for (auto& c : text)
        if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
    return text;
}

// True when a relative path never climbs above its starting folder.
bool staysInside(const std::wstring& relative) {
    std::vector<std::wstring> segments;
    splitWString(relative, L'/', segments);
    int depth = 0;
    for (const std::wstring& segment : segments) {
        if (segment == L"..") {
            if (--depth < 0) return false;
        } else if (segment != L".") {
            ++depth;
        }
    }
    return true;
}

}  // namespace

bool appendResourceAlias(const std::wstring& alias, const std::wstring& folder) {
    std::wstring stored = replaceWString(folder, L'\\', L'/');
    size_t end = stored.size();
    while (end > 0 && isTrailingJunk(stored[end - 1])) --end;
    if (end > 0) stored.resize(end);
    appInfo().resourceAliases[alias] = stored;
    return true;
}

bool getResourceUrl(const std::wstring& url, std::wstring& out) {
    const AppInfo& app = appInfo();
    const std::wstring candidate = app.resourceRoot + url;
    if (pathExists(candidate)) {
        out = candidate;
        return true;
    }
    if (url.empty() || url[0] != L':') {
        if (!app.resourceRoot.empty() && pathExists(url)) {
            out = url;
            return true;
        }
        return false;
    }
    const size_t separator = url.find_first_of(L"/\\", 1);
    if (separator == 1) {  // an embedded resource of the program
        out = url;
        return true;
    }
    if (separator != std::wstring::npos) {
        const auto alias = app.resourceAliases.find(url.substr(1, separator - 1));
        if (alias != app.resourceAliases.end()) {
            const std::wstring rest = url.substr(separator + 1);
            const std::wstring path = alias->second + L"/" + rest;
            if (staysInside(rest) && pathExists(path)) {
                out = path;
                return true;
            }
        }
    }
    const auto alias = app.resourceAliases.find(url.substr(1));
    if (alias == app.resourceAliases.end()) return false;
    out = alias->second;
    return true;
}

bool getPathAlias(const std::wstring& path, std::wstring& out) {
    const std::wstring lowered = asciiLower(path);
    for (const auto& [name, folder] : appInfo().resourceAliases) {
        const std::wstring prefix = asciiLower(folder);
        if (prefix.size() <= lowered.size() && lowered.compare(0, prefix.size(), prefix) == 0) {
            out = L":" + name + path.substr(prefix.size());
            return true;
        }
    }
    return false;
}

}  // namespace kx
