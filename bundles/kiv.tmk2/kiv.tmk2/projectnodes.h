#pragma once
// The node records of a second-edition project: their kinds, ids, texts and paths, and an index
// from node id to node that finds a node without walking the tree.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kiv.tmk2/foundpathtable.h"
#include "kiv.tmk2/textkeytable.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace kiv::tmk2::projectnode {

// The kinds a node's "nodetype" names: the integers 0 (folder or project) and 1 (file), or the
// texts "folder" and "file" the default project writes.
enum class Kind { Folder, File, Other };
Kind kindOf(const data::Record& node);

// A value read as a narrow or wide text; empty when the node has none.
std::string narrowValue(const data::Record& node, const char* key);
std::wstring wideValue(const data::Record& node, const char* key);

// The record keyword of a node: "n" and its id.
std::string keywordOf(const std::string& nodeId);
// `parent`, a backslash and `name`.
std::wstring joined(const std::wstring& parent, const std::wstring& name);
// The text after the name's first dot; empty without one.
std::wstring completeSuffix(const std::wstring& name);

// A node under its id, and the watched change count it was last found live in the tree at (0:
// not yet): while the count stays the same, no record of the tree changed and the node needs
// no check.
struct IdEntry {
    data::RecordRef node;
    std::uint64_t checkedAt = 0;
};
// Node ids to nodes.
using NodeIdTable = TextKeyTable<char, IdEntry>;

// Node ids to nodes of one tree, and names to nodes in depth-first order. A node's id is written
// once, by the project that makes the node and tells the index; an id hit is checked (the node
// still lives and still hangs in the tree) once per watched change count, and a miss or a stale hit
// rebuilds the id index once, so a node added to the tree from outside is found too. The name index
// keeps each node's depth-first position and the end of its subtree under the hash of its name, so
// the first node of a name in a subtree is one binary search and a look-up copies no text. The
// root's tree is watched for changes (see `Record::watchChanges`): the name index is built anew on
// the first path look-up after a change (and once more on a miss), and a path found is answered
// from a table while the change count stays the same.
class NodeIndex {
public:
    explicit NodeIndex(data::Record& root) : root_(root) { root_.watchChanges(); }
    data::Record* find(const std::string& id);
    // The handle of the node `find` answers; null when there is none.
    const data::RecordRef* handle(const std::string& id);
    // Each part of the path (between separators; empty parts are skipped) searched depth first
    // in the subtree of the node the part before found (the root for the first), that node
    // first; null when a part finds nothing or the path has no part. `id`, when given, gets the
    // node's id.
    data::Record* findPath(std::wstring_view path, wchar_t separator, std::string* id = nullptr);
    // A node just appended with a new id: indexed at once (the watched append has the name
    // index built anew).
    void added(data::Record& node);
    // After a structural change: the id index lets go of every node (the watched change has
    // the name index built anew).
    void invalidate() { nodes_.clear(); }

private:
    struct Placed {
        data::RecordRef node;
        data::Record* record;    // read only while `node` says it lives
        std::size_t end;         // one past the last position of its subtree
        std::uint32_t idOffset;  // its id in ids_
        std::uint32_t idLength;
        // Its "name" value, read through only while the record's property stamp is still
        // `stamp` (no property added or removed since: the value stays where it was); null
        // without one.
        const data::Variant* name;
        std::uint64_t stamp;
    };
    void rebuild();
    void rebuildNames();
    const data::RecordRef* checked(const std::string& id);
    bool inTree(const data::Record& node) const;
    // The first position at or after `from` and before `end` of a node named `name`; `end`
    // without one, or when a node on the way went or left `within` (the node the part before
    // found, or the root; that node itself counts as inside).
    std::size_t firstNamed(std::wstring_view name, std::size_t from, std::size_t end,
                           const data::Record& within) const;
    const Placed* walk(std::wstring_view path, wchar_t separator);

    data::Record& root_;
    NodeIdTable nodes_;
    std::vector<Placed> ordered_;
    std::string ids_;  // the placed nodes' ids one after the other
    // Name hash -> positions in depth-first order (names that share a hash share a list).
    std::unordered_map<std::size_t, std::vector<std::size_t>> names_;
    // Paths found, while the watched change count is `foundAt_` and the separator
    // `foundSeparator_`.
    FoundPathTable found_;
    std::uint64_t namesAt_ = 0;  // the watched change count `ordered_` was placed at
    std::uint64_t foundAt_ = 0;
    wchar_t foundSeparator_ = 0;
};

}  // namespace kiv::tmk2::projectnode
