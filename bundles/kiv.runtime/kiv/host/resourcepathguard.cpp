#include "kiv/host/resourcepathguard.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "kiv/base/codepage.h"
#include "platform/fileio.h"
#include "platform/folders.h"

namespace kiv {

namespace {

namespace fs = std::filesystem;

fs::path nativePath(const std::wstring& path) {
    std::string native;
    unicodeToUtf8(path, native);
    return fs::path(native);
}

// True when `inner` equals `outer` or lies below it, compared segment by segment.
bool isWithin(const fs::path& outer, const fs::path& inner) {
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o) {
        if (o->empty()) continue;  // the empty last segment of a trailing '/'
        if (i == inner.end() || *o != *i) return false;
        ++i;
    }
    return true;
}

}  // namespace

bool staysInsideFolder(const std::wstring& relative) {
    long depth = 0;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of(L"/\\", start);
        if (end == std::wstring::npos) end = relative.size();
        const std::size_t length = end - start;
        if (length == 2 && relative.compare(start, 2, L"..") == 0) {
            if (--depth < 0) return false;
        } else if (length > 0 && !(length == 1 && relative[start] == L'.')) {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

bool resolvesInsideFolder(const std::wstring& folder, const std::wstring& path) {
    std::error_code error;
    const fs::path realFolder = fs::canonical(nativePath(folder), error);
    if (error) return true;  // nothing there yet that a link could redirect
    const fs::path realPath = fs::weakly_canonical(nativePath(path), error);
    if (error) return false;
    return isWithin(realFolder, realPath);
}

bool resourceExists(const std::wstring& path) {
    std::string native;
    unicodeToUtf8(path, native);
    return !native.empty() && platform::fileExists(native);
}

std::vector<ResourceFolderEntry> listResourceFolder(const std::wstring& folder) {
    std::string native;
    unicodeToUtf8(folder, native);
    std::vector<platform::FolderEntry> listed;
    std::vector<ResourceFolderEntry> entries;
    if (native.empty() || !platform::listFolder(native, listed)) return entries;
    entries.reserve(listed.size());
    for (const platform::FolderEntry& item : listed) {
        ResourceFolderEntry entry;
        utf8ToUnicode(item.name.data(), static_cast<int>(item.name.size()), entry.name);
        entry.isFolder = item.kind == platform::FolderEntry::Kind::Folder;
        entry.isFile = item.kind == platform::FolderEntry::Kind::File;
        if (item.kind == platform::FolderEntry::Kind::Link) {
            const std::string target = native + "/" + item.name;
            entry.isFolder = platform::isDirectory(target);
            entry.isFile = !entry.isFolder && platform::fileExists(target);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace kiv
