/*
 * Keeps one table and answers rows from it, making a tree node only when an object is first asked
 * for. node and nodeAt both end in nodeOf, which looks the id up under the private root before
 * adding a child there.
 */
#include "kiv.mvc3/view/objectlist.h"

namespace kiv::mvc3 {

void ObjectList::show(const BTable& table) {
    if (!table_.is(table)) {
        nodes_.clearTree();
        table_ = table;
    } else {
        BTree& root = nodes_.root();
        // Goes backwards: removing child i shifts only the children after it, which are done
        // already.
        for (unsigned i = root.count(); i-- > 0;) {
            if (table_.objectIndex(root.at(i).id()) < 0) root.remove(i);
        }
    }
    shown_ = true;
}

void ObjectList::clear() {
    nodes_.clearTree();
    table_ = BTable();
    shown_ = false;
}

int ObjectList::rowOf(const std::string& id) const {
    // A hidden list answers -1 here, although table_ and the nodes are still kept.
    if (!shown_ || id.empty()) return -1;
    return table_.objectIndex(id);
}

BTree ObjectList::node(const std::string& id) {
    return nodeOf(id, rowOf(id));
}

BTree ObjectList::nodeAt(int row) {
    if (row < 0 || row >= count()) return BTree();
    // The row is at hand: no look-up by id.
    return nodeOf(table_.objectId(row), row);
}

BTree ObjectList::nodeOf(const std::string& id, int row) {
    if (row < 0 || id.empty()) return BTree();
    const BTree& known = nodes_.at(id);
    if (known.isValid()) return known;
    return nodes_.root().addNodeByTableObject(table_, id, row);
}

bool ObjectList::made(const BTree& node) const {
    return node.isValid() && node.root().is(nodes_.root());
}

}  // namespace kiv::mvc3
