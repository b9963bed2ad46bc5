#pragma once
// The shared node behind BTree handles and the data record it points to.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kiv/store/btree.h"
#include "kivcommon/api.h"

namespace kiv {

class BTreeNode;

// Diagnostic counters of the tree objects and data records: made so far and alive.
struct BTreeCounters {
    std::atomic<int32_t> objectsMade{0};
    std::atomic<int32_t> objectsAlive{0};
    std::atomic<int32_t> dataMade{0};
    std::atomic<int32_t> dataAlive{0};
};
KIV_API BTreeCounters& btreeCounters();

// The data of a node (id, user data, view link, node object), shared by the tree objects
// that copy it. The view is named by its registry number, never kept alive.
class BTreeDataImpl {
public:
    // Adopts `node`.
    explicit BTreeDataImpl(const std::string& id = std::string(), BTreeNode* node = nullptr,
                           uint64_t view = 0);
    ~BTreeDataImpl();
    BTreeDataImpl(const BTreeDataImpl&) = delete;
    BTreeDataImpl& operator=(const BTreeDataImpl&) = delete;
    // From the tree's block pool.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

    const std::string& id() const { return m_id; }
    void setId(const std::string& id) { m_id = id; }
    void* userData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    // The live view the record belongs to, or null.
    BTreeView* view() const;
    uint64_t viewNumber() const { return m_view; }
    void setView(const BTreeView* view);
    void clearView() { m_view = 0; }
    BTreeNode* node() const { return m_node; }
    // Releases the present node object and adopts `node`.
    void setNode(BTreeNode* node);

    void inc() { m_count.fetch_add(1, std::memory_order_relaxed); }
    // Lowers the count and frees the record with its last holder.
    void dec();

private:
    std::string m_id;
    void* m_userData = nullptr;
    uint64_t m_view;
    BTreeNode* m_node;
    std::atomic<int32_t> m_count{1};
};

// One node of a tree: flags, parent link, owned child handles and an atomic use count.
class BTreeObjectImpl {
public:
    using ChildList = std::vector<std::unique_ptr<BTree>>;

    BTreeObjectImpl();
    ~BTreeObjectImpl();
    BTreeObjectImpl(const BTreeObjectImpl&) = delete;
    BTreeObjectImpl& operator=(const BTreeObjectImpl&) = delete;
    // From the tree's block pool.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

    void inc() { m_count.fetch_add(1, std::memory_order_relaxed); }
    // Lowers the count and destroys the node with its last handle.
    void dec();
    int32_t useCount() const { return m_count.load(); }

    BTreeDataImpl* data() const { return m_data; }
    // Adopts one share of `data`, dropping the present one.
    void setData(BTreeDataImpl* data);
    bool isExpand() const { return (m_flags & 1u) != 0; }
    BTreeObjectImpl* parent() const { return m_parent; }
    BTreeObjectImpl* root();

    bool hasChildList() const { return m_children != nullptr; }
    unsigned count() const { return m_children ? static_cast<unsigned>(m_children->size()) : 0; }
    BTree* child(unsigned index) const;
    // Appends a handle on `child` and makes this node its parent; the handle in the list.
    BTree& appendChild(const BTree& child);
    // Appends the handle itself, taking no further share of its node.
    BTree& appendChild(std::unique_ptr<BTree> child);

private:
    friend class BTree;
    BTreeDataImpl* m_data = nullptr;
    uint32_t m_flags = 1;
    BTreeObjectImpl* m_parent = nullptr;
    std::unique_ptr<ChildList> m_children;
    std::atomic<int32_t> m_count{1};
};

}  // namespace kiv
