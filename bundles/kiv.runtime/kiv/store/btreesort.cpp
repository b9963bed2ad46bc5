// Ordering tree children and exporting a subtree to a record.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreenode.h"
#include "kiv/store/btreeobjectimpl.h"
#include "kiv/store/tablemetametadefine.h"

namespace kiv {

namespace {

// How a key's value compares: the value type's data type widened to one of a few forms.
enum class KeyForm : uint8_t { NONE, SIGNED, UNSIGNED, REAL, NARROW, WIDE, UNORDERED };

// One child's value of the sort field, read once, so that comparing touches no node.
// NONE: the child holds no value.
struct FieldKey {
    union {
        long long i;
        unsigned long long u;
        double d;
        const std::string* narrow;
        const std::wstring* wide;
    } value;
    uint32_t child;  // position before the sort
    KeyForm form;
};

// The form a value type compares its raw values in, from its data type (read as
// BTableMetaMetaDefine::compare reads them).
KeyForm formOf(type::DATA_TYPE dataType, const data::Variant::Value& raw, FieldKey& key) {
    switch (dataType) {
        case type::TYPE_CHAR: key.value.i = raw.c; return KeyForm::SIGNED;
        case type::TYPE_INT16: key.value.i = raw.i16; return KeyForm::SIGNED;
        case type::TYPE_INT32:
        case type::TYPE_DATE:
        case type::TYPE_TIME: key.value.i = raw.i32; return KeyForm::SIGNED;
        case type::TYPE_BYTE:
        case type::TYPE_BOOL: key.value.i = raw.b; return KeyForm::SIGNED;
        case type::TYPE_UINT16: key.value.i = raw.u16; return KeyForm::SIGNED;
        case type::TYPE_UINT32: key.value.i = raw.u32; return KeyForm::SIGNED;
        case type::TYPE_INT64:
        case type::TYPE_DATETIME: key.value.i = raw.i64; return KeyForm::SIGNED;
        case type::TYPE_UINT64: key.value.u = raw.u64; return KeyForm::UNSIGNED;
        case type::TYPE_DOUBLE: key.value.d = raw.d; return KeyForm::REAL;
        case type::TYPE_FLOAT: key.value.d = raw.f; return KeyForm::REAL;
        case type::TYPE_STR: key.value.narrow = raw.str; return KeyForm::NARROW;
        case type::TYPE_WSTR: key.value.wide = raw.wstr; return KeyForm::WIDE;
        default: return KeyForm::UNORDERED;
    }
}

template <class Text>
bool textBefore(const Text* a, const Text* b) {
    if (a == nullptr) return b != nullptr;
    return b != nullptr && a->compare(*b) < 0;
}

// Two values of one value type (hence of one form); unordered types never come first.
template <KeyForm form>
struct ValueBefore {
    bool operator()(const FieldKey& a, const FieldKey& b) const {
        if constexpr (form == KeyForm::SIGNED) return a.value.i < b.value.i;
        if constexpr (form == KeyForm::UNSIGNED) return a.value.u < b.value.u;
        if constexpr (form == KeyForm::REAL) return a.value.d < b.value.d;
        if constexpr (form == KeyForm::NARROW) return textBefore(a.value.narrow, b.value.narrow);
        if constexpr (form == KeyForm::WIDE) return textBefore(a.value.wide, b.value.wide);
        return false;
    }
};

// Calls `action` with the comparison of the form's values and answers what it answers;
// false for an unordered form, whose values all compare equal.
template <class Action>
bool withValueBefore(KeyForm form, Action action) {
    switch (form) {
        case KeyForm::SIGNED: return action(ValueBefore<KeyForm::SIGNED>());
        case KeyForm::UNSIGNED: return action(ValueBefore<KeyForm::UNSIGNED>());
        case KeyForm::REAL: return action(ValueBefore<KeyForm::REAL>());
        case KeyForm::NARROW: return action(ValueBefore<KeyForm::NARROW>());
        case KeyForm::WIDE: return action(ValueBefore<KeyForm::WIDE>());
        default: return false;
    }
}

bool valueBefore(const FieldKey& a, const FieldKey& b) {
    return withValueBefore(a.form, [&a, &b](auto before) { return before(a, b); });
}

// The children's keys in list order, with each child's value type (null without a value)
// and, when asked, each child's meta definition. Free nodes are read level by level (all
// handles, then all nodes, then all definitions...), so that the loads of one level overlap
// instead of following one child's chain at a time; other nodes read through getValue.
class KeyReader {
public:
    // How many children ahead a level's loads are asked for.
    static constexpr size_t kAhead = 8;

    KeyReader(const BTreeObjectImpl::ChildList& list, const std::wstring& field)
        : m_list(list), m_field(field), m_keys(list.size()), m_types(list.size(), nullptr) {}

    void read(std::vector<const BTableMetaDefine*>* metas) {
        const size_t n = m_list.size();
        std::vector<const BTreeFreeNode*> free(n, nullptr);
        std::vector<const BTreeObjectImpl*> impls(n);
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(m_list[i + kAhead].get());
            impls[i] = m_list[i]->object();
        }
        std::vector<const BTreeDataImpl*> data(n);
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(impls[i + kAhead]);
            data[i] = impls[i] != nullptr ? impls[i]->data() : nullptr;
        }
        std::vector<const BTreeNode*> nodes(n);
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(data[i + kAhead]);
            nodes[i] = data[i] != nullptr ? data[i]->node() : nullptr;
        }
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(nodes[i + kAhead]);
            free[i] = nodeAs<BTreeFreeNode>(nodes[i]);
        }
        std::vector<const BTableMetaDefine*> defines(n, nullptr);
        for (size_t i = 0; i < n; ++i) {
            if (free[i] != nullptr) defines[i] = &free[i]->metaDefine();
        }
        std::vector<const BFieldDefine*> columns(n, nullptr);
        for (size_t i = 0; i < n; ++i) {
            if (i + 2 * kAhead < n) __builtin_prefetch(defines[i + 2 * kAhead]);
            if (i + kAhead < n && defines[i + kAhead] != nullptr) {
                const BTableMetaDefine& ahead = *defines[i + kAhead];
                if (ahead.begin() != ahead.end()) __builtin_prefetch(&*ahead.begin());
            }
            if (defines[i] != nullptr) columns[i] = &defines[i]->find(m_field);
        }
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n && columns[i + kAhead] != nullptr) {
                __builtin_prefetch(&columns[i + kAhead]->define());
                __builtin_prefetch(&columns[i + kAhead]->defaultValue());
            }
            m_keys[i].child = static_cast<uint32_t>(i);
            m_keys[i].form = KeyForm::NONE;
            if (free[i] != nullptr) {
                readColumn(*columns[i], i);
            } else {
                readThroughTree(i);
            }
        }
        if (metas == nullptr) return;
        metas->resize(n);
        for (size_t i = 0; i < n; ++i) {
            (*metas)[i] = defines[i] != nullptr ? defines[i] : &m_list[i]->metaDefine();
        }
    }

    std::vector<FieldKey>& keys() { return m_keys; }

    // Orders the keys as a stable sort by the field: children without a value first, values
    // of different value types not ordered against each other.
    void order(std::vector<FieldKey>& keys) const {
        const BTableMetaMetaDefine* common = nullptr;
        bool mixed = false;
        for (const FieldKey& key : keys) {
            const BTableMetaMetaDefine* valueType = m_types[key.child];
            if (valueType == nullptr) continue;
            if (common == nullptr) common = valueType;
            if (valueType != common) mixed = true;
        }
        if (mixed) {
            sortKeys(keys, [this](const FieldKey& a, const FieldKey& b) {
                return m_types[a.child] == m_types[b.child] && valueBefore(a, b);
            });
            return;
        }
        KeyForm form = KeyForm::NONE;
        bool unordered = false;  // a NaN: equal to every value, so the order is no strict one
        bool empty = false;
        for (const FieldKey& key : keys) {
            if (key.form == KeyForm::NONE) {
                empty = true;
                continue;
            }
            form = key.form;
            if (form == KeyForm::REAL && key.value.d != key.value.d) unordered = true;
        }
        if (unordered) {
            // The same comparisons in the same sequence as ever, so the same order.
            sortKeys(keys, ValueBefore<KeyForm::REAL>());
            return;
        }
        // A strict weak order has one stable result: children without a value first, then the
        // values sorted without that test.
        auto values = keys.begin();
        if (empty) {
            values = std::stable_partition(keys.begin(), keys.end(), [](const FieldKey& key) {
                return key.form == KeyForm::NONE;
            });
        }
        withValueBefore(form, [&values, &keys](auto before) {
            std::stable_sort(values, keys.end(), before);
            return true;
        });
    }

private:
    template <class Before>
    static void sortKeys(std::vector<FieldKey>& keys, Before before) {
        std::stable_sort(keys.begin(), keys.end(), [&before](const FieldKey& a, const FieldKey& b) {
            if (a.form == KeyForm::NONE) return b.form != KeyForm::NONE;
            return b.form != KeyForm::NONE && before(a, b);
        });
    }

    // A free node's value is the stored value of its own column.
    void readColumn(const BFieldDefine& column, size_t i) {
        if (!column.isValid()) return;
        const data::Variant& stored = column.defaultValue();
        if (stored.type() == type::TYPE_UNKNOW) return;
        keep(column.metameta(), stored.const_value(), i);
    }

    void readThroughTree(size_t i) {
        if (m_values.capacity() == 0) m_values.reserve(m_list.size());
        m_values.emplace_back();
        BField& value = m_values.back();
        m_list[i]->getValue(m_field, value);
        if (value.isValueValid()) keep(value.metameta(), value.value(), i);
    }

    void keep(const BTableMetaMetaDefine& valueType, const data::Variant::Value& raw, size_t i) {
        m_types[i] = &valueType;
        if (&valueType != m_lastType) {
            m_lastType = &valueType;
            m_lastDataType = valueType.dataType();
        }
        m_keys[i].form = formOf(m_lastDataType, raw, m_keys[i]);
    }

    const BTreeObjectImpl::ChildList& m_list;
    const std::wstring& m_field;
    std::vector<FieldKey> m_keys;
    std::vector<const BTableMetaMetaDefine*> m_types;
    // The value type last read and its data type: children mostly share one.
    const BTableMetaMetaDefine* m_lastType = nullptr;
    type::DATA_TYPE m_lastDataType = type::TYPE_UNKNOW;
    std::vector<BField> m_values;  // values read through the tree, which text keys point into
};

// Moves the children into the order of the key groups, one after the other; each group
// reversed when descending.
void reorder(BTreeObjectImpl::ChildList& list, const std::vector<std::vector<FieldKey>*>& groups,
             bool ascending) {
    BTreeObjectImpl::ChildList ordered;
    ordered.reserve(list.size());
    for (const std::vector<FieldKey>* group : groups) {
        if (ascending) {
            for (const FieldKey& key : *group) ordered.push_back(std::move(list[key.child]));
        } else {
            for (auto it = group->rbegin(); it != group->rend(); ++it) {
                ordered.push_back(std::move(list[it->child]));
            }
        }
    }
    list.swap(ordered);
}

}  // namespace

bool BTree::sort(bool (*less)(const BTree*, const BTree*), bool recursive) {
    if (m_impl == nullptr || !m_impl->hasChildList()) return true;
    auto& list = *m_impl->m_children;
    bool result = false;
    if (list.size() >= 2 && less != nullptr) {
        std::stable_sort(list.begin(), list.end(),
                         [less](const std::unique_ptr<BTree>& a, const std::unique_ptr<BTree>& b) {
                             return less(a.get(), b.get());
                         });
        result = true;
    }
    if (recursive) {
        for (auto& child : list) {
            if (child->sort(less, true)) result = true;
        }
    }
    return result;
}

bool BTree::sortByField(const std::wstring& field, bool ascending, bool recursive) {
    if (m_impl == nullptr || !m_impl->hasChildList()) return true;
    auto& list = *m_impl->m_children;
    if (list.size() < 2) return false;
    KeyReader reader(list, field);
    reader.read(nullptr);
    reader.order(reader.keys());
    reorder(list, {&reader.keys()}, ascending);
    bool result = true;
    if (recursive) {
        result = false;
        for (auto& child : list) {
            if (child->sortByField(field, ascending, true)) result = true;
        }
    }
    return result;
}

bool BTree::sortByField(const std::wstring& metaId, const std::wstring& field, bool ascending,
                        bool recursive, bool last) {
    if (m_impl == nullptr || !m_impl->hasChildList()) return true;
    auto& list = *m_impl->m_children;
    if (list.size() < 2) return false;
    KeyReader reader(list, field);
    std::vector<const BTableMetaDefine*> metas;
    reader.read(&metas);
    std::vector<FieldKey> first;
    std::vector<FieldKey> others;
    for (const FieldKey& key : reader.keys()) {
        (metas[key.child]->id() == metaId ? first : others).push_back(key);
    }
    reader.order(first);
    reader.order(others);
    reorder(list, {&first, &others}, ascending);
    bool result = true;
    if (recursive) {
        result = false;
        for (auto& child : list) {
            if (child->sortByField(metaId, field, ascending, true, last)) result = true;
        }
    }
    return result;
}

bool BTree::exportToRecord(data::Record& rec, bool recursive) const {
    if (isNil()) return false;
    if (!rec.isValid()) return true;
    const BTableMetaDefine& define = metaDefine();
    if (define.isValid()) {
        rec.setKeyword(id());
        std::vector<std::wstring> names;
        define.fields(names);
        for (const std::wstring& name : names) {
            BField value;
            if (!getValue(name, value)) continue;
            std::string property;
            unicodeToAnsi(name, property);
            data::Variant& target = rec(property, true);
            const type::DATA_TYPE kind = define.find(name).type();
            target.init(kind);
            if (!value.isBound()) continue;
            data::Variant::Value converted{};
            if (data::Variant::convertValueTo(value.type(), value.value(), kind, converted)) {
                target.attach(kind, converted);
            }
        }
    }
    if (recursive) {
        for (unsigned i = 0; i < count(); ++i) at(i).exportToRecord(rec.push(std::string()), true);
    }
    return true;
}

}  // namespace kiv
