#pragma once
// The business-object list: the objects of one class under a node, an index with a prefix
// filter, a cursor, editing with its change log, dataset definitions and trees, save through
// the application's extension, actions and view requests.

#include <array>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.mvc/ibusinessobjectlistextend.h"
#include "kiv.mvc/imodel.h"
#include "kiv.mvc/iviews.h"
#include "kiv.mvc/model/guidtable.h"
#include "kiv.mvc/model/keptproperty.h"
#include "kiv.mvc/model/listprompts.h"
#include "kiv/component/action.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

class BusinessObjectListLogImpl;

// One dataset of a list's definition: the list's own or a relation below it.
struct DataSetDefine {
    std::string id;
    std::string referenceName;
    std::string className;
    bool recurse = false;
    // Reference names from the list's own dataset down to this one, joined with ",".
    std::string path;
    std::vector<std::string> childIds;
};

// An action of a list: running it through any of its handles (a button bound to it) calls the
// list's handler procedure, which takes no arguments.
class ListAction : public Action {
public:
    void bind(IComponent* list, const char* handler) {
        list_ = list;
        handler_ = handler;
    }
    void onRun() override;

private:
    IComponent* list_ = nullptr;
    const char* handler_ = nullptr;
};

class BusinessObjectListImpl
    : public kit::PropertiesByName<kit::PlugsByTable<IBusinessObjectList>> {
public:
    BusinessObjectListImpl(MetaObject* meta, IComponent* parent);
    ~BusinessObjectListImpl() override;

    // Where the list's message boxes go (the GUI's by default).
    void setPrompts(ListPrompts* prompts) {
        prompts_ = prompts != nullptr ? prompts : &guiListPrompts();
    }
    // The object a tree item's "recordhandle" names, or nil for a number the list did not issue
    // or whose object is gone.
    data::Record& objectByHandle(unsigned long long handle);
    const std::map<std::string, DataSetDefine>& dataSetDefines() const { return defines_; }
    const data::Record& definition() const { return definition_; }

    IComponent* getPlug(const std::string& name) override;
    void onInstallPlug(const std::string& slot, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT setID(const std::string& id) override;
    RESULT getID(std::string& id) override;
    RESULT setListType(int type) override;
    RESULT getListType(int& type) override;
    RESULT setDataType(int type) override;
    RESULT getDataType(int& type) override;
    RESULT setReadOnly(bool readOnly) override;
    RESULT getReadOnly(bool& readOnly) override;
    RESULT getCount(int& count) override;
    RESULT getCursor(int& cursor) override;
    RESULT getLoaded(bool& loaded) override;
    RESULT setIsLazy(bool lazy) override;
    RESULT getIsLazy(bool& lazy) override;
    RESULT setLoadURL(const std::string&) override { return RESULT_OK; }
    RESULT getLoadURL(std::string&) override { return RESULT_OK; }
    RESULT setPageSize(int) override { return RESULT_OK; }
    RESULT getPageSize(int&) override { return RESULT_OK; }
    RESULT setSorter(bool, const std::string&) override { return RESULT_OK; }
    RESULT getSorter(bool&, std::string&) override { return RESULT_OK; }
    RESULT setFilter(const data::Record& condition) override;
    RESULT getFilter(data::Record&) override { return RESULT_OK; }
    RESULT setMetaClassName(const std::string& name) override;
    RESULT getMetaClassName(std::string& name) override;
    RESULT setReferenceName(const std::string& name) override;
    RESULT getReferenceName(std::string& name) override;
    RESULT setReferencePath(const std::string& path) override;
    RESULT getReferencePath(std::string& path) override;
    RESULT setPCRelationDefineURL(const std::string&) override { return RESULT_OK; }
    RESULT getPCRelationDefineURL(std::string&) override { return RESULT_OK; }
    RESULT setQueryDialogModule(const std::wstring& id) override;
    RESULT getQueryDialogModule(std::wstring& id) override;
    RESULT setMetaDefine(const std::string& define) override;
    RESULT getMetaDefine(std::string& define) override;
    RESULT getPrimarykey(std::string& key) override;
    RESULT getIsMainDataset(bool& main) override;
    RESULT getStatue(int& state) override;

    IComponent* businessObjectMeta() override;
    IComponent* businessObjectListExtend() override;
    IComponent* parentList() override;
    IComponent* logger() override;
    IComponent* businessObjectListManager() override;
    bool installBusinessObjectListManager(IComponent* manager) override;
    bool installMetaManager(IComponent* manager) override;
    bool installParentList(IComponent* list) override;
    bool installChildList(IComponent* list) override;
    bool installGridView(IComponent* view) override;
    bool installBusinessObjectListExtend(IComponent* extend) override;
    bool uninstallBusinessObjectListManager(IComponent* manager) override;
    bool uninstallMetaManager(IComponent* manager) override;
    bool uninstallParentList(IComponent* list) override;
    bool uninstallChildList(IComponent* list) override;
    bool uninstallGridView(IComponent* view) override;
    bool uninstallBusinessObjectListExtend(IComponent* extend) override;

    RESULT init(const std::string& id, const std::string& className,
                const std::string& referenceName, int listType, int dataType) override;
    RESULT load() override;
    RESULT createExtend(const std::string& componentId) override;
    RESULT setDataSetDefine(const data::Record& definition) override;
    RESULT setRelationDefine(const data::Record& relation) override;
    RESULT getTreeItems(data::Record& items) override;
    RESULT getDataSetClassName(const std::string& id, std::string& className) override;
    RESULT getCurrentObject(data::RecordRef& object) override;
    RESULT getObject(int position, data::RecordRef& object) override;
    RESULT getObjectByGuid(const std::string& guid, data::RecordRef& object) override;
    RESULT findOwnerObject(const std::string& guid, data::RecordRef& object,
                           IComponent*& list) override;
    RESULT appendObject(const data::Record& object) override;
    RESULT deleteObject(int position) override;
    RESULT logModifiedObject(const data::Record& object) override;
    RESULT insertObject(int position, const data::Record& object) override;
    RESULT updateObject(const data::Record& object) override;
    RESULT moveTo(int position, bool rebuild) override;
    RESULT selectInChildList(const data::Record& object) override;
    RESULT removeObject(const data::Record& object) override;
    RESULT selectTreeObject(const data::Record& object) override;
    RESULT getSelectedTreeObject(data::RecordRef& object) override;
    RESULT getObjects(ObjectRefList& objects) override;
    RESULT updateViews() override;
    RESULT updateViewsExcept(const std::string& viewName) override;
    RESULT updateAllViews() override;
    RESULT refreshViews(const std::string& guid, const std::string& className) override;
    RESULT rebuildIndex(bool notify) override;
    RESULT deleteObjectRecord(const data::Record& object) override;
    RESULT replaceObject(const data::Record& object) override;
    RESULT modifyAttribute(const std::string& guid, const std::string& attribute,
                           const data::Variant& value) override;
    RESULT modifyReference(const data::Record& object, const std::string& path,
                           const data::Variant& value) override;
    RESULT isModified(bool& modified) override;
    RESULT cancel() override;
    RESULT emitRootChanged() override;
    RESULT emitChanged() override;
    RESULT updateActions(int state) override;
    RESULT setCurrentNode(const data::Record& node) override;
    RESULT clear() override;
    RESULT getCurrentNode(data::RecordRef& node) override;
    RESULT moveToObject(const data::Record& object, const std::string& senderView) override;
    RESULT disableViewRefresh() override;
    RESULT enableViewRefresh() override;
    RESULT buildGuidMap() override;
    RESULT buildTreeMap() override;
    RESULT getTreeChild(const data::Record& object, int n, data::RecordRef& child) override;
    RESULT getTreeNodeInfo(const data::Record& object, std::string& templateId,
                           int& childCount) override;
    RESULT loadMetaDefine(const data::Record& define) override;
    RESULT reserved65() override { return RESULT_NONE; }
    RESULT emitViewRowSelect(const std::string& view, const data::Record& row,
                             const std::string& text) override;
    RESULT emitViewRowAction(const std::string& view, const data::Record& row,
                             const std::string& text) override;
    RESULT emitViewRowContextMenu(const std::string& view, const data::Record& row,
                                  const std::string& text, const std::wstring& wideText) override;
    RESULT moveNext() override;
    RESULT movePrevious() override;
    RESULT locateObject(const data::Record& object) override;
    RESULT getAction(const std::string& name, Action* action) override;
    RESULT notifyModified() override;
    RESULT getChanges(data::Record& changes) override;
    RESULT getChildLists(int& count, ComponentList& lists) override;
    RESULT findLogEntry(const std::string& guid, data::RecordRef& entry) override;
    RESULT reserved74() override { return RESULT_OK; }
    RESULT setRights(bool first, bool add, bool remove, bool modify, bool fifth) override;
    RESULT firstRight(bool& right) override;
    RESULT addRight(bool& right) override;
    RESULT deleteRight(bool& right) override;
    RESULT modifyRight(bool& right) override;

    RESULT onQueryAction() override;
    RESULT onAddAction() override;
    RESULT onCopyAddAction() override { return RESULT_OK; }
    RESULT onInsertAction() override;
    RESULT onDeleteAction() override;
    RESULT onSaveAction() override;
    RESULT onCancelAction() override { return cancel(); }
    RESULT onCleareAction() override { return RESULT_OK; }
    RESULT onFirstAction() override;
    RESULT onLastAction() override;
    RESULT onPreviouseAction() override;
    RESULT onNextAction() override;
    RESULT onFirstPageAction() override { return RESULT_OK; }
    RESULT onLastPageAction() override { return RESULT_OK; }
    RESULT onPreviousPageAction() override { return RESULT_OK; }
    RESULT onNextPageAction() override { return RESULT_OK; }
    RESULT onUndoAction() override { return RESULT_OK; }
    RESULT onRedoAction() override { return RESULT_OK; }
    RESULT onSaveSuccess(const data::Record& argument) override;
    RESULT onSaveError(const std::wstring& error) override;

private:
    enum ActionSlot {
        kQuery,
        kAdd,
        kCopyAdd,
        kInsert,
        kDelete,
        kSave,
        kCancel,
        kClear,
        kFirst,
        kLast,
        kPrevious,
        kNext,
        kFirstPage,
        kLastPage,
        kPreviousPage,
        kNextPage,
        kUndo,
        kRedo,
        kActionCount
    };

    void createActions();
    void setEnabled(std::initializer_list<ActionSlot> actions, bool enabled);
    // What the navigation actions follow: bit 0 a cursor inside the objects, then first,
    // previous, next and last enabled.
    int navigationFlags();
    void updateNavigation(int flags);
    IBusinessObjectListLog* log() const;
    // Logs the new object whose guid (and its guidHashOf) the caller has read.
    void logNew(int position, data::Record& object, const std::string& guid, std::size_t guidHash);
    bool isChildList() const { return listType_ != 0; }
    data::Record& node() const;
    bool passesFilter(const data::Record& object) const;
    // The index and its positions from the node, under the filter.
    void reindex();
    // True when the index matches the node but for its last `unseen` objects (as far as its
    // count and the last object indexed tell).
    bool indexCurrent(unsigned int unseen = 0) const;
    // True when the object joined the index (as its last entry).
    bool indexAppended(data::Record& object, const std::string& guid, std::size_t guidHash);
    data::Record& indexObjectAt(int position) const;
    int indexPositionOf(const data::Record& object) const;
    std::string guidOf(const data::Record& object) const;
    // The guid of the object holding the current node (a child list's owner), or empty.
    std::string ownerGuid() const;
    // A child list marks the main object that holds it before its first change, so that the
    // main list's log keeps it as it was.
    void markOwnerBeforeChange();
    // The extension's verdict on a change; a refusal is shown and answers false.
    bool approvedByExtend(const data::Record& object, const std::string& path,
                          const data::Variant& value);
    // The same for a new object, whose value is the object itself.
    bool newObjectApproved(const data::Record& object);
    void bindBusinessObjectMeta();
    // A plugged child list takes this list as its parent; a removed one forgets it.
    void adoptChild(IComponent* child);
    void disownChild(IComponent* child);
    bool isSelfOrAncestor(IComponent* list);
    void prepareNewObject(data::Record& object);
    void syncCursor(const data::Record* object);
    // The same for an object whose guid the caller has read.
    void syncCursorTo(const std::string& guid);
    // The cursor to an appended object: its index position when known, else by guid.
    void moveToAppended(int position, const std::string& guid);
    // What a list asks of its own views or another list's, run later ("updateView",
    // "refreshView", "selectObject" where it goes as a record).
    enum class ViewRequest { Update, Refresh, Select };
    void queueRequest(IComponent* target, ViewRequest operate, const data::Record* object = nullptr,
                      const std::string& recordId = {});
    // A request to this list: kept in `pending_`, with one wake item in the run-later queue.
    void takeRequest(ViewRequest operate, const data::Record* object, const std::string& recordId);
    void takeSelection(const data::RecordRef& object);
    // An update after an append, which kept the index and the maps current itself.
    void takeAppendUpdate();
    // Queues the wake for the pending requests once a batch.
    void wakeForRequests();
    void sendSelection(IComponent* sender, const data::Record& object);
    void forEachView(const std::function<void(IDBGridView&)>& visit);
    // Each view reloads and selects the object at the cursor.
    void reloadViews();
    void processDefinition(const std::string& className, const data::Record& definition,
                           data::Record& target, const std::string& path);
    void registerRecursive(const data::Record& relation);
    const data::Record& relationsToFollow(const data::Record& relation) const;
    void addRelatedGuids(data::Record& object, const data::Record& relation);
    bool addRelatedTreeItems(data::Record& object, const data::Record& relation,
                             data::Record& items);
    unsigned long long handleOf(data::Record& object);
    void forgetDeadHandles();
    const DataSetDefine* defineOfObject(const data::Record& object) const;
    RESULT signalRow(const char* signal, const std::string& view, const data::Record& row,
                     const std::string& text, const std::wstring* wideText);
    void dropSavedEntry(const data::Record& object);

    PlugSlotS<IBusinessObjectListManager> manager_;
    PlugSlotS<IMetaManager> metaManager_;
    PlugSlotS<IBusinessObjectList> parentList_;
    PlugSlotM<IBusinessObjectList> childLists_;
    PlugSlotM<IDBGridView> views_;
    PlugSlotS<IBusinessObjectListExtend> extend_;
    std::string id_;
    std::string metaClassName_;
    std::string primaryKey_;
    std::string referenceName_;
    std::string referencePath_;
    bool lazy_ = false;
    bool loaded_ = false;
    int cursor_ = -1;
    bool readOnly_ = false;
    data::Record definition_;
    std::map<std::string, data::RecordRef> recursiveDefinitions_;
    std::map<std::string, DataSetDefine> defines_;
    GuidTable<data::RecordRef> objectsByGuid_;
    data::RecordRef currentNode_;
    int listType_ = 0;
    bool externalNode_ = false;
    int dataType_ = 0;
    data::RecordRef selectedTreeObject_;
    // The visible objects in node order.
    std::vector<data::RecordRef> index_;
    // The node's child count and last child when the index last matched it: another count, or
    // another child at that place, means objects came or went since (see indexPositionOf).
    unsigned int indexedCount_ = 0;
    data::RecordRef indexedLast_;
    std::unordered_map<const data::Record*, std::string> templateByObject_;
    // Tree item handles: numbers the list issues for its objects.
    std::unordered_map<unsigned long long, data::RecordRef> objectsByHandle_;
    std::unordered_map<const data::Record*, unsigned long long> handlesByObject_;
    unsigned long long lastHandle_ = 0;
    ComponentInfo extendClass_;
    bool extendCreated_ = false;
    bool filterEnabled_ = false;
    std::string filterAttribute_;
    std::wstring filterValue_;
    bool viewRefresh_ = true;
    std::array<ListAction, kActionCount> actions_;
    std::wstring queryDialogModule_;
    const std::string guidKey_ = "____guid";
    const std::string nodeTypeKey_ = "____NodeType";
    const std::string cursorKey_ = "____Cursor";
    // The node's cursor, written on each move.
    KeptProperty nodeCursor_{cursorKey_};
    std::string metaDefine_;
    bool mainDataset_ = false;
    int statue_ = 1;
    Component log_;
    mutable IComponent* logComponent_ = nullptr;
    mutable IBusinessObjectListLog* logTyped_ = nullptr;
    // The same log as this bundle's own class, or null.
    mutable BusinessObjectListLogImpl* logOwn_ = nullptr;
    data::Record root_;
    bool firstRight_ = true;
    bool addRight_ = true;
    bool modifyRight_ = true;
    bool deleteRight_ = true;
    bool fifthRight_ = false;
    ComponentWeakHandle meta_;
    ListPrompts* prompts_ = &guiListPrompts();
    // The requests made to a list of this class wait in it until its run-later entry, merged
    // as the entry merges queued ones (an update wins over a refresh; the last refresh and the
    // last selection count); a single item in the run-later queue wakes the list for them.
    struct PendingRequests {
        bool update = false;
        // The update rebuilds the index first; only appends' updates leave it out.
        bool rebuild = false;
        bool refresh = false;
        std::string recordId;
        // When set, the refreshed row is this object's (and `recordId` is unused).
        data::RecordRef refreshed;
        bool selection = false;
        // The selected object itself: it is copied when the selection is delivered.
        data::RecordRef selected;
        void clear() {
            update = rebuild = refresh = selection = false;
            recordId.clear();
            refreshed.reset();
            selected.reset();
        }
    };
    PendingRequests pending_;
    bool wakeQueued_ = false;
    // The inputs state 3 last set the actions from (modified, then the navigation flags), or
    // -1 once another state or the read-only form set them.
    int appliedState3_ = -1;
};

}  // namespace kiv::mvc
