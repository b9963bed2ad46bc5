#pragma once
// The node objects a tree node may carry: where its field values live.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace kiv {

class BTableMetaDefine;

// Destroyed only through release().
class BTreeNode {
public:
    virtual bool isValid() const = 0;
    // A new node of the same class and content, owned by the caller; null when it has none.
    virtual BTreeNode* clone() const = 0;
    virtual void release() = 0;

protected:
    BTreeNode() = default;
    BTreeNode(const BTreeNode&) = default;
    BTreeNode& operator=(const BTreeNode&) = default;
    ~BTreeNode() = default;
};

// A row of a table in the view's table list at the node's position.
class BTreeTableNode final : public BTreeNode {
public:
    explicit BTreeTableNode(int32_t tableIndex) : m_tableIndex(tableIndex) {}
    BTreeTableNode(const BTreeTableNode&) = default;
    BTreeTableNode& operator=(const BTreeTableNode&) = default;

    int32_t tableIndex() const { return m_tableIndex; }
    bool isValid() const override { return m_tableIndex >= 0; }
    BTreeNode* clone() const override;
    void release() override;

private:
    ~BTreeTableNode() = default;
    int32_t m_tableIndex;
};

// Values kept in the node's own field definitions.
class BTreeFreeNode final : public BTreeNode {
public:
    BTreeFreeNode();
    // Loads the definition of the id; holds none when that fails.
    explicit BTreeFreeNode(const std::wstring& metaId);
    BTreeFreeNode(const BTreeFreeNode&) = delete;
    BTreeFreeNode& operator=(const BTreeFreeNode&) = delete;

    // The nil definition when it holds none.
    const BTableMetaDefine& metaDefine() const;
    bool isValid() const override { return m_define != nullptr; }
    BTreeNode* clone() const override;
    void release() override;

private:
    ~BTreeFreeNode();
    std::unique_ptr<BTableMetaDefine> m_define;
};

// Both node classes are final: the exact type decides. Null when `node` is another class.
template <class Node>
const Node* nodeAs(const BTreeNode* node) {
    return node != nullptr && typeid(*node) == typeid(Node) ? static_cast<const Node*>(node)
                                                            : nullptr;
}

}  // namespace kiv
