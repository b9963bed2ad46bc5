#include "kiv.mvc3/tree/groupbyfieldtreeimpl.h"

#include "kiv.mvc3/idbview.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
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

RESULT GroupByFieldTreeImpl::buildTree(BTable& table, IComponent* dbView, BTree& root,
                                       std::vector<std::string>& objectIds) {
    IDBView* db = dbViewOf(dbView);
    if (fields_.empty() || objectIds.empty() || db == nullptr) return RESULT_NONE;
    std::set<GroupKey> stale;
    for (const auto& entry : cache_) stale.insert(entry.first);
    std::map<GroupKey, BTree> groups;
    BuildSortKeys<BField> sortKeys;
    for (const std::string& id : objectIds) {
        const int index = table.objectIndex(id);
        if (index < 0) continue;
        BTree parent = root;
        GroupKey key;
        for (const std::wstring& field : fields_) {
            BField value;
            table.getValue(index, field, value);
            std::wstring text;
            const bool hasText = value.metameta().toString(value, text) && !text.empty();
            key.push_back(hasText ? text : std::wstring(L" "));
            auto known = groups.find(key);
            if (known != groups.end()) {
                parent = known->second;
                continue;
            }
            BTree node = groupNode(key, parent, stale);
            node.setValue(labelField(), key.back());
            groups.emplace(key, node);
            if (hasText) sortKeys.attach(node, value);
            parent = node;
        }
        parent.addNodeByTableObject(table, id);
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
