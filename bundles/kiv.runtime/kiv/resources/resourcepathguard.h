#pragma once
// File system checks behind resource folders: names that stay inside their folder, existence,
// and folder listings with links followed.

#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kiv {

// True when the relative name never climbs above the folder it is joined to: ".." segments
// (split at '/' and '\') never outnumber the segments before them.
KIV_API bool staysInsideFolder(const std::wstring& relative);

// True when `path`, with every symbolic link of its existing part followed, lies inside the
// real location of `folder` (or is that folder). A folder that does not exist yet holds no
// links, so only the lexical check applies then.
KIV_API bool resolvesInsideFolder(const std::wstring& folder, const std::wstring& path);

// True when the file or folder exists (links followed).
KIV_API bool resourceExists(const std::wstring& path);

// One entry of a resource folder, a link counted as what it points at (a dangling link is
// neither file nor folder).
struct ResourceFolderEntry {
    std::wstring name;
    bool isFolder = false;
    bool isFile = false;
};

// The entries of the folder in the order the file system gives, without "." and "..";
// nothing when it cannot be listed.
std::vector<ResourceFolderEntry> listResourceFolder(const std::wstring& folder);

}  // namespace kiv
