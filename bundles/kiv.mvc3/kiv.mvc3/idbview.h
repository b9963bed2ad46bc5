#pragma once
// The DB view: the tree, the cursor, the filters and the sort order of one table data view, and
// the notices to the data-bound widgets attached to it.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/store/btree.h"

namespace kiv {
class BTable;
class BTreeView;
class Feature;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::mvc3 {

class IDBView : public BasicComponent {
public:
    KIV_INTERFACE(IDBView, "kiv.mvc3.IDBView")

    virtual RESULT getAutoSort(bool& out) = 0;
    virtual RESULT setAutoSort(bool autoSort) = 0;
    virtual RESULT setDataView(IComponent* view) = 0;
    virtual RESULT beginFilterEdit() = 0;
    virtual RESULT endFilterEdit(bool apply) = 0;
    virtual RESULT addFilter(const std::wstring& field, const std::wstring& filterClass) = 0;
    virtual RESULT getFilterCount(int& out) = 0;
    virtual RESULT getFilter(int index, IComponent*& out) = 0;
    virtual RESULT removeFilter(int index) = 0;
    virtual RESULT clearFilters() = 0;
    virtual RESULT endEdit() = 0;
    virtual RESULT cancelEdit() = 0;
    virtual RESULT selectObject(const std::string& id, const std::wstring& field) = 0;
    virtual RESULT getCurrentObjectId(std::string& out) = 0;
    virtual RESULT getTree(BTree& out) = 0;
    virtual RESULT getTreeAt(const std::string& id, BTree& out) = 0;
    virtual RESULT setSortField(const std::wstring& field, bool order) = 0;
    virtual RESULT getSortField(std::wstring& field, bool& order) = 0;
    virtual RESULT setSortFields(const std::vector<std::wstring>& fields,
                                 const std::vector<bool>& orders) = 0;
    virtual RESULT getSortFieldCount(int& out) = 0;
    virtual RESULT getSortFieldAt(int index, std::wstring& field, bool& order) = 0;
    virtual RESULT getSortOrder(const std::wstring& field, bool& out) = 0;
    virtual RESULT setSortOrder(const std::wstring& field, bool order) = 0;
    virtual RESULT reservedOperation() = 0;
    virtual RESULT hasUserFlag() = 0;
    virtual RESULT setUserFlag(bool flag) = 0;
    virtual RESULT getFieldSettingCount(int& out) = 0;
    virtual RESULT getFieldSettingAt(int index, std::wstring& field, float& value, bool& first,
                                     bool& second) = 0;
    virtual RESULT setFieldSetting(const std::wstring& field, float value, bool first,
                                   bool second) = 0;
    virtual RESULT clearFieldSettings() = 0;
    virtual RESULT requestEnterEdit(const std::string& id, const std::wstring& field) = 0;
    virtual RESULT enterEditAt(const std::string& id, const std::wstring& field) = 0;
    virtual RESULT requestEditing(const std::string& id, const std::wstring& field,
                                  const data::Record& value) = 0;
    virtual RESULT commitEdit(const std::string& id, const std::wstring& field,
                              const data::Record& value) = 0;
    virtual RESULT notifyCursorChange() = 0;
    virtual RESULT notifyRedraw() = 0;
    virtual RESULT notifyRegen() = 0;
    virtual RESULT notifyValid() = 0;
    virtual RESULT notifyInvalid() = 0;
    virtual RESULT attachWidget(const Feature& widget) = 0;
    virtual RESULT detachWidget(const Feature& widget) = 0;
    virtual RESULT isReadOnly() = 0;
    virtual RESULT findNode(const std::string& id, BTree& out) = 0;
    virtual RESULT refresh() = 0;
    virtual RESULT regenerate() = 0;
    virtual RESULT getTreeNow(BTree& out) = 0;
    // The cursor's id and its node as findNode answers it (0 without a node). While the view
    // notifies its widgets, the node is found once for all of them.
    virtual RESULT getCurrentNode(std::string& id, BTree& out) = 0;
    // When the view shows every object of its table in the table's order without a node per
    // object: the tree's root (no children made) and the table, whose rows are the list's;
    // 0 when it shows a tree (getTree answers it).
    virtual RESULT getList(BTree&, BTable&) { return RESULT_NONE; }
    // The node of the object at the row of the list, made when first asked; once the view
    // shows a tree, the root's child at that index. 0 past the end.
    virtual RESULT getListNode(int, BTree&) { return RESULT_NONE; }
    // The cursor's id and, for a reader of its object's cells, the tree of its node as
    // getCurrentNode answers it, the node's table and the object's row there: while the view
    // notifies its widgets, these are found once for all of them. 0 without a node or when the
    // node is not an object's.
    virtual RESULT getCurrentRow(std::string&, const BTreeView*&, const BTable*&, int&) {
        return RESULT_NONE;
    }
    // Whether the cursor is on an object of the view's table: 0 on no node, on a node a tree
    // builder made of its own (a group, a free node) and on an object of another table (a
    // child's under its parent), which no input of the view's fields edits.
    virtual RESULT cursorOnObject() {
        std::string id;
        BTree node;
        if (getCurrentNode(id, node) != RESULT_OK || id.empty()) return RESULT_NONE;
        if (node.type() != BTree::OBJECT_NODE) return RESULT_NONE;
        return ownsTable(node.table()) ? RESULT_OK : RESULT_NONE;
    }

protected:
    // Whether the table is the view's own; a view that knows no table of its own takes any.
    virtual bool ownsTable(const BTable&) { return true; }
};

}  // namespace kiv::mvc3
