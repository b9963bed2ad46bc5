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
#include "kiv/store/freenodevalue.h"
#include "kiv/store/tablevaluereaders.h"

namespace kiv {

using data::Variant;

namespace {

// First character of the ids of attribute nodes.
constexpr char kAttributePrefix = 'A';

// Accepts a null impl and one without a record, so callers pass m_impl on without checking it.
const BTreeNode* nodeOf(const BTreeObjectImpl* impl) {
    return impl != nullptr && impl->data() != nullptr ? impl->data()->node() : nullptr;
}

const BTreeFreeNode* freeNodeOf(const BTreeObjectImpl* impl) {
    return nodeAs<BTreeFreeNode>(nodeOf(impl));
}

const BTreeTableNode* tableNodeOf(const BTreeObjectImpl* impl) {
    return nodeAs<BTreeTableNode>(nodeOf(impl));
}

// A free node's value of the field with its column; null when its definition has no such column.
Variant* freeValue(const BTreeFreeNode& node, const std::wstring& field,
                   const BFieldDefine*& column) {
    // `column` is set even when the field is unknown, then naming the invalid definition that
    // find() returned; callers read it only after a non-null result.
    column = &node.metaDefine().find(field);
    // The node belongs to its data record, which the tree lets change.
    return column->isValid() ? const_cast<BTreeFreeNode&>(node).valueAt(column->index()) : nullptr;
}

// The held value becomes `value` (of `kind`) converted to the declared kind, when it converts.
bool convertInto(Variant& held, type::DATA_TYPE declared, type::DATA_TYPE kind,
                 const Variant::Value& value) {
    Variant::Value converted{};
    // On failure the held value stays as it was, so each caller decides what an unconvertible
    // value leaves behind.
    if (!Variant::convertValueTo(kind, value, declared, converted)) return false;
    held.attach(declared, converted);
    return true;
}

// As convertInto, an unconverted value leaving the held value unset of the declared kind; a
// given value of the declared kind moves over without a copy.
bool store(Variant& held, type::DATA_TYPE declared, Variant& given) {
    // Only a match of known kinds takes this path; two TYPE_UNKNOW kinds also compare equal but go
    // on to the conversion. `given` gives up its content here, so the caller must not use it
    // afterwards.
    if (given.type() == declared && declared != type::TYPE_UNKNOW) {
        given.detach(held);
        return true;
    }
    // The old value is dropped before the conversion is tried, so a false result means that it is
    // gone too: a text that does not convert to the column's kind leaves the column unset.
    held.init(declared);
    return convertInto(held, declared, given.type(), given.const_value());
}

// As convertInto, but kind TYPE_UNKNOW unsets the value and an unconverted one leaves an empty
// value of the declared kind.
bool storeOrUnset(Variant& held, type::DATA_TYPE declared, type::DATA_TYPE kind,
                  const Variant::Value& value) {
    if (kind == type::TYPE_UNKNOW) {
        held = Variant();
        return true;
    }
    if (convertInto(held, declared, kind, value)) return true;
    // The column has changed here although the result is false; setValue then returns without
    // telling the view.
    held.create(declared);
    return false;
}

// The plain overloads for text pointers below win over this template for those types, which keeps
// a null pointer away from Variant's constructor.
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

// A free node's value read as a table reads an attribute.
template <class T>
bool readHeld(const Variant& held, T& out) {
    return tablevalues::heldAs<T>(held, &out);
}
bool readHeld(const Variant& held, unsigned char& out) {
    return tablevalues::heldAsByte(held, &out);
}
bool readHeld(const Variant& held, std::string& out) {
    return tablevalues::heldAsNarrowText(held, &out);
}
bool readHeld(const Variant& held, std::wstring& out) {
    return tablevalues::heldAsWideText(held, &out);
}
bool readHeld(const Variant& held, ByteArray& out) {
    return tablevalues::heldAsBytes(held, &out);
}
bool readHeld(const Variant& held, data::Record& out) {
    return tablevalues::heldAsRecord(held, &out);
}

}  // namespace

namespace freenodevalue {

// As a bound field would: the value converted to the column's kind once.
bool storeConverted(Variant& held, type::DATA_TYPE declared, const Variant& value) {
    Variant::Value converted{};
    if (declared == type::TYPE_UNKNOW) {
        held = Variant();
    } else if (Variant::convertValueTo(value.type(), value.const_value(), declared, converted)) {
        held.attach(declared, converted);
    } else {
        // A value that does not convert is replaced by what an unset variant of the declared kind
        // holds. When that can be stored the result is true, so unlike with store() a failed
        // conversion counts as a write and the view is told.
        Variant unset;
        unset.init(declared);
        if (!storeOrUnset(held, declared, declared, unset.const_value())) return false;
    }
    return true;
}

// A free node's value of the resolved column; null for another node or definition.
Variant* resolved(const BTreeObjectImpl* impl, const FieldHandle& field) {
    const BTreeFreeNode* free = freeNodeOf(impl);
    // The layout first: the column is only read while its definition is the node's.
    if (free == nullptr || !field.isResolved() || free->metaDefine().layout() != field.layout) {
        return nullptr;
    }
    // The node belongs to its data record, which the tree lets change.
    return const_cast<BTreeFreeNode*>(free)->valueAt(field.define->index());
}

bool assign(Variant& held, const BFieldDefine& column, const Variant& value) {
    // nil is known by its address: the shared nil object unsets the column outright, while another
    // empty variant goes through storeConverted.
    if (&value == &Variant::nil()) {
        held = Variant();
        return true;
    }
    return storeConverted(held, column.type(), value);
}

}  // namespace freenodevalue

BTree::NodeType BTree::type() const {
    if (m_impl == nullptr) return EMPTY_NODE;
    const BTreeNode* node = nodeOf(m_impl);
    if (node == nullptr) return PLAIN_NODE;
    if (nodeAs<BTreeFreeNode>(node) != nullptr) return FREE_NODE;
    // A free node was answered above, so it stays FREE_NODE even if its id starts with 'A'. Of the
    // table nodes, an id like "A12" gives ATTRIBUTE_NODE, "12" or an empty id OBJECT_NODE.
    return !id().empty() && id()[0] == kAttributePrefix ? ATTRIBUTE_NODE : OBJECT_NODE;
}

const BTable& BTree::table() const {
    const BTreeTableNode* node = tableNodeOf(m_impl);
    BTreeView* view = node != nullptr ? treeview() : nullptr;
    return view != nullptr ? view->getTableByIndex(node->tableIndex()) : BTable::nil();
}

const BTableMetaDefine& BTree::metaDefine() const {
    if (const BTreeFreeNode* free = freeNodeOf(m_impl)) return free->metaDefine();
    const BTable& source = table();
    if (!source.hasData()) return BTableMetaDefine::nil();
    return type() == ATTRIBUTE_NODE ? source.attrMetaDefine() : source.metaDefine();
}

bool BTree::setAttrMetaDefine(const std::wstring& metaId) {
    if (!hasData()) return false;
    BTreeDataImpl* data = m_impl->data();
    if (const BTreeFreeNode* free = freeNodeOf(m_impl)) {
        // Asking for the definition the node already has keeps its values; any other id drops
        // them, even when the new definition turns out to be invalid.
        if (free->metaDefine().id() == metaId) return true;
    }
    // Whatever node is attached goes first, a table node included. From here a failure leaves the
    // node plain, the same state that an empty id asks for.
    data->setNode(nullptr);
    if (metaId.empty()) return true;
    auto* node = BTreeFreeNode::create(metaId);
    if (!node->isValid()) {
        node->release();
        return false;
    }
    data->setNode(node);
    return true;
}

BTable* BTree::tableCell(NodeType kind, int& row) const {
    const BTreeTableNode* node = tableNodeOf(m_impl);
    // The table position is looked up in the view that holds the record, which can differ from the
    // view of the tree when records are shared. `row` is written only when a table comes back.
    BTreeView* view = node != nullptr ? m_impl->data()->view() : nullptr;
    if (view == nullptr) return nullptr;
    BTable& table = view->getTableByIndex(node->tableIndex());
    row = kind == ATTRIBUTE_NODE ? BTable::kAttributeRow : node->rowIn(table, m_impl->data()->id());
    return &table;
}

bool BTree::notifySetValue(const std::wstring& field) const {
    // The view at the root is told, and onBTreeAfterSetValue sorts out records owned by another
    // view. A tree without a view is no failure: the result is true either way.
    if (BTreeView* view = rootView()) view->onBTreeAfterSetValue(*this, field);
    return true;
}

template <class T>
bool BTree::writeValue(const std::wstring& field, const T& value) {
    const NodeType kind = type();
    bool written = false;
    if (kind == FREE_NODE) {
        const BFieldDefine* column = nullptr;
        Variant* held = freeValue(*freeNodeOf(m_impl), field, column);
        if (held == nullptr) return false;
        Variant given = asVariant(value);
        written = store(*held, column->type(), given);
    } else if (kind == OBJECT_NODE || kind == ATTRIBUTE_NODE) {
        int row = -1;
        BTable* table = tableCell(kind, row);
        if (table == nullptr) return false;
        written = table->setValue(row, field, value);
    }
    // A failed write tells nobody, and a write to an object node is not announced from here; free
    // and attribute nodes are announced on success.
    return written && (kind == OBJECT_NODE || notifySetValue(field));
}

template <class T>
bool BTree::readValue(const std::wstring& field, T& out) const {
    const NodeType kind = type();
    if (kind == FREE_NODE) {
        const BFieldDefine* column = nullptr;
        const Variant* held = freeValue(*freeNodeOf(m_impl), field, column);
        return held != nullptr && readHeld(*held, out);
    }
    if (kind != OBJECT_NODE && kind != ATTRIBUTE_NODE) return false;
    int row = -1;
    const BTable* table = tableCell(kind, row);
    return table != nullptr && table->getValue(row, field, out);
}

bool BTree::setValue(const std::wstring& field, const BField& value) {
    const NodeType kind = type();
    bool written = false;
    if (kind == FREE_NODE) {
        const BFieldDefine* column = nullptr;
        Variant* held = freeValue(*freeNodeOf(m_impl), field, column);
        if (held == nullptr) return false;
        // Unlike the typed setters, which use store(), a field of kind TYPE_UNKNOW clears the
        // column and is announced, while one that does not convert leaves an empty value and gives
        // false.
        written = storeOrUnset(*held, column->type(), value.type(), value.value());
    } else if (kind == OBJECT_NODE || kind == ATTRIBUTE_NODE) {
        int row = -1;
        BTable* table = tableCell(kind, row);
        if (table == nullptr) return false;
        written = table->setValue(row, field, value);
    }
    return written && (kind == OBJECT_NODE || notifySetValue(field));
}

bool BTree::setValue(const std::wstring& field, const Variant& value) {
    if (&value == &Variant::nil()) return setValue(field, BField::nil());
    if (const BTreeFreeNode* free = freeNodeOf(m_impl)) {
        const BFieldDefine* column = nullptr;
        Variant* held = freeValue(*free, field, column);
        if (held == nullptr || !freenodevalue::storeConverted(*held, column->type(), value))
            return false;
        return notifySetValue(field);
    }
    // For table nodes the cell is read into a field first, the value is set on that field and the
    // BField overload writes it back. Plain and empty nodes end at the failed getValue.
    BField local;
    if (!getValue(field, local)) return false;
    if (local.isBound()) local.set(value);
    return setValue(field, local);
}

FieldHandle BTree::fieldHandle(const std::wstring& field) const {
    const BTreeFreeNode* free = freeNodeOf(m_impl);
    if (free == nullptr) return FieldHandle();
    const BTableMetaDefine& define = free->metaDefine();
    const BFieldDefine& column = define.find(field);
    if (!column.isValid()) return FieldHandle();
    // The handle keeps a pointer into the definition together with its layout; by the layout,
    // resolved() can refuse the handle before following the pointer once the node has another
    // definition.
    return FieldHandle{&column, define.layout()};
}

bool BTree::setValue(const FieldHandle& field, const Variant& value) {
    Variant* held = freenodevalue::resolved(m_impl, field);
    if (held == nullptr || !freenodevalue::assign(*held, *field.define, value)) return false;
    return notifySetValue(field.define->name());
}

bool BTree::setValue(const FieldHandle& field, Variant&& value) {
    Variant* held = freenodevalue::resolved(m_impl, field);
    if (held == nullptr) return false;
    const type::DATA_TYPE declared = field.define->type();
    // Only a value already of the declared, known kind can be moved in; anything else takes the
    // copying overload, which converts it.
    if (value.type() != declared || declared == type::TYPE_UNKNOW) {
        return setValue(field, static_cast<const Variant&>(value));
    }
    value.detach(*held);
    return notifySetValue(field.define->name());
}

bool BTree::getValue(const std::wstring& field, BField& out) const {
    if (const BTreeFreeNode* free = freeNodeOf(m_impl)) {
        const BFieldDefine* column = nullptr;
        const Variant* held = freeValue(*free, field, column);
        if (held == nullptr) return false;
        // An unset column still counts as found: the result is true, and only the missing
        // VALUE_SET flag tells it from a column with a value.
        out.reset(column, held->const_value(), id(),
                  held->type() != type::TYPE_UNKNOW ? BField::VALUE_SET : 0);
        return true;
    }
    const NodeType kind = type();
    if (kind != OBJECT_NODE && kind != ATTRIBUTE_NODE) return false;
    int row = -1;
    const BTable* table = tableCell(kind, row);
    return table != nullptr && table->getValue(row, field, out);
}

// Each use defines a setter and getter pair for one type; another type needs a use here and its
// declarations in the class.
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
    // T is the pointer type here, so a null text becomes an empty variant for a free node; for a
    // table node the pointer goes to the table as given.
    return writeValue(field, value);
}

bool BTree::setValue(const std::wstring& field, const wchar_t* value) {
    return writeValue(field, value);
}

}  // namespace kiv
