#include "kiv/support/folderutils.h"

#include <vector>

#include "kiv/base/codepage.h"
#include "platform/fileio.h"
#include "platform/folders.h"

namespace kiv {

namespace {

using platform::FolderEntry;

std::string toPath(const std::wstring& path) {
    std::string utf8;
    unicodeToUtf8(path, utf8);
    return utf8;
}

bool deleteTree(const std::string& path, bool removeSelf) {
    std::vector<FolderEntry> entries;
    if (!platform::listFolder(path, entries)) return false;
    for (const FolderEntry& entry : entries) {
        const std::string child = path + "/" + entry.name;
        switch (entry.kind) {
            case FolderEntry::Kind::Folder:
                if (!deleteTree(child, true)) return false;
                break;
            case FolderEntry::Kind::File:
            case FolderEntry::Kind::Link:
                if (!platform::removeFile(child)) return false;
                break;
            case FolderEntry::Kind::Other:
                break;  // devices, pipes and sockets are left in place
        }
    }
    return !removeSelf || platform::removeFolder(path);
}

bool copyTree(const std::string& source, const std::string& destination, bool createFirst) {
    if (createFirst && !platform::fileExists(destination) && !createFolder(destination)) {
        return false;
    }
    std::vector<FolderEntry> entries;
    if (!platform::listFolder(source, entries)) return false;
    for (const FolderEntry& entry : entries) {
        const std::string from = source + "/" + entry.name;
        const std::string to = destination + "/" + entry.name;
        if (entry.kind == FolderEntry::Kind::Folder) {
            if (!copyTree(from, to, true)) return false;
        } else if (entry.kind == FolderEntry::Kind::File || entry.kind == FolderEntry::Kind::Link) {
            if (!createFirst && !platform::fileExists(destination) && !createFolder(destination)) {
                return false;
            }
            platform::copyFile(from, to);
        }
    }
    return true;
}

}  // namespace

bool createFolder(const std::string& path) {
    if (path.empty()) return false;
    for (std::size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash + 1);
        if (prefix == "/" || platform::fileExists(prefix)) continue;
        if (!platform::makeFolder(prefix)) return false;
    }
    return platform::isDirectory(path) || platform::makeFolder(path);
}

bool createFolder(const std::wstring& path) {
    return createFolder(toPath(path));
}

bool mkdirForEveryone(const std::wstring& path) {
    return platform::makeFolder(toPath(path));
}

bool setFileForEveryone(const std::wstring& path) {
    return platform::shareWithUsers(toPath(path));
}

bool deleteFolder(const std::wstring& path, bool removeSelf) {
    return deleteTree(toPath(path), removeSelf);
}

bool copyFolder(const std::wstring& source, const std::wstring& destination, bool createFirst) {
    return copyTree(toPath(source), toPath(destination), createFirst);
}

}  // namespace kiv
