#include "kiv.tmk2/projectnodes.h"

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
    std::string nodeId;
    if (!node.isValid() || !node.getValueByName("nodeid", nodeId) || nodeId != id ||
        !(&node == &root_ || node.from(root_))) {
        return nullptr;
    }
    return &node;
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
