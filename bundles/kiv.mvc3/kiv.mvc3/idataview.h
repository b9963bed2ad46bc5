/*
 * Declares two abstract interfaces, the table view extending the plain one, so a table view can be
 * passed wherever a plain view is wanted. Data comes back through reference parameters, and the
 * RESULT carries the outcome of the call. Collaborators such as the table, the tree builder and
 * the actions are plugged in as bare components through the bool set and remove calls. Table
 * changes then arrive through the notification methods, while callers read and change the tree by
 * string node ids. No state is kept here, so each implementer holds its own.
 */
#pragma once
// A data view and the table data view: one data table shown as a tree through a DB view, with
// the table's notifications, the tree queries and the data actions.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
// Declared only, because the interfaces use these types just by reference or pointer. A caller
// that creates a BTree or a Record must include the full header itself.
class Action;
class BTable;
class BTree;
namespace data {
class Record;
class Variant;
}  // namespace data
}  // namespace kiv

namespace kiv::mvc3 {

// Pure virtual throughout, so an implementer has to define the reserved methods too before it can
// be instantiated.
class IDataView : public BasicComponent {
public:
    KIV_INTERFACE(IDataView, "kiv.mvc3.IDataView")

    virtual RESULT getName(std::wstring& out) = 0;
    virtual RESULT setName(const std::wstring& name) = 0;
    virtual RESULT getStatus(int& out) = 0;
    // A table-state code (0 detached, 1 attached, 2 loading, 8 saving, 9 cancelled, 10 saved,
    // 12 save failed).
    virtual RESULT onStatusEvent(int event) = 0;
    // The DB view is handed out as a plain IComponent, which keeps idbview.h out of this header.
    // Cast it to IDBView before using it as one.
    virtual RESULT getDBView(IComponent*& out) = 0;
    virtual RESULT reservedText(std::wstring& out) = 0;
    virtual RESULT getTree(BTree& out) = 0;
    virtual RESULT findNode(const std::string& id, BTree& out) = 0;
    virtual RESULT selectObject(const std::string& id, const std::wstring& field) = 0;
    virtual RESULT getCurrentObjectId(std::string& out) = 0;
    virtual RESULT getFirstLeafId(std::string& out) = 0;
    virtual RESULT findLeafByValue(const std::wstring& field, const data::Variant& value,
                                   std::string& id) = 0;
    virtual RESULT requestRegen() = 0;
    virtual RESULT requestRedraw() = 0;
    virtual RESULT afterCancel() = 0;
    virtual RESULT reservedFlags(bool a, bool b, bool c, bool d, void* pointer) = 0;
    virtual RESULT forwardValueChanged(const std::string& id, const std::wstring& field) = 0;
    // isReadOnly, isAutoEdit, canDelete and isModified have no out parameter, so the RESULT is
    // itself the yes or no. A "no" is an answer here and not a failed call.
    virtual RESULT isReadOnly() = 0;
    virtual RESULT isAutoEdit() = 0;
    virtual RESULT canDelete() = 0;
    virtual RESULT requestAdd() = 0;
    virtual RESULT isModified() = 0;
    virtual RESULT setSortField(const std::wstring& field, bool ascending) = 0;
    virtual RESULT getSortField(std::wstring& field, bool& ascending) = 0;
    // The two vectors run in parallel: ascending[i] belongs to fields[i], so they need the same
    // length. Fields {a, b} with {true, false} mean a ascending and b descending.
    virtual RESULT setSortFields(const std::vector<std::wstring>& fields,
                                 const std::vector<bool>& ascending) = 0;
    virtual RESULT getSortFieldCount(int& out) = 0;
    virtual RESULT getSortFieldAt(int index, std::wstring& field, bool& ascending) = 0;
    virtual RESULT getSortOrder(const std::wstring& field, bool& out) = 0;
    virtual RESULT setSortOrder(const std::wstring& field, bool ascending) = 0;
    virtual RESULT afterSelect(const std::string& id, const std::wstring& field) = 0;
    // The id list is a mutable reference, so the callee may change the caller's vector. Pass a
    // copy if the ids are needed unchanged afterwards.
    virtual RESULT fillTree(std::vector<std::string>& objectIds) = 0;
};

// The base's methods stay pure virtual, so a class for this interface implements both sets.
class ITableDataView : public IDataView {
public:
    KIV_INTERFACE(ITableDataView, "kiv.mvc3.ITableDataView")

    virtual RESULT getAutoSort(bool& out) = 0;
    virtual RESULT setAutoSort(bool autoSort) = 0;
    virtual RESULT getExpandStatus(bool& out) = 0;
    virtual RESULT setExpandStatus(bool expand) = 0;

    // The plug calls answer bool and not RESULT. Test them directly: true compares as 1 while
    // RESULT_OK is 3, so comparing with RESULT_OK would read success as failure.
    virtual bool setDataViewObserver(IComponent* observer) = 0;
    virtual bool setTreeSelector(IComponent* selector) = 0;
    virtual bool setDataTable(IComponent* table) = 0;
    virtual bool setTreeBuilder(IComponent* builder) = 0;
    // Filters are added and not set, since a view can hold several at once; the other plugs have
    // one set call and one remove call each.
    virtual bool addDataViewFilter(IComponent* filter) = 0;
    virtual bool setQueryAction(IComponent* action) = 0;
    virtual bool setSaveAction(IComponent* action) = 0;
    virtual bool setCancelAction(IComponent* action) = 0;
    virtual bool setEditAction(IComponent* action) = 0;
    virtual bool setAppendAction(IComponent* action) = 0;
    virtual bool setDeleteAction(IComponent* action) = 0;
    virtual bool removeDataViewObserver() = 0;
    virtual bool removeTreeSelector() = 0;
    virtual bool removeDataTable() = 0;
    virtual bool removeTreeBuilder() = 0;
    // Takes the filter to drop because several may be plugged in; the other remove calls need no
    // argument.
    virtual bool removeDataViewFilter(IComponent* filter) = 0;
    virtual bool removeQueryAction() = 0;
    virtual bool removeSaveAction() = 0;
    virtual bool removeCancelAction() = 0;
    virtual bool removeEditAction() = 0;
    virtual bool removeAppendAction() = 0;
    virtual bool removeDeleteAction() = 0;

    // Notifications of the data table.
    virtual RESULT afterTableLoad(int loadType) = 0;
    virtual RESULT afterTableReset() = 0;
    virtual RESULT afterObjectAppended(const std::string& id) = 0;
    virtual RESULT afterObjectRemoved(const std::string& id) = 0;
    virtual RESULT afterValueChanged(const std::string& id, const std::wstring& field) = 0;
    virtual RESULT afterTableDestroyed() = 0;
    virtual RESULT afterDataViewAttached() = 0;
    virtual RESULT afterDataViewDetached() = 0;

    // Use as a pair with resumeTableEvents: code that returns early between the two must still
    // resume, or the view stays cut off from its table's events.
    virtual RESULT suspendTableEvents() = 0;
    virtual RESULT resumeTableEvents() = 0;
    virtual RESULT getRootChildCount(int& out) = 0;
    virtual RESULT getTableNodeIds(std::vector<std::string>& out) = 0;
    virtual RESULT getFirstNodeId(std::string& out) = 0;
    virtual RESULT getLastNodeId(std::string& out) = 0;
    // siblingsOnly chooses between stepping among the nodes of one parent and stepping on through
    // the tree.
    virtual RESULT getNextNodeId(const std::string& id, bool siblingsOnly, std::string& out) = 0;
    virtual RESULT getPreviousNodeId(const std::string& id, bool siblingsOnly,
                                     std::string& out) = 0;
    virtual RESULT getTopNodeCount(int& out) = 0;
    virtual RESULT getTopNodeId(int index, std::string& out) = 0;
    virtual RESULT getParentNodeId(const std::string& id, std::string& out) = 0;
    virtual RESULT getChildNodeCount(const std::string& id, int& out) = 0;
    // The index counts within the node named by id and not across the tree. To reach a grandchild,
    // ask for the child's id first, then call again with that id.
    virtual RESULT getChildNodeId(const std::string& id, int index, std::string& out) = 0;
    virtual RESULT expandToLevel(int level) = 0;
    virtual RESULT expandNode(const std::string& id) = 0;
    virtual RESULT collapseToLevel(int level) = 0;
    virtual RESULT collapseNode(const std::string& id) = 0;
    virtual RESULT getNodeMetaId(const std::string& id, std::wstring& out) = 0;
    virtual RESULT getLogInfo(data::Record& out) = 0;
    virtual RESULT appendObject(BTree& node) = 0;
    // Here the caller chooses the object's id, while appendObject takes none; both hand the node
    // back through the reference.
    virtual RESULT appendObjectById(const std::string& id, BTree& node) = 0;
    virtual RESULT deleteObject(const std::string& id) = 0;
    virtual RESULT resize(int count, std::vector<std::string>& ids) = 0;
    virtual RESULT removeShownObjects() = 0;
    virtual RESULT copyObjects(BTable& target, bool currentOnly) = 0;
    virtual RESULT fillChildNode(const std::string& linkValue, BTree& node) = 0;
    virtual RESULT isTopLevelTable(bool& out) = 0;
    // Picks the action by number and takes an Action, unlike the plug calls above, which take a
    // component and have one method for each action.
    virtual RESULT setAction(int kind, const Action* action) = 0;
    virtual RESULT save() = 0;
    virtual RESULT cancel() = 0;
    // Takes no node id, so it gives one answer for the whole view; getParentNodeId asks about a
    // single node of this view's tree.
    virtual RESULT getParentObjectId(std::string& out) = 0;
    // A child table of the table changed (the code is the child's change code).
    virtual RESULT childTableChanged(int code) = 0;
    virtual RESULT getDataTable(IComponent*& out) = 0;
};

}  // namespace kiv::mvc3
