#include "kiv/resources/resourcealias.h"

#include <algorithm>

#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepathguard.h"

namespace kiv {

namespace {

bool isTrailingJunk(wchar_t c) {
    return c == L' ' || c == L'/' || c == L':';
}

}  // namespace

void ResourceAliasTable::setBaseFolder(const std::wstring& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    base_ = folder;
}

std::wstring ResourceAliasTable::baseFolder() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return base_;
}

bool ResourceAliasTable::addAlias(const std::wstring& alias, const std::wstring& path,
                                  bool absolute) {
    std::wstring stored = replaceWString(path, L'\\', L'/');
    std::size_t end = stored.size();
    while (end > 0 && isTrailingJunk(stored[end - 1])) --end;
    if (end > 0) stored.resize(end);

    std::lock_guard<std::mutex> lock(mutex_);
    ResourceAlias& entry = aliases_[alias];
    if (absolute) {
        entry.folder = stored;
    } else {
        entry.jaskFolder = base_ + L"jask/" + stored;
    }
    return true;
}

bool ResourceAliasTable::findAlias(const std::wstring& alias, ResourceAlias& out) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = aliases_.find(alias);
    if (found == aliases_.end()) return false;
    out = found->second;
    return true;
}

std::vector<std::wstring> ResourceAliasTable::aliasNames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::wstring> names;
    names.reserve(aliases_.size());
    for (const auto& entry : aliases_) names.push_back(entry.first);
    return names;
}

bool ResourceAliasTable::resolve(const std::wstring& url, std::wstring& out, bool check,
                                 bool jaskOnly) const {
    if (url.empty() || url[0] != L':') return false;
    const auto lookup = [&](const std::wstring& alias, ResourceAlias& entry) {
        if (!findAlias(alias, entry)) return false;
        if (jaskOnly) entry.folder.clear();
        return true;
    };

    const std::size_t separator = url.find_first_of(L"/\\", 1);
    if (separator == 1) {  // a resource of the program itself
        out = url;
        return true;
    }
    if (separator != std::wstring::npos) {
        ResourceAlias entry;
        const std::wstring rest = replaceWString(url.substr(separator + 1), L'\\', L'/');
        if (lookup(url.substr(1, separator - 1), entry) && staysInsideFolder(rest)) {
            for (const std::wstring* folder : {&entry.folder, &entry.jaskFolder}) {
                if (folder->empty()) continue;
                const std::wstring candidate = *folder + L"/" + rest;
                const bool taken =
                    check ? resourceExists(candidate) : resolvesInsideFolder(*folder, candidate);
                if (taken) {
                    out = candidate;
                    return true;
                }
            }
        }
    }

    ResourceAlias entry;
    if (!lookup(url.substr(1), entry)) return false;
    const std::wstring& folder = entry.folder.empty() ? entry.jaskFolder : entry.folder;
    if (check && !folder.empty() && !resourceExists(folder)) return false;
    out = folder;
    return true;
}

bool ResourceAliasTable::resolveUrl(const std::wstring& url, std::wstring& out, bool check) const {
    return resolve(url, out, check, false);
}

bool ResourceAliasTable::resolveJaskUrl(const std::wstring& url, std::wstring& out) const {
    return resolve(url, out, true, true);
}

bool resolveJaskResourceUrl(const ResourceAliasTable& table, const std::wstring& url,
                            std::wstring& out) {
    return table.resolveJaskUrl(url, out);
}

}  // namespace kiv
