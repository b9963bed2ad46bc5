// The DB view's group-by operations as the sheet grid's header menu calls them by name: the
// view offers group-by, its group fields are its sort-field list, and "applySort" re-sorts the
// data view's tree after a value changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/procedurecall.h"
#include "kiv/store/btree.h"
#include "kivtest/runlaterhost.h"
#include "mvc3_testsupport.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::mvc3::IDataTable;
using kiv::mvc3::IDBView;
using kiv::mvc3::ITableDataView;

const std::wstring kOrderMeta = L"mvc3test.GroupedOrder";

class DBViewGroupBy : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kOrderMeta, {{L"title", L"wstring"}, {L"state", L"wstring"}});
        table = makeTable();
        table->setName(L"orders");
        table->setMetaID(kOrderMeta);
        table->setAutoEdit(true);
        // The titles go in as c, a, b, so a sorted tree (a, b, c) cannot be taken for insertion
        // order. ids keeps that order too: ids[1] is the object titled "a".
        for (const wchar_t* title : {L"c", L"a", L"b"}) {
            std::string id;
            table->appendObject(id);
            table->setWString(id, L"title", title);
            ids.push_back(id);
        }
        view = ITableDataView::cast(make("kiv.mvc3.TableDataView"));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->setDataTable(table));
        view->getDBView(db);
        // A fatal failure here ends SetUp(), and GoogleTest then skips the test body, so the tests
        // use db without a null check.
        ASSERT_NE(db, nullptr);
    }
    // Reads the titles of the top-level nodes alone, in tree order. title is fresh for each node,
    // so a node without one gives an empty string and not its neighbour's title.
    std::vector<std::wstring> titles() {
        kiv::BTree root;
        view->getTree(root);
        std::vector<std::wstring> out;
        for (unsigned i = 0; i < root.count(); ++i) {
            std::wstring title;
            root.at(i).getValue(L"title", title);
            out.push_back(title);
        }
        return out;
    }
    // Two passes, so that work queued while the first one runs gets its turn as well.
    static void runLater() {
        kiv_runlater_run();
        kiv_runlater_run();
    }

    kivtest::RunLaterHost host;
    IDataTable* table = nullptr;
    ITableDataView* view = nullptr;
    kiv::IComponent* db = nullptr;
    std::vector<std::string> ids;
};

TEST_F(DBViewGroupBy, TheViewOffersGroupByAndNamesItsSortFieldsAsGroupFields) {
    EXPECT_EQ(kiv::callProcedure(db, "supportsGroupBy"), RESULT_OK);
    // -1 is no possible count, so the 0 expected below must have been written by the call.
    int count = -1;
    ASSERT_EQ(kiv::callProcedure(db, "groupFieldCount", count), RESULT_OK);
    EXPECT_EQ(count, 0);

    ASSERT_EQ(IDBView::cast(db)->setSortFields({L"state", L"title"}, {true, false}), RESULT_OK);
    ASSERT_EQ(kiv::callProcedure(db, "groupFieldCount", count), RESULT_OK);
    EXPECT_EQ(count, 2);
    struct Case {
        int index;
        kiv::RESULT result;
        std::wstring name;
        bool flag;
    };
    const Case cases[] = {
        {0, RESULT_OK, L"state", true},
        {1, RESULT_OK, L"title", false},
        {2, RESULT_NONE, L"", false},   // past the end
        {-1, RESULT_NONE, L"", false},  // negative
    };
    for (const Case& c : cases) {
        // name and flag start empty and false for each case; for indexes 2 and -1 they must still
        // be so after the call.
        int index = c.index;
        std::wstring name;
        bool flag = false;
        EXPECT_EQ(kiv::callProcedure(db, "groupField", index, name, flag), c.result)
            << "index " << c.index;
        EXPECT_EQ(name, c.name) << "index " << c.index;
        EXPECT_EQ(flag, c.flag) << "index " << c.index;
    }
}

TEST_F(DBViewGroupBy, ApplySortReSortsTheTreeAfterAValueChanged) {
    ASSERT_EQ(IDBView::cast(db)->setSortField(L"title", true), RESULT_OK);
    ASSERT_EQ(kiv::callProcedure(db, "applySort"), RESULT_OK);
    runLater();
    ASSERT_EQ(titles(), (std::vector<std::wstring>{L"a", L"b", L"c"}));

    // With "a" turned into "z" the titles are c, z, b in insertion order, and the right answer is
    // b, c, z. The edit's deferred work runs before applySort, and that of applySort before the
    // titles are read.
    table->setWString(ids[1], L"title", L"z");  // "a" becomes "z"
    runLater();
    ASSERT_EQ(kiv::callProcedure(db, "applySort"), RESULT_OK);
    runLater();
    EXPECT_EQ(titles(), (std::vector<std::wstring>{L"b", L"c", L"z"}));
}

TEST_F(DBViewGroupBy, ApplySortWithoutADataViewDoesNothing) {
    // This view is made on its own and never belongs to a data view. applySort still has to answer
    // RESULT_OK, not RESULT_NONE.
    kiv::IComponent* lone = make("kiv.mvc3.DBView");
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(kiv::callProcedure(lone, "applySort"), RESULT_OK);
    EXPECT_EQ(kiv::callProcedure(lone, "supportsGroupBy"), RESULT_OK);
}

}  // namespace
