// Ordering tree children and exporting a subtree to a record.
#include <algorithm>
#include <cstdint>
#include <limits>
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
#include "kiv/store/fieldhandle.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tablemetametadefine.h"
#include "kiv/store/tableobjectimpl.h"
#include "kiv/store/valueorder.h"

namespace kiv {

namespace {

// One valued child in a sort of values of one form: the value widened to the form's key and
// the child's position before the sort; 8 bytes for the narrow forms, 12 for the others.
template <class Key>
struct __attribute__((packed, aligned(4))) SortKey {
    Key value;
    uint32_t child;
};

// The children's values of the field in list order. Free nodes are read level by level (all
// handles, then all tree objects, data records, nodes and their values), so that the loads of
// one level overlap instead of following one child's chain at a time; the column is found once
// per definition, the nodes of one definition sharing it. Other nodes read through getValue.
class KeyReader {
public:
    // How many children ahead a level's loads are asked for.
    static constexpr size_t kAhead = 8;

    // With `rows` of the list's count, each table node's cell is read at its place's row
    // unless that is below zero.
    KeyReader(const BTreeObjectImpl::ChildList& list, const std::wstring& field,
              const std::vector<int>* rows = nullptr)
        : m_list(list),
          m_field(field),
          m_rows(rows != nullptr && rows->size() == list.size() ? rows->data() : nullptr),
          m_raw(list.size()),
          m_types(list.size(), nullptr) {}

    // With `metas`, each child's meta definition too.
    void read(std::vector<const BTableMetaDefine*>* metas) {
        const size_t n = m_list.size();
        std::vector<const void*> level(n);
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(m_list[i + kAhead].get());
            level[i] = m_list[i]->object();
        }
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(level[i + kAhead]);
            auto* impl = static_cast<const BTreeObjectImpl*>(level[i]);
            level[i] = impl != nullptr ? impl->data() : nullptr;
        }
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(level[i + kAhead]);
            auto* data = static_cast<const BTreeDataImpl*>(level[i]);
            level[i] = data != nullptr ? data->node() : nullptr;
        }
        if (metas != nullptr) metas->assign(n, nullptr);
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(level[i + kAhead]);
            const BTreeFreeNode* node =
                nodeAs<BTreeFreeNode>(static_cast<const BTreeNode*>(level[i]));
            if (node == nullptr) {
                const BTreeTableNode* row =
                    nodeAs<BTreeTableNode>(static_cast<const BTreeNode*>(level[i]));
                if (row == nullptr || !readTableCell(i, *row)) readThroughTree(i);
                if (metas != nullptr) (*metas)[i] = &m_list[i]->metaDefine();
                continue;
            }
            const BTableMetaDefine& define = node->metaDefine();
            if (metas != nullptr) (*metas)[i] = &define;
            if (&define != m_lastDefine) useColumnOf(define);
            if (m_column == nullptr) continue;
            const data::Variant* held = node->valueAt(m_column->index());
            if (held == nullptr || held->type() == type::TYPE_UNKNOW) continue;
            m_raw[i] = held->const_value();
            m_types[i] = m_valueType;
        }
    }

    // The positions of the group (ascending) in the order of a stable sort by the field:
    // children without a value first, values of different value types not ordered against
    // each other.
    void order(std::vector<uint32_t>& group) const {
        const BTableMetaMetaDefine* common = nullptr;
        bool mixed = false;
        for (uint32_t child : group) {
            const BTableMetaMetaDefine* valueType = m_types[child];
            if (valueType == nullptr) continue;
            if (common == nullptr) common = valueType;
            if (valueType != common) mixed = true;
        }
        if (common == nullptr) return;
        const type::DATA_TYPE kind = common->dataType();
        const valueorder::Form form = valueorder::formOf(kind);
        // A set's values go in the set's order; a multi-choice set's go by value, as other
        // values.
        if (!mixed && common->comparesBySetPlace()) {
            orderBySetPlace(group, *common);
            return;
        }
        if (mixed || (form == valueorder::Form::REAL && hasNaN(group, kind))) {
            orderByValueType(group);
            return;
        }
        // A strict weak order has one stable result: children without a value first, then the
        // values sorted without that test.
        const bool sorted = valueorder::withKeys(form, [&](auto keys) {
            sortValued(keys, kind, group);
            return true;
        });
        if (!sorted) {
            std::stable_partition(group.begin(), group.end(),
                                  [this](uint32_t child) { return m_types[child] == nullptr; });
        }
    }

private:
    void useColumnOf(const BTableMetaDefine& define) {
        m_lastDefine = &define;
        const BFieldDefine& column = define.find(m_field);
        m_column = column.isValid() ? &column : nullptr;
        m_valueType = m_column != nullptr ? &column.metameta() : nullptr;
    }

    bool hasNaN(const std::vector<uint32_t>& group, type::DATA_TYPE kind) const {
        for (uint32_t child : group) {
            if (m_types[child] == nullptr) continue;
            const double value = valueorder::Keys<valueorder::Form::REAL>::key(kind, m_raw[child]);
            if (value != value) return true;
        }
        return false;
    }

    // The group's children without a value, then the others sorted by their keys of one form.
    template <class FormKeys>
    void sortValued(FormKeys, type::DATA_TYPE kind, std::vector<uint32_t>& group) const {
        using Key = SortKey<typename FormKeys::Key>;
        std::vector<Key> keys;
        keys.reserve(group.size());
        size_t empty = 0;
        for (uint32_t child : group) {
            if (m_types[child] == nullptr) {
                group[empty++] = child;  // never past the child read
            } else {
                keys.push_back(Key{FormKeys::key(kind, m_raw[child]), child});
            }
        }
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            return FormKeys::before(a.value, b.value);
        });
        for (const Key& key : keys) group[empty++] = key.child;
    }

    // The plain comparison of each value type, for values of several types or with a NaN
    // (no strict order: the same comparisons in the same sequence as ever give the same order).
    void orderByValueType(std::vector<uint32_t>& group) const {
        std::stable_sort(group.begin(), group.end(), [this](uint32_t a, uint32_t b) {
            const BTableMetaMetaDefine* typeA = m_types[a];
            const BTableMetaMetaDefine* typeB = m_types[b];
            if (typeA == nullptr) return typeB != nullptr;
            if (typeB == nullptr || typeA != typeB) return false;
            int result = 0;
            return typeA->compare(0, m_raw[a], m_raw[b], result) && result < 0;
        });
    }

    // The order of the value type's compare, each value's place in the set looked up once
    // instead of twice a comparison: children without a value first, then by place, values in
    // no item after those and among themselves by value. The same comparisons give the same
    // stable order, also where the values have none (NaN).
    void orderBySetPlace(std::vector<uint32_t>& group, const BTableMetaMetaDefine& type) const {
        constexpr int kNoValue = -1;
        constexpr int kInNoItem = std::numeric_limits<int>::max();
        std::vector<int> places(m_raw.size(), kNoValue);
        for (uint32_t child : group) {
            if (m_types[child] == nullptr) continue;
            const int place = type.setPlaceOf(m_raw[child]);
            places[child] = place >= 0 ? place : kInNoItem;
        }
        const type::DATA_TYPE kind = type.dataType();
        std::stable_sort(group.begin(), group.end(), [&](uint32_t a, uint32_t b) {
            if (places[a] != places[b]) return places[a] < places[b];
            if (places[a] != kInNoItem) return false;
            int result = 0;
            return valueorder::compare(kind, m_raw[a], m_raw[b], result) && result < 0;
        });
    }

    // A table node's value through the store's handle on the field, without a look-up by
    // name; false when it goes by name (no store, a field without handle, no such row).
    bool readTableCell(size_t i, const BTreeTableNode& node) {
        const BTree& child = *m_list[i];
        // Children mostly show rows of one table of one view: it is found once.
        const uint64_t view = child.object()->data()->viewNumber();
        if (m_table == nullptr || view != m_tableView || node.tableIndex() != m_tableIndex) {
            m_table = &child.table();
            m_tableView = view;
            m_tableIndex = node.tableIndex();
        }
        const BTable& table = *m_table;
        const TableObjectImpl* object = table.data();
        IProvider* store = object != nullptr ? object->store() : nullptr;
        if (store == nullptr) return false;
        if (store != m_store || !store->holds(m_handle)) {
            m_store = store;
            m_handle = store->fieldHandle(m_field);
        }
        if (!m_handle.isResolved()) return false;
        const int known = m_rows != nullptr ? m_rows[i] : -1;
        const int row = known >= 0 ? known : node.rowIn(table, child.id());
        data::Variant::Value raw{};
        uint8_t status = 0;
        if (row < 0 || !store->peekCellValue(row, m_handle, raw, status)) return false;
        if ((status & BField::VALUE_SET) == 0) return true;
        m_raw[i] = raw;
        m_types[i] = &m_handle.define->metameta();
        return true;
    }

    void readThroughTree(size_t i) {
        if (m_values.capacity() == 0) m_values.reserve(m_list.size());
        m_values.emplace_back();
        BField& value = m_values.back();
        m_list[i]->getValue(m_field, value);
        if (!value.isValueValid()) return;
        m_raw[i] = value.value();
        m_types[i] = &value.metameta();
    }

    const BTreeObjectImpl::ChildList& m_list;
    const std::wstring& m_field;
    const int* m_rows;                        // each place's row, or null
    std::vector<data::Variant::Value> m_raw;  // each child's value, its value type apart
    std::vector<const BTableMetaMetaDefine*> m_types;
    // The definition last read, its column of the field (null without) and the column's
    // value type: children mostly share one definition.
    const BTableMetaDefine* m_lastDefine = nullptr;
    const BFieldDefine* m_column = nullptr;
    const BTableMetaMetaDefine* m_valueType = nullptr;
    std::vector<BField> m_values;  // values read through the tree, which text keys point into
    // The table the last table node showed, by its view's number and its place there.
    const BTable* m_table = nullptr;
    uint64_t m_tableView = 0;
    int32_t m_tableIndex = -1;
    // The store whose handle on the field table nodes read through.
    IProvider* m_store = nullptr;
    FieldHandle m_handle;
};

// Moves the children into the order of the groups of positions, one after the other; each
// group reversed when descending.
void reorder(BTreeObjectImpl::ChildList& list, const std::vector<std::vector<uint32_t>*>& groups,
             bool ascending) {
    BTreeObjectImpl::ChildList ordered;
    ordered.reserve(list.size());
    for (const std::vector<uint32_t>* group : groups) {
        if (ascending) {
            for (uint32_t child : *group) ordered.push_back(std::move(list[child]));
        } else {
            for (auto it = group->rbegin(); it != group->rend(); ++it) {
                ordered.push_back(std::move(list[*it]));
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

namespace {

// One field's stable order of the list, each table node's cell read at its place's row where
// `rows` gives it.
void sortListByField(BTreeObjectImpl::ChildList& list, const std::wstring& field, bool ascending,
                     const std::vector<int>* rows) {
    KeyReader reader(list, field, rows);
    reader.read(nullptr);
    std::vector<uint32_t> all(list.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint32_t>(i);
    reader.order(all);
    reorder(list, {&all}, ascending);
}

}  // namespace

bool BTree::sortByFieldAtRows(const std::wstring& field, bool ascending,
                              const std::vector<int>& rows) {
    if (m_impl == nullptr || !m_impl->hasChildList()) return true;
    auto& list = *m_impl->m_children;
    if (list.size() < 2) return false;
    sortListByField(list, field, ascending, &rows);
    return true;
}

bool BTree::sortByField(const std::wstring& field, bool ascending, bool recursive) {
    if (m_impl == nullptr || !m_impl->hasChildList()) return true;
    auto& list = *m_impl->m_children;
    if (list.size() < 2) return false;
    sortListByField(list, field, ascending, nullptr);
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
    std::vector<uint32_t> first;
    std::vector<uint32_t> others;
    // Children mostly share their definition: its id is compared once.
    const BTableMetaDefine* lastMeta = nullptr;
    bool lastMatches = false;
    for (size_t i = 0; i < metas.size(); ++i) {
        if (metas[i] != lastMeta) {
            lastMeta = metas[i];
            lastMatches = lastMeta->id() == metaId;
        }
        (lastMatches ? first : others).push_back(static_cast<uint32_t>(i));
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
