#pragma once
// Node names and dotted node paths shared by the tree views: a name is one non-empty segment
// without the separators of record paths, and nodes lie at most 1,024 levels deep.

#include <string>
#include <vector>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::grid {

constexpr int kMaxNodeDepth = 1024;

// In line: the tree checks each of a record's children's keywords when it takes them.
inline bool isNodeName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        if (c == '.' || c == '/' || c == '[' || c == ']') return false;
    }
    return true;
}
// The segments of a path; false for an empty segment. An empty path has none.
bool splitNodePath(const std::string& path, std::vector<std::string>& names);
// Splits at the last "."; no "." leaves the parent path empty.
void splitLastSegment(const std::string& path, std::string& parentPath, std::string& name);
// The node at a path below `root`: the root itself for an empty path, nil for a path that does
// not split or names a node that is not there.
data::Record& nodeAtPath(data::Record& root, const std::string& path);
const data::Record& nodeAtPath(const data::Record& root, const std::string& path);

}  // namespace kiv::grid
