#include "kiv/store/btree.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kiv/base/addresschecker.h"
#include "kiv/base/sysutils.h"
#include "kiv/store/btable.h"
#include "kiv/store/btreenode.h"
#include "kiv/store/btreeobjectimpl.h"
#include "kiv/store/btreestatistics.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/btreeviewregistry.h"
#include "kiv/store/treeblockpool.h"

namespace kiv {

namespace {

const std::string& treeEmptyId() {
    static const std::string* const instance = new std::string;
    return *instance;
}

// The view whose id map holds the handles being destroyed, while a subtree dies. The runtime
// library is loaded with the program: its thread storage is reached without a call.
__attribute__((tls_model("initial-exec"))) thread_local BTreeView* t_dyingView = nullptr;

// Never destroyed: nodes may be released while the process ends.
TreeBlockPool& objectPool() {
    static TreeBlockPool* const pool = new TreeBlockPool(sizeof(BTreeObjectImpl));
    return *pool;
}

TreeBlockPool& dataPool() {
    static TreeBlockPool* const pool = new TreeBlockPool(sizeof(BTreeDataImpl));
    return *pool;
}

#ifndef KIV_ADDRESS_CHECKER
TreeBlockPool& handlePool() {
    static TreeBlockPool* const pool = new TreeBlockPool(sizeof(BTree));
    return *pool;
}
#endif

BTreeView* viewOf(const BTreeObjectImpl* node) {
    return node != nullptr && node->data() != nullptr ? node->data()->view() : nullptr;
}

// What leaving the view does to a subtree once the view's id map is empty: its records of the
// view lose their link (a node held elsewhere then shows no view).
void dropViewLinks(const BTreeObjectImpl& node, uint64_t view) {
    BTreeDataImpl* data = node.data();
    if (data != nullptr && data->viewNumber() == view) data->clearView();
    for (unsigned i = 0; i < node.count(); ++i) {
        if (const BTreeObjectImpl* child = node.child(i)->object()) dropViewLinks(*child, view);
    }
}

// The old children a refill may keep, by the table row they show: one slot a row when they are a
// fair part of the table, else sorted (row, position) pairs, so that refilling a small group of
// a large table costs the group, not the table. A row put twice keeps its last position.
class KeptByRow {
public:
    KeptByRow(int rows, size_t expected) : dense_(expected * 4 >= static_cast<size_t>(rows)) {
        if (dense_) {
            slots_.assign(static_cast<size_t>(rows), -1);
        } else {
            pairs_.reserve(expected);
        }
    }
    void put(int row, int32_t position) {
        if (dense_) {
            slots_[static_cast<size_t>(row)] = position;
        } else {
            pairs_.emplace_back(row, position);
        }
    }
    void seal() {
        if (dense_) return;
        std::stable_sort(pairs_.begin(), pairs_.end(),
                         [](const Pair& a, const Pair& b) { return a.first < b.first; });
        // The last put of a row wins, as in the slots.
        auto last = pairs_.begin();
        for (auto at = pairs_.begin(); at != pairs_.end(); ++at) {
            if (last != at && last->first == at->first) {
                *last = *at;
            } else if (last != at) {
                *++last = *at;
            }
        }
        if (!pairs_.empty()) pairs_.erase(last + 1, pairs_.end());
    }
    bool empty() const { return dense_ ? slots_.empty() : pairs_.empty(); }
    // The position kept for the row, taken once; -1 without one.
    int32_t take(int row) {
        int32_t* slot = nullptr;
        if (dense_) {
            if (row < 0 || static_cast<size_t>(row) >= slots_.size()) return -1;
            slot = &slots_[static_cast<size_t>(row)];
        } else {
            auto at = std::lower_bound(pairs_.begin(), pairs_.end(), row,
                                       [](const Pair& pair, int r) { return pair.first < r; });
            if (at == pairs_.end() || at->first != row) return -1;
            slot = &at->second;
        }
        const int32_t position = *slot;
        *slot = -1;
        return position;
    }

private:
    using Pair = std::pair<int, int32_t>;
    bool dense_;
    std::vector<int32_t> slots_;
    std::vector<Pair> pairs_;
};

}  // namespace

// ---- shared objects ----

BTreeCounters& btreeCounters() {
    static BTreeCounters* const counters = new BTreeCounters;  // read until the process ends
    return *counters;
}

void* BTreeDataImpl::operator new(std::size_t bytes) {
    return dataPool().take(bytes);
}

void BTreeDataImpl::operator delete(void* block, std::size_t bytes) noexcept {
    dataPool().give(block, bytes);
}

void* BTreeObjectImpl::operator new(std::size_t bytes) {
    return objectPool().take(bytes);
}

void BTreeObjectImpl::operator delete(void* block, std::size_t bytes) noexcept {
    objectPool().give(block, bytes);
}

BTreeDataImpl::BTreeDataImpl(const std::string& id, BTreeNode* node, uint64_t view)
    : m_id(id), m_view(view), m_node(node) {
    btreeCounters().dataMade.fetch_add(1, std::memory_order_relaxed);
    btreeCounters().dataAlive.fetch_add(1, std::memory_order_relaxed);
}

BTreeDataImpl::~BTreeDataImpl() {
    if (m_node != nullptr) m_node->release();
    btreeCounters().dataAlive.fetch_sub(1, std::memory_order_relaxed);
}

BTreeView* BTreeDataImpl::view() const {
    return BTreeViewRegistry::find(m_view);
}

void BTreeDataImpl::setView(const BTreeView* view) {
    m_view = view != nullptr ? view->number() : 0;
}

void BTreeDataImpl::setNode(BTreeNode* node) {
    if (m_node == node) return;
    if (m_node != nullptr) m_node->release();
    m_node = node;
}

void BTreeDataImpl::dec() {
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

BTreeObjectImpl::BTreeObjectImpl() {
    btreeCounters().objectsMade.fetch_add(1, std::memory_order_relaxed);
    btreeCounters().objectsAlive.fetch_add(1, std::memory_order_relaxed);
}

BTreeObjectImpl::~BTreeObjectImpl() {
    btreeCounters().objectsAlive.fetch_sub(1, std::memory_order_relaxed);
    if (!m_children) {
        if (m_data != nullptr) m_data->dec();
        return;
    }
    BTreeView* const outer = t_dyingView;
    BTreeView* view = outer != nullptr ? outer : viewOf(root());
    if (m_data != nullptr) m_data->dec();
    m_data = nullptr;
    t_dyingView = view;
    for (auto& child : *m_children) {
        BTreeObjectImpl* node = child->m_impl;
        if (node == nullptr) continue;
        // Children held elsewhere survive as roots.
        node->m_parent = nullptr;
        if (node->m_data == nullptr) continue;
        if (view != nullptr) view->forgetHandle(node->m_data->id(), child.get());
        // A list moved here by swap may still be indexed by the view of its records.
        BTreeView* own = node->m_data->view();
        if (own != nullptr && own != view) own->forgetHandle(node->m_data->id(), child.get());
    }
    m_children.reset();
    t_dyingView = outer;
}

void BTreeObjectImpl::dec() {
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void BTreeObjectImpl::setData(BTreeDataImpl* data) {
    if (m_data != nullptr) m_data->dec();
    m_data = data;
}

BTreeObjectImpl* BTreeObjectImpl::root() {
    BTreeObjectImpl* node = this;
    while (node->m_parent != nullptr) node = node->m_parent;
    return node;
}

BTree* BTreeObjectImpl::child(unsigned index) const {
    return index < count() ? (*m_children)[index].get() : nullptr;
}

BTree& BTreeObjectImpl::appendChild(const BTree& child) {
    return appendChild(std::make_unique<BTree>(child));
}

BTree& BTreeObjectImpl::appendChild(std::unique_ptr<BTree> child) {
    if (child->m_impl != nullptr) child->m_impl->m_parent = this;
    if (!m_children) m_children = std::make_unique<ChildList>();
    m_children->push_back(std::move(child));
    return *m_children->back();
}

// ---- handle ----

// Under the address checker handles come from the heap, where it sees their leaks and overruns.
void* BTree::operator new(std::size_t bytes) {
#ifdef KIV_ADDRESS_CHECKER
    return ::operator new(bytes);
#else
    return handlePool().take(bytes);
#endif
}

void BTree::operator delete(void* block, std::size_t bytes) noexcept {
#ifdef KIV_ADDRESS_CHECKER
    ::operator delete(block, bytes);
#else
    handlePool().give(block, bytes);
#endif
}

BTree::BTree(const BTree& other) : m_impl(other.m_impl) {
    if (m_impl != nullptr) m_impl->inc();
}

BTree::BTree(BTreeObjectImpl* impl) : m_impl(impl) {
    if (m_impl != nullptr) m_impl->inc();
}

BTree::BTree(BTreeView* view) : BTree(std::string(), nullptr, view) {}

BTree::BTree(const std::string& id, BTreeNode* node, BTreeView* view)
    : m_impl(new BTreeObjectImpl) {
    m_impl->setData(new BTreeDataImpl(id, node, view != nullptr ? view->number() : 0));
}

BTree::~BTree() {
    release();
}

void BTree::release() {
    if (m_impl == nullptr) return;
    BTreeObjectImpl* impl = m_impl;
    m_impl = nullptr;
    impl->dec();
}

BTree& BTree::operator=(const BTree& other) {
    attach(other);
    return *this;
}

BTree& BTree::nil() {
    static BTree* const instance = new BTree;
    return *instance;
}

bool BTree::hasData() const {
    return m_impl != nullptr && m_impl->data() != nullptr;
}

bool BTree::create() {
    if (isNil()) return false;
    detach(true);
    return true;
}

void BTree::unsettleIndex() const {
    if (BTreeView* view = rootView()) view->unsettleIndex();
}

void BTree::attach(const BTree& other) {
    if (isNil() || m_impl == other.m_impl) return;
    // A handle in a child list that takes another node leaves the id map behind.
    if (m_impl != nullptr && m_impl->parent() != nullptr) unsettleIndex();
    BTreeObjectImpl* next = other.m_impl;
    if (next != nullptr) next->inc();
    release();
    m_impl = next;
}

void BTree::detach(bool renew) {
    if (isNil()) return;
    if (m_impl != nullptr && m_impl->parent() != nullptr) unsettleIndex();
    const uint64_t view = hasData() ? m_impl->data()->viewNumber() : 0;
    release();
    if (renew) {
        m_impl = new BTreeObjectImpl;
        m_impl->setData(new BTreeDataImpl(std::string(), nullptr, view));
    }
}

void BTree::leaveView(BTreeView* view) {
    if (view == nullptr || m_impl == nullptr) return;
    view->onBTreeAfterRemoved(m_impl);
    BTreeDataImpl* data = m_impl->data();
    // A record of another view keeps its link: that view's own node still shows it.
    if (data != nullptr && data->viewNumber() == view->number()) data->clearView();
    for (unsigned i = 0; i < m_impl->count(); ++i) m_impl->child(i)->leaveView(view);
}

BTreeView* BTree::rootView() const {
    return m_impl != nullptr ? viewOf(m_impl->root()) : nullptr;
}

// ---- node data ----

const std::string& BTree::id() const {
    return hasData() ? m_impl->data()->id() : treeEmptyId();
}

void BTree::setId(const std::string& id) {
    if (!hasData()) return;
    unsettleIndex();
    if (BTreeView* own = m_impl->data()->view()) own->unsettleIndex();
    m_impl->data()->setId(id);
}

std::string BTree::fullId() const {
    if (!hasData()) return std::string();
    std::string out = id();
    for (const BTreeObjectImpl* node = m_impl->parent(); node != nullptr; node = node->parent()) {
        const std::string& ancestor = node->data() != nullptr ? node->data()->id() : treeEmptyId();
        out.insert(0, ancestor + ".");
    }
    return out;
}

void BTree::setUserData(void* data) {
    if (hasData()) m_impl->data()->setUserData(data);
}

void* BTree::userData() const {
    return hasData() ? m_impl->data()->userData() : nullptr;
}

BTreeView* BTree::treeview() const {
    return viewOf(m_impl);
}

// ---- children ----

unsigned BTree::count() const {
    return m_impl != nullptr ? m_impl->count() : 0;
}

BTree& BTree::at(unsigned index) {
    BTree* child = m_impl != nullptr ? m_impl->child(index) : nullptr;
    return child != nullptr ? *child : nil();
}

const BTree& BTree::at(unsigned index) const {
    return const_cast<BTree*>(this)->at(index);
}

void BTree::takeChild(unsigned index, BTreeView* view) {
    auto& list = *m_impl->m_children;
    std::unique_ptr<BTree> child = std::move(list[index]);
    list.erase(list.begin() + index);
    if (child->m_impl != nullptr) {
        child->leaveView(view);
        child->m_impl->m_parent = nullptr;
    }
    child->release();
}

bool BTree::remove(unsigned index) {
    if (m_impl == nullptr || index >= m_impl->count()) return false;
    takeChild(index, rootView());
    return true;
}

bool BTree::removeById(const std::string& id) {
    if (m_impl == nullptr || m_impl->count() == 0) return false;
    BTreeView* view = rootView();
    bool removed = false;
    unsigned i = 0;
    while (i < m_impl->count()) {
        BTree& child = *m_impl->child(i);
        if (child.id() == id) {
            takeChild(i, view);
            removed = true;
            continue;
        }
        if (child.removeById(id)) removed = true;
        ++i;
    }
    return removed;
}

void BTree::clearChildren() {
    if (m_impl == nullptr) return;
    // A view's root clears its map even without a child list: a swap may have left entries.
    if (m_impl->m_parent != nullptr && !m_impl->hasChildList()) return;
    BTreeView* view = rootView();
    const bool wholeTree = view != nullptr && m_impl == view->m_root->m_impl;
    if (wholeTree) {
        // The whole tree goes: the map is emptied at once, no node is looked up on its way out.
        view->clearIndex();
        view->m_indexExact = true;
        if (m_impl->count() > 0 && view->m_handler != nullptr)
            view->m_status.flags |= BTreeView::kRemoved;
    }
    if (!m_impl->hasChildList()) return;
    std::unique_ptr<BTreeObjectImpl::ChildList> list = std::move(m_impl->m_children);
    for (auto& child : *list) {
        if (child->m_impl == nullptr) continue;
        if (wholeTree) {
            dropViewLinks(*child->m_impl, view->number());
        } else {
            child->leaveView(view);
        }
        child->m_impl->m_parent = nullptr;
        child->release();
    }
}

BTree& BTree::appendChild(const std::string& id, BTreeNode* node, BTreeView* view) {
    // The new node's one handle is the one in the list.
    BTree& added = m_impl->appendChild(std::make_unique<BTree>(id, node, view));
    if (view != nullptr) view->onListedAdded(added);
    return added;
}

bool BTree::tableParent(const BTable& table, BTreeView*& view, int& position) const {
    if (!hasData()) return false;
    view = rootView();
    if (view == nullptr) return false;
    position = view->addTable(table);
    return position >= 0;
}

BTree& BTree::addNodeByTableObject(const BTable& table, const std::string& objectId, int row) {
    BTreeView* view = nullptr;
    int position = -1;
    if (!tableParent(table, view, position)) return nil();
    return appendChild(objectId, new BTreeTableNode(position, row), view);
}

BTree& BTree::addNodeByTableAttribute(const BTable& table) {
    BTreeView* view = nullptr;
    int position = -1;
    if (!tableParent(table, view, position)) return nil();
    return appendChild("A" + generateGuid(), new BTreeTableNode(position), view);
}

bool BTree::addNodeByTable(const BTable& table) {
    if (!table.hasData() || !hasData() || rootView() == nullptr) return false;
    BTreeView* view = nullptr;
    int position = -1;
    if (!tableParent(table, view, position)) return false;
    bool added = false;
    const int rows = table.count();
    for (int row = 0; row < rows; ++row) {
        const std::string& objectId = table.objectId(row);
        if (objectId.empty()) continue;
        appendChild(objectId, new BTreeTableNode(position, row), view);
        added = true;
    }
    return added;
}

bool BTree::replaceChildrenByTableObjects(const BTable& table, const std::vector<std::string>& ids,
                                          const std::vector<int>* rows,
                                          std::vector<int>* shownRows) {
    return replaceChildrenByRows(table, &ids, rows, shownRows);
}

bool BTree::replaceChildrenByAllTableObjects(const BTable& table, std::vector<int>* shownRows) {
    return replaceChildrenByRows(table, nullptr, nullptr, shownRows);
}

bool BTree::replaceChildrenByTableRows(const BTable& table, const std::vector<int>& rows,
                                       std::vector<int>* shownRows) {
    return replaceChildrenByRows(table, nullptr, &rows, shownRows);
}

bool BTree::replaceChildrenByRows(const BTable& table, const std::vector<std::string>* given,
                                  const std::vector<int>* rows, std::vector<int>* shownRows) {
    BTreeView* view = nullptr;
    int position = -1;
    if (!tableParent(table, view, position)) return false;
    // Marks the children of the new list while it is made: each is taken once.
    constexpr uint32_t kListed = 2;
    std::unique_ptr<BTreeObjectImpl::ChildList> old = std::move(m_impl->m_children);
    const int count = table.count();
    // The old children that may be kept, by the row of their object: leaves of this view
    // showing a row of the table.
    KeptByRow keptByRow(count > 0 ? count : 0, old != nullptr && count > 0 ? old->size() : 0);
    size_t keepable = 0;
    if (old != nullptr && !old->empty() && count > 0) {
        for (size_t i = 0; i < old->size(); ++i) {
            const BTreeObjectImpl* impl = (*old)[i]->m_impl;
            const BTreeDataImpl* data = impl != nullptr ? impl->data() : nullptr;
            const BTreeTableNode* node =
                data != nullptr ? nodeAs<BTreeTableNode>(data->node()) : nullptr;
            if (node == nullptr || node->tableIndex() != position || impl->hasChildList() ||
                data->viewNumber() != view->number()) {
                continue;
            }
            const int row = node->rowIn(table, data->id());
            if (row >= 0 && row < count) {
                keptByRow.put(row, static_cast<int32_t>(i));
                ++keepable;
            }
        }
        keptByRow.seal();
    }
    // The view's root showing every row of the table in its order: the id map is left to be
    // made when first needed, the table's ids answering until then.
    const bool onRoot = m_impl == view->root().m_impl;
    // Without ids given the list is the objects at the rows given, each row exact, or else
    // every object of the table, in its order.
    const bool byRows = given == nullptr && rows != nullptr;
    const size_t wanted = given != nullptr ? given->size()
                          : byRows         ? rows->size()
                                           : static_cast<size_t>(count);
    auto idAt = [&](size_t i) -> const std::string& {
        if (given != nullptr) return (*given)[i];
        return table.objectId(byRows ? (*rows)[i] : static_cast<int>(i));
    };
    bool tableOrder = onRoot && !view->indexDeferred() && static_cast<int>(wanted) == count;
    for (int i = 0; given != nullptr && tableOrder && i < count; ++i) {
        tableOrder = table.objectId(i) == (*given)[static_cast<size_t>(i)];
    }
    for (int i = 0; byRows && tableOrder && i < count; ++i) tableOrder = (*rows)[i] == i;
    // A map already made that names most of the nodes kept stays: only the new nodes enter it
    // and the removed leave it, rather than every id being hashed again at its next use.
    const bool deferMap = tableOrder && !(view->indexMade() && keepable * 2 >= wanted);
    if (deferMap) view->clearIndex();
    auto list = std::make_unique<BTreeObjectImpl::ChildList>();
    list->reserve(wanted);
    if (shownRows != nullptr) {
        shownRows->clear();
        shownRows->reserve(wanted);
    }
    if (!deferMap) {
        // A map left to be made from the root's rows is made before this list enters it.
        view->commitStaged();
        view->reserveIndex(wanted);
    }
    bool repeated = false;
    bool made = false;
    for (size_t i = 0; i < wanted; ++i) {
        if (byRows && static_cast<unsigned>((*rows)[i]) >= static_cast<unsigned>(count)) continue;
        const std::string& id = idAt(i);
        // The row of the object: the one given when it holds the id, else the i-th when it
        // does (ids mostly follow the table), else looked up only where a kept node may show it.
        int row = tableOrder ? static_cast<int>(i) : -1;
        if (row < 0 && rows != nullptr && i < rows->size()) row = (*rows)[i];
        if (!byRows) {
            if (row >= count || (row >= 0 && !tableOrder && table.objectId(row) != id)) row = -1;
            if (row < 0 && static_cast<int>(i) < count &&
                table.objectId(static_cast<int>(i)) == id) {
                row = static_cast<int>(i);
            }
        }
        if (!keptByRow.empty() && row < 0) row = table.objectIndex(id);
        if (shownRows != nullptr) shownRows->push_back(row);
        if (!keptByRow.empty()) {
            const int32_t at = row >= 0 && row < count ? keptByRow.take(row) : -1;
            if (at >= 0) {
                // The handle moves with its node: the id map still names it.
                std::unique_ptr<BTree>& kept = (*old)[static_cast<size_t>(at)];
                kept->m_impl->m_flags = 1u | kListed;
                list->push_back(std::move(kept));
                continue;
            }
        }
        // The node's one handle is the one in the list.
        list->push_back(std::make_unique<BTree>(id, new BTreeTableNode(position, row), view));
        BTreeObjectImpl* child = list->back()->m_impl;
        child->m_parent = m_impl;
        child->m_flags |= kListed;
        made = true;
        if (deferMap) continue;
        if (view->indexDeferred()) {
            // The commit marks a repeated id or an entry left behind as set() would.
            view->onListedAdded(*list->back());
            continue;
        }
        if (view->m_handler != nullptr) view->m_status.flags |= BTreeView::kAdded;
        // One probe registers the node and tells a repeated id from an entry left behind.
        const BTree* before = view->m_idHash.set(id, list->back().get());
        if (before != nullptr && before->m_impl != nullptr &&
            (before->m_impl->m_flags & kListed) != 0) {
            repeated = true;
        } else if (before != nullptr) {
            view->unsettleIndex();
        }
    }
    m_impl->m_children = std::move(list);
    bool removed = false;
    if (old != nullptr) {
        for (auto& child : *old) {
            if (child == nullptr || child->m_impl == nullptr) continue;
            child->leaveView(view);
            child->m_impl->m_parent = nullptr;
            child->release();
            removed = true;
        }
    }
    const BTreeObjectImpl::ChildList& listed = *m_impl->m_children;
    for (auto& child : listed) child->m_impl->m_flags &= ~kListed;
    if (removed && view->m_handler != nullptr) view->m_status.flags |= BTreeView::kRemoved;
    if (deferMap) {
        if (made && view->m_handler != nullptr) view->m_status.flags |= BTreeView::kAdded;
        view->deferRowIndex(position);
        return true;
    }
    // Under the view's root the map holds the children alone, the last of a repeated id.
    if (onRoot) view->commitStaged();
    if (onRoot && (!view->m_indexExact || repeated || view->m_idHash.size() != listed.size())) {
        view->clearIndex();
        for (auto& child : listed) view->m_idHash.stage(child->id(), child.get());
        view->commitStaged();
        view->m_indexExact = true;
    }
    return true;
}

BTree& BTree::addFreeNode(const std::wstring& metaId) {
    return addFreeNode(metaId, std::string());
}

BTree& BTree::addFreeNode(const std::wstring& metaId, const std::string& id) {
    if (m_impl == nullptr) return nil();
    return appendChild(id.empty() ? generateGuid() : id, BTreeFreeNode::create(metaId), rootView());
}

BTree& BTree::addFreeNodeLike(const BTree& model, const std::string& id) {
    const BTreeDataImpl* data = model.m_impl != nullptr ? model.m_impl->data() : nullptr;
    const BTreeFreeNode* free = data != nullptr ? nodeAs<BTreeFreeNode>(data->node()) : nullptr;
    if (m_impl == nullptr || free == nullptr || !free->isValid()) return nil();
    return appendChild(id.empty() ? generateGuid() : id, BTreeFreeNode::createLike(*free),
                       rootView());
}

// ---- copying and swapping ----

void BTree::refer(BTreeView* a, BTreeView* b) {
    if (a != nullptr && b != nullptr && a != b) b->addReferedToView(a);
}

bool BTree::copyData(const BTree& src) {
    if (isNil()) return false;
    BTreeView* view = rootView();
    BTreeDataImpl* shared = src.m_impl != nullptr ? src.m_impl->data() : nullptr;
    if (m_impl != nullptr) {
        if (m_impl->data() != nullptr && m_impl->data() == shared) return true;
        if (m_impl->data() != nullptr) {
            if (view != nullptr) view->onBTreeAfterRemoved(m_impl);
            m_impl->setData(nullptr);
        }
    } else {
        m_impl = new BTreeObjectImpl;
    }
    if (shared != nullptr) shared->inc();
    m_impl->setData(shared);
    if (shared == nullptr) return true;
    if (view != nullptr) {
        view->onBTreeAfterAdded(*this);
        // The map names this handle: exact only when it is the one in its parent's list (the
        // last child, as a builder's new node is).
        const BTreeObjectImpl* parent = m_impl->parent();
        if (parent == nullptr || parent->count() == 0 ||
            parent->child(parent->count() - 1) != this) {
            view->unsettleIndex();
        }
    }
    BTreeView* owner = shared->view();
    if (owner != nullptr) {
        refer(view, owner);
    } else if (view != nullptr) {
        shared->setView(view);
    }
    return true;
}

bool BTree::copyFrom(const BTree& src) {
    if (isNil()) return false;
    BTreeView* view = rootView();
    if (view != nullptr) view->unsettleIndex();
    // Keeps src alive when it lies in the subtree about to be released.
    const BTree keep(src);
    if (keep.m_impl != nullptr && keep.m_impl == m_impl) {
        BTree copy;
        copy.copyFrom(keep);
        return copyFrom(copy);
    }
    if (m_impl != nullptr) {
        if (m_impl->data() != nullptr) leaveView(view);
        release();
    }
    if (keep.m_impl == nullptr) return true;
    // The copy is a new root: the view given is the one its registration goes to.
    m_impl = new BTreeObjectImpl;
    m_impl->m_flags = keep.m_impl->m_flags;
    if (const BTreeDataImpl* data = keep.m_impl->data()) {
        BTreeNode* node = data->node() != nullptr ? data->node()->clone() : nullptr;
        m_impl->setData(new BTreeDataImpl(data->id(), node));
        refer(view, data->view());
    }
    if (view != nullptr) view->onBTreeAfterAdded(*this);
    if (keep.m_impl->count() > 0)
        m_impl->m_children = std::make_unique<BTreeObjectImpl::ChildList>();
    for (unsigned i = 0; i < keep.m_impl->count(); ++i) {
        const BTree& child = *keep.m_impl->child(i);
        if (child.m_impl == nullptr) continue;
        BTree copy;
        copy.copyFrom(child);
        m_impl->appendChild(copy);
    }
    return true;
}

bool BTree::swapData(BTree& other) {
    if (m_impl == nullptr || other.m_impl == nullptr) return false;
    if (m_impl->data() == other.m_impl->data()) return false;
    unsettleIndex();
    other.unsettleIndex();
    refer(rootView(), viewOf(other.m_impl));
    std::swap(m_impl->m_data, other.m_impl->m_data);
    return true;
}

namespace {

bool isAncestor(const BTreeObjectImpl* node, const BTreeObjectImpl* of) {
    for (const BTreeObjectImpl* up = of->parent(); up != nullptr; up = up->parent()) {
        if (up == node) return true;
    }
    return false;
}

}  // namespace

bool BTree::swap(BTree& other) {
    if (m_impl == nullptr || other.m_impl == nullptr || m_impl == other.m_impl) return false;
    // A node would end up among its own children.
    if (isAncestor(m_impl, other.m_impl) || isAncestor(other.m_impl, m_impl)) return false;
    unsettleIndex();
    other.unsettleIndex();
    refer(rootView(), viewOf(other.m_impl));
    std::swap(m_impl->m_data, other.m_impl->m_data);
    std::swap(m_impl->m_flags, other.m_impl->m_flags);
    std::swap(m_impl->m_children, other.m_impl->m_children);
    for (BTreeObjectImpl* node : {m_impl, other.m_impl}) {
        for (unsigned i = 0; i < node->count(); ++i) {
            if (BTreeObjectImpl* child = node->child(i)->m_impl) child->m_parent = node;
        }
    }
    return true;
}

// ---- position ----

BTree BTree::parent() const {
    return m_impl != nullptr && m_impl->parent() != nullptr ? BTree(m_impl->parent()) : BTree();
}

BTree BTree::root() const {
    return m_impl != nullptr ? BTree(m_impl->root()) : BTree();
}

int BTree::indent() const {
    int depth = 0;
    for (const BTreeObjectImpl* node = m_impl != nullptr ? m_impl->parent() : nullptr;
         node != nullptr; node = node->parent()) {
        ++depth;
    }
    return depth;
}

int BTree::index() const {
    if (m_impl == nullptr || m_impl->parent() == nullptr) return -1;
    const BTreeObjectImpl* parent = m_impl->parent();
    for (unsigned i = 0; i < parent->count(); ++i) {
        if (parent->child(i)->m_impl == m_impl) return static_cast<int>(i);
    }
    return -1;
}

void BTree::debugInfo() {
    logBTreeStatistics();
}

// ---- used by the view ----

void BTree::resetByTreeView(BTreeView& view) {
    if (m_impl == nullptr) return;
    for (unsigned i = m_impl->count(); i-- > 0;) {
        BTree& child = *m_impl->child(i);
        if (child.m_impl == nullptr) continue;
        child.resetByTreeView(view);
        BTreeDataImpl* data = child.m_impl->data();
        if (data != nullptr && data->viewNumber() == view.number()) data->clearView();
    }
}

bool BTree::removeByTreeView(BTreeView& view) {
    if (m_impl == nullptr) return false;
    BTreeView* own = rootView();
    bool removed = false;
    for (unsigned i = m_impl->count(); i-- > 0;) {
        BTree& child = *m_impl->child(i);
        if (child.m_impl == nullptr) continue;
        const BTreeDataImpl* data = child.m_impl->data();
        if (data != nullptr && data->viewNumber() == view.number()) {
            takeChild(i, own);
            removed = true;
        } else if (child.removeByTreeView(view)) {
            removed = true;
        }
    }
    return removed;
}

}  // namespace kiv
