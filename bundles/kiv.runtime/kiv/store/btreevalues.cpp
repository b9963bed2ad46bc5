// Node kinds and field values of tree nodes.

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreenode.h"
#include "kiv/store/btreeobjectimpl.h"
#include "kiv/store/btreeview.h"

namespace kiv {

using data::Variant;

namespace {

// First character of the ids of attribute nodes.
constexpr char kAttributePrefix = 'A';

const BTreeNode* nodeOf(const BTreeObjectImpl* impl) {
    return impl != nullptr && impl->data() != nullptr ? impl->data()->node() : nullptr;
}

const BTreeFreeNode* freeNodeOf(const BTreeObjectImpl* impl) {
    return dynamic_cast<const BTreeFreeNode*>(nodeOf(impl));
}

const BTreeTableNode* tableNodeOf(const BTreeObjectImpl* impl) {
    return dynamic_cast<const BTreeTableNode*>(nodeOf(impl));
}

// The field's stored value becomes `value` (of `kind`) converted to the declared kind.
bool store(const BFieldDefine& define, type::DATA_TYPE kind, const Variant::Value& value) {
    // The stored value of a free node's own definition is the node's value.
    auto& stored = const_cast<Variant&>(define.defaultValue());
    const type::DATA_TYPE declared = define.type();
    stored.init(declared);
    Variant::Value converted{};
    if (!Variant::convertValueTo(kind, value, declared, converted)) return false;
    stored.attach(declared, converted);
    return true;
}

template <class T>
Variant asVariant(const T& value) {
    return Variant(value);
}
Variant asVariant(const char* value) {
    return value != nullptr ? Variant(value) : Variant();
}
Variant asVariant(const wchar_t* value) {
    return value != nullptr ? Variant(value) : Variant();
}

// A free node's reading of the stored value.
template <class T>
bool readStored(const Variant& stored, T& out) {
    return stored.get(out);
}
bool readStored(const Variant& stored, std::string& out) {
    if (stored.type() == type::TYPE_STR) return stored.get(out);
    if (stored.type() != type::TYPE_WSTR) return false;
    std::string text;
    unicodeToAnsi(stored.toWString(), text);
    out = text;
    return true;
}
bool readStored(const Variant& stored, std::wstring& out) {
    if (stored.type() == type::TYPE_WSTR) return stored.get(out);
    if (stored.type() != type::TYPE_STR) return false;
    std::wstring text;
    ansiToUnicode(stored.toString(), text);
    out = text;
    return true;
}
bool readStored(const Variant& stored, ByteArray& out) {
    const ByteArray* bytes = stored.type() == type::TYPE_BYTEARRAY ? stored.toByteArray() : nullptr;
    if (bytes == nullptr) return false;
    if (&out != &ByteArray::nil()) out = *bytes;
    return true;
}
bool readStored(const Variant& stored, data::Record& out) {
    const data::Record* record = stored.type() == type::TYPE_RECORD ? stored.toRecord() : nullptr;
    if (record == nullptr) return false;
    out.copyFrom(*record, true);
    return true;
}

}  // namespace

BTree::NodeType BTree::type() const {
    if (m_impl == nullptr) return EMPTY_NODE;
    const BTreeNode* node = nodeOf(m_impl);
    if (node == nullptr) return PLAIN_NODE;
    if (dynamic_cast<const BTreeFreeNode*>(node) != nullptr) return FREE_NODE;
    return !id().empty() && id()[0] == kAttributePrefix ? ATTRIBUTE_NODE : OBJECT_NODE;
}

const BTable& BTree::table() const {
    const BTreeTableNode* node = tableNodeOf(m_impl);
    BTreeView* view = node != nullptr ? treeview() : nullptr;
    return view != nullptr ? view->getTableByIndex(node->tableIndex()) : BTable::nil();
}

const BTableMetaDefine& BTree::metaDefine() const {
    if (const BTreeFreeNode* free = freeNodeOf(m_impl)) return free->metaDefine();
    if (tableNodeOf(m_impl) == nullptr || treeview() == nullptr) return BTableMetaDefine::nil();
    const BTable& source = table();
    if (!source.hasData()) return BTableMetaDefine::nil();
    return type() == ATTRIBUTE_NODE ? source.attrMetaDefine() : source.metaDefine();
}

bool BTree::setAttrMetaDefine(const std::wstring& metaId) {
    if (!hasData()) return false;
    BTreeDataImpl* data = m_impl->data();
    if (const BTreeFreeNode* free = freeNodeOf(m_impl)) {
        if (free->metaDefine().id() == metaId) return true;
    }
    data->setNode(nullptr);
    if (metaId.empty()) return true;
    auto* node = new BTreeFreeNode(metaId);
    if (!node->isValid()) {
        node->release();
        return false;
    }
    data->setNode(node);
    return true;
}

namespace {

// The row of a table node: the attribute row or the object's index.
int tableRow(const BTree& node) {
    if (node.type() == BTree::ATTRIBUTE_NODE) return BTable::kAttributeRow;
    return node.table().objectIndex(node.id());
}

}  // namespace

bool BTree::notifySetValue(const std::wstring& field) const {
    if (BTreeView* view = rootView()) view->onBTreeAfterSetValue(*this, field);
    return true;
}

template <class T>
bool BTree::writeValue(const std::wstring& field, const T& value) {
    const NodeType kind = type();
    bool written = false;
    if (kind == FREE_NODE) {
        const BFieldDefine& define = freeNodeOf(m_impl)->metaDefine().find(field);
        if (!define.isValid()) return false;
        const Variant held = asVariant(value);
        written = store(define, held.type(), held.const_value());
    } else if (kind == OBJECT_NODE || kind == ATTRIBUTE_NODE) {
        if (treeview() == nullptr) return false;
        written = const_cast<BTable&>(table()).setValue(tableRow(*this), field, value);
    }
    return written && (kind == OBJECT_NODE || notifySetValue(field));
}

template <class T>
bool BTree::readValue(const std::wstring& field, T& out) const {
    const NodeType kind = type();
    if (kind == FREE_NODE) {
        const BFieldDefine& define = freeNodeOf(m_impl)->metaDefine().find(field);
        return define.isValid() && readStored(define.defaultValue(), out);
    }
    if (kind != OBJECT_NODE && kind != ATTRIBUTE_NODE) return false;
    if (treeview() == nullptr) return false;
    return table().getValue(tableRow(*this), field, out);
}

bool BTree::setValue(const std::wstring& field, const BField& value) {
    const NodeType kind = type();
    bool written = false;
    if (kind == FREE_NODE) {
        const BFieldDefine& define = freeNodeOf(m_impl)->metaDefine().find(field);
        if (!define.isValid()) return false;
        written = const_cast<BFieldDefine&>(define).setDefaultValue(value.type(), value.value());
    } else if (kind == OBJECT_NODE || kind == ATTRIBUTE_NODE) {
        if (treeview() == nullptr) return false;
        written = const_cast<BTable&>(table()).setValue(tableRow(*this), field, value);
    }
    return written && (kind == OBJECT_NODE || notifySetValue(field));
}

bool BTree::setValue(const std::wstring& field, const Variant& value) {
    if (&value == &Variant::nil()) return setValue(field, BField::nil());
    BField local;
    if (!getValue(field, local)) return false;
    if (local.isBound()) local.set(value);
    return setValue(field, local);
}

bool BTree::getValue(const std::wstring& field, BField& out) const {
    const NodeType kind = type();
    if (kind == FREE_NODE) {
        const BFieldDefine& define = freeNodeOf(m_impl)->metaDefine().find(field);
        if (!define.isValid()) return false;
        const Variant& stored = define.defaultValue();
        out.reset(&define, stored.const_value(), id(),
                  stored.type() != type::TYPE_UNKNOW ? BField::VALUE_SET : 0);
        return true;
    }
    if (kind != OBJECT_NODE && kind != ATTRIBUTE_NODE) return false;
    if (treeview() == nullptr) return false;
    return table().getValue(tableRow(*this), field, out);
}

#define KIV_BTREE_VALUE(T)                                          \
    bool BTree::setValue(const std::wstring& field, T value) {      \
        return writeValue(field, value);                            \
    }                                                               \
    bool BTree::getValue(const std::wstring& field, T& out) const { \
        return readValue(field, out);                               \
    }
KIV_BTREE_VALUE(char)
KIV_BTREE_VALUE(unsigned char)
KIV_BTREE_VALUE(short)
KIV_BTREE_VALUE(unsigned short)
KIV_BTREE_VALUE(int)
KIV_BTREE_VALUE(unsigned int)
KIV_BTREE_VALUE(long long)
KIV_BTREE_VALUE(unsigned long long)
KIV_BTREE_VALUE(bool)
KIV_BTREE_VALUE(double)
KIV_BTREE_VALUE(float)
#undef KIV_BTREE_VALUE

#define KIV_BTREE_OBJECT_VALUE(T)                                     \
    bool BTree::setValue(const std::wstring& field, const T& value) { \
        return writeValue(field, value);                              \
    }                                                                 \
    bool BTree::getValue(const std::wstring& field, T& out) const {   \
        return readValue(field, out);                                 \
    }
KIV_BTREE_OBJECT_VALUE(Date)
KIV_BTREE_OBJECT_VALUE(Time)
KIV_BTREE_OBJECT_VALUE(DateTime)
KIV_BTREE_OBJECT_VALUE(std::string)
KIV_BTREE_OBJECT_VALUE(std::wstring)
KIV_BTREE_OBJECT_VALUE(ByteArray)
KIV_BTREE_OBJECT_VALUE(data::Record)
KIV_BTREE_OBJECT_VALUE(BTable)
#undef KIV_BTREE_OBJECT_VALUE

bool BTree::setValue(const std::wstring& field, const char* value) {
    return writeValue(field, value);
}

bool BTree::setValue(const std::wstring& field, const wchar_t* value) {
    return writeValue(field, value);
}

}  // namespace kiv
