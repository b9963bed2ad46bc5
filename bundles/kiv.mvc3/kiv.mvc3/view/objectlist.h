#pragma once
// ObjectList: a DB view's flat list of every object of one table, in the table's order, kept
// without a tree node per object. Rows and ids are answered by the table itself; the node of
// an object is made when it is first asked for and kept until the list is shown again.

#include <string>

#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"

namespace kiv::mvc3 {

class ObjectList {
public:
    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    // Lists the table's objects: of the nodes made for the last list, those of objects the
    // table still holds are kept (for the same table), the others dropped.
    void show(const BTable& table);
    // Lists nothing; the nodes made stay valid for their holders until the next show or clear.
    void hide() { shown_ = false; }
    // Lists nothing; the nodes made are dropped.
    void clear();
    bool isShown() const { return shown_; }

    int count() const { return shown_ ? table_.count() : 0; }
    const BTable& table() const { return table_; }
    // The row of the object, or -1 when the list does not show it.
    int rowOf(const std::string& id) const;
    bool shows(const std::string& id) const { return rowOf(id) >= 0; }
    // The node of the object (made once), or an empty node when the list does not show it.
    BTree node(const std::string& id);
    // The node of the object at the row, or an empty node past the list.
    BTree nodeAt(int row);
    // Whether the node is one this list made.
    bool made(const BTree& node) const;

private:
    // The node of the object of the id at the row (made once); an empty node for row -1.
    BTree nodeOf(const std::string& id, int row);

    bool shown_ = false;
    BTable table_;
    // The nodes made, as children of this view's root.
    BTreeView nodes_;
};

}  // namespace kiv::mvc3
