// Path walks and path strings of the data tree.

#include <climits>

#include "kx/data/data.h"
#include "kx/data/number_text.h"

namespace kx {

namespace {

// Says what walk() does when a step names a child that does not exist. WALK_FIND gives up,
// WALK_CREATE_LAST creates it only if it is the final step, and the other two create it at any
// step.
enum WalkMode { WALK_FIND, WALK_CREATE_ALL, WALK_CREATE_LAST, WALK_CREATE_PATH };

}  // namespace

// Removes each step from path as it goes, so the caller's Path is used up; the string overloads
// spend a temporary one. A failed walk returns an invalid node, not null. The const entry points
// pass WALK_FIND, so the const_cast does not lead to new nodes there.
const Data* Data::walk(Path& path, int mode) const {
    Data* node = const_cast<Data*>(this);
    std::string name;
    std::string member;
    int index = -1;
    while (node->isValid() && !path.empty()) {
        const std::string item = path.at(0);
        path.remove(0);
        if (item.empty()) {
            // An empty step jumps to the root of the tree, wherever the walk has got to.
            node = &node->root();
            continue;
        }
        if (item == ".") continue;
        if (item == "..") {
            // Going above the root reaches an invalid node, which ends the loop and is returned.
            node = node->parent_;
            continue;
        }
        const int flags = Path::parse(item, name, index, member);
        if (flags == 0) return &none();
        Data* found = node->findByKeyword(name);
        if (found) {
            // An index selects among the children of the node just found, not among siblings of
            // the same name.
            node = (flags & Path::PF_INDEX) ? &found->at(index) : found;
            continue;
        }
        // The current step has already been removed, so an empty path here means this is the last
        // one. For steps a, b, c with only a present, WALK_CREATE_LAST stops at b and adds
        // nothing, while WALK_CREATE_ALL adds both b and c.
        const bool create = mode == WALK_CREATE_ALL || mode == WALK_CREATE_PATH ||
                            (mode == WALK_CREATE_LAST && path.empty());
        if (!create) return &none();
        // A node created here is entered directly; an index given in the same step is not applied
        // to it.
        node = &node->push(name);
    }
    return node;
}

Data& Data::atPath(Path& path) {
    return *const_cast<Data*>(walk(path, WALK_FIND));
}

Data& Data::atPath(const std::string& path) {
    Path steps(path);
    return atPath(steps);
}

const Data& Data::const_atPath(Path& path) const {
    return *walk(path, WALK_FIND);
}

const Data& Data::const_atPath(const std::string& path) const {
    Path steps(path);
    return const_atPath(steps);
}

Data& Data::atPath(Path& path, bool create) {
    return *const_cast<Data*>(walk(path, create ? WALK_CREATE_ALL : WALK_FIND));
}

Data& Data::atPath(const std::string& path, bool create) {
    Path steps(path);
    return atPath(steps, create);
}

Data& Data::createPath(Path& path, bool create) {
    // Even with create false the last step is created if missing; the flag decides whether the
    // steps before it may be created too.
    return *const_cast<Data*>(walk(path, create ? WALK_CREATE_PATH : WALK_CREATE_LAST));
}

Data& Data::createPath(const std::string& path, bool create) {
    Path steps(path);
    return createPath(steps, create);
}

// Follows steps as walk() does but never creates nodes, and takes the value from the member part
// of the last step. Each failure returns the shared DataVar::none(), so callers get a reference in
// every case.
const DataVar* Data::walkValue(Path& path) const {
    const Data* node = this;
    std::string name;
    std::string member;
    int index = -1;
    while (node->isValid() && !path.empty()) {
        const std::string item = path.at(0);
        path.remove(0);
        const bool last = path.empty();
        if (item.empty() || item == "." || item == "..") {
            if (item.empty()) node = &node->const_root();
            if (item == "..") node = node->parent_;
            // A path that ends on a root, "." or ".." step names no member, so it yields none().
            if (last) break;
            continue;
        }
        const int flags = Path::parse(item, name, index, member);
        if (flags == 0) break;
        // A step with no node name refers to a member of the node already reached.
        if (!name.empty()) {
            const Data* found = node->findByKeyword(name);
            if (!found) break;
            node = (flags & Path::PF_INDEX) ? &found->const_at(index) : found;
        }
        // A member counts only on the last step; on earlier steps just the node part is used.
        if (last) return member.empty() ? &DataVar::none() : &node->getValue(member);
    }
    return &DataVar::none();
}

DataVar& Data::value(Path& path) {
    return const_cast<DataVar&>(*walkValue(path));
}

DataVar& Data::value(const std::string& path) {
    Path steps(path);
    return value(steps);
}

const DataVar& Data::const_value(Path& path) const {
    return *walkValue(path);
}

const DataVar& Data::const_value(const std::string& path) const {
    Path steps(path);
    return const_value(steps);
}

Data& Data::atPathBy(const std::string& path, char separator) {
    return const_cast<Data&>(const_atPathBy(path, separator));
}

const Data& Data::const_atPathBy(const std::string& path, char separator) const {
    if (!isValid()) return none();
    if (path.empty()) return *this;
    if (count() == 0) return none();
    const Data* node = this;
    size_t start = 0;
    while (true) {
        // The first search skips character 0, so a leading separator belongs to the first keyword:
        // "/a/b" split at '/' looks up "/a" and then "b".
        size_t stop = path.find(separator, start == 0 ? 1 : start);
        const bool last = stop == std::string::npos;
        if (last) stop = path.size();
        const std::string segment = path.substr(start, stop - start);
        // A trailing separator, as in "a/", makes the whole lookup fail.
        if (last && segment.empty()) return none();
        const Data* found = node->findByKeyword(segment);
        if (!found) return none();
        node = found;
        if (last) return *node;
        start = stop + 1;
    }
}

// Each number between dots picks a child by position: "0.2" is child 2 of child 0. A step that is
// not a number or does not fit an int gives none().
Data& Data::atIndexPath(const std::string& path) {
    if (path.empty()) return *this;
    Data* node = this;
    size_t start = 0;
    while (node->isValid()) {
        size_t stop = path.find('.', start);
        if (stop == std::string::npos) stop = path.size();
        long long i = 0;
        if (!numtext::readInt64(path.data() + start, path.data() + stop, i) || i < INT_MIN ||
            i > INT_MAX) {
            return none();
        }
        node = &node->at(static_cast<int>(i));
        if (stop == path.size()) break;
        start = stop + 1;
    }
    return *node;
}

const Data& Data::const_atIndexPath(const std::string& path) const {
    if (path.empty()) return *this;
    const Data* node = this;
    size_t start = 0;
    while (node->isValid()) {
        size_t stop = path.find('.', start);
        if (stop == std::string::npos) stop = path.size();
        // Unlike atIndexPath, no step is refused for its spelling here; whatever number
        // atoiClamped returns is used as the index.
        node = &node->const_at(numtext::atoiClamped(path.data() + start, path.data() + stop));
        if (stop == path.size()) break;
        start = stop + 1;
    }
    return *node;
}

std::string Data::path(char separator) const {
    std::string out;
    // The climb stops at the first node with an empty keyword, so an unnamed ancestor and
    // everything above it are left out.
    for (const Data* node = this; node->isValid() && !node->keyword_.empty();
         node = node->parent_) {
        out = out.empty() ? node->keyword_ : node->keyword_ + separator + out;
    }
    return out;
}

bool Data::pathTo(const Data& descendant, std::string& out) const {
    if (&descendant == this) {
        out.clear();
        return true;
    }
    std::string result = descendant.keyword_;
    // Climbs from the descendant until it meets this node, whose own keyword is not included: from
    // a to c in a, b, c the result is "b.c". Passing the top of the tree means the two are
    // unrelated, and out is then left unchanged.
    for (const Data* node = descendant.parent_; node != this; node = node->parent_) {
        if (!node->isValid()) return false;
        result = node->keyword_ + "." + result;
    }
    out = result;
    return true;
}

std::string Data::indexPath() const {
    std::string out;
    // The root adds no step, so its index path is empty, and the result is meant to be followed
    // from the root.
    for (const Data* node = this; node->isValid() && node->parent_->isValid();
         node = node->parent_) {
        std::string step;
        numtext::appendInt(step, node->index_);
        out = out.empty() ? step : step + "." + out;
    }
    return out;
}

Path* Data::makePath() const {
    // The caller owns the returned Path. Unlike path(), the climb goes on through nodes with empty
    // keywords and includes the root.
    Path* path = new Path();
    for (const Data* node = this; node->isValid(); node = node->parent_) {
        path->push_front(node->keyword_);
    }
    return path;
}

}  // namespace kx
