/*
 * Finds the existing file behind a resource name. Candidates are tried in a fixed order, first the
 * base folder, then the search folders in the order they were added, then the name as given, and
 * the first that exists wins. The free functions at the end work on one shared ResourcePathSet,
 * whose folders are guarded by a mutex.
 */
#include "kiv/host/resourcepath.h"

#include "kiv/base/codepage.h"
#include "platform/fileio.h"

namespace kiv {

namespace {

bool exists(const std::wstring& path) {
    std::string native;
    unicodeToUtf8(path, native);
    return !native.empty() && platform::fileExists(native);
}

// True when a path segment of the name is "..", so that joining it to a folder could leave it.
bool climbsOut(const std::wstring& name) {
    std::size_t start = 0;
    // Running up to and including the size also covers a name that ends in a separator. "a/../b"
    // is caught, while "a..b" is not, because only a whole segment counts.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of(L"/\\", start);
        if (end == std::wstring::npos) end = name.size();
        if (name.compare(start, end - start, L"..") == 0) return true;
        start = end + 1;
    }
    return false;
}

std::wstring withTrailingSlash(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'/' && folder.back() != L'\\') folder.push_back(L'/');
    return folder;
}

}  // namespace

ResourcePathSet& ResourcePathSet::instance() {
    static ResourcePathSet set;
    return set;
}

void ResourcePathSet::setBaseFolder(const std::wstring& folder) {
    std::wstring base = folder;
    for (wchar_t& c : base) {
        if (c == L'\\') c = L'/';
    }
    base = withTrailingSlash(base);
    std::lock_guard<std::mutex> lock(mutex_);
    base_ = base;
}

std::wstring ResourcePathSet::baseFolder() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return base_;
}

bool ResourcePathSet::appendSearchFolder(const std::wstring& folder, const std::wstring& second) {
    if (folder.empty()) return false;
    const std::wstring entry = withTrailingSlash(folder);
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& f : folders_) {
        // A folder already listed keeps its place and its first second value, and the call still
        // succeeds. "res" and "res/" count as the same folder because the slash is added before
        // comparing.
        if (f.first == entry) return true;
    }
    folders_.emplace_back(entry, second);
    return true;
}

std::vector<std::wstring> ResourcePathSet::searchFolders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::wstring> result;
    result.reserve(folders_.size());
    for (const auto& f : folders_) result.push_back(f.first);
    return result;
}

bool ResourcePathSet::resolveIn(const std::wstring& name, std::wstring& out, bool check) const {
    if (name.empty()) return false;
    // A name with a ".." segment is not joined to a folder and can match only as given, in the
    // last step.
    const bool joinable = !climbsOut(name);
    std::wstring base;
    std::vector<std::pair<std::wstring, std::wstring>> folders;
    {
        // The folders are copied under the lock and searched after its release, so slow file
        // checks don't block other threads and a folder added meanwhile can't disturb the loop.
        std::lock_guard<std::mutex> lock(mutex_);
        base = base_;
        folders = folders_;
    }
    if (joinable && !base.empty() && exists(base + name)) {
        out = base + name;
        return true;
    }
    // Alias names (":alias/path") are answered by the alias table alone; none is installed
    // yet, so they resolve to nothing.
    if (name[0] == L':') return false;
    if (joinable) {
        for (const auto& f : folders) {
            if (exists(f.first + name)) {
                out = f.first + name;
                return true;
            }
        }
    }
    if (exists(name)) {
        out = name;
        return true;
    }
    // Nothing has been written to out on this path, so the caller's earlier value remains.
    return false;
}

bool ResourcePathSet::resolve(const std::wstring& name, std::wstring& out, bool check) const {
    return resolveIn(name, out, check);
}

bool ResourcePathSet::resolveAbsolute(const std::wstring& name, std::wstring& out) const {
    return resolveIn(name, out, false);
}

bool getResourceUrl(const std::wstring& url, std::wstring& out, bool check) {
    return ResourcePathSet::instance().resolve(url, out, check);
}

bool getAbsUrl(const std::wstring& url, std::wstring& out) {
    return ResourcePathSet::instance().resolveAbsolute(url, out);
}

bool appendResourcePath(const std::wstring& folder, const std::wstring& second) {
    return ResourcePathSet::instance().appendSearchFolder(folder, second);
}

}  // namespace kiv
