#pragma once
// Checks that a name or path taken from a file stays inside the folder it is meant for,
// lexically and with symbolic links followed.

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace kivcommon {

// True when the relative name never climbs above the folder it is joined to: ".." segments
// (split at '/' and '\') never outnumber the segments before them.
inline bool staysInsideFolder(const std::wstring& relative) {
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

// True when `inner` equals `outer` or lies below it, compared segment by segment.
inline bool isWithinFolder(const std::filesystem::path& outer, const std::filesystem::path& inner) {
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o) {
        if (o->empty()) continue;  // the empty last segment of a trailing '/'
        if (i == inner.end() || *o != *i) return false;
        ++i;
    }
    return true;
}

// True when `path`, with every symbolic link of its existing part followed, lies inside the
// real location of `folder` (or is that folder). A folder that does not exist yet holds no
// links, so only the lexical check applies then.
inline bool resolvesInsideFolder(const std::filesystem::path& folder,
                                 const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path realFolder = std::filesystem::canonical(folder, error);
    if (error) {  // nothing there yet that a link could redirect
        return isWithinFolder(folder.lexically_normal(), path.lexically_normal());
    }
    const std::filesystem::path realPath = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    return isWithinFolder(realFolder, realPath);
}

}  // namespace kivcommon
