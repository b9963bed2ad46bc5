#pragma once
// The node objects a tree node may carry: where its field values live.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "kiv/data/variant.h"

namespace kiv {

class BTable;
class BTableMetaDefine;

// Destroyed only through release().
class BTreeNode {
public:
    // The class of the node, kept so that a kind test needs no type information.
    enum class Kind : std::uint8_t { Table, Free };

    Kind kind() const { return m_kind; }
    virtual bool isValid() const = 0;
    // A new node of the same class and content, owned by the caller; null when it has none.
    virtual BTreeNode* clone() const = 0;
    virtual void release() = 0;

protected:
    explicit BTreeNode(Kind kind) : m_kind(kind) {}
    BTreeNode(const BTreeNode&) = default;
    BTreeNode& operator=(const BTreeNode&) = default;
    ~BTreeNode() = default;

private:
    Kind m_kind;
};

// A row of a table in the view's table list at the node's position.
class BTreeTableNode final : public BTreeNode {
public:
    static constexpr Kind kKind = Kind::Table;

    // `row`: where the object is thought to be, or -1.
    explicit BTreeTableNode(int32_t tableIndex, int32_t row = -1)
        : BTreeNode(kKind), m_tableIndex(tableIndex), m_row(row) {}
    BTreeTableNode(const BTreeTableNode& other)
        : BTreeNode(other), m_tableIndex(other.m_tableIndex), m_row(other.m_row.load()) {}
    BTreeTableNode& operator=(const BTreeTableNode&) = delete;
    // From a block pool of their own: a view makes one for each row it lists.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

    int32_t tableIndex() const { return m_tableIndex; }
    // The row of the object of the id in the table: the row found last while it still holds
    // that id, else looked up by id.
    int rowIn(const BTable& table, const std::string& id) const;
    bool isValid() const override { return m_tableIndex >= 0; }
    BTreeNode* clone() const override;
    void release() override;

private:
    ~BTreeTableNode() = default;
    int32_t m_tableIndex;
    mutable std::atomic<int32_t> m_row{-1};
};

// Values kept in the node itself, one per column of its meta definition and in the same
// block as the node; the nodes made from one state of a meta definition share their columns.
class BTreeFreeNode final : public BTreeNode {
public:
    static constexpr Kind kKind = Kind::Free;

    // A node of the definition of the id, its values the fields' defaults; without a
    // definition and values when the id has none.
    static BTreeFreeNode* create(const std::wstring& metaId);
    // A node of the model's definition as the model holds it, without a look-up by id; its
    // values the fields' defaults.
    static BTreeFreeNode* createLike(const BTreeFreeNode& model);
    BTreeFreeNode(const BTreeFreeNode&) = delete;
    BTreeFreeNode& operator=(const BTreeFreeNode&) = delete;

    // The nil definition when it holds none.
    const BTableMetaDefine& metaDefine() const;
    // The definition, or null.
    const BTableMetaDefine* define() const { return m_define.get(); }
    // The value of the column at a position of the definition, null past its columns.
    const data::Variant* valueAt(int index) const {
        return static_cast<unsigned>(index) < m_count ? values() + index : nullptr;
    }
    data::Variant* valueAt(int index) {
        return static_cast<unsigned>(index) < m_count ? values() + index : nullptr;
    }
    bool isValid() const override { return m_define != nullptr; }
    BTreeNode* clone() const override;
    void release() override;

private:
    explicit BTreeFreeNode(std::shared_ptr<const BTableMetaDefine> define);
    ~BTreeFreeNode();
    // A node with room for a value per column, the values made unset.
    static BTreeFreeNode* make(std::shared_ptr<const BTableMetaDefine> define);
    // The node's values set to the fields' defaults where a default is set.
    static BTreeFreeNode* withDefaults(BTreeFreeNode* node);
    const data::Variant* values() const { return reinterpret_cast<const data::Variant*>(this + 1); }
    data::Variant* values() { return reinterpret_cast<data::Variant*>(this + 1); }

    std::shared_ptr<const BTableMetaDefine> m_define;
    uint32_t m_count = 0;
};

// Both node classes are final: the kind decides. Null when `node` is another class.
template <class Node>
const Node* nodeAs(const BTreeNode* node) {
    return node != nullptr && node->kind() == Node::kKind ? static_cast<const Node*>(node)
                                                          : nullptr;
}

}  // namespace kiv
