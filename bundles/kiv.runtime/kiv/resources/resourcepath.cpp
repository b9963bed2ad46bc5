#include "kiv/resources/resourcepath.h"

#include <atomic>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepathguard.h"

namespace kiv {

namespace {

// Counts the changes of the search folders, the base folder and the aliases.
std::atomic<uint64_t>& folderChanges() {
    static std::atomic<uint64_t> changes{0};
    return changes;
}

std::wstring withTrailingSlash(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'/' && folder.back() != L'\\') folder.push_back(L'/');
    return folder;
}

// The byte array's files: read from the file found, written where the name maps to.
bool resolveByteArrayPath(const std::wstring& path, bool forWriting, std::wstring& out) {
    return forWriting ? getAbsUrl(path, out) : getResourceUrl(path, out, true);
}

// Installs the process-wide set behind the byte array's resource paths when the library loads.
[[maybe_unused]] const bool byteArrayResolverInstalled = [] {
    installResourcePathResolver(resolveByteArrayPath);
    return true;
}();

}  // namespace

ResourcePathSet& ResourcePathSet::instance() {
    static ResourcePathSet set;
    return set;
}

void ResourcePathSet::setBaseFolder(const std::wstring& folder) {
    aliases_.setBaseFolder(withTrailingSlash(replaceWString(folder, L'\\', L'/')));
    folderChanges().fetch_add(1);
}

std::wstring ResourcePathSet::baseFolder() const {
    return aliases_.baseFolder();
}

bool ResourcePathSet::appendPath(const std::wstring& folder, const std::wstring& info) {
    if (folder.empty()) return false;
    const std::wstring entry = withTrailingSlash(folder);
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& listed : folders_) {
        if (listed.first == entry) return true;
    }
    folders_.emplace_back(entry, info);
    folderChanges().fetch_add(1);
    return true;
}

std::vector<std::wstring> ResourcePathSet::searchFolders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::wstring> result;
    result.reserve(folders_.size());
    for (const auto& listed : folders_) result.push_back(listed.first);
    return result;
}

bool ResourcePathSet::search(const std::wstring& name, std::wstring& out, bool check,
                             bool forWriting, std::wstring* root) const {
    const bool joinable = staysInsideFolder(name);
    // A folder + name candidate; for a write it must not lead out of the folder through a link.
    const auto tryJoined = [&](const std::wstring& folder) {
        const std::wstring candidate = folder + name;
        if (!resourceExists(candidate)) return false;
        if (forWriting && !resolvesInsideFolder(folder, candidate)) return false;
        out = candidate;
        if (root != nullptr) *root = folder;
        return true;
    };

    const std::wstring base = aliases_.baseFolder();
    if (joinable && !base.empty() && tryJoined(base)) return true;

    if (!name.empty() && name[0] == L':') {
        std::wstring resolved;
        if (!aliases_.resolveUrl(name, resolved, check)) return false;
        out = resolved;
        if (root != nullptr) {
            const std::size_t slash = resolved.rfind(L'/');
            *root = slash == std::wstring::npos ? std::wstring() : resolved.substr(0, slash + 1);
        }
        return true;
    }

    if (joinable) {
        std::vector<std::pair<std::wstring, std::wstring>> folders;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            folders = folders_;
        }
        for (const auto& folder : folders) {
            if (tryJoined(folder.first)) return true;
        }
    }

    if (resourceExists(name)) {
        out = name;
        if (root != nullptr) root->clear();
        return true;
    }
    return false;
}

bool ResourcePathSet::resolve(const std::wstring& name, std::wstring& out, bool check) const {
    return search(name, out, check, false, nullptr);
}

bool ResourcePathSet::resolveAbsolute(const std::wstring& name, std::wstring& out) const {
    return search(name, out, false, true, nullptr);
}

bool ResourcePathSet::findBundleFolder(const std::string& name, std::string& path,
                                       std::string& root) const {
    std::wstring wideName;
    ansiToUnicode(name, wideName);
    std::wstring found;
    std::wstring foundRoot;
    if (!search(wideName, found, true, false, &foundRoot)) return false;
    unicodeToAnsi(found, path);
    unicodeToAnsi(foundRoot, root);
    return true;
}

bool getResourceUrl(const std::wstring& url, std::wstring& out, bool check) {
    return ResourcePathSet::instance().resolve(url, out, check);
}

bool getAbsUrl(const std::wstring& url, std::wstring& out) {
    return ResourcePathSet::instance().resolveAbsolute(url, out);
}

bool getJaskResourceUrl(const std::wstring& url, std::wstring& out) {
    return resolveJaskResourceUrl(ResourcePathSet::instance().aliases(), url, out);
}

bool appendResourcePath(const std::wstring& folder, const std::wstring& info) {
    return ResourcePathSet::instance().appendPath(folder, info);
}

bool appendResourceAlias(const std::wstring& alias, const std::wstring& folder) {
    const bool added = ResourcePathSet::instance().aliases().addAlias(alias, folder, true);
    folderChanges().fetch_add(1);
    return added;
}

bool appendJaskResourceAlias(const std::wstring& alias, const std::wstring& folder) {
    const bool added = ResourcePathSet::instance().aliases().addAlias(alias, folder, false);
    folderChanges().fetch_add(1);
    return added;
}

uint64_t resourceFolderGeneration() {
    return folderChanges().load();
}

}  // namespace kiv
