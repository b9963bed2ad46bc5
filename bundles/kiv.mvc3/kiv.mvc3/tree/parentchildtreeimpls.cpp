/*
 * Hangs the rows of a child table under the listed objects, matching the text of a row's child
 * field with the text of the object's parent field. The two field names come from setTreeInfo,
 * directly or through the "TreeInfo" property, and the child table comes from a plugged view, so
 * both must be in place before buildTree runs. The field-based builder shares the property helpers
 * here and nothing else.
 */
#include "kiv.mvc3/tree/parentchildtreeimpls.h"

#include <map>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

namespace kiv::mvc3 {

namespace {

const char kParentFieldKey[] = "_parentFieldName";
const char kChildFieldKey[] = "_childFieldName";

// "TreeInfo" of both parent-child builders: the two names through the kind's operations.
template <class I>
RESULT setParentChildInfo(I& builder, PropertyParts& parts) {
    std::wstring parent;
    std::wstring child;
    // Parts are read by position in the caller's order, so the parent name comes first here as in
    // getParentChildInfo. If either is absent, the builder keeps the names it had.
    if (!parts.read(kParentFieldKey, parent).read(kChildFieldKey, child).complete()) {
        return RESULT_NONE;
    }
    return builder.setTreeInfo(parent, child);
}

template <class I>
RESULT getParentChildInfo(I& builder, PropertyParts& parts) {
    std::wstring parent;
    std::wstring child;
    // A builder whose getTreeInfo leaves the strings alone, as the field builder's does, yields
    // two empty names.
    if (builder.getTreeInfo(parent, child) != RESULT_OK) return RESULT_NONE;
    parts.write(kParentFieldKey, parent).write(kChildFieldKey, child);
    return RESULT_OK;
}

}  // namespace

ParentChildDataTableTreeImpl::ParentChildDataTableTreeImpl()
    : childView_("ChildTableDataView", this) {
    plugs_.slot(childView_, ITableDataView::kInterfaceId);
}

ParentChildDataTableTreeImpl::~ParentChildDataTableTreeImpl() {
    // The slot was given this object, so the view is released while the object's members still
    // exist.
    childView_.unplug();
}

RESULT ParentChildDataTableTreeImpl::buildTree(BTable& table, IComponent* dbView, BTree& root,
                                               std::vector<std::string>& objectIds) {
    IDBView* db = dbViewOf(dbView);
    ITableDataView* childView = childView_.get();
    // These early exits leave the root as it was and send no signal.
    if (objectIds.empty() || childView == nullptr || parentField_.empty() || childField_.empty() ||
        !root.isValid() || db == nullptr) {
        return RESULT_NONE;
    }
    std::map<std::string, BTree> parents;
    for (const std::string& id : objectIds) {
        // A node already in the tree for this id is reused, so the object does not appear twice.
        BTree node = root.find(id);
        if (!node.isValid()) node = root.addNodeByTableObject(table, id);
        const int index = table.objectIndex(id);
        std::string key;
        bool keyed = false;
        // "oid" stands for the object's id instead of a table column. With it, a child row whose
        // child field reads "7" lands under the object with id "7".
        if (parentField_ == L"oid") {
            if (index >= 0) {
                key = table.objectId(index);
                keyed = true;
            }
        } else {
            BField value;
            if (index >= 0 && table.getValue(index, parentField_, value) && value.isValid()) {
                key = value.toString();
                keyed = true;
            }
        }
        // An object without a readable key keeps its node but gets no children. When two objects
        // share a key, the later one replaces the earlier and receives the rows.
        if (keyed) parents[key] = node;
    }
    BTable children;
    // Without a usable child table the objects still build, just with no rows under them.
    if (tableOfView(*childView, children)) {
        for (int row = 0; row < children.count(); ++row) {
            BField value;
            if (!children.getValue(row, childField_, value)) continue;
            // Keys are compared as text; a row that matches no object is left out.
            auto parent = parents.find(value.toString());
            if (parent != parents.end()) {
                parent->second.addNodeByTableObject(children, children.objectId(row));
            }
        }
    }
    std::wstring sortField;
    bool ascending = true;
    if (db->getSortField(sortField, ascending) == RESULT_OK) {
        root.sortByField(sortField, ascending, false);
    }
    sendTreeBuilt();
    return RESULT_OK;
}

RESULT ParentChildDataTableTreeImpl::getTreeInfo(std::wstring& parentField,
                                                 std::wstring& childField) {
    parentField = parentField_;
    childField = childField_;
    return RESULT_OK;
}

RESULT ParentChildDataTableTreeImpl::setTreeInfo(const std::wstring& parentField,
                                                 const std::wstring& childField) {
    parentField_ = parentField;
    childField_ = childField;
    return RESULT_OK;
}

bool ParentChildDataTableTreeImpl::setChildTableDataView(IComponent* view) {
    return childView_.plug(view);
}

bool ParentChildDataTableTreeImpl::removeChildTableDataView(IComponent*) {
    childView_.unplug();
    return true;
}

RESULT ParentChildDataTableTreeImpl::setTreeInfoProperty(PropertyParts& parts) {
    return setParentChildInfo(*this, parts);
}

RESULT ParentChildDataTableTreeImpl::getTreeInfoProperty(PropertyParts& parts) {
    return getParentChildInfo(*this, parts);
}

RESULT ParentChildFieldTreeImpl::setTreeInfoProperty(PropertyParts& parts) {
    return setParentChildInfo(*this, parts);
}

RESULT ParentChildFieldTreeImpl::getTreeInfoProperty(PropertyParts& parts) {
    return getParentChildInfo(*this, parts);
}

}  // namespace kiv::mvc3
