// A record file through the record provider into a data set, shown by a table data view with a
// group-by builder and a text filter, a widget bound to its DB view and six action components:
// add, edit, delete and save run as actions, the status and the enabled flags follow, and a
// fresh data set reads the edited rows back from the file; a cancelled edit leaves editing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kiv.mvc3/idataproviders.h"
#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/btree.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "mvc3_testsupport.h"
#include "viewdoubles.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc3::IDataSet;
using kiv::mvc3::IDataTable;
using kiv::mvc3::IDBView;
using kiv::mvc3::ITableDataView;

const std::wstring kValve = L"mvc3test.Valve";
const std::wstring kGroup = L"kiv.ide.feature.meta.groupby";
const wchar_t kFile[] = L":mvc3e2e/valves.rec";

class DataViewEndToEnd : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kValve, {{L"name", L"wstring"}, {L"kind", L"wstring"}});
        mvc3test::registerMeta(kGroup, {{L"group", L"wstring"}});
        kiv::appendResourceAlias(L"mvc3e2e", kiv::toWString(folder.path()));
    }

    // A data set of the one table "valves" reading and writing the record file.
    IDataSet* fileDataSet() {
        Record definition("dataset");
        mvc3test::defineTable(definition, L"valves", kValve);
        IDataSet* dataSet = makeDataSet(definition);
        EXPECT_EQ(dataSet->loadConfigure(), RESULT_OK);
        kiv::IComponent* provider = make("kiv.mvc3.RecordDataProvider");
        kiv::mvc3::IRecordDataProvider::cast(provider)->setDataURL(kFile);
        EXPECT_TRUE(dataSet->installPlugToSlot("DataProvider", provider));
        providers.push_back(kiv::mvc3::IRecordDataProvider::cast(provider));
        return dataSet;
    }

    // Saves valves of these names and kinds into the record file.
    void storeValves(const std::vector<std::pair<std::wstring, std::wstring>>& rows) {
        IDataSet* writer = fileDataSet();
        IDataTable* valves = tableOf(writer, L"valves");
        for (const auto& [name, kind] : rows) {
            std::string id;
            valves->appendObject(id);
            valves->setWString(id, L"name", name);
            valves->setWString(id, L"kind", kind);
        }
        EXPECT_EQ(writer->save(), RESULT_OK);
    }

    // A table data view over the screen's own table handle, which shares a fresh data set's
    // table by name.
    ITableDataView* screenView(IDataTable*& valves) {
        screenSet = fileDataSet();
        kiv::IComponent* tableComponent = make("kiv.mvc3.DataTable");
        EXPECT_TRUE(tableComponent->installPlugToSlot("DataSet", screenSet));
        valves = IDataTable::cast(tableComponent);
        EXPECT_EQ(valves->setName(L"valves"), RESULT_OK);
        auto* view = ITableDataView::cast(make("kiv.mvc3.TableDataView"));
        EXPECT_TRUE(view->setDataTable(tableComponent));
        return view;
    }

    // The names shown, group by group: "kind(name,name),kind(...)".
    static std::wstring shown(ITableDataView* view) {
        kiv::BTree root;
        view->getTree(root);
        std::wstring out;
        for (unsigned i = 0; i < root.count(); ++i) {
            const kiv::BTree& group = root.at(i);
            std::wstring label;
            group.getValue(L"group", label);
            out += (i > 0 ? L"," : L"") + label + L"(";
            for (unsigned j = 0; j < group.count(); ++j) {
                std::wstring name;
                group.at(j).getValue(L"name", name);
                out += (j > 0 ? L"," : L"") + name;
            }
            out += L")";
        }
        return out;
    }

    kivtest::TempDir folder;
    std::vector<kiv::mvc3::IRecordDataProvider*> providers;
    IDataSet* screenSet = nullptr;  // the data set of the last screenView
};

TEST_F(DataViewEndToEnd, ActionsEditTheFileThroughAGroupedFilteredView) {
    kivtest::RunLaterHost host;
    storeValves({{L"进水阀", L"闸阀"}, {L"出水阀", L"球阀"}, {L"泵", L"泵"}});
    IDataTable* valves = nullptr;
    ITableDataView* view = screenView(valves);
    valves->setAutoEdit(false);

    kiv::IComponent* grouping = make("kiv.mvc3.GroupByFieldTree");
    kiv::mvc3::IGroupByFieldTree::cast(grouping)->setTreeInfo(L"kind");
    ASSERT_TRUE(view->installPlugToSlot("TreeBuilder", grouping));
    kiv::IComponent* filter = make("kiv.mvc3.StringFilter");
    auto* text = kiv::mvc3::IStringFilter::cast(filter);
    text->setFieldName(L"name");
    text->setFilterValue(L"阀");
    ASSERT_TRUE(view->installPlugToSlot("DataViewFilter", filter));
    view->setSortField(L"name", true);

    kiv::IComponent* dbComponent = nullptr;
    view->getDBView(dbComponent);
    IDBView* db = IDBView::cast(dbComponent);
    std::vector<std::string> heard;
    mvc3test::WidgetDouble widget(&heard);
    ASSERT_EQ(db->attachWidget(kiv::Feature("kiv.mvc3.feature.DBComponent", &widget)), RESULT_OK);

    // The six actions, by the view's slots.
    const char* slots[] = {"QueryAction", "SaveAction",   "CancelAction",
                           "EditAction",  "AppendAction", "DeleteAction"};
    std::vector<kiv::IComponent*> actions;
    for (const char* slot : slots) {
        kiv::IComponent* action = make("kiv.common.Action");
        ASSERT_TRUE(view->installPlugToSlot(slot, action)) << slot;
        actions.push_back(action);
    }
    enum { kQuery, kSave, kCancel, kEdit, kAdd, kDelete };
    auto enabled = [&] {
        std::string flags;
        for (kiv::IComponent* action : actions) {
            bool on = false;
            kivtest::call(action, "getEnabled", on);
            flags += on ? '1' : '0';
        }
        return flags;
    };
    auto run = [&](int which) {
        ASSERT_EQ(kivtest::call(actions[which], "runAction"), RESULT_OK);
        kiv_runlater_run();
        kiv_runlater_run();
    };
    auto status = [&] {
        int out = 0;
        view->getStatus(out);
        return out;
    };
    mvc3test::IdFieldListener deleting;
    ASSERT_TRUE(deleting.listen(view, "kiv.mvc3.signal.dataview.CanDelete", "#B"));

    EXPECT_EQ(status(), 1) << "nothing loaded yet";
    ASSERT_EQ(providers.back()->query(Record()), RESULT_OK);
    kiv_runlater_run();
    kiv_runlater_run();
    EXPECT_EQ(shown(view), L"球阀(出水阀),闸阀(进水阀)") << "the pump fails the filter";
    EXPECT_EQ(status(), 2);
    const std::string browsing = enabled();

    run(kEdit);
    EXPECT_EQ(status(), 3);
    const std::string editing = enabled();
    EXPECT_NE(editing, browsing);

    // Add: the new object passes the filter once it has a name.
    std::vector<std::string> before;
    valves->getIdArray(before);
    run(kAdd);
    std::vector<std::string> after;
    valves->getIdArray(after);
    ASSERT_EQ(after.size(), before.size() + 1);
    const std::string added = after.back();
    valves->setWString(added, L"kind", L"闸阀");
    valves->setWString(added, L"name", L"旁通阀");
    kiv_runlater_run();
    EXPECT_EQ(shown(view), L"球阀(出水阀),闸阀(旁通阀,进水阀)");

    // Edit through the DB view, as a bound editor does.
    auto idOf = [&](const std::wstring& wanted) {
        std::vector<std::string> ids;
        valves->getIdArray(ids);
        for (const std::string& id : ids) {
            std::wstring name;
            valves->getWString(id, L"name", name);
            if (name == wanted) return id;
        }
        return std::string();
    };
    const std::string inlet = idOf(L"进水阀");
    Record value;
    value.setValueByName("", std::wstring(L"主进水阀"));
    ASSERT_EQ(db->enterEditAt(inlet, L"name"), RESULT_OK);
    ASSERT_EQ(db->commitEdit(inlet, L"name", value), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(shown(view), L"球阀(出水阀),闸阀(主进水阀,旁通阀)");

    // Delete the current object; the view asks CanDelete first.
    const std::string outlet = idOf(L"出水阀");
    ASSERT_EQ(view->selectObject(outlet, L""), RESULT_OK);
    kiv_runlater_run();
    run(kDelete);
    EXPECT_NE(std::find(deleting.ids.begin(), deleting.ids.end(), outlet), deleting.ids.end());
    EXPECT_EQ(shown(view), L"闸阀(主进水阀,旁通阀)");
    EXPECT_EQ(status(), 3);
    EXPECT_EQ(enabled()[kSave], '1') << "save is on with pending changes";

    mvc3test::SignalProbe errors;
    errors.listenText(screenSet, "kiv.mvc3.signal.dataset.ErrorInfo");
    run(kSave);
    for (int turn = 0; turn < 4; ++turn) kiv_runlater_run();
    EXPECT_EQ(errors.texts, std::vector<std::wstring>{});
    EXPECT_EQ(status(), 2) << "saved: browsing again";
    EXPECT_EQ(enabled(), browsing);
    EXPECT_FALSE(heard.empty()) << "the widget heard the view's notices";

    IDataSet* fresh = fileDataSet();
    ASSERT_EQ(providers.back()->query(Record()), RESULT_OK);
    std::vector<std::wstring> names;
    IDataTable* reread = tableOf(fresh, L"valves");
    std::vector<std::string> freshIds;
    reread->getIdArray(freshIds);
    for (const std::string& id : freshIds) {
        std::wstring name;
        reread->getWString(id, L"name", name);
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::wstring> expected{L"主进水阀", L"旁通阀", L"泵"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

// An edit typed into an auto-edit view enters editing; cancelling it puts the value back and
// the view browses again, with nothing left to save or cancel.
TEST_F(DataViewEndToEnd, ACancelledEditLeavesEditing) {
    kivtest::RunLaterHost host;
    storeValves({{L"进水阀", L"闸阀"}});
    IDataTable* valves = nullptr;
    ITableDataView* view = screenView(valves);
    kiv::IComponent* save = make("kiv.common.Action");
    kiv::IComponent* cancel = make("kiv.common.Action");
    ASSERT_TRUE(view->installPlugToSlot("SaveAction", save));
    ASSERT_TRUE(view->installPlugToSlot("CancelAction", cancel));
    auto status = [&] {
        int out = 0;
        view->getStatus(out);
        return out;
    };
    auto enabled = [](kiv::IComponent* action) {
        bool on = false;
        kivtest::call(action, "getEnabled", on);
        return on;
    };
    ASSERT_EQ(providers.back()->query(Record()), RESULT_OK);
    kiv_runlater_run();
    kiv_runlater_run();
    ASSERT_EQ(status(), 2);

    kiv::IComponent* dbComponent = nullptr;
    view->getDBView(dbComponent);
    IDBView* db = IDBView::cast(dbComponent);
    std::vector<std::string> ids;
    valves->getIdArray(ids);
    ASSERT_EQ(ids.size(), 1u);
    Record value;
    value.setValueByName("", std::wstring(L"作废的名称"));
    ASSERT_EQ(db->enterEditAt(ids[0], L"name"), RESULT_OK);
    ASSERT_EQ(status(), 3);
    // As the cancel action runs while an input still edits: the view's cancel ends the edit
    // first, so the value is written and undone in the same turn.
    ASSERT_EQ(db->commitEdit(ids[0], L"name", value), RESULT_OK);
    ASSERT_EQ(view->cancel(), RESULT_OK);
    for (int turn = 0; turn < 3; ++turn) kiv_runlater_run();
    std::wstring name;
    valves->getWString(ids[0], L"name", name);
    EXPECT_EQ(name, L"进水阀");
    EXPECT_EQ(status(), 2) << "browsing again";
    EXPECT_FALSE(enabled(save));
    EXPECT_FALSE(enabled(cancel));
}

}  // namespace
