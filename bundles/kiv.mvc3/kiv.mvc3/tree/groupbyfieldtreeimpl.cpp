#include "kiv.mvc3/tree/groupbyfieldtreeimpl.h"

#include <iterator>
#include <optional>
#include <string_view>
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

// A group's sort key for one build: its value (none for the " " group) and the place where the
// build first met it, which orders groups of equal values as a stable sort of the build would.
struct GroupSortKey {
    BField value;
    bool valued = false;
    int met = 0;
};

// Whether group a goes before group b: the " " group first in either direction, then by value,
// groups of equal or unordered values in the order the build met them.
bool groupOrder(const BTree* a, const BTree* b, int before) {
    const auto* first = static_cast<const GroupSortKey*>(a->userData());
    const auto* second = static_cast<const GroupSortKey*>(b->userData());
    if (first == nullptr || second == nullptr) return first != nullptr && second == nullptr;
    if (first->valued != second->valued) return !first->valued;
    int result = 0;
    if (first->valued && first->value.compare(second->value, result) && result != 0) {
        return result == before;
    }
    return first->met < second->met;
}

bool groupBefore(const BTree* a, const BTree* b) {
    return groupOrder(a, b, -1);
}
bool groupBeforeDescending(const BTree* a, const BTree* b) {
    return groupOrder(a, b, 1);
}

}  // namespace

GroupByFieldTreeImpl::GroupByFieldTreeImpl() : delegate_("ParentChildDataTableTree", this) {
    plugs_.slot(delegate_, IParentChildDataTableTree::kInterfaceId);
}

GroupByFieldTreeImpl::~GroupByFieldTreeImpl() {
    delegate_.unplug();
}

RESULT GroupByFieldTreeImpl::hasField(const std::wstring& field) {
    for (const std::wstring& listed : fields_) {
        if (listed == field) return RESULT_OK;
    }
    return RESULT_NONE;
}

namespace {

// A group of one build: its node, its key, whether the node is the last build's, and for a
// group of the last level the places of its objects among the listed ids and their rows.
struct BuiltGroup {
    BTree node;
    std::vector<std::wstring> key;
    bool kept = false;
    std::vector<int> listed;
    std::vector<int> rows;
};

// Whether the node is a childless node of an object of the table with the id.
bool isObjectLeaf(const BTree& node, const BTable& table, const std::string& id) {
    return node.count() == 0 && node.id() == id && node.table().handle() == table.handle();
}

// Whether the node's children are the nodes of the listed objects in their order.
bool showsListed(const BTree& node, const BTable& table, const std::vector<std::string>& ids,
                 const std::vector<int>& listed) {
    if (node.count() != listed.size()) return false;
    for (unsigned i = 0; i < node.count(); ++i) {
        if (!isObjectLeaf(node.at(i), table, ids[listed[i]])) return false;
    }
    return true;
}

// When the node's children are the nodes of the listed objects in another order (a sort of the
// last build), puts them back in the listed order; false, leaving them, when they are not.
bool restoreListedOrder(BTree& node, const BTable& table, const std::vector<std::string>& ids,
                        const std::vector<int>& listed) {
    const unsigned count = node.count();
    if (count != listed.size()) return false;
    std::unordered_map<std::string_view, int> placeOf;
    placeOf.reserve(count);
    for (size_t i = 0; i < listed.size(); ++i) placeOf.emplace(ids[listed[i]], static_cast<int>(i));
    std::vector<int> places(count);
    for (unsigned i = 0; i < count; ++i) {
        const BTree& child = node.at(i);
        auto found = placeOf.find(child.id());
        // Each place is taken once: a repeated child is no match.
        if (found == placeOf.end() || found->second < 0 ||
            !isObjectLeaf(child, table, child.id())) {
            return false;
        }
        places[i] = found->second;
        found->second = -1;
    }
    for (unsigned i = 0; i < count; ++i) node.at(i).setUserData(&places[i]);
    node.sort(
        [](const BTree* a, const BTree* b) {
            return *static_cast<const int*>(a->userData()) <
                   *static_cast<const int*>(b->userData());
        },
        false);
    for (unsigned i = 0; i < count; ++i) node.at(i).setUserData(nullptr);
    return true;
}

// Removes the children this build did not make or keep (they carry no sort key).
void dropUnbuilt(BTree& node) {
    for (unsigned i = node.count(); i-- > 0;) {
        if (node.at(i).userData() == nullptr) node.remove(i);
    }
}

// The row of the i-th id: the table's i-th row when it holds that id (ids listed in table
// order mostly are), else looked up.
int rowOfListed(const BTable& table, const std::vector<std::string>& ids, size_t i, int rows) {
    const int at = static_cast<int>(i);
    if (at < rows && table.objectId(at) == ids[i]) return at;
    return table.objectIndex(ids[i]);
}

}  // namespace

RESULT GroupByFieldTreeImpl::buildTree(BTable& table, IComponent* dbView, BTree& root,
                                       std::vector<std::string>& objectIds) {
    return build(table, dbView, root, objectIds, false);
}

RESULT GroupByFieldTreeImpl::rebuildTree(BTable& table, IComponent* dbView, BTree& root,
                                         std::vector<std::string>& objectIds) {
    return build(table, dbView, root, objectIds, true);
}

RESULT GroupByFieldTreeImpl::build(BTable& table, IComponent* dbView, BTree& root,
                                   std::vector<std::string>& objectIds, bool inPlace) {
    IDBView* db = dbViewOf(dbView);
    IParentChildDataTableTree* delegate = delegate_.get();
    // A delegate hangs rows of its own under the leaves, and other fields make other levels:
    // those trees are made anew.
    if (inPlace && (delegate != nullptr || builtFields_ != fields_)) root.clearChildren();
    if (fields_.empty() || objectIds.empty() || db == nullptr) {
        if (inPlace) root.clearChildren();
        return RESULT_NONE;
    }
    builtFields_ = fields_;
    for (auto& entry : cache_) entry.second.met = false;
    // The fields resolved once for the build; groups[0] stands for the root.
    std::vector<TableField> fields(fields_.begin(), fields_.end());
    const size_t levels = fields.size();
    // Per level the texts met, by number; and the texts of the integer values met: a plain
    // field's integer value alone decides its text.
    std::vector<std::unordered_map<std::wstring, int>> textIds(levels);
    std::vector<std::vector<std::wstring>> texts(levels);
    std::vector<std::unordered_map<long long, int>> integerTexts(levels);
    // A group's subgroup by the group's place and the subgroup's text number.
    std::unordered_map<uint64_t, int> below;
    std::vector<BuiltGroup> groups;
    groups.push_back(BuiltGroup{root, {}, inPlace, {}, {}});
    BuildSortKeys<GroupSortKey> sortKeys;
    // The view's id map is made once for the whole tree when the nodes are all in.
    std::optional<BTreeView::BulkAdd> bulkAdd;
    if (BTreeView* view = root.treeview()) bulkAdd.emplace(*view);
    const int rows = table.count();
    std::wstring text;
    // One cell read at a time: its storage serves every read.
    BField value;
    for (size_t i = 0; i < objectIds.size(); ++i) {
        const int index = rowOfListed(table, objectIds, i, rows);
        if (index < 0) continue;
        int parent = 0;
        for (size_t level = 0; level < levels; ++level) {
            const TableField& field = fields[level];
            long long number = 0;
            // An integer cell of a group already made under this parent needs no read as a
            // field: its number names the group.
            if (field.peekInteger(table, index, number)) {
                auto cached = integerTexts[level].find(number);
                auto known = cached != integerTexts[level].end()
                                 ? below.find((static_cast<uint64_t>(parent) << 32) |
                                              static_cast<uint32_t>(cached->second))
                                 : below.end();
                if (known != below.end()) {
                    parent = known->second;
                    continue;
                }
            }
            // A failed read (an unknown field, a path whose link is empty) leaves the buffer
            // alone: the row goes to the " " group, not the last row's.
            if (!field.getValue(table, index, value)) value = BField();
            const bool byNumber = field.handle().isResolved() && value.isValueValid() &&
                                  integerValueOf(value, number);
            int textId = -1;
            bool hasText = false;
            if (byNumber) {
                auto cached = integerTexts[level].find(number);
                if (cached != integerTexts[level].end()) {
                    textId = cached->second;
                    hasText = true;
                }
            }
            if (textId < 0) {
                text.clear();
                hasText = value.metameta().toString(value, text) && !text.empty();
                if (!hasText) text = L" ";
                auto known = textIds[level].emplace(text, static_cast<int>(texts[level].size()));
                if (known.second) texts[level].push_back(text);
                textId = known.first->second;
                if (byNumber && hasText) integerTexts[level].emplace(number, textId);
            }
            const uint64_t link =
                (static_cast<uint64_t>(parent) << 32) | static_cast<uint32_t>(textId);
            auto known = below.find(link);
            if (known != below.end()) {
                parent = known->second;
                continue;
            }
            const std::wstring& label = texts[level][textId];
            GroupKey key = groups[parent].key;
            key.push_back(label);
            BTree parentNode = groups[parent].node;
            BTree node;
            bool kept = false;
            auto cached = cache_.find(key);
            if (cached == cache_.end()) {
                node = parentNode.addFreeNode(groupMeta());
                cache_.emplace(key, CachedGroup{node, true});
            } else {
                cached->second.met = true;
                if (inPlace && cached->second.node.parent().is(parentNode)) {
                    node = cached->second.node;
                    kept = true;
                } else {
                    // The data is shared through the handle in the parent's list, which the id
                    // map then names.
                    BTree& listed = parentNode.addFreeNode(groupMeta());
                    listed.copyData(cached->second.node);
                    node = listed;
                    cached->second.node = node;
                }
            }
            node.setValue(labelField(), label);
            const int made = static_cast<int>(groups.size());
            sortKeys.attach(node, GroupSortKey{hasText ? value : BField(), hasText, made});
            below.emplace(link, made);
            groups.push_back(BuiltGroup{node, std::move(key), kept, {}, {}});
            parent = made;
        }
        groups[parent].listed.push_back(static_cast<int>(i));
        groups[parent].rows.push_back(index);
    }
    std::wstring leafField;
    bool leafAscending = true;
    const bool leavesSorted = db->getSortField(leafField, leafAscending) == RESULT_OK &&
                              !leafField.empty() && delegate == nullptr;
    for (BuiltGroup& group : groups) {
        if (group.listed.empty()) {
            // A kept group above the last level loses the groups this build did not meet.
            if (group.kept) dropUnbuilt(group.node);
            continue;
        }
        // A kept group that shows the same objects keeps their nodes as they are.
        if (group.kept &&
            (showsListed(group.node, table, objectIds, group.listed) ||
             (leavesSorted && restoreListedOrder(group.node, table, objectIds, group.listed)))) {
            continue;
        }
        // Keeping a few nodes costs the store a look-up list of the whole table: they are made
        // anew instead.
        constexpr unsigned kKeptShare = 64;
        if (group.node.count() * kKeptShare < static_cast<unsigned>(rows)) {
            group.node.clearChildren();
        }
        group.node.replaceChildrenByTableRows(table, group.rows);
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        it = it->second.met ? std::next(it) : cache_.erase(it);
    }
    bulkAdd.reset();
    if (delegate != nullptr) {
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
    if (db.getSortField(field, ascending) == RESULT_OK && !field.empty()) {
        node.sortByField(field, ascending, false);
    }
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
