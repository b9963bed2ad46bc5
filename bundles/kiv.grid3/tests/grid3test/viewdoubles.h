#pragma once
// Stand-ins of the data sets' data view and DB view, and a spy of the calls a DB view makes on
// its registered components. Each keeps a journal (procedure "journal"); entries carry one
// sequence number shared by all of them, so that the order across components shows.
//
// The DB view double owns a tree view whose root the tests fill through getTree; its cursor is
// set by selectObject; notify* call the registered components' notifications at once (no
// run-later turn). "refuseEditing" makes requestEditing answer 0, "turnReadOnly" isReadOnly 3,
// "refuseExitEdit" commitEdit answer 0; "pumpDuringExitEdit" makes commitEdit run the pending
// Qt events before it writes (a test's stand-in of a refresh during the write);
// "throwDuringExitEdit" makes it throw instead of writing. "setColumns" sets the columns it
// reports; sort requests are journaled and answered back; filter edits are journaled.

#include <string>
#include <vector>

#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/feature.h"
#include "kiv/store/btreeview.h"

namespace kiv {
class MetaObject;
}

namespace grid3test {

using kiv::IComponent;
using kiv::RESULT;

// "<sequence> <text>" into the journal.
void note(std::vector<std::string>& journal, const std::string& text);

class DBViewDouble : public kiv::mvc3::IDBView {
public:
    DBViewDouble(kiv::MetaObject* meta, IComponent* parent);
    ~DBViewDouble() override;

    RESULT journal(std::vector<std::string>& out);
    RESULT refuseEditing(bool refuse);
    RESULT turnReadOnly(bool readOnly);
    RESULT refuseExitEdit(bool refuse);
    RESULT throwDuringExitEdit(bool raise);
    RESULT pumpDuringExitEdit(bool pump);
    RESULT registeredCount(int& out);
    // The columns the view reports (name, width 30, both flags clear).
    RESULT setColumns(const std::vector<std::wstring>& names);

    RESULT getAutoSort(bool&) override { return kiv::RESULT_NONE; }
    RESULT setAutoSort(bool) override { return kiv::RESULT_NONE; }
    RESULT setDataView(IComponent*) override { return kiv::RESULT_NONE; }
    // Journaled "beginFilterEdit" (0 while one is open) and "endFilterEdit <0|1>".
    RESULT beginFilterEdit() override;
    RESULT endFilterEdit(bool apply) override;
    // Answered by name: "supportsGroupBy" 3 once "offerGroupBy" is set; "applySort" journaled.
    RESULT supportsGroupBy();
    RESULT offerGroupBy(bool offer);
    RESULT applySort();
    // The view's group fields, by name: "groupFieldCount", "groupField"; "addGroupField" adds.
    RESULT addGroupField(const std::wstring& name, bool flag);
    RESULT groupFieldCount(int& out);
    RESULT groupField(int index, std::wstring& name, bool& flag);
    // A line in the journal from another double.
    void noteFromOutside(const std::string& text);
    RESULT addFilter(const std::wstring&, const std::wstring&) override { return kiv::RESULT_NONE; }
    RESULT getFilterCount(int&) override { return kiv::RESULT_NONE; }
    RESULT getFilter(int, IComponent*&) override { return kiv::RESULT_NONE; }
    RESULT removeFilter(int) override { return kiv::RESULT_NONE; }
    RESULT clearFilters() override { return kiv::RESULT_NONE; }
    RESULT endEdit() override;
    RESULT cancelEdit() override;
    RESULT selectObject(const std::string& id, const std::wstring& field) override;
    RESULT getCurrentObjectId(std::string& out) override;
    RESULT getTree(kiv::BTree& out) override;
    RESULT getTreeAt(const std::string& id, kiv::BTree& out) override { return findNode(id, out); }
    // Journaled "sort <field> <0|1>"; getSortField answers the last one.
    RESULT setSortField(const std::wstring& field, bool order) override;
    RESULT getSortField(std::wstring& field, bool& order) override;
    RESULT setSortFields(const std::vector<std::wstring>&, const std::vector<bool>&) override {
        return kiv::RESULT_NONE;
    }
    RESULT getSortFieldCount(int&) override { return kiv::RESULT_NONE; }
    RESULT getSortFieldAt(int, std::wstring&, bool&) override { return kiv::RESULT_NONE; }
    RESULT getSortOrder(const std::wstring&, bool&) override { return kiv::RESULT_NONE; }
    RESULT setSortOrder(const std::wstring&, bool) override { return kiv::RESULT_NONE; }
    RESULT reservedOperation() override { return kiv::RESULT_NONE; }
    RESULT hasUserFlag() override { return userFlag_ ? kiv::RESULT_OK : kiv::RESULT_NONE; }
    RESULT setUserFlag(bool flag) override {
        userFlag_ = flag;
        return kiv::RESULT_OK;
    }
    RESULT getFieldSettingCount(int& out) override;
    RESULT getFieldSettingAt(int index, std::wstring& field, float& value, bool& first,
                             bool& second) override;
    // Journaled "column <field> <value>".
    RESULT setFieldSetting(const std::wstring& field, float value, bool first,
                           bool second) override;
    RESULT clearFieldSettings() override { return kiv::RESULT_NONE; }
    // Journaled "requestEnterEdit <id> <field>"; refused with "refuseEditing".
    RESULT requestEnterEdit(const std::string& id, const std::wstring& field) override;
    RESULT enterEditAt(const std::string&, const std::wstring&) override {
        return kiv::RESULT_NONE;
    }
    RESULT requestEditing(const std::string& id, const std::wstring& field,
                          const kiv::data::Record& value) override;
    RESULT commitEdit(const std::string& id, const std::wstring& field,
                      const kiv::data::Record& value) override;
    RESULT notifyCursorChange() override;
    RESULT notifyRedraw() override;
    RESULT notifyRegen() override;
    RESULT notifyValid() override;
    RESULT notifyInvalid() override;
    RESULT attachWidget(const kiv::Feature& widget) override;
    RESULT detachWidget(const kiv::Feature& widget) override;
    RESULT isReadOnly() override;
    RESULT findNode(const std::string& id, kiv::BTree& out) override;
    RESULT refresh() override { return kiv::RESULT_NONE; }
    RESULT regenerate() override { return kiv::RESULT_NONE; }
    RESULT getTreeNow(kiv::BTree& out) override { return getTree(out); }
    // The cursor's node straight from the index, unjournaled.
    RESULT getCurrentNode(std::string& id, kiv::BTree& out) override;
    // The double's rows are free nodes standing in for objects: its cursor is on an object
    // whenever it names one.
    RESULT cursorOnObject() override { return cursor_.empty() ? kiv::RESULT_NONE : kiv::RESULT_OK; }

private:
    // Calls the procedure on every registered component still alive, in registration order.
    RESULT callRegistered(const char* procedure, void** args);

    kiv::BTreeView tree_;
    std::string cursor_;
    std::vector<std::wstring> columns_;
    std::wstring sortField_;
    bool sortOrder_ = false;
    bool sorted_ = false;
    struct Registration {
        IComponent* component;  // compared only, never called through
        kiv::ComponentWeakRef* ref;
    };
    std::vector<Registration> registered_;
    std::vector<std::string> journal_;
    bool refuse_ = false;
    bool userFlag_ = false;
    bool readOnly_ = false;
    bool refuseExit_ = false;
    bool throwDuringExit_ = false;
    bool pumpDuringExit_ = false;
    bool filterEditOpen_ = false;
    bool groupBy_ = false;
    std::vector<std::pair<std::wstring, bool>> groupFields_;
};

class DataViewDouble : public kiv::mvc3::IDataView {
public:
    DataViewDouble(kiv::MetaObject* meta, IComponent* parent);
    ~DataViewDouble() override;

    // The DB view handed out from now on (null for none).
    RESULT useDBView(IComponent* view);

    RESULT getName(std::wstring&) override { return kiv::RESULT_NONE; }
    RESULT setName(const std::wstring&) override { return kiv::RESULT_NONE; }
    RESULT getStatus(int&) override { return kiv::RESULT_NONE; }
    RESULT onStatusEvent(int) override { return kiv::RESULT_NONE; }
    RESULT getDBView(IComponent*& out) override;
    RESULT reservedText(std::wstring&) override { return kiv::RESULT_NONE; }
    RESULT getTree(kiv::BTree&) override { return kiv::RESULT_NONE; }
    RESULT findNode(const std::string&, kiv::BTree&) override { return kiv::RESULT_NONE; }
    RESULT selectObject(const std::string&, const std::wstring&) override {
        return kiv::RESULT_NONE;
    }
    RESULT getCurrentObjectId(std::string&) override { return kiv::RESULT_NONE; }
    RESULT getFirstLeafId(std::string&) override { return kiv::RESULT_NONE; }
    RESULT findLeafByValue(const std::wstring&, const kiv::data::Variant&, std::string&) override {
        return kiv::RESULT_NONE;
    }
    RESULT requestRegen() override { return kiv::RESULT_NONE; }
    RESULT requestRedraw() override { return kiv::RESULT_NONE; }
    RESULT afterCancel() override { return kiv::RESULT_NONE; }
    RESULT reservedFlags(bool, bool, bool, bool, void*) override { return kiv::RESULT_NONE; }
    RESULT forwardValueChanged(const std::string&, const std::wstring&) override {
        return kiv::RESULT_NONE;
    }
    RESULT isReadOnly() override { return kiv::RESULT_NONE; }
    RESULT isAutoEdit() override { return kiv::RESULT_NONE; }
    RESULT canDelete() override { return kiv::RESULT_NONE; }
    RESULT requestAdd() override { return kiv::RESULT_NONE; }
    RESULT isModified() override { return kiv::RESULT_NONE; }
    RESULT setSortField(const std::wstring&, bool) override { return kiv::RESULT_NONE; }
    RESULT getSortField(std::wstring&, bool&) override { return kiv::RESULT_NONE; }
    RESULT setSortFields(const std::vector<std::wstring>&, const std::vector<bool>&) override {
        return kiv::RESULT_NONE;
    }
    RESULT getSortFieldCount(int&) override { return kiv::RESULT_NONE; }
    RESULT getSortFieldAt(int, std::wstring&, bool&) override { return kiv::RESULT_NONE; }
    RESULT getSortOrder(const std::wstring&, bool&) override { return kiv::RESULT_NONE; }
    RESULT setSortOrder(const std::wstring&, bool) override { return kiv::RESULT_NONE; }
    RESULT afterSelect(const std::string&, const std::wstring&) override {
        return kiv::RESULT_NONE;
    }
    RESULT fillTree(std::vector<std::string>&) override { return kiv::RESULT_NONE; }

private:
    kiv::ComponentWeakRef* dbView_ = nullptr;
};

// Records every notification and edit call a DB view makes on it, and the exit-edit requests
// of a data view it is connected to.
class DBComponentSpy : public kiv::BasicComponent {
public:
    DBComponentSpy(kiv::MetaObject* meta, IComponent* parent);
    ~DBComponentSpy() override;

    RESULT journal(std::vector<std::string>& out);
    RESULT onDataViewCursorChange(const std::string& key);
    RESULT onDataViewRedraw();
    RESULT onDataViewRegen();
    RESULT onDataViewValid();
    RESULT onDataViewInvalid();
    RESULT endEdit();
    RESULT cancelEdit();
    // A slot for a data view's "kiv.mvc3.signal.dataview.RequestExitEdit": it answers 3, or
    // what "answerExitEdit" set; with "pumpDuringExitEdit" it first runs the pending Qt events
    // (a listener that reloads the data).
    RESULT onRequestExitEdit(const std::string& key, const std::wstring& field,
                             const kiv::data::Record& values);
    RESULT answerExitEdit(int answer);
    RESULT pumpDuringExitEdit(bool pump);
    // Slots for a field board's "kiv.grid3.signal.field.clicked" and ".contextmenu".
    RESULT onFieldClicked(int column, int row, const std::wstring& field);
    RESULT onFieldContextMenu(int column, int row, const std::wstring& field);
    // A slot for "kiv.mvc3.signal.dataview.AfterSelect".
    RESULT onAfterSelect(const std::string& key, const std::wstring& field);
    // A record view's reader of folded nodes, journaled "read <key>".
    RESULT readFoldedNode(const std::string& key);
    // Slots for a grid's activation, fold and move-request signals.
    RESULT onGridAction(const std::string& key, const std::wstring& field);
    RESULT onGridFold(const std::string& key, bool expanded);
    RESULT onRequestMove(const std::string& key, const std::string& neighbour);
    // A slot for a grid's "kiv.grid3.signal.grid.contextmenu", journaled "gridmenu <key>
    // <field>"; it answers 3, or what "answerContextMenu" set.
    RESULT onGridContextMenu(const std::string& key, const std::wstring& field, int x, int y);
    RESULT answerContextMenu(int answer);
    // A slot for "kiv.gui.signal.widget.resizeEvent": the new size.
    RESULT onResized(kiv::IComponent* widget, int width, int height);
    // A slot for "kiv.common.feature.signal.action.exec", journaled "exec".
    RESULT onActionExec(const kiv::Feature& action);

private:
    std::vector<std::string> journal_;
    int exitEditAnswer_ = kiv::RESULT_OK;
    int contextMenuAnswer_ = kiv::RESULT_OK;
    bool pumpDuringExit_ = false;
};

}  // namespace grid3test
