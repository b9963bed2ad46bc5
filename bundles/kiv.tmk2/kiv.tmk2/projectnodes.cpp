#include "kiv.tmk2/projectnodes.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "kiv/base/datatype.h"
#include "kiv/data/variant.h"

namespace kiv::tmk2::projectnode {

Kind kindOf(const data::Record& node) {
    const data::Variant& value = node.getValueByName("nodetype");
    switch (value.type()) {
        case type::TYPE_STR:
        case type::TYPE_WSTR: {
            std::wstring text;
            value.get(text);
            if (text == L"folder") return Kind::Folder;
            if (text == L"file") return Kind::File;
            return Kind::Other;
        }
        case type::TYPE_CHAR:
        case type::TYPE_BYTE:
        case type::TYPE_UINT16:
        case type::TYPE_INT16:
        case type::TYPE_UINT32:
        case type::TYPE_INT32:
        case type::TYPE_UINT64:
        case type::TYPE_INT64: {
            long long number = -1;
            value.get(number);
            if (number == 0) return Kind::Folder;
            if (number == 1) return Kind::File;
            return Kind::Other;
        }
        default:
            return Kind::Other;
    }
}

std::string narrowValue(const data::Record& node, const char* key) {
    std::string text;
    node.getValueByName(key, text);
    return text;
}

std::wstring wideValue(const data::Record& node, const char* key) {
    std::wstring text;
    node.getValueByName(key, text);
    return text;
}

std::string keywordOf(const std::string& nodeId) {
    return "n" + nodeId;
}

std::wstring joined(const std::wstring& parent, const std::wstring& name) {
    return parent + L"\\" + name;
}

std::wstring completeSuffix(const std::wstring& name) {
    const auto dot = name.find(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

namespace {

// Depth first, each node before its children, without recursion (trees from files may be
// deep).
template <class Match>
data::Record* firstDepthFirst(data::Record& start, Match&& match) {
    std::vector<data::Record*> pending{&start};
    while (!pending.empty()) {
        data::Record* node = pending.back();
        pending.pop_back();
        if (match(*node)) return node;
        for (unsigned int i = node->count(); i > 0; --i) pending.push_back(&node->at(i - 1));
    }
    return nullptr;
}

}  // namespace

data::Record* NodeIndex::find(const std::string& id) {
    if (data::Record* hit = checked(id)) return hit;
    rebuild();
    return checked(id);
}

data::Record* NodeIndex::checked(const std::string& id) {
    const auto it = nodes_.find(id);
    if (it == nodes_.end()) return nullptr;
    data::Record& node = it->second.record();
    if (!node.isValid()) return nullptr;
    // A narrow id compares in place; any other kind is read as text.
    static const std::string kNodeIdKey = "nodeid";
    const data::Variant& nodeId = node.getValueByName(kNodeIdKey);
    std::string text;
    const bool same = nodeId.type() == type::TYPE_STR
                          ? nodeId.toString() == id
                          : node.getValueByName("nodeid", text) && text == id;
    return same && inTree(node) ? &node : nullptr;
}

void NodeIndex::added(data::Record& node) {
    ordered_.clear();
    std::string nodeId;
    if (!nodes_.empty() && node.getValueByName("nodeid", nodeId)) {
        nodes_.emplace(nodeId, data::RecordRef(node));
    }
}

bool NodeIndex::inTree(const data::Record& node) const {
    return node.isValid() && (&node == &root_ || node.from(root_));
}

namespace {

std::size_t nameHash(std::wstring_view name) {
    return std::hash<std::wstring_view>{}(name);
}

// Whether the node's "name" is `name`, read in place when it is a wide text.
bool named(const data::Record& node, std::wstring_view name) {
    static const std::string kNameKey = "name";
    const data::Variant& value = node.getValueByName(kNameKey);
    if (value.type() == type::TYPE_WSTR) return value.toWString() == name;
    return wideValue(node, "name") == name;
}

// The next non-empty part of `path` at or after `from`: its start and length; false at the end.
bool nextPart(std::wstring_view path, wchar_t separator, std::size_t& from,
              std::wstring_view& part) {
    while (from < path.size()) {
        const std::size_t stop = std::min(path.find(separator, from), path.size());
        const std::size_t start = from;
        from = stop + 1;
        if (stop > start) {
            part = path.substr(start, stop - start);
            return true;
        }
    }
    return false;
}

}  // namespace

void NodeIndex::rebuildNames() {
    ordered_.clear();
    names_.clear();
    // Depth first, each node before its children; a node's end is set when its subtree is done.
    struct Step {
        data::Record* node;
        std::size_t position;
        unsigned int next;
    };
    std::vector<Step> stack;
    auto place = [&](data::Record& node) {
        const std::size_t position = ordered_.size();
        ordered_.push_back(Placed{data::RecordRef(node), 0});
        names_[nameHash(wideValue(node, "name"))].push_back(position);
        stack.push_back(Step{&node, position, 0});
    };
    place(root_);
    while (!stack.empty()) {
        Step& top = stack.back();
        if (top.next < top.node->count()) {
            data::Record& child = top.node->at(top.next++);
            place(child);
        } else {
            ordered_[top.position].end = ordered_.size();
            stack.pop_back();
        }
    }
}

std::size_t NodeIndex::firstNamed(std::wstring_view name, std::size_t from, std::size_t end) const {
    const auto it = names_.find(nameHash(name));
    if (it == names_.end()) return end;
    for (auto at = std::lower_bound(it->second.begin(), it->second.end(), from);
         at != it->second.end() && *at < end; ++at) {
        const data::Record& node = ordered_[*at].node.record();
        // A node that went makes the look-up miss, which builds the index afresh.
        if (!inTree(node)) return end;
        // Another name of the same hash, or a name changed since the index was built.
        if (named(node, name)) return *at;
    }
    return end;
}

data::Record* NodeIndex::walk(std::wstring_view path, wchar_t separator) {
    std::size_t from = 0;
    std::size_t end = ordered_.size();
    data::Record* found = nullptr;
    std::size_t next = 0;
    std::wstring_view part;
    while (nextPart(path, separator, next, part)) {
        const std::size_t position = firstNamed(part, from, end);
        if (position == end) return nullptr;
        found = &ordered_[position].node.record();
        from = position;
        end = ordered_[position].end;
    }
    return found;
}

data::Record* NodeIndex::findPath(std::wstring_view path, wchar_t separator) {
    std::size_t probe = 0;
    std::wstring_view first;
    if (!nextPart(path, separator, probe, first)) return nullptr;
    const bool built = ordered_.empty();
    if (built) rebuildNames();
    data::Record* found = walk(path, separator);
    // A miss may come from a change made from outside: it is looked for once more afresh.
    if (found != nullptr || built) return found;
    rebuildNames();
    return walk(path, separator);
}

void NodeIndex::rebuild() {
    nodes_.clear();
    // The first node in depth-first order keeps an id that several carry.
    firstDepthFirst(root_, [&](const data::Record& node) {
        std::string nodeId;
        if (node.getValueByName("nodeid", nodeId)) nodes_.emplace(nodeId, data::RecordRef(node));
        return false;
    });
}

}  // namespace kiv::tmk2::projectnode
