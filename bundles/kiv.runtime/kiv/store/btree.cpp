#include "kiv/store/btree.h"

#include <cstdint>

#include "kiv/base/bytearray.h"
#include "kiv/store/btreeobjectimpl.h"

namespace kiv {

namespace {

// Deepest nesting a stored tree may have.
constexpr int kMaxDepth = 512;

// Node record kinds of the binary form.
constexpr unsigned char kEmptyRecord = 0;
constexpr unsigned char kPlainNode = 1;
constexpr unsigned char kFreeNode = 2;
constexpr unsigned char kOtherNode = 3;

const std::string& emptyId() {
    static const std::string* const instance = new std::string;
    return *instance;
}

bool writeNode(const BTreeObjectImpl* node, ByteArray& out) {
    if (node == nullptr) return out.write(kEmptyRecord) == 1;
    // Node objects are not stored: every node is written as a plain node.
    if (out.write(kPlainNode) != 1) return false;
    const unsigned count = node->count();
    if (out.write(static_cast<int32_t>(count)) != 4) return false;
    for (unsigned i = 0; i < count; ++i) {
        if (!writeNode(node->child(i)->object(), out)) return false;
    }
    return true;
}

}  // namespace

// ---- shared objects ----

BTreeCounters& btreeCounters() {
    static BTreeCounters* const counters = new BTreeCounters;  // read until the process ends
    return *counters;
}

BTreeDataImpl::BTreeDataImpl(const std::string& id) : m_id(id) {
    btreeCounters().dataMade.fetch_add(1, std::memory_order_relaxed);
    btreeCounters().dataAlive.fetch_add(1, std::memory_order_relaxed);
}

BTreeDataImpl::~BTreeDataImpl() {
    btreeCounters().dataAlive.fetch_sub(1, std::memory_order_relaxed);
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
    if (m_data != nullptr) m_data->dec();
    if (m_children) {
        // Children held elsewhere survive as roots.
        for (auto& child : *m_children) {
            if (child->m_impl != nullptr) child->m_impl->m_parent = nullptr;
        }
        m_children.reset();
    }
}

void BTreeObjectImpl::dec() {
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void BTreeObjectImpl::setData(BTreeDataImpl* data) {
    if (m_data != nullptr) m_data->dec();
    m_data = data;
}

BTree* BTreeObjectImpl::child(unsigned index) const {
    return index < count() ? (*m_children)[index].get() : nullptr;
}

void BTreeObjectImpl::appendChild(const BTree& child) {
    if (child.m_impl == nullptr) return;
    if (!m_children) m_children = std::make_unique<std::vector<std::unique_ptr<BTree>>>();
    m_children->push_back(std::make_unique<BTree>(child));
    child.m_impl->m_parent = this;
}

// ---- handle ----

BTree::BTree(const BTree& other) : m_impl(other.m_impl) {
    if (m_impl != nullptr) m_impl->inc();
}

BTree::BTree(BTreeObjectImpl* impl) : m_impl(impl) {
    if (m_impl != nullptr) m_impl->inc();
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

void BTree::attach(const BTree& other) {
    if (isNil() || m_impl == other.m_impl) return;
    BTreeObjectImpl* next = other.m_impl;
    if (next != nullptr) next->inc();
    release();
    m_impl = next;
}

void BTree::detach(bool renew) {
    if (isNil()) return;
    release();
    if (renew) {
        m_impl = new BTreeObjectImpl;
        m_impl->setData(new BTreeDataImpl);
    }
}

const std::string& BTree::id() const {
    return hasData() ? m_impl->data()->id() : emptyId();
}

void BTree::setId(const std::string& id) {
    if (hasData()) m_impl->data()->setId(id);
}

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

BTree BTree::parent() const {
    return m_impl != nullptr && m_impl->parent() != nullptr ? BTree(m_impl->parent()) : BTree();
}

bool BTree::write(ByteArray& out) const {
    return writeNode(m_impl, out);
}

bool BTree::read(const ByteArray& in) {
    if (isNil()) return false;
    release();
    return readNode(in, 0);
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
    if (count > 0 && depth >= kMaxDepth) return false;
    for (int32_t i = 0; i < count; ++i) {
        BTree child;
        if (!child.readNode(in, depth + 1)) return false;
        if (child.m_impl != nullptr) m_impl->appendChild(child);
    }
    return true;
}

}  // namespace kiv
