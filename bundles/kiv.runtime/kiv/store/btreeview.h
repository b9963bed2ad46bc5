#pragma once
// A tree view: owns the root of one tree, indexes its nodes by id, keeps the tables its table
// nodes show and collects what changed for one event handler.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv/store/btree.h"
#include "kiv/store/btreeidindex.h"
#include "kivcommon/api.h"

namespace kiv {

class BTable;
class BTableMetaDefine;
class IBTreeViewEventHandler;

class KIV_API BTreeView {
public:
    using IdMap = BTreeIdIndex;

    explicit BTreeView(IBTreeViewEventHandler* handler = nullptr);
    ~BTreeView();
    BTreeView(const BTreeView&) = delete;
    BTreeView& operator=(const BTreeView&) = delete;

    BTree& root() { return *m_root; }
    const BTree& root() const { return *m_root; }
    // The node registered under the id, or BTree::nil().
    BTree& at(const std::string& id);
    const BTree& at(const std::string& id) const;
    const IdMap& getIdMap() const;

    // The root's own field definitions are the view's columns.
    bool setHeaderMetaDefine(const std::wstring& metaId);
    const BTableMetaDefine& headerMetaDefine() const;
    // The number of nodes with children, at least 1.
    int level() const { return m_level > 0 ? m_level : 1; }

    // Adds the id of every collapsed node.
    void getFoldStatus(std::set<std::string>& out) const;
    // Collapses the nodes of the ids, expands every other node that has a children list.
    void setFoldStatus(const std::set<std::string>& ids);

    // Removes every node under the root, the id map emptied at once.
    void clearTree();
    // Makes room in the id map for `count` nodes at once.
    void reserveIndex(size_t count) { m_idHash.reserve(count); }

    // While one lives, the ids of the nodes added to the view are staged and go into its id
    // map together, at its end or before the map is next used, as if added one at a time. When
    // the commit at its end runs out of memory, the map is left empty until the next update.
    class KIV_API BulkAdd {
    public:
        explicit BulkAdd(BTreeView& view);
        ~BulkAdd();
        BulkAdd(const BulkAdd&) = delete;
        BulkAdd& operator=(const BulkAdd&) = delete;

    private:
        BTreeView& m_view;
    };

    // When forced or after adds and removals, rebuilds the id map unless it already holds each
    // node of the tree under its id and nothing else; reports to the handlers and clears the
    // status.
    void update(bool force);
    void clearStatus();

private:
    friend class BTree;
    friend class BTreeDataImpl;
    friend class BTreeObjectImpl;
    friend class BTreeValueWriter;
    struct Status {
        uint32_t flags = 0;
        std::set<std::wstring> fields;
    };
    static constexpr uint32_t kAdded = 1;
    static constexpr uint32_t kRemoved = 2;

    uint64_t number() const { return m_number; }
    // The table's position; a position is never given to another table.
    int addTable(const BTable& table);
    BTable& getTableByIndex(int index);
    const BTable& getTableByIndex(int index) const;
    void onBTreeAfterAdded(const BTree& node);
    // As onBTreeAfterAdded for the handle in its parent's list, which stays where it is:
    // inside a BulkAdd its id is staged for the id map.
    void onListedAdded(BTree& listed);
    void onBTreeAfterRemoved(const BTreeObjectImpl* node);
    void onBTreeAfterSetValue(const BTree& node, const std::wstring& field);
    // Drops the id map entry when it names this very handle, which is about to go.
    void forgetHandle(const std::string& id, const BTree* handle);
    void addReferFromView(BTreeView* view);
    void removeReferFromView(BTreeView* view);
    void addReferedToView(BTreeView* view);
    void removeReferedToView(BTreeView* view);
    void notify(const Status& status) const;
    void setIndex(const std::string& id, BTree* handle);
    void eraseIndex(const std::string& id);
    void clearIndex();
    // The id map made anew from the tree, each node under its id (a repeated id naming its
    // last node in preorder).
    void rebuildIndex();
    // The staged ids entered into the id map, before any other use of it; a repeated id met by
    // this or an earlier commit of the map unsettles it.
    void commitStaged();
    bool indexDeferred() const { return m_bulkAdds > 0; }
    // The id map is made and known to be exact, nothing staged for it.
    bool indexMade() const { return m_rowTable < 0 && m_indexExact && !m_idHash.hasStaged(); }
    // Whether the id map is the one a rebuild would make: every node under its own id, no
    // other entry.
    bool indexMatchesTree();
    // The id map may no longer be the one a rebuild would make.
    void unsettleIndex() {
        commitStaged();
        m_indexExact = false;
    }
    // The root's children were just made as the rows of the table at the position, in its
    // order, and the id map emptied: the map is made from them when first needed, and a
    // look-up until then finds the node through the table's own ids.
    void deferRowIndex(int position);
    // The root's child showing the id as the table's row order gives it, or null.
    BTree* rowNode(const std::string& id);

    std::set<BTreeView*> m_refersTo;
    std::set<BTreeView*> m_referredBy;
    // Table number (BTable::handle()) to position; a removed table leaves an empty handle in
    // its place in the list.
    std::map<uint64_t, int32_t> m_tableMap;
    std::vector<std::unique_ptr<BTable>> m_tables;
    IBTreeViewEventHandler* m_handler;
    mutable int32_t m_level = 0;
    uint64_t m_number;
    std::unique_ptr<BTree> m_root;
    // The handles by id.
    BTreeIdIndex m_idHash;
    // Known to hold each node of the tree under its id and nothing else: cleared by the node
    // operations that may leave it otherwise (a repeated id, a swap, a handle given another
    // node), set again once the map is rebuilt or checked.
    bool m_indexExact = true;
    // The BulkAdd scopes open.
    int m_bulkAdds = 0;
    // The position of the table whose rows the root's children are while the id map is not
    // made yet (deferRowIndex), else -1.
    int32_t m_rowTable = -1;
    Status m_status;
    // Changes to records of other views, by view number.
    std::map<uint64_t, Status> m_otherStatuses;
};

}  // namespace kiv
