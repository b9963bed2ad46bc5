#pragma once
// Handles on the node trees of the table store.

#include <string>

namespace kiv {

class ByteArray;
class BTreeObjectImpl;

// A handle on one shared tree node (and, through it, its subtree); copies share the node
// and its atomic use count, the last handle destroys it.
class BTree {
public:
    BTree() = default;
    BTree(const BTree& other);
    ~BTree();
    BTree& operator=(const BTree& other);

    // The shared handle that never gets a node.
    static BTree& nil();
    bool isNil() const { return this == &nil(); }
    bool isEmpty() const { return m_impl == nullptr; }
    bool isValid() const { return m_impl != nullptr; }
    bool hasData() const;
    bool is(const BTree& other) const { return m_impl != nullptr && m_impl == other.m_impl; }
    // The shared node itself, for identity tests; null for an empty handle.
    BTreeObjectImpl* object() const { return m_impl; }

    bool create();
    void attach(const BTree& other);
    // Drops the handle's node; with `renew` the handle starts on a fresh empty node.
    void detach(bool renew);

    const std::string& id() const;
    void setId(const std::string& id);
    unsigned count() const;
    BTree& at(unsigned index);
    const BTree& at(unsigned index) const;
    BTree& operator[](unsigned index) { return at(index); }
    const BTree& operator[](unsigned index) const { return at(index); }
    BTree parent() const;

    // Binary form: one record per node in preorder; an empty handle is the byte 0.
    bool write(ByteArray& out) const;
    bool read(const ByteArray& in);

private:
    friend class BTreeObjectImpl;
    explicit BTree(BTreeObjectImpl* impl);
    void release();
    bool readNode(const ByteArray& in, int depth);

    BTreeObjectImpl* m_impl = nullptr;
};

}  // namespace kiv
