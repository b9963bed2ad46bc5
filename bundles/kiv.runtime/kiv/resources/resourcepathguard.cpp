#include "kiv/resources/resourcepathguard.h"
#include "kiv/base/nativepath.h"

#include <filesystem>
#include <utility>

#include "kiv/base/codepage.h"
#include "kivcommon/pathguard.h"
#include "platform/fileio.h"
#include "platform/folders.h"

namespace kiv {

namespace {

namespace fs = std::filesystem;

}  // namespace

bool staysInsideFolder(const std::wstring& relative) {
    return kivcommon::staysInsideFolder(relative);
}

bool resolvesInsideFolder(const std::wstring& folder, const std::wstring& path) {
    return kivcommon::resolvesInsideFolder(nativePath(folder), nativePath(path));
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
