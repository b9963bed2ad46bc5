#pragma once
// The DB view component: the tree and cursor of one data view, rebuilt lazily, its sort
// settings and filter list, the widgets bound to it and the edits they make.

#include <map>
#include <string>
#include <vector>

#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/view/objectlist.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/ibtreevieweventhandler.h"

namespace kiv {
class EventId;
}

namespace kiv::mvc3 {

class IDataView;
class ITableDataViewFilter;

class DBViewImpl : public IDBView, public IBTreeViewEventHandler {
public:
    DBViewImpl();
    ~DBViewImpl() override;

    bool isReady() override { return dataView_ != nullptr; }
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    void onUpdate(bool, bool, bool, bool, const std::set<std::wstring>&) override {}

    RESULT getAutoSort(bool& out) override;
    RESULT setAutoSort(bool autoSort) override;
    RESULT setDataView(IComponent* view) override;
    RESULT beginFilterEdit() override;
    RESULT endFilterEdit(bool apply) override;
    RESULT addFilter(const std::wstring& field, const std::wstring& filterClass) override;
    RESULT getFilterCount(int& out) override;
    RESULT getFilter(int index, IComponent*& out) override;
    RESULT removeFilter(int index) override;
    RESULT clearFilters() override;
    RESULT endEdit() override;
    RESULT cancelEdit() override;
    RESULT selectObject(const std::string& id, const std::wstring& field) override;
    RESULT getCurrentObjectId(std::string& out) override;
    RESULT getTree(BTree& out) override;
    RESULT getTreeAt(const std::string& id, BTree& out) override;
    RESULT setSortField(const std::wstring& field, bool order) override;
    RESULT getSortField(std::wstring& field, bool& order) override;
    RESULT setSortFields(const std::vector<std::wstring>& fields,
                         const std::vector<bool>& orders) override;
    RESULT getSortFieldCount(int& out) override;
    RESULT getSortFieldAt(int index, std::wstring& field, bool& order) override;
    RESULT getSortOrder(const std::wstring& field, bool& out) override;
    RESULT setSortOrder(const std::wstring& field, bool order) override;
    RESULT reservedOperation() override { return RESULT_OK; }
    RESULT hasUserFlag() override;
    RESULT setUserFlag(bool flag) override;
    RESULT getFieldSettingCount(int& out) override;
    RESULT getFieldSettingAt(int index, std::wstring& field, float& value, bool& first,
                             bool& second) override;
    RESULT setFieldSetting(const std::wstring& field, float value, bool first,
                           bool second) override;
    RESULT clearFieldSettings() override;
    RESULT requestEnterEdit(const std::string& id, const std::wstring& field) override;
    RESULT enterEditAt(const std::string& id, const std::wstring& field) override;
    RESULT requestEditing(const std::string& id, const std::wstring& field,
                          const data::Record& value) override;
    RESULT commitEdit(const std::string& id, const std::wstring& field,
                      const data::Record& value) override;
    RESULT notifyCursorChange() override;
    RESULT notifyRedraw() override;
    RESULT notifyRegen() override;
    RESULT notifyValid() override;
    RESULT notifyInvalid() override;
    RESULT attachWidget(const Feature& widget) override;
    RESULT detachWidget(const Feature& widget) override;
    RESULT isReadOnly() override;
    RESULT findNode(const std::string& id, BTree& out) override;
    RESULT refresh() override;
    RESULT regenerate() override;
    RESULT getTreeNow(BTree& out) override;
    RESULT getCurrentNode(std::string& id, BTree& out) override;
    RESULT getList(BTree& root, BTable& table) override;
    RESULT getListNode(int row, BTree& out) override;
    RESULT getCurrentRow(std::string& id, const BTreeView*& tree, const BTable*& table,
                         int& row) override;
    // What the owning table data view asks directly.
    void markForRegeneration() { regenPending_ = true; }
    // An append's cursor move waits for the tree's regeneration with nothing else pending: it
    // goes to `id` instead, as selectObject(id) would take it then; false, with nothing
    // changed, otherwise.
    bool retargetAppendedCursor(const std::string& id);
    // The tree's root after the pending changes, a list kept without nodes left so.
    BTree treeRoot();
    // Shows nothing: the tree's nodes and the list go.
    void clearShown();
    void copyObjectIds(std::vector<std::string>& out) const { out = objectIds_; }
    // The tree's last fill showed every object of the data table in its order, and kept no
    // copy of their ids.
    bool showsEveryObject() const { return everyObject_; }
    // The filters of the list (not the open edit's copy), in order.
    const std::vector<ITableDataViewFilter*>& filters() const { return filters_; }

private:
    // Whether the table is the owning view's data table.
    bool ownsTable(const BTable& table) override;
    // A registered widget with its handles under both widget features, matched once at attach;
    // a handle is empty when the class lacks its feature.
    struct BoundWidget {
        ComponentWeakHandle widget;
        Feature bound;
        Feature editor;
    };
    struct FieldSetting {
        std::wstring field;
        float value = 0;
        bool first = false;
        bool second = false;
    };

    void applyPending();
    void rebuildTree();
    // A list shown without nodes becomes the tree of every object, for the readers of the tree.
    void makeTree();
    // Whether the object is shown, and its node (empty when it is not).
    bool shows(const std::string& id);
    BTree nodeFor(const std::string& id);
    // The id of the shown object at the position (clamped to the last), or empty.
    std::string idNear(int position);
    void proposeSelect(const std::string& id, const std::wstring& field);
    void moveCursor(const std::string& id, const std::wstring& field);
    void rebuildSortOrder();
    RESULT queueNotice(int bit);
    // The signal's answer through the data view; 0 refuses.
    RESULT sendThroughView(const EventId& signal, void** args);
    // Calls the procedure of the edit feature on every live widget; stops at a refusal.
    RESULT askEditors(const char* procedure);
    // The widgets' handles under one of their features, in attach order, taken before a walk
    // that calls them (a call may attach, detach or release widgets); those without it left out.
    // The valid handles of that feature, leaving out the widgets whose other handle is valid;
    // from the widget at `from` on.
    std::vector<Feature> widgetHandles(Feature BoundWidget::*handle,
                                       Feature BoundWidget::*unless = nullptr,
                                       size_t from = 0) const;
    // A notice's walk over the widgets bound when it began. It reads the widget list in place
    // until a call attaches or detaches a widget; that change first copies the handles the walk
    // has still to reach (copyNoticeRounds), and the walk goes on through the copy.
    struct NoticeRound {
        Feature BoundWidget::*handle;
        Feature BoundWidget::*unless;
        NoticeRound* outer;  // the walk this one runs inside, if any
        size_t next = 0;     // in the widget list, or in `rest` once copied
        bool copied = false;
        std::vector<Feature> rest;
    };
    // The next widget's valid handle for the walk, else null; valid until the next call.
    const Feature* nextNoticed(NoticeRound& round) const;
    void copyNoticeRounds();
    const std::string& keyOf(const std::string& id) const { return id.empty() ? currentId_ : id; }
    std::vector<ITableDataViewFilter*>& activeFilters();
    static void releaseAll(std::vector<ITableDataViewFilter*>& filters);

    IDataView* dataView_ = nullptr;
    IComponent* dataViewComponent_ = nullptr;
    std::vector<BoundWidget> widgets_;
    BTreeView tree_;
    std::string currentId_;
    std::string pendingCursorId_;
    std::wstring pendingCursorField_;
    bool cursorPending_ = false;
    std::string pendingSelectId_;
    std::wstring pendingSelectField_;
    bool selectPending_ = false;
    bool regenPending_ = false;
    bool applyQueued_ = false;  // a kApplyItem waits in the run-later queue
    bool rebuilding_ = false;
    std::vector<std::string> objectIds_;
    bool everyObject_ = false;
    ObjectList list_;
    // The cursor's row in the list as of the last move or rebuild, for the object that takes
    // its place when it goes.
    int cursorRow_ = -1;
    int widgetNotices_ = 0;
    // Whether the kept cursor node is still the cursor's and still in this tree.
    bool keptNodeServes() const;
    bool keptNodeInTree() const;

    // Above 0 while the notices go out; the cursor node found by the first widget that asked,
    // and its tree, its table and its object's row once a widget asked for them (-1 before).
    int noticeDepth_ = 0;
    // The notice walks under way, innermost first.
    NoticeRound* noticeRounds_ = nullptr;
    BTree noticeNode_;
    const BTreeView* noticeTree_ = nullptr;
    const BTable* noticeTable_ = nullptr;
    int noticeRow_ = -1;
    bool autoSort_ = false;
    bool userFlag_ = false;
    std::vector<FieldSetting> fieldSettings_;
    std::wstring sortField_;
    bool sortOrder_ = false;
    std::vector<std::wstring> sortFields_;
    std::vector<bool> sortOrders_;
    std::map<std::wstring, bool> orderByField_;
    std::vector<ITableDataViewFilter*> filters_;
    std::vector<ITableDataViewFilter*> editedFilters_;
    bool filterEditOpen_ = false;
};

}  // namespace kiv::mvc3
