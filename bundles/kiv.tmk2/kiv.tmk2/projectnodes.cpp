#include "kiv.tmk2/projectnodes.h"

#include <algorithm>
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

std::string keywordOf(const std::string& nodeId) { return "n" + nodeId; }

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

data::Record* findById(data::Record& root, const std::string& id) {
    return firstDepthFirst(root, [&](const data::Record& node) {
        std::string nodeId;
        return node.getValueByName("nodeid", nodeId) && nodeId == id;
    });
}

data::Record* findByName(data::Record& start, const std::wstring& name) {
    return firstDepthFirst(start, [&](const data::Record& node) {
        std::wstring nodeName;
        return node.getValueByName("name", nodeName) && nodeName == name;
    });
}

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
    const data::Variant& nodeId = node.getValueByName("nodeid");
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
        names_[wideValue(node, "name")].push_back(position);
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

std::size_t NodeIndex::firstNamed(const std::wstring& name, std::size_t from,
                                  std::size_t end) const {
    const auto it = names_.find(name);
    if (it == names_.end()) return end;
    const auto at = std::lower_bound(it->second.begin(), it->second.end(), from);
    return at != it->second.end() && *at < end ? *at : end;
}

data::Record* NodeIndex::walk(const std::vector<std::wstring>& parts, bool& stale) {
    std::size_t from = 0;
    std::size_t end = ordered_.size();
    data::Record* found = nullptr;
    for (const std::wstring& part : parts) {
        const std::size_t position = firstNamed(part, from, end);
        if (position == end) return nullptr;
        data::Record& node = ordered_[position].node.record();
        if (!inTree(node) || wideValue(node, "name") != part) {
            stale = true;
            return nullptr;
        }
        found = &node;
        from = position;
        end = ordered_[position].end;
    }
    return found;
}

data::Record* NodeIndex::findPath(const std::vector<std::wstring>& parts) {
    const bool built = ordered_.empty();
    if (built) rebuildNames();
    bool stale = false;
    data::Record* found = walk(parts, stale);
    // A miss may come from a change made from outside: it is looked for once more afresh.
    if (found != nullptr || built) return found;
    rebuildNames();
    stale = false;
    return walk(parts, stale);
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
