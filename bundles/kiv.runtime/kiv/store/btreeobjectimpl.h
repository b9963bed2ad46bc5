#pragma once
// The shared node behind BTree handles and the data record it points to.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kiv/store/btree.h"

namespace kiv {

// Diagnostic counters of the tree objects and data records: made so far and alive.
struct BTreeCounters {
    std::atomic<int32_t> objectsMade{0};
    std::atomic<int32_t> objectsAlive{0};
    std::atomic<int32_t> dataMade{0};
    std::atomic<int32_t> dataAlive{0};
};
BTreeCounters& btreeCounters();

// The data of a node (its id), shared by the tree objects that copy it.
class BTreeDataImpl {
public:
    explicit BTreeDataImpl(const std::string& id = std::string());
    ~BTreeDataImpl();
    BTreeDataImpl(const BTreeDataImpl&) = delete;
    BTreeDataImpl& operator=(const BTreeDataImpl&) = delete;

    const std::string& id() const { return m_id; }
    void setId(const std::string& id) { m_id = id; }

    void inc() { m_count.fetch_add(1, std::memory_order_relaxed); }
    // Lowers the count and frees the record with its last holder.
    void dec();

private:
    std::string m_id;
    std::atomic<int32_t> m_count{1};
};

// One node of a tree: flags, parent link, owned child handles and an atomic use count.
class BTreeObjectImpl {
public:
    BTreeObjectImpl();
    ~BTreeObjectImpl();
    BTreeObjectImpl(const BTreeObjectImpl&) = delete;
    BTreeObjectImpl& operator=(const BTreeObjectImpl&) = delete;

    void inc() { m_count.fetch_add(1, std::memory_order_relaxed); }
    // Lowers the count and destroys the node with its last handle.
    void dec();
    int32_t useCount() const { return m_count.load(); }

    BTreeDataImpl* data() const { return m_data; }
    void setData(BTreeDataImpl* data);
    bool isExpand() const { return (m_flags & 1u) != 0; }
    BTreeObjectImpl* parent() const { return m_parent; }

    unsigned count() const { return m_children ? static_cast<unsigned>(m_children->size()) : 0; }
    BTree* child(unsigned index) const;
    // Appends a handle on `child` and makes this node its parent.
    void appendChild(const BTree& child);

private:
    friend class BTree;
    BTreeDataImpl* m_data = nullptr;
    uint32_t m_flags = 1;
    BTreeObjectImpl* m_parent = nullptr;
    std::unique_ptr<std::vector<std::unique_ptr<BTree>>> m_children;
    std::atomic<int32_t> m_count{1};
};

}  // namespace kiv
