#include "kiv/store/btreenode.h"

#include "kiv/store/btablemetadefine.h"

namespace kiv {

BTreeNode* BTreeTableNode::clone() const {
    return new BTreeTableNode(*this);
}

void BTreeTableNode::release() {
    delete this;
}

BTreeFreeNode::BTreeFreeNode() : m_define(std::make_unique<BTableMetaDefine>()) {}

BTreeFreeNode::BTreeFreeNode(const std::wstring& metaId)
    : m_define(std::make_unique<BTableMetaDefine>()) {
    if (!m_define->load(metaId)) m_define.reset();
}

BTreeFreeNode::~BTreeFreeNode() = default;

const BTableMetaDefine& BTreeFreeNode::metaDefine() const {
    return m_define ? *m_define : BTableMetaDefine::nil();
}

BTreeNode* BTreeFreeNode::clone() const {
    if (!m_define) return nullptr;
    auto* copy = new BTreeFreeNode;
    copy->m_define->copyFrom(*m_define);
    return copy;
}

void BTreeFreeNode::release() {
    delete this;
}

}  // namespace kiv
