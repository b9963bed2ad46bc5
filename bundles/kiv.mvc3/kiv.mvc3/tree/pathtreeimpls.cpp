/*
 * Turns flat lists of paths into trees in one pass, whatever order the paths come in. PathNodes
 * remembers the node of each path seen and makes placeholders for missing prefixes; a later object
 * with that path takes the placeholder over, and those still unclaimed at the end become labelled
 * group nodes. Both builders use it the same way: claim or add a node per object, complete the
 * groups, sort if the view names a sort field, then signal that the tree is built.
 */
#include "kiv.mvc3/tree/pathtreeimpls.h"

#include <map>

#include "kiv.mvc3/idbview.h"
#include "kiv/base/sysutils.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"

namespace kiv::mvc3 {

namespace {

const char kFullPathFieldKey[] = "_fullPathfieldName";
const char kPathFieldKey[] = "_pathFieldName";
const char kTypeFieldKey[] = "_typeFieldName";
const char kSeparatorKey[] = "_separator";

// The nodes of one build by path: the objects' nodes and the placeholders (nodes with an empty
// id) made for prefixes that no object has claimed yet.
class PathNodes {
public:
    PathNodes(const BTable& table, wchar_t separator) : table_(table), separator_(separator) {}

    // The placeholder waiting under the path, or null.
    BTree* placeholder(const std::wstring& path) {
        // The id separates the two kinds of entry: once setId has given the node one, the path is
        // no longer waiting.
        auto found = nodes_.find(path);
        return found != nodes_.end() && found->second.id().empty() ? &found->second : nullptr;
    }
    // The node the path's object goes under: the node of its longest prefix, placeholders made
    // for the prefixes without one (each reported to `made` with its prefix).
    template <class Made>
    BTree parentOf(const std::wstring& path, const BTree& root, Made made) {
        BTree parent = root;
        // With '.' the path "a.b.c" visits the prefixes "a" and "a.b" and returns the node of
        // "a.b"; the path "a" has no separator and returns the root. The full path itself is not
        // looked up here.
        for (std::wstring::size_type at = path.find(separator_); at != std::wstring::npos;
             at = path.find(separator_, at + 1)) {
            const std::wstring prefix = path.substr(0, at);
            auto found = nodes_.find(prefix);
            if (found == nodes_.end()) {
                BTree node = parent.addNodeByTableObject(table_, std::string());
                found = nodes_.emplace(prefix, node).first;
                made(node, prefix);
            }
            parent = found->second;
        }
        return parent;
    }
    // The first node of a path keeps it.
    void record(const std::wstring& path, const BTree& node) { nodes_.emplace(path, node); }
    bool empty() const { return nodes_.empty(); }
    // Placeholders left become group nodes, labelled with their last path part.
    void completeGroups(const std::wstring& metaId, const std::wstring& labelField) {
        for (auto& entry : nodes_) {
            BTree& node = entry.second;
            if (!node.id().empty()) continue;
            node.setAttrMetaDefine(metaId);
            // The new id also ends the placeholder state, so this runs after the last object.
            node.setId(generateGuid());
            node.setValue(labelField, lastPathPart(entry.first, separator_));
        }
    }

private:
    const BTable& table_;
    wchar_t separator_;
    std::map<std::wstring, BTree> nodes_;
};

// What a directory node sorts by.
struct DirSortKey {
    BField value;  // the object's value of the sort field; unset for groups
    std::wstring path;
    bool folder = true;
};

bool dirBefore(const BTree* a, const BTree* b) {
    const auto* first = static_cast<const DirSortKey*>(a->userData());
    const auto* second = static_cast<const DirSortKey*>(b->userData());
    // A node without a key counts as equal to any other.
    if (first == nullptr || second == nullptr) return false;
    if (first->folder != second->folder) return first->folder;
    // Two folders are ordered by path when either has no sort value, as is the case for groups;
    // "a/b" then comes before "a/c".
    if (first->folder && (!first->value.isValueValid() || !second->value.isValueValid())) {
        return first->path < second->path;
    }
    int result = 0;
    return first->value.compare(second->value, result) && result == -1;
}

bool dirBeforeDescending(const BTree* a, const BTree* b) {
    // Swapping the arguments reverses the whole order, the folder rule included, while equal nodes
    // stay equal; negating the result would put each of two equal nodes before the other.
    return dirBefore(b, a);
}

}  // namespace

// ---- path grouping

RESULT GroupByPathTreeImpl::hasField(const std::wstring& field) {
    return field == pathField_ ? RESULT_OK : RESULT_NONE;
}

RESULT GroupByPathTreeImpl::buildTree(BTable& table, IComponent* dbView, BTree& root,
                                      std::vector<std::string>& objectIds) {
    const std::vector<std::string> ids = objectIds;
    if (ids.empty()) return RESULT_OK;
    IDBView* db = dbViewOf(dbView);
    if (db == nullptr) return RESULT_NONE;
    PathNodes nodes(table, separator_);
    for (const std::string& id : ids) {
        std::wstring path;
        table.getValue(table.objectIndex(id), pathField_, path);
        // Claiming comes before adding: after "a.b.c" made placeholders for "a" and "a.b", an
        // object with path "a.b" takes over its placeholder together with the child below it, and
        // "a" is left to become a group.
        if (BTree* waiting = nodes.placeholder(path)) {
            waiting->setId(id);
            continue;
        }
        BTree parent = nodes.parentOf(path, root, [](const BTree&, const std::wstring&) {});
        // A second object with the same path gets its own node beside the first, while longer
        // paths go under the first.
        nodes.record(path, parent.addNodeByTableObject(table, id));
    }
    nodes.completeGroups(groupMeta(), labelField());
    std::wstring sortField;
    bool ascending = true;
    if (db->getSortField(sortField, ascending) != RESULT_NONE && !sortField.empty()) {
        root.sortByField(groupMeta(), sortField, ascending, true, true);
    }
    sendTreeBuilt();
    return RESULT_OK;
}

RESULT GroupByPathTreeImpl::getTreeInfo(std::wstring& pathField, int& separator) {
    pathField = pathField_;
    separator = separator_;
    return RESULT_OK;
}

RESULT GroupByPathTreeImpl::setTreeInfo(const std::wstring& pathField, int separator) {
    pathField_ = pathField;
    // Only the low 16 bits are kept, so 47 becomes '/' and 0x1002F does too.
    separator_ = static_cast<char16_t>(separator & 0xFFFF);
    return RESULT_OK;
}

RESULT GroupByPathTreeImpl::setTreeInfoProperty(PropertyParts& parts) {
    std::wstring field;
    int separator = 0;
    if (!parts.read(kFullPathFieldKey, field).read(kSeparatorKey, separator).complete()) {
        return RESULT_NONE;
    }
    return setTreeInfo(field, separator);
}

RESULT GroupByPathTreeImpl::getTreeInfoProperty(PropertyParts& parts) {
    std::wstring field;
    int separator = 0;
    if (getTreeInfo(field, separator) != RESULT_OK) return RESULT_NONE;
    parts.write(kFullPathFieldKey, field).write(kSeparatorKey, separator);
    return RESULT_OK;
}

// ---- directory tree

RESULT DirTreeImpl::hasField(const std::wstring& field) {
    return field == pathField_ ? RESULT_OK : RESULT_NONE;
}

RESULT DirTreeImpl::buildTree(BTable& table, IComponent* dbView, BTree& root,
                              std::vector<std::string>& objectIds) {
    IDBView* db = dbViewOf(dbView);
    if (objectIds.empty() || db == nullptr) return RESULT_OK;
    std::wstring sortField;
    bool ascending = true;
    // If this leaves the name empty, no sort values are read and the tree stays in build order.
    db->getSortField(sortField, ascending);
    PathNodes nodes(table, separator_);
    BuildSortKeys<DirSortKey> sortKeys;
    auto keyOf = [&](int index, const std::wstring& path, bool folder) {
        DirSortKey key;
        key.path = path;
        key.folder = folder;
        if (!sortField.empty()) table.getValue(index, sortField, key.value);
        return key;
    };
    for (const std::string& id : objectIds) {
        const int index = table.objectIndex(id);
        if (index < 0) continue;
        BField pathValue;
        BField typeValue;
        // A row whose path or type cannot be read is left out; the others still build.
        if (!table.getValue(index, pathField_, pathValue) ||
            !table.getValue(index, typeField_, typeValue)) {
            continue;
        }
        const std::wstring path = pathValue.toWString();
        // A type value of 0 marks a folder; anything else sorts as a file.
        const bool folder = typeValue.toInt32() == 0;
        if (BTree* waiting = nodes.placeholder(path)) {
            waiting->setId(id);
            // The new key replaces the placeholder's folder key, so the node now sorts by the
            // object's own type and value.
            sortKeys.attach(*waiting, keyOf(index, path, folder));
            continue;
        }
        BTree parent =
            nodes.parentOf(path, root, [&](const BTree& made, const std::wstring& prefix) {
                // A placeholder sorts as a folder with no value, hence by its prefix.
                DirSortKey key;
                key.path = prefix;
                sortKeys.attach(made, std::move(key));
            });
        BTree node = parent.addNodeByTableObject(table, id);
        sortKeys.attach(node, keyOf(index, path, folder));
        nodes.record(path, node);
    }
    // Each object that is placed also has its path in the map, so an empty map means that none of
    // them could be placed.
    if (nodes.empty()) return RESULT_NONE;
    nodes.completeGroups(groupMeta(), labelField());
    if (!sortField.empty() && root.isValid()) {
        // The comparators read the keys through the nodes' user data, so the sort has to run
        // before sortKeys goes out of scope.
        root.sort(ascending ? dirBefore : dirBeforeDescending, true);
    }
    sendTreeBuilt();
    return RESULT_OK;
}

RESULT DirTreeImpl::getTreeInfo(std::wstring& pathField, std::wstring& typeField, int& separator) {
    pathField = pathField_;
    typeField = typeField_;
    separator = separator_;
    return RESULT_OK;
}

RESULT DirTreeImpl::setTreeInfo(const std::wstring& pathField, const std::wstring& typeField,
                                int separator) {
    pathField_ = pathField;
    typeField_ = typeField;
    separator_ = static_cast<char16_t>(separator & 0xFFFF);
    return RESULT_OK;
}

RESULT DirTreeImpl::setTreeInfoProperty(PropertyParts& parts) {
    std::wstring path;
    std::wstring type;
    int separator = 0;
    // The parts go by position: path, type, separator, the same sequence getTreeInfoProperty
    // writes. If one is missing, the stored settings stay.
    if (!parts.read(kPathFieldKey, path)
             .read(kTypeFieldKey, type)
             .read(kSeparatorKey, separator)
             .complete()) {
        return RESULT_NONE;
    }
    return setTreeInfo(path, type, separator);
}

RESULT DirTreeImpl::getTreeInfoProperty(PropertyParts& parts) {
    std::wstring path;
    std::wstring type;
    int separator = 0;
    if (getTreeInfo(path, type, separator) != RESULT_OK) return RESULT_NONE;
    parts.write(kPathFieldKey, path).write(kTypeFieldKey, type).write(kSeparatorKey, separator);
    return RESULT_OK;
}

}  // namespace kiv::mvc3
