/*
 * Keeps an id map over one tree and gathers adds, removals and written fields into a status that
 * update() hands to the handler. The map is filled lazily: ids may be staged or left to a table's
 * row order until commitStaged turns them into entries. m_indexExact records whether the map is
 * known to equal the tree; when it is not, an update that is forced or follows adds or removals
 * compares the two and rebuilds on a difference. Views sharing records are linked both ways, and
 * the destructor undoes the links.
 */
#include "kiv/store/btreeview.h"

#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btreeobjectimpl.h"
#include "kiv/store/btreeviewregistry.h"
#include "kiv/store/ibtreevieweventhandler.h"

namespace kiv {

namespace {

// Preorder over the descendants of `node`, counting nodes with children into `level`.
template <class Visit>
void viewWalk(BTree& node, int32_t& level, const Visit& visit) {
    const BTreeObjectImpl* impl = node.object();
    if (impl == nullptr) return;
    // The start node counts as well though it is not visited: a root with two children, one of
    // which has a child, gives 2.
    if (impl->count() > 0) ++level;
    for (unsigned i = 0; i < impl->count(); ++i) {
        BTree& child = *impl->child(i);
        visit(child);
        viewWalk(child, level, visit);
    }
}

}  // namespace

// Members are built in the order of their declaration, so the root is made before m_idHash and the
// statuses exist; BTree's constructor must not use them through the view.
BTreeView::BTreeView(IBTreeViewEventHandler* handler)
    : m_handler(handler),
      m_number(BTreeViewRegistry::add(this)),
      m_root(std::make_unique<BTree>(this)) {}

BTreeView::~BTreeView() {
    m_handler = nullptr;
    clearStatus();
    // Views whose nodes share records of this view drop those nodes.
    const std::set<BTreeView*> referredBy = m_referredBy;
    // A copy of the set is walked, so changes to m_referredBy during the calls cannot upset the
    // loop.
    for (BTreeView* view : referredBy) view->removeReferFromView(this);
    const std::set<BTreeView*> refersTo = m_refersTo;
    for (BTreeView* view : refersTo) view->removeReferedToView(this);
    m_root->resetByTreeView(*this);
    if (BTreeDataImpl* data = m_root->hasData() ? m_root->object()->data() : nullptr) {
        // The root may show another view's record; only a record of this view loses its link to
        // it.
        if (data->viewNumber() == m_number) data->clearView();
    }
    BTreeViewRegistry::remove(m_number);
    // The map holds plain pointers to handles in the tree, so it is emptied before the root goes.
    clearIndex();
    m_root.reset();
    m_tables.clear();
}

BTree& BTreeView::at(const std::string& id) {
    if (m_rowTable >= 0) {
        if (BTree* node = rowNode(id)) return *node;
    }
    // Reached when the rows gave no match or only staged ids are waiting; the map is completed
    // once and then has the final say.
    if (m_rowTable >= 0 || m_idHash.hasStaged()) commitStaged();
    BTree* handle = m_idHash.find(id);
    return handle != nullptr ? *handle : BTree::nil();
}

const BTree& BTreeView::at(const std::string& id) const {
    return const_cast<BTreeView*>(this)->at(id);
}

const BTreeView::IdMap& BTreeView::getIdMap() const {
    const_cast<BTreeView*>(this)->commitStaged();
    return m_idHash;
}

void BTreeView::deferRowIndex(int position) {
    clearIndex();
    // Set after clearIndex, which resets it to -1.
    m_rowTable = position;
    m_indexExact = true;
}

BTree* BTreeView::rowNode(const std::string& id) {
    const BTable& table = getTableByIndex(m_rowTable);
    const BTreeObjectImpl* root = m_root->object();
    if (!table.hasData() || root == nullptr) return nullptr;
    const int row = table.objectIndex(id);
    if (row < 0 || static_cast<unsigned>(row) >= root->count()) return nullptr;
    BTree* node = root->child(static_cast<unsigned>(row));
    // The row is only a hint: if the child there shows another id, null sends at() on to the full
    // map.
    return node->id() == id ? node : nullptr;
}

void BTreeView::commitStaged() {
    if (m_rowTable >= 0) {
        // Nothing else was staged or entered since the deferral.
        m_rowTable = -1;
        const BTreeObjectImpl* root = m_root->object();
        const unsigned count = root != nullptr ? root->count() : 0;
        m_idHash.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            BTree* child = root->child(i);
            m_idHash.stage(child->id(), child);
        }
    }
    if (m_idHash.hasStaged()) m_idHash.commitStaged();
    // A repeated id leaves one handle in the map for two nodes, so the map no longer holds every
    // node.
    if (m_idHash.takeRepeated()) m_indexExact = false;
}

bool BTreeView::setHeaderMetaDefine(const std::wstring& metaId) {
    return m_root->setAttrMetaDefine(metaId);
}

const BTableMetaDefine& BTreeView::headerMetaDefine() const {
    return m_root->metaDefine();
}

void BTreeView::getFoldStatus(std::set<std::string>& out) const {
    m_level = 0;
    viewWalk(*m_root, m_level, [&out](BTree& node) {
        if (!node.isExpand()) out.insert(node.id());
    });
}

void BTreeView::setFoldStatus(const std::set<std::string>& ids) {
    m_level = 0;
    viewWalk(*m_root, m_level, [&ids](BTree& node) {
        if (!ids.empty() && ids.count(node.id()) != 0) {
            node.unexpand();
        } else {
            node.expand();
        }
    });
}

void BTreeView::clearTree() {
    // The root's clear empties the map first: no node is looked up on its way out.
    m_root->clearChildren();
}

bool BTreeView::indexMatchesTree() {
    // A map still left to the table's rows is exact: it is not made for the check.
    if (m_rowTable < 0) commitStaged();
    if (m_indexExact) {
        m_level = 0;
        viewWalk(*m_root, m_level, [](BTree&) {});
        return true;
    }
    size_t nodes = 0;
    bool matches = true;
    int32_t level = 0;
    viewWalk(*m_root, level, [this, &nodes, &matches](BTree& node) {
        if (!matches) return;
        ++nodes;
        matches = m_idHash.find(node.id()) == &node;
    });
    // Both tests are needed. Two nodes with the id "7" fail the first, as the map names only one
    // of them; a tree of 3 nodes against a map of 4 entries passes it, and the count finds the
    // stray entry.
    if (!matches || nodes != m_idHash.size()) return false;
    m_level = level;
    m_indexExact = true;
    return true;
}

void BTreeView::update(bool force) {
    const bool changed = (m_status.flags & (kAdded | kRemoved)) != 0;
    if ((force || changed) && !indexMatchesTree()) rebuildIndex();
    if (m_handler != nullptr) {
        if (m_status.flags != 0 || !m_status.fields.empty()) notify(m_status);
        for (const auto& entry : m_otherStatuses) {
            // The other view may be gone since the write.
            if (BTreeView* view = BTreeViewRegistry::find(entry.first)) view->notify(entry.second);
        }
    }
    clearStatus();
}

void BTreeView::rebuildIndex() {
    clearIndex();
    m_level = 0;
    viewWalk(*m_root, m_level, [this](BTree& node) { m_idHash.stage(node.id(), &node); });
    commitStaged();
    // Set after the commit, which clears it when ids repeat: another rebuild would give the same
    // map, so later updates need not make it again.
    m_indexExact = true;
}

BTreeView::BulkAdd::BulkAdd(BTreeView& view) : m_view(view) {
    ++m_view.m_bulkAdds;
}

BTreeView::BulkAdd::~BulkAdd() {
    --m_view.m_bulkAdds;
    // An exception leaving a destructor would end the program, so a failed commit is caught here.
    // The added flag makes even an unforced update check the map.
    try {
        m_view.commitStaged();
    } catch (...) {
        // Out of memory, maybe while unwinding: the map is dropped for the next update to make
        // anew.
        m_view.clearIndex();
        m_view.m_indexExact = false;
        m_view.m_status.flags |= kAdded;
    }
}

void BTreeView::notify(const Status& status) const {
    if (m_handler == nullptr) return;
    m_handler->onUpdate((status.flags & 1u) != 0, (status.flags & 2u) != 0,
                        (status.flags & 4u) != 0, (status.flags & 8u) != 0, status.fields);
}

void BTreeView::clearStatus() {
    m_status = Status();
    m_otherStatuses.clear();
    // A table that is gone leaves its place empty: positions are never reused.
    for (auto it = m_tableMap.begin(); it != m_tableMap.end();) {
        const int32_t position = it->second;
        if (m_tables[position]->hasData()) {
            ++it;
            continue;
        }
        it = m_tableMap.erase(it);
    }
}

int BTreeView::addTable(const BTable& table) {
    const uint64_t key = table.handle();
    auto it = m_tableMap.find(key);
    if (it != m_tableMap.end()) return it->second;
    // Positions follow the order of first adding: the third table gets 2, and adding it again
    // returns 2 from the map above.
    const int32_t position = static_cast<int32_t>(m_tables.size());
    m_tableMap.emplace(key, position);
    auto handle = std::make_unique<BTable>();
    handle->attach(table);
    m_tables.push_back(std::move(handle));
    return position;
}

BTable& BTreeView::getTableByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_tables.size())) return BTable::nil();
    return *m_tables[index];
}

const BTable& BTreeView::getTableByIndex(int index) const {
    return const_cast<BTreeView*>(this)->getTableByIndex(index);
}

void BTreeView::onBTreeAfterAdded(const BTree& node) {
    setIndex(node.id(), const_cast<BTree*>(&node));
    if (m_handler != nullptr) m_status.flags |= kAdded;
}

void BTreeView::onListedAdded(BTree& listed) {
    if (!indexDeferred()) return onBTreeAfterAdded(listed);
    // The children listed before it go into the map first.
    if (m_rowTable >= 0) commitStaged();
    m_idHash.stage(listed.id(), &listed);
    if (m_handler != nullptr) m_status.flags |= kAdded;
}

void BTreeView::onBTreeAfterRemoved(const BTreeObjectImpl* node) {
    if (node == nullptr || node->data() == nullptr) return;
    commitStaged();
    const std::string& id = node->data()->id();
    const BTree* handle = m_idHash.find(id);
    // With repeated ids the entry may name another node; it then stays, and no removal is
    // recorded.
    if (handle == nullptr || handle->object() != node) return;
    eraseIndex(id);
    if (m_handler != nullptr) m_status.flags |= kRemoved;
}

void BTreeView::forgetHandle(const std::string& id, const BTree* handle) {
    commitStaged();
    if (m_idHash.find(id) == handle) eraseIndex(id);
}

void BTreeView::setIndex(const std::string& id, BTree* handle) {
    commitStaged();
    BTree* before = m_idHash.set(id, handle);
    // Another handle was already under the id, so its node has just lost its entry.
    if (before != nullptr && before != handle) m_indexExact = false;
}

void BTreeView::eraseIndex(const std::string& id) {
    // Without this a staged id would be entered again by a later commit.
    commitStaged();
    m_idHash.erase(id);
}

void BTreeView::clearIndex() {
    // Otherwise the next look-up would still go to the table's rows. m_indexExact is left to the
    // caller.
    m_rowTable = -1;
    m_idHash.clear();
}

void BTreeView::onBTreeAfterSetValue(const BTree& node, const std::wstring& field) {
    if (m_handler == nullptr || !node.hasData()) return;
    const BTreeDataImpl* data = node.object()->data();
    BTreeView* owner = data->view();
    if (owner == nullptr) return;
    if (owner == this) {
        m_status.fields.insert(field);
    } else {
        // Filed by number rather than pointer, since the owner may be destroyed before update()
        // reports it.
        m_otherStatuses[owner->number()].fields.insert(field);
    }
}

void BTreeView::addReferFromView(BTreeView* view) {
    m_refersTo.insert(view);
}

void BTreeView::removeReferFromView(BTreeView* view) {
    if (m_refersTo.erase(view) == 0) return;
    // The flag is set even without a handler, so the next update checks the map.
    if (m_root->removeByTreeView(*view)) m_status.flags |= kRemoved;
}

void BTreeView::addReferedToView(BTreeView* view) {
    if (view == this || view == nullptr) return;
    m_referredBy.insert(view);
    // Records the other half of the link, so that whichever view goes first can find its partner.
    view->addReferFromView(this);
}

void BTreeView::removeReferedToView(BTreeView* view) {
    m_referredBy.erase(view);
}

}  // namespace kiv
