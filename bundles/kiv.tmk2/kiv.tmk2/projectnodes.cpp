#include "kiv.tmk2/projectnodes.h"

#include <algorithm>
#include <functional>
#include <utility>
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
    const data::RecordRef* node = handle(id);
    return node != nullptr ? &const_cast<data::Record&>(node->record()) : nullptr;
}

const data::RecordRef* NodeIndex::handle(const std::string& id) {
    if (const data::RecordRef* hit = checked(id)) return hit;
    rebuild();
    return checked(id);
}

const data::RecordRef* NodeIndex::checked(const std::string& id) {
    IdEntry* found = nodes_.find(id);
    if (found == nullptr) return nullptr;
    const std::uint64_t changes = data::Record::watchedChanges();
    if (found->checkedAt == changes) return &found->node;
    const data::WeakRef* block = found->node.weakRef();
    if (block == nullptr || !block->alive() || !inTree(found->node.record())) return nullptr;
    found->checkedAt = changes;
    return &found->node;
}

void NodeIndex::added(data::Record& node) {
    std::string nodeId;
    if (!nodes_.empty() && node.getValueByName("nodeid", nodeId))
        nodes_.add(nodeId, IdEntry{data::RecordRef(node)});
}

bool NodeIndex::inTree(const data::Record& node) const {
    return node.isValid() && (&node == &root_ || node.from(root_));
}

namespace {

std::size_t nameHash(std::wstring_view name) {
    return std::hash<std::wstring_view>{}(name);
}

const std::string kNameKey = "name";

// Paths kept beyond one a node before the table starts afresh (the same node is reached by
// several spellings of its path).
constexpr std::size_t kMostFoundPaths = 1024;
constexpr std::size_t kCacheLine = 64;

// Whether a node's "name" value is `name`, read in place when it is a wide text.
bool named(const data::Variant& value, std::wstring_view name) {
    if (value.type() == type::TYPE_WSTR) return value.toWString() == name;
    std::wstring text;
    value.get(text);
    return text == name;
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
    namesAt_ = data::Record::watchedChanges();
    ordered_.clear();
    names_.clear();
    found_.clear();
    // Depth first, each node before its children; a node's end is set when its subtree is done.
    struct Step {
        data::Record* node;
        std::size_t position;
        unsigned int next;
    };
    std::vector<Step> stack;
    ids_.clear();
    auto place = [&](data::Record& node) {
        const std::size_t position = ordered_.size();
        const std::string nodeId = narrowValue(node, "nodeid");
        // Read as a constant record: a mutable reference would count as a change.
        const data::Variant& name = std::as_const(node).getValueByName(kNameKey);
        const std::wstring* text = name.wideText();
        ordered_.push_back(Placed{data::RecordRef(node), &node, 0,
                                  static_cast<std::uint32_t>(ids_.size()),
                                  static_cast<std::uint32_t>(nodeId.size()),
                                  name.isValid() ? &name : nullptr, node.propertyStamp()});
        ids_ += nodeId;
        std::wstring converted;
        if (text == nullptr) name.get(converted);
        names_[nameHash(text != nullptr ? *text : converted)].push_back(position);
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

std::size_t NodeIndex::firstNamed(std::wstring_view name, std::size_t from, std::size_t end,
                                  const data::Record& within) const {
    const auto it = names_.find(nameHash(name));
    if (it == names_.end()) return end;
    for (auto at = std::lower_bound(it->second.begin(), it->second.end(), from);
         at != it->second.end() && *at < end; ++at) {
        const Placed& placed = ordered_[*at];
        // What the checks read is fetched at once, while its liveness is read.
        __builtin_prefetch(placed.record);
        __builtin_prefetch(placed.name);
        const data::WeakRef* block = placed.node.weakRef();
        // A node that went, or was moved out of the node the part before found, makes the
        // look-up miss, which builds the index afresh.
        if (block == nullptr || !block->alive()) return end;
        const data::Record& node = *placed.record;
        if (&node != &within && !node.from(within)) return end;
        // Another name of the same hash, or a name changed since the index was built.
        const data::Variant& value = placed.name != nullptr && node.propertyStamp() == placed.stamp
                                         ? *placed.name
                                         : node.getValueByName(kNameKey);
        if (named(value, name)) return *at;
    }
    return end;
}

const NodeIndex::Placed* NodeIndex::walk(std::wstring_view path, wchar_t separator) {
    std::size_t from = 0;
    std::size_t end = ordered_.size();
    const data::Record* within = &root_;
    const Placed* found = nullptr;
    std::size_t next = 0;
    std::wstring_view part;
    while (nextPart(path, separator, next, part)) {
        const std::size_t position = firstNamed(part, from, end, *within);
        if (position == end) return nullptr;
        found = &ordered_[position];
        from = position;
        end = found->end;
        within = found->record;
    }
    return found;
}

data::Record* NodeIndex::findPath(std::wstring_view path, wchar_t separator, std::string* id) {
    // The hash reads the path's text from its start: all of its cache lines are asked for at
    // once instead of one after the other.
    for (std::size_t at = 0; at < path.size(); at += kCacheLine / sizeof(wchar_t)) {
        __builtin_prefetch(path.data() + at);
    }
    const std::uint64_t changes = data::Record::watchedChanges();
    if (changes != foundAt_ || separator != foundSeparator_ ||
        found_.size() > kMostFoundPaths + ordered_.size()) {
        found_.clear();
        foundAt_ = changes;
        foundSeparator_ = separator;
    }
    if (FoundPathTable::Hit hit; found_.find(path, hit)) {
        if (id != nullptr) id->assign(hit.id);
        return hit.record;
    }
    std::size_t probe = 0;
    std::wstring_view first;
    if (!nextPart(path, separator, probe, first)) return nullptr;
    // After a change the first node of a name may be another one: the names are placed anew.
    const bool built = ordered_.empty() || namesAt_ != changes;
    if (built) rebuildNames();
    const Placed* found = walk(path, separator);
    // A miss may come from a change made from outside: it is looked for once more afresh.
    if (found == nullptr && !built) {
        rebuildNames();
        found = walk(path, separator);
    }
    if (found == nullptr) return nullptr;
    found_.add(path, found->record,
               std::string_view(ids_).substr(found->idOffset, found->idLength));
    if (id != nullptr) id->assign(ids_, found->idOffset, found->idLength);
    return found->record;
}

void NodeIndex::rebuild() {
    nodes_.clear();
    // The first node in depth-first order keeps an id that several carry.
    firstDepthFirst(root_, [&](const data::Record& node) {
        std::string nodeId;
        if (node.getValueByName("nodeid", nodeId))
            nodes_.add(nodeId, IdEntry{data::RecordRef(node)});
        return false;
    });
}

}  // namespace kiv::tmk2::projectnode
