#include "kiv.grid/tree/nodenames.h"

#include "kiv/data/record.h"

namespace kiv::grid {

namespace {

template <class R>
R& walkNodePath(R& root, const std::string& path) {
    std::vector<std::string> names;
    if (!splitNodePath(path, names)) return data::Record::nil();
    R* node = &root;
    for (const std::string& name : names) {
        node = &node->at(name);
        if (!node->isValid()) return data::Record::nil();
    }
    return *node;
}

}  // namespace

bool isNodeName(const std::string& name) {
    return !name.empty() && name.find_first_of("./[]") == std::string::npos;
}

bool splitNodePath(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    if (path.empty()) return true;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type dot = path.find('.', start);
        names.push_back(
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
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
