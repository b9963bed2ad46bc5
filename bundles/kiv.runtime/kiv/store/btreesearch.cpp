// Fold state and search of tree nodes.
#include "kiv/store/btree.h"
#include "kiv/store/btreeobjectimpl.h"
#include "kiv/store/btreeview.h"

namespace kiv {

// ---- fold state ----

bool BTree::isExpand() const {
    // A nil handle counts as expanded. Nodes start with the flag set, so a node is open until it
    // is folded.
    return m_impl == nullptr || m_impl->isExpand();
}

bool BTree::expand() {
    // Without a child list the flag stays as it is. An empty list still gets the flag but yields
    // false, so the result tells whether there are children to show, not whether the flag changed.
    if (m_impl == nullptr || !m_impl->hasChildList()) return false;
    m_impl->m_flags |= 1u;
    return m_impl->count() > 0;
}

bool BTree::unexpand() {
    // Unlike expand(), which also answers true on a node already open, folding a folded node
    // yields false.
    if (m_impl == nullptr || !m_impl->hasChildList() || !m_impl->isExpand()) return false;
    m_impl->m_flags &= ~1u;
    return m_impl->count() > 0;
}

bool BTree::toggle() {
    if (m_impl == nullptr || !m_impl->hasChildList()) return false;
    m_impl->m_flags ^= 1u;
    return m_impl->count() > 0;
}

// `depth` is the level of the children visited, 1 for direct children; `levels` of zero or less
// means no limit. With levels 2, the children at depths 1 and 2 are opened and the descent stops
// there. The starting node keeps its own flag.
bool BTree::expandAt(int depth, int levels) {
    bool any = false;
    for (unsigned i = 0; i < count(); ++i) {
        BTree& child = *m_impl->child(i);
        if (child.m_impl == nullptr) continue;
        if (child.m_impl->hasChildList()) {
            child.m_impl->m_flags |= 1u;
            if (child.m_impl->count() > 0) any = true;
        }
        if (levels <= 0 || depth < levels) {
            if (child.expandAt(depth + 1, levels)) any = true;
        }
    }
    return any;
}

bool BTree::expand(int levels) {
    return m_impl != nullptr && expandAt(1, levels);
}

// Folds just the nodes at depth `levels`, where expandAt opens each level down to it: with levels
// 2, depth 1 is passed through unchanged and depth 2 folds. Zero or less folds every level.
bool BTree::unexpandAt(int depth, int levels) {
    bool any = false;
    for (unsigned i = 0; i < count(); ++i) {
        BTree& child = *m_impl->child(i);
        if (child.m_impl == nullptr) continue;
        if ((levels <= 0 || depth == levels) && child.m_impl->hasChildList() &&
            child.m_impl->isExpand()) {
            child.m_impl->m_flags &= ~1u;
            if (child.m_impl->count() > 0) any = true;
        }
        if (levels <= 0 || depth < levels) {
            if (child.unexpandAt(depth + 1, levels)) any = true;
        }
    }
    return any;
}

bool BTree::unexpand(int levels) {
    return m_impl != nullptr && unexpandAt(1, levels);
}

// ---- search ----

BTree& BTree::find(const std::string& id) {
    if (m_impl == nullptr) return nil();
    if (this->id() == id) return *this;
    // With a live view the view answers for the id, so the result is not confined to this subtree;
    // the walk below serves trees without one.
    if (BTreeView* view = treeview()) return view->at(id);
    for (unsigned i = 0; i < m_impl->count(); ++i) {
        BTree& found = m_impl->child(i)->find(id);
        if (!found.isNil()) return found;
    }
    return nil();
}

const BTree& BTree::find(const std::string& id) const {
    return const_cast<BTree*>(this)->find(id);
}

// `pos` grows by one for each row entered and is not reset on a miss. Started at -1 over children
// A (holding A1) and B, finding B gives 2, or 1 when A is folded and `visibleOnly` is set. A match
// on this node leaves it unchanged.
BTree& BTree::find(const std::string& id, int& pos, bool visibleOnly) {
    if (m_impl == nullptr) return nil();
    if (this->id() == id) return *this;
    // Tested after the id, so a folded node can itself be found while its descendants are neither
    // searched nor counted.
    if (!m_impl->hasChildList() || (visibleOnly && !m_impl->isExpand())) return nil();
    for (unsigned i = 0; i < m_impl->count(); ++i) {
        ++pos;
        BTree& found = m_impl->child(i)->find(id, pos, visibleOnly);
        if (!found.isNil()) return found;
    }
    return nil();
}

const BTree& BTree::find(const std::string& id, int& pos, bool visibleOnly) const {
    return const_cast<BTree*>(this)->find(id, pos, visibleOnly);
}

namespace {

// The descendant in row `pos` counting down from `pos`; null when the subtree has fewer rows.
BTree* nodeAtRow(BTree& node, int& pos, bool visibleOnly) {
    if (visibleOnly && !node.isExpand()) return nullptr;
    for (unsigned i = 0; i < node.count(); ++i) {
        BTree& child = node.at(i);
        if (pos == 0) return &child;
        // `pos` is shared with the recursion, so a subtree uses up its own rows. For row 2 over A
        // (holding A1) and B: A lowers it to 1, A1 to 0, and B is returned.
        --pos;
        if (BTree* found = nodeAtRow(child, pos, visibleOnly)) return found;
    }
    return nullptr;
}

}  // namespace

BTree& BTree::findByPos(int pos, bool visibleOnly) {
    if (m_impl == nullptr) return nil();
    // A negative row is the node itself, matching the -1 that a counting find() leaves when
    // started there.
    if (pos < 0) return *this;
    BTree* found = nodeAtRow(*this, pos, visibleOnly);
    return found != nullptr ? *found : nil();
}

const BTree& BTree::findByPos(int pos, bool visibleOnly) const {
    return const_cast<BTree*>(this)->findByPos(pos, visibleOnly);
}

BTree& BTree::end(bool visibleOnly) {
    if (m_impl == nullptr || m_impl->count() == 0) return nil();
    if (visibleOnly && !m_impl->isExpand()) return nil();
    BTree& last = *m_impl->child(m_impl->count() - 1);
    BTree& deeper = last.end(visibleOnly);
    // Nil from the last child means it has no rows to offer below it, being childless or folded,
    // so that child is itself the last row.
    return deeper.isNil() ? last : deeper;
}

const BTree& BTree::end(bool visibleOnly) const {
    return const_cast<BTree*>(this)->end(visibleOnly);
}

BTree& BTree::findNext(const std::string& id) {
    if (m_impl == nullptr || !m_impl->hasChildList()) return nil();
    if (id.empty()) return at(0);
    bool matched = false;
    for (unsigned i = 0; i < m_impl->count(); ++i) {
        BTree& child = *m_impl->child(i);
        if (matched) return child;
        matched = child.id() == id;
        // An empty id asks for the first child, so a matched node's own children come before its
        // next sibling. When it has none, the next turn of the loop returns that sibling.
        BTree& found = child.findNext(matched ? std::string() : id);
        if (!found.isNil()) return found;
    }
    return nil();
}

const BTree& BTree::findNext(const std::string& id) const {
    return const_cast<BTree*>(this)->findNext(id);
}

BTree& BTree::findPrevious(const std::string& id) {
    if (m_impl == nullptr || !m_impl->hasChildList()) return nil();
    for (unsigned i = 0; i < m_impl->count(); ++i) {
        BTree& child = *m_impl->child(i);
        // The previous sibling, not the row above: with A (holding A1) before B, asking for B
        // gives A. A first child yields nil, which the level above takes as not found and searches
        // on.
        if (child.id() == id) return i > 0 ? *m_impl->child(i - 1) : nil();
        BTree& found = child.findPrevious(id);
        if (!found.isNil()) return found;
    }
    return nil();
}

const BTree& BTree::findPrevious(const std::string& id) const {
    return const_cast<BTree*>(this)->findPrevious(id);
}

}  // namespace kiv
