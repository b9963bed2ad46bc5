#pragma once
// A source file's name as a log line shows it: from the source tree's "bundles/" on, so the
// build machine's folders stay out of the log.

#include <string>

namespace kivcommon {

// The path from its last "/bundles/" on (without the leading slash), else the path as given.
inline std::string sourceInTree(std::string path) {
    const size_t tree = path.rfind("/bundles/");
    if (tree != std::string::npos) path.erase(0, tree + 1);
    return path;
}

}  // namespace kivcommon
