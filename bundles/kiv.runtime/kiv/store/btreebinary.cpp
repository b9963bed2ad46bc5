// Binary form of trees: one record per node in preorder.
#include <cstdint>

#include "kiv/base/bytearray.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreenode.h"
#include "kiv/store/btreeobjectimpl.h"
#include "kiv/store/btreeview.h"

namespace kiv {

namespace {

// Deepest nesting a stored tree may have.
constexpr int kBinaryMaxDepth = 512;

// Node record kinds.
constexpr unsigned char kEmptyRecord = 0;
constexpr unsigned char kPlainNode = 1;
constexpr unsigned char kFreeNode = 2;
constexpr unsigned char kOtherNode = 3;

unsigned char recordKind(const BTreeObjectImpl* node) {
    if (node == nullptr) return kEmptyRecord;
    const BTreeDataImpl* data = node->data();
    if (data == nullptr || data->node() == nullptr) return kPlainNode;
    return dynamic_cast<const BTreeFreeNode*>(data->node()) != nullptr ? kFreeNode : kOtherNode;
}

bool writeNode(const BTreeObjectImpl* node, ByteArray& out) {
    const unsigned char kind = recordKind(node);
    if (out.write(kind) != 1) return false;
    if (kind == kEmptyRecord) return true;
    if (kind != kPlainNode && out.writeString(node->data()->id()) == 0) return false;
    const unsigned count = node->count();
    if (out.write(static_cast<int32_t>(count)) != 4) return false;
    for (unsigned i = 0; i < count; ++i) {
        if (!writeNode(node->child(i)->object(), out)) return false;
    }
    return true;
}

}  // namespace

bool BTree::write(ByteArray& out) const {
    writeNode(m_impl, out);
    return true;
}

bool BTree::read(const ByteArray& in) {
    if (isNil()) return false;
    BTree fresh;
    if (!fresh.readNode(in, 0)) return false;
    if (m_impl != nullptr) {
        // The read subtree is not in the id map.
        if (m_impl->parent() != nullptr) unsettleIndex();
        leaveView(rootView());
        release();
    }
    attach(fresh);
    return true;
}

bool BTree::readNode(const ByteArray& in, int depth) {
    unsigned char kind = 0;
    if (in.read(&kind) == 0) return false;
    if (kind == kEmptyRecord) return true;
    if (kind != kPlainNode && kind != kFreeNode && kind != kOtherNode) return false;
    m_impl = new BTreeObjectImpl;
    m_impl->setData(new BTreeDataImpl);
    if (kind != kPlainNode) {
        std::string id;
        if (!in.readString(id)) return false;
        m_impl->data()->setId(id);
    }
    int32_t count = 0;
    if (in.read(&count) == 0 || count < 0) return false;
    // Every child record takes at least its kind byte.
    if (static_cast<unsigned>(count) > in.remaining()) return false;
    if (count > 0 && depth >= kBinaryMaxDepth) return false;
    for (int32_t i = 0; i < count; ++i) {
        BTree child;
        if (!child.readNode(in, depth + 1)) return false;
        if (child.m_impl != nullptr) m_impl->appendChild(child);
    }
    return true;
}

}  // namespace kiv
