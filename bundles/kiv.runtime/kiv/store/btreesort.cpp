// Ordering tree children and exporting a subtree to a record.
#include <algorithm>
#include <memory>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeobjectimpl.h"
#include "kiv/store/tablemetametadefine.h"

namespace kiv {

namespace {

// A child with its value of the sort field.
struct Keyed {
    std::unique_ptr<BTree> child;
    BField value;
};

// What the order reads of one child, kept together so that comparing touches no node.
struct SortKey {
    const BTableMetaMetaDefine* valueType;  // null when the child holds no value
    data::Variant::Value value;
    Keyed* keyed;
};

// Children without a value first; values of different value types keep their order.
bool keyBefore(const SortKey& a, const SortKey& b) {
    if (a.valueType == nullptr) return b.valueType != nullptr;
    if (b.valueType == nullptr || a.valueType != b.valueType) return false;
    int result = 0;
    return a.valueType->compare(0, a.value, b.value, result) && result < 0;
}

// Takes the children out of the list, each with its value of the field; the values are read
// in place and never copied.
void keyChildren(BTreeObjectImpl::ChildList& list, const std::wstring& field,
                 std::vector<Keyed>& out) {
    out.reserve(list.size());
    for (auto& child : list) {
        out.emplace_back();
        out.back().child = std::move(child);
        out.back().child->getValue(field, out.back().value);
    }
    list.clear();
}

SortKey sortKey(Keyed& keyed) {
    const BField& value = keyed.value;
    return {value.isValueValid() ? &value.metameta() : nullptr, value.value(), &keyed};
}

void putBack(std::vector<SortKey>& group, bool ascending, BTreeObjectImpl::ChildList& list) {
    std::stable_sort(group.begin(), group.end(), keyBefore);
    if (!ascending) std::reverse(group.begin(), group.end());
    for (SortKey& key : group) list.push_back(std::move(key.keyed->child));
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
    std::vector<Keyed> keyed;
    keyChildren(list, field, keyed);
    std::vector<SortKey> order;
    order.reserve(keyed.size());
    for (Keyed& entry : keyed) order.push_back(sortKey(entry));
    putBack(order, ascending, list);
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
    std::vector<Keyed> keyed;
    keyChildren(list, field, keyed);
    std::vector<SortKey> first;
    std::vector<SortKey> others;
    for (Keyed& entry : keyed) {
        const bool matches = entry.child->metaDefine().id() == metaId;
        (matches ? first : others).push_back(sortKey(entry));
    }
    putBack(first, ascending, list);
    putBack(others, ascending, list);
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
