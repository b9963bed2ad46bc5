/*
 * Turns resource URLs into file paths and back through the alias table and resource root kept in
 * the shared AppInfo. getResourceUrl tries the root first when one is set, then a plain path, then
 * the text after the colon as alias and rest, and last as a whole alias name. Paths built from the
 * root or from an alias and a rest must exist and, with links followed, stay inside their folder.
 * getPathAlias works the other way by comparing folder prefixes.
 */
#include "kx/base/resource.h"

#include <vector>

#include "kivcommon/pathguard.h"
#include "kx/base/appinfo.h"
#include "kx/base/folder.h"
#include "kx/base/log.h"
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

// True when the path exists and, links followed, lies inside the folder.
bool existsInside(const std::wstring& folder, const std::wstring& path) {
    return pathExists(path) &&
           kivcommon::resolvesInsideFolder(nativePath(folder), nativePath(path));
}

// True when the existing plain path lies inside the resource root or one of the alias folders.
bool insideResourceFolders(const AppInfo& app, const std::wstring& path) {
    const std::filesystem::path native = nativePath(path);
    if (!app.resourceRoot.empty() &&
        kivcommon::resolvesInsideFolder(nativePath(app.resourceRoot), native)) {
        return true;
    }
    for (const auto& entry : app.resourceAliases) {
        if (kivcommon::resolvesInsideFolder(nativePath(entry.second), native)) return true;
    }
    return false;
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
    if (app.resourceRoot.empty()) {
        // No resource folders yet: a path is taken as it is.
        if (pathExists(url)) {
            out = url;
            return true;
        }
    } else if (kivcommon::staysInsideFolder(url) &&
               existsInside(app.resourceRoot, app.resourceRoot + url)) {
        // Joined without a separator, so the slash between them has to come from the root's end or
        // the URL's start.
        out = app.resourceRoot + url;
        return true;
    }
    if (url.empty() || url[0] != L':') {
        if (app.resourceRoot.empty() || !pathExists(url)) return false;
        // A path named by a drawing resolves inside the resource folders only.
        if (!insideResourceFolders(app, url)) {
            logWrite(L"Resource", L"路径不在资源目录内: " + url, 2, true);
            return false;
        }
        out = url;
        return true;
    }
    const size_t separator = url.find_first_of(L"/\\", 1);
    if (separator == 1) {  // an embedded resource of the program
        out = url;
        return true;
    }
    if (separator != std::wstring::npos) {
        // ":icons/a/b.png" looks up "icons" and leaves "a/b.png" as the rest.
        const auto alias = app.resourceAliases.find(url.substr(1, separator - 1));
        if (alias != app.resourceAliases.end()) {
            const std::wstring rest = url.substr(separator + 1);
            const std::wstring path = alias->second + L"/" + rest;
            if (kivcommon::staysInsideFolder(rest) && existsInside(alias->second, path)) {
                out = path;
                return true;
            }
        }
    }
    // Reached for a bare ":icons", and also when the split above gave no file, so an alias whose
    // own name holds a slash can still match. The folder is returned without a check that it
    // exists.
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
            // asciiLower keeps the length, so the prefix size also fits the original path, whose
            // case is kept: with alias img for "/Res/Img", "/res/img/A.png" becomes ":img/A.png".
            out = L":" + name + path.substr(prefix.size());
            return true;
        }
    }
    return false;
}

}  // namespace kx
