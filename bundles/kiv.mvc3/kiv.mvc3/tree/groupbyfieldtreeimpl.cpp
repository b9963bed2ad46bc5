#include "kiv.mvc3/tree/groupbyfieldtreeimpl.h"

#include <unordered_map>

#include "kiv.mvc3/idbview.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/tablefield.h"
#include "kiv/store/tablemetametadefine.h"

namespace kiv::mvc3 {

namespace {

const char kGroupByFieldsKey[] = "_groupByFields";

// Whether group a goes before group b. The sort key of a group node is its value; the " "
// group has none and comes first in either direction.
bool groupOrder(const BTree* a, const BTree* b, int before) {
    const auto* first = static_cast<const BField*>(a->userData());
    const auto* second = static_cast<const BField*>(b->userData());
    if (first == nullptr || second == nullptr) return first == nullptr && second != nullptr;
    int result = 0;
    return first->compare(*second, result) && result == before;
}

bool groupBefore(const BTree* a, const BTree* b) {
    return groupOrder(a, b, -1);
}
bool groupBeforeDescending(const BTree* a, const BTree* b) {
    return groupOrder(a, b, 1);
}

}  // namespace

GroupByFieldTreeImpl::GroupByFieldTreeImpl() : delegate_("ParentChildDataTableTree", this) {}

GroupByFieldTreeImpl::~GroupByFieldTreeImpl() {
    delegate_.unplug();
}

bool GroupByFieldTreeImpl::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    return slotPlugs(delegate_, slotName, out);
}

bool GroupByFieldTreeImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    return slotInstallable(delegate_, slotName, plug) && setParentChildDataTableTree(plug);
}

void GroupByFieldTreeImpl::uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) {
    if (slotUninstalls(delegate_, slotName, plug)) removeParentChildDataTableTree(plug);
}

RESULT GroupByFieldTreeImpl::hasField(const std::wstring& field) {
    for (const std::wstring& listed : fields_) {
        if (listed == field) return RESULT_OK;
    }
    return RESULT_NONE;
}

BTree& GroupByFieldTreeImpl::groupNode(const GroupKey& key, BTree& parent,
                                       std::set<GroupKey>& stale) {
    BTree& node = parent.addFreeNode(groupMeta());
    auto cached = cache_.find(key);
    if (cached != cache_.end()) {
        node.copyData(cached->second);
        stale.erase(key);
    } else {
        cache_.emplace(key, node);
    }
    return node;
}

namespace {

// A group of one build: its node, its key and its groups one level down by their texts.
struct BuiltGroup {
    BTree* node;
    std::vector<std::wstring> key;
    std::unordered_map<std::wstring, int> below;
    std::vector<std::string> objects;  // of a group of the last level
    std::vector<int> rows;             // their rows in the table
};

// The row of the i-th id: the table's i-th row when it holds that id (ids listed in table
// order mostly are), else looked up.
int rowOfListed(const BTable& table, const std::vector<std::string>& ids, size_t i, int rows) {
    const int at = static_cast<int>(i);
    if (at < rows && table.objectId(at) == ids[i]) return at;
    return table.objectIndex(ids[i]);
}

// The integer value of an integer-kind cell, which alone decides its text; false for the other
// kinds.
bool integerOf(const BField& value, long long& out) {
    const data::Variant::Value& raw = value.value();
    switch (value.type()) {
        case type::TYPE_CHAR:
            out = raw.c;
            return true;
        case type::TYPE_BYTE:
            out = raw.b;
            return true;
        case type::TYPE_UINT16:
            out = raw.u16;
            return true;
        case type::TYPE_INT16:
            out = raw.i16;
            return true;
        case type::TYPE_UINT32:
            out = raw.u32;
            return true;
        case type::TYPE_INT32:
            out = raw.i32;
            return true;
        case type::TYPE_INT64:
            out = raw.i64;
            return true;
        default:
            return false;
    }
}

}  // namespace

RESULT GroupByFieldTreeImpl::buildTree(BTable& table, IComponent* dbView, BTree& root,
                                       std::vector<std::string>& objectIds) {
    IDBView* db = dbViewOf(dbView);
    if (fields_.empty() || objectIds.empty() || db == nullptr) return RESULT_NONE;
    std::set<GroupKey> stale;
    for (const auto& entry : cache_) stale.insert(entry.first);
    // The fields resolved once for the build; groups[0] stands for the root.
    std::vector<TableField> fields(fields_.begin(), fields_.end());
    // Per level, the texts of the integer values met: a plain field's integer value alone
    // decides its text.
    std::vector<std::unordered_map<long long, std::wstring>> integerTexts(fields.size());
    std::vector<BuiltGroup> groups;
    groups.push_back(BuiltGroup{&root, {}, {}, {}, {}});
    BuildSortKeys<BField> sortKeys;
    if (BTreeView* view = root.treeview()) view->reserveIndex(objectIds.size());
    const int rows = table.count();
    std::wstring text;
    for (size_t i = 0; i < objectIds.size(); ++i) {
        const int index = rowOfListed(table, objectIds, i, rows);
        if (index < 0) continue;
        int parent = 0;
        for (size_t level = 0; level < fields.size(); ++level) {
            const TableField& field = fields[level];
            BField value;
            field.getValue(table, index, value);
            text.clear();
            long long number = 0;
            const bool byNumber =
                field.handle().isResolved() && value.isValueValid() && integerOf(value, number);
            bool hasText = false;
            auto cached = byNumber ? integerTexts[level].find(number) : integerTexts[level].end();
            if (cached != integerTexts[level].end()) {
                text = cached->second;
                hasText = !text.empty();
            } else {
                hasText = value.metameta().toString(value, text) && !text.empty();
                if (byNumber && hasText) integerTexts[level].emplace(number, text);
            }
            if (!hasText) text = L" ";
            auto known = groups[parent].below.find(text);
            if (known != groups[parent].below.end()) {
                parent = known->second;
                continue;
            }
            GroupKey key = groups[parent].key;
            key.push_back(text);
            BTree& node = groupNode(key, *groups[parent].node, stale);
            node.setValue(labelField(), text);
            if (hasText) sortKeys.attach(node, value);
            const int made = static_cast<int>(groups.size());
            groups[parent].below.emplace(text, made);
            groups.push_back(BuiltGroup{&node, std::move(key), {}, {}, {}});
            parent = made;
        }
        groups[parent].objects.push_back(objectIds[i]);
        groups[parent].rows.push_back(index);
    }
    // Each group of the last level gets its objects in their order at once.
    for (BuiltGroup& group : groups) {
        if (!group.objects.empty())
            group.node->replaceChildrenByTableObjects(table, group.objects, &group.rows);
    }
    for (const GroupKey& key : stale) cache_.erase(key);
    if (IParentChildDataTableTree* delegate = delegate_.get()) {
        delegate->buildTree(table, dbView, root, objectIds);
    } else {
        sortLevel(root, 0, *db);
        sendTreeBuilt();
    }
    return RESULT_OK;
}

void GroupByFieldTreeImpl::sortLevel(BTree& node, int depth, IDBView& db) {
    bool ascending = true;
    std::wstring field;
    if (depth < static_cast<int>(fields_.size())) {
        bool direction = true;
        if (db.getSortFieldAt(depth, field, direction) != RESULT_OK) {
            direction = true;
            db.getSortField(field, direction);
        }
        ascending = direction;
        node.sort(ascending ? groupBefore : groupBeforeDescending, false);
        for (unsigned i = 0; i < node.count(); ++i) {
            BTree child = node.at(i);
            sortLevel(child, depth + 1, db);
        }
        return;
    }
    if (db.getSortField(field, ascending) == RESULT_OK) node.sortByField(field, ascending, false);
}

RESULT GroupByFieldTreeImpl::getTreeInfo(std::wstring& fields) {
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) fields += L',';
        fields += fields_[i];
    }
    return RESULT_OK;
}

RESULT GroupByFieldTreeImpl::setTreeInfo(const std::wstring& fields) {
    fields_.clear();
    splitWString(fields, L',', fields_);
    return RESULT_OK;
}

RESULT GroupByFieldTreeImpl::addGroupByField(const std::wstring& field) {
    if (hasField(field) == RESULT_OK) return RESULT_NONE;
    fields_.push_back(field);
    return RESULT_OK;
}

RESULT GroupByFieldTreeImpl::clearGroupByFields() {
    fields_.clear();
    return RESULT_OK;
}

bool GroupByFieldTreeImpl::setParentChildDataTableTree(IComponent* tree) {
    return delegate_.plug(tree);
}

bool GroupByFieldTreeImpl::removeParentChildDataTableTree(IComponent*) {
    delegate_.unplug();
    return true;
}

RESULT GroupByFieldTreeImpl::setTreeInfoProperty(PropertyParts& parts) {
    std::wstring fields;
    if (!parts.read(kGroupByFieldsKey, fields).complete()) return RESULT_NONE;
    return setTreeInfo(fields);
}

RESULT GroupByFieldTreeImpl::getTreeInfoProperty(PropertyParts& parts) {
    std::wstring fields;
    if (getTreeInfo(fields) != RESULT_OK) return RESULT_NONE;
    parts.write(kGroupByFieldsKey, fields);
    return RESULT_OK;
}

}  // namespace kiv::mvc3
