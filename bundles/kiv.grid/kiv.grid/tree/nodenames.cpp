/*
 * Splits dotted node paths and walks them down a record tree, one child look-up per segment. Both
 * nodeAtPath overloads share walkNodePath, whose template parameter carries the constness of the
 * root.
 */
#include "kiv.grid/tree/nodenames.h"

#include "kiv/data/record.h"

namespace kiv::grid {

namespace {

// One segment at a time through a single buffer: a look-up allocates no list of names.
template <class R>
R& walkNodePath(R& root, const std::string& path) {
    R* node = &root;
    if (path.empty()) return *node;
    std::string name;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type dot = path.find('.', start);
        const std::string::size_type end = dot == std::string::npos ? path.size() : dot;
        // An empty segment, as in ".a", "a..b" or "a.", leads to nil and not to the node reached
        // so far.
        if (end == start) return data::Record::nil();
        name.assign(path, start, end - start);
        node = &node->at(name);
        if (!node->isValid() || dot == std::string::npos) return *node;
        start = dot + 1;
    }
}

}  // namespace

bool splitNodePath(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    if (path.empty()) return true;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type dot = path.find('.', start);
        names.push_back(
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        // On false, names still holds the segments read so far with the empty one last: "a..b"
        // leaves "a" and "".
        if (names.back().empty()) return false;
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

void splitLastSegment(const std::string& path, std::string& parentPath, std::string& name) {
    const std::string::size_type dot = path.rfind('.');
    if (dot == std::string::npos) {
        parentPath.clear();
        name = path;
        return;
    }
    // "a.b.c" gives "a.b" and "c". path is read again after this write, so parentPath must not be
    // the same string.
    parentPath = path.substr(0, dot);
    name = path.substr(dot + 1);
}

data::Record& nodeAtPath(data::Record& root, const std::string& path) {
    return walkNodePath(root, path);
}

const data::Record& nodeAtPath(const data::Record& root, const std::string& path) {
    return walkNodePath(root, path);
}

}  // namespace kiv::grid
