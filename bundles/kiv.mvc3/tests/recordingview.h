/*
 * Stands in for a table view in tests, turning notification calls into lines of text that a test
 * can compare, count or clear. The notifications that are recorded append to one shared vector in
 * the order they arrive and then report success. The rest of the interface is inert: setters store
 * nothing, and getters other than the one for the database view leave their output arguments as
 * the caller had them. Nothing recorded feeds back into an answer, so a test reads the journal and
 * not the view's state.
 */
#pragma once
// A table data view that journals what its data table tells it: "state N", "reset",
// "appended id", "select id", "removed id", "changed id", "loaded N", "regen", ...

#include <string>
#include <vector>

#include "kiv.mvc3/idataview.h"
#include "kiv/component/metaobject.h"

namespace mvc3test {

// Tests create this as a local object and give a table its address with addDataView, so they take
// it off again with removeDataView before it goes out of scope. Every override has to stay
// callable without any setup, because the table decides which ones it calls.
class RecordingView : public kiv::mvc3::ITableDataView {
public:
    RecordingView() {
        // Built first because the create call below takes it; the names given here are how the
        // view describes itself to the component runtime.
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.RecordingView", "kiv.mvc3.ITableDataView",
                                    nullptr, false);
        // Runs in the constructor body, when journal and dbView are already initialised, so the
        // object passed as this has its own members ready.
        runtimeData().create(meta_, this, nullptr, false);
    }
    // Undoes the create of the constructor. Members are destroyed only after this body ends, so
    // journal is still alive while the release runs.
    ~RecordingView() override { runtimeData().release(); }

    // One line per recorded call, oldest first, with repeats kept. It is public so that a test can
    // clear it between steps: cleared, then one append told to the view twice, it holds the same
    // line two times and a count gives 2.
    std::vector<std::string> journal;
    // Set by the test and only lent: this class neither creates nor releases it.
    kiv::IComponent* dbView = nullptr;

    kiv::RESULT getName(std::wstring&) override { return kiv::RESULT_OK; }
    kiv::RESULT setName(const std::wstring&) override { return kiv::RESULT_OK; }
    kiv::RESULT getStatus(int&) override { return kiv::RESULT_OK; }
    // The event is written down but not kept as a status, so getStatus still leaves its argument
    // alone afterwards. An event of 2 gives "state 2".
    kiv::RESULT onStatusEvent(int event) override {
        journal.push_back("state " + std::to_string(event));
        return kiv::RESULT_OK;
    }
    // Unlike the other getters this one always writes its output, so with dbView left at its
    // default the caller gets a null pointer together with RESULT_OK.
    kiv::RESULT getDBView(kiv::IComponent*& out) override {
        out = dbView;
        return kiv::RESULT_OK;
    }
    kiv::RESULT reservedText(std::wstring&) override { return kiv::RESULT_OK; }
    kiv::RESULT getTree(kiv::BTree&) override { return kiv::RESULT_OK; }
    kiv::RESULT findNode(const std::string&, kiv::BTree&) override { return kiv::RESULT_OK; }
    // Only the id is recorded; selecting the same object with two different fields gives two equal
    // lines.
    kiv::RESULT selectObject(const std::string& id, const std::wstring& field) override {
        journal.push_back("select " + id);
        return kiv::RESULT_OK;
    }
    kiv::RESULT getCurrentObjectId(std::string&) override { return kiv::RESULT_OK; }
    kiv::RESULT getFirstLeafId(std::string&) override { return kiv::RESULT_OK; }
    kiv::RESULT findLeafByValue(const std::wstring&, const kiv::data::Variant&,
                                std::string&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT requestRegen() override {
        journal.push_back("regen");
        return kiv::RESULT_OK;
    }
    kiv::RESULT requestRedraw() override { return kiv::RESULT_OK; }
    kiv::RESULT afterCancel() override {
        journal.push_back("cancelled");
        return kiv::RESULT_OK;
    }
    kiv::RESULT reservedFlags(bool, bool, bool, bool, void*) override { return kiv::RESULT_OK; }
    kiv::RESULT forwardValueChanged(const std::string&, const std::wstring&) override {
        return kiv::RESULT_OK;
    }
    // There is no output argument here, so the result code is the whole answer, and it is the same
    // RESULT_OK as for isAutoEdit, canDelete and isModified.
    kiv::RESULT isReadOnly() override { return kiv::RESULT_OK; }
    kiv::RESULT isAutoEdit() override { return kiv::RESULT_OK; }
    kiv::RESULT canDelete() override { return kiv::RESULT_OK; }
    kiv::RESULT requestAdd() override { return kiv::RESULT_OK; }
    kiv::RESULT isModified() override { return kiv::RESULT_OK; }
    kiv::RESULT setSortField(const std::wstring&, bool) override { return kiv::RESULT_OK; }
    kiv::RESULT getSortField(std::wstring&, bool&) override { return kiv::RESULT_OK; }
    kiv::RESULT setSortFields(const std::vector<std::wstring>&, const std::vector<bool>&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT getSortFieldCount(int&) override { return kiv::RESULT_OK; }
    kiv::RESULT getSortFieldAt(int, std::wstring&, bool&) override { return kiv::RESULT_OK; }
    kiv::RESULT getSortOrder(const std::wstring&, bool&) override { return kiv::RESULT_OK; }
    kiv::RESULT setSortOrder(const std::wstring&, bool) override { return kiv::RESULT_OK; }
    kiv::RESULT afterSelect(const std::string&, const std::wstring&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT fillTree(std::vector<std::string>&) override { return kiv::RESULT_OK; }
    kiv::RESULT getAutoSort(bool&) override { return kiv::RESULT_OK; }
    kiv::RESULT setAutoSort(bool) override { return kiv::RESULT_OK; }
    kiv::RESULT getExpandStatus(bool&) override { return kiv::RESULT_OK; }
    kiv::RESULT setExpandStatus(bool) override { return kiv::RESULT_OK; }
    // The setters from here on accept any component, null included, and keep no pointer to it. The
    // matching removers below therefore have nothing to undo and return true even when nothing was
    // set before.
    bool setDataViewObserver(kiv::IComponent*) override { return true; }
    bool setTreeSelector(kiv::IComponent*) override { return true; }
    bool setDataTable(kiv::IComponent*) override { return true; }
    bool setTreeBuilder(kiv::IComponent*) override { return true; }
    bool addDataViewFilter(kiv::IComponent*) override { return true; }
    bool setQueryAction(kiv::IComponent*) override { return true; }
    bool setSaveAction(kiv::IComponent*) override { return true; }
    bool setCancelAction(kiv::IComponent*) override { return true; }
    bool setEditAction(kiv::IComponent*) override { return true; }
    bool setAppendAction(kiv::IComponent*) override { return true; }
    bool setDeleteAction(kiv::IComponent*) override { return true; }
    bool removeDataViewObserver() override { return true; }
    bool removeTreeSelector() override { return true; }
    bool removeDataTable() override { return true; }
    bool removeTreeBuilder() override { return true; }
    bool removeDataViewFilter(kiv::IComponent*) override { return true; }
    bool removeQueryAction() override { return true; }
    bool removeSaveAction() override { return true; }
    bool removeCancelAction() override { return true; }
    bool removeEditAction() override { return true; }
    bool removeAppendAction() override { return true; }
    bool removeDeleteAction() override { return true; }
    // The load type is written as the plain number received, so a test can tell kinds of load
    // apart: 1 gives "loaded 1".
    kiv::RESULT afterTableLoad(int loadType) override {
        journal.push_back("loaded " + std::to_string(loadType));
        return kiv::RESULT_OK;
    }
    kiv::RESULT afterTableReset() override {
        journal.push_back("reset");
        return kiv::RESULT_OK;
    }
    kiv::RESULT afterObjectAppended(const std::string& id) override {
        journal.push_back("appended " + id);
        return kiv::RESULT_OK;
    }
    kiv::RESULT afterObjectRemoved(const std::string& id) override {
        journal.push_back("removed " + id);
        return kiv::RESULT_OK;
    }
    // The field name is left out of the line, so a test that sets three fields of object "a" can
    // count three "changed a" lines but not tell which field each stands for.
    kiv::RESULT afterValueChanged(const std::string& id, const std::wstring& field) override {
        journal.push_back("changed " + id);
        return kiv::RESULT_OK;
    }
    kiv::RESULT afterTableDestroyed() override {
        journal.push_back("destroyed");
        return kiv::RESULT_OK;
    }
    kiv::RESULT afterDataViewAttached() override {
        journal.push_back("attached");
        return kiv::RESULT_OK;
    }
    kiv::RESULT afterDataViewDetached() override {
        journal.push_back("detached");
        return kiv::RESULT_OK;
    }
    // No flag is set here or in resumeTableEvents, so a notification that arrives between the two
    // calls is still recorded.
    kiv::RESULT suspendTableEvents() override { return kiv::RESULT_OK; }
    kiv::RESULT resumeTableEvents() override { return kiv::RESULT_OK; }
    kiv::RESULT getRootChildCount(int&) override { return kiv::RESULT_OK; }
    // The vector is not cleared, so ids the caller already had in it remain after the call.
    kiv::RESULT getTableNodeIds(std::vector<std::string>&) override { return kiv::RESULT_OK; }
    kiv::RESULT getFirstNodeId(std::string&) override { return kiv::RESULT_OK; }
    kiv::RESULT getLastNodeId(std::string&) override { return kiv::RESULT_OK; }
    kiv::RESULT getNextNodeId(const std::string&, bool, std::string&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT getPreviousNodeId(const std::string&, bool, std::string&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT getTopNodeCount(int&) override { return kiv::RESULT_OK; }
    kiv::RESULT getTopNodeId(int, std::string&) override { return kiv::RESULT_OK; }
    kiv::RESULT getParentNodeId(const std::string&, std::string&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT getChildNodeCount(const std::string&, int&) override { return kiv::RESULT_OK; }
    kiv::RESULT getChildNodeId(const std::string&, int, std::string&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT expandToLevel(int) override { return kiv::RESULT_OK; }
    kiv::RESULT expandNode(const std::string&) override { return kiv::RESULT_OK; }
    kiv::RESULT collapseToLevel(int) override { return kiv::RESULT_OK; }
    kiv::RESULT collapseNode(const std::string&) override { return kiv::RESULT_OK; }
    kiv::RESULT getNodeMetaId(const std::string&, std::wstring&) override { return kiv::RESULT_OK; }
    kiv::RESULT getLogInfo(kiv::data::Record&) override { return kiv::RESULT_OK; }
    kiv::RESULT appendObject(kiv::BTree&) override { return kiv::RESULT_OK; }
    kiv::RESULT appendObjectById(const std::string&, kiv::BTree&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT deleteObject(const std::string&) override { return kiv::RESULT_OK; }
    kiv::RESULT resize(int, std::vector<std::string>&) override { return kiv::RESULT_OK; }
    kiv::RESULT removeShownObjects() override { return kiv::RESULT_OK; }
    kiv::RESULT copyObjects(kiv::BTable&, bool) override { return kiv::RESULT_OK; }
    kiv::RESULT fillChildNode(const std::string&, kiv::BTree&) override { return kiv::RESULT_OK; }
    kiv::RESULT isTopLevelTable(bool&) override { return kiv::RESULT_OK; }
    kiv::RESULT setAction(int, const kiv::Action*) override { return kiv::RESULT_OK; }
    kiv::RESULT save() override { return kiv::RESULT_OK; }
    kiv::RESULT cancel() override { return kiv::RESULT_OK; }
    kiv::RESULT getParentObjectId(std::string&) override { return kiv::RESULT_OK; }
    // The relation tests count these lines: "child 1" after an append to the child table, "child
    // 2" after a delete. One of them matches on the prefix "child" alone, so no other journal text
    // may begin with that word; "changed" does not.
    kiv::RESULT childTableChanged(int code) override {
        journal.push_back("child " + std::to_string(code));
        return kiv::RESULT_OK;
    }
    // Leaves the pointer untouched even after setDataTable, so a caller has to initialise it
    // before asking.
    kiv::RESULT getDataTable(kiv::IComponent*&) override { return kiv::RESULT_OK; }

private:
    // Kept from the constructor on and not read again by the methods of this class.
    kiv::MetaObject* meta_;
};

}  // namespace mvc3test
