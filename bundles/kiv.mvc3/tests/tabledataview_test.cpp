// The table data view and its DB view over a real data table: filling the tree through
// filters, the coalesced run-later pass, lazy regeneration, the cursor, edits and widgets.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv/base/bytearray.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kivtest/runlaterhost.h"
#include "mvc3_testsupport.h"
#include "viewdoubles.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::mvc3::IDataTable;
using kiv::mvc3::IDBView;
using kiv::mvc3::ITableDataView;

// The handle through which a data view's widgets are bound.
kiv::Feature widgetHandle(kiv::IComponent* widget) {
    // Tests build a new handle for attaching and another for detaching the same widget, and the
    // detach still takes effect. A binding is therefore matched by the feature name and the
    // component, not by the identity of the handle object.
    return kiv::Feature("kiv.mvc3.feature.DBComponent", widget);
}

// The type behind the rows of these tests. SetUp registers it under this id before a test body
// runs, and a table must be given it through setMetaID before "name" and "n" can be written.
const std::wstring kRowMeta = L"mvc3test.ViewRow";

// Fixture that builds a table, a view over it and the view's DB view. A test usually calls
// tableOf, then viewOf, then dbOf, and reads the outcome through shown or a widget's journal. The
// ids of the rows are shared through `ids`, so expectations can be written by position instead of
// by generated id.
class TableDataViewTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kRowMeta, {{L"name", L"wstring"}, {L"n", L"int32"}});
    }

    // A table with objects named by `names`, their "n" 1, 2, ...
    IDataTable* tableOf(const std::vector<std::wstring>& names) {
        // The new ids are added to those already in `ids`; nothing is cleared here. A test that
        // builds tables in a loop must either clear `ids` first, when it compares the whole list
        // or uses fixed indexes, or restrict itself to ids.back(), which belongs to the latest
        // table.
        IDataTable* table = makeTable();
        table->setName(L"rows");
        table->setMetaID(kRowMeta);
        // Tests on the edit status rely on this: with AutoEdit on, a browsing view goes to editing
        // when an edit is requested or an object is appended.
        table->setAutoEdit(true);
        int n = 0;
        for (const std::wstring& name : names) {
            std::string id;
            table->appendObject(id);
            table->setWString(id, L"name", name);
            // Pre-increment makes the numbers start at 1, so the object at ids[i] has n = i + 1.
            // Filter bounds and sort orders in the tests are worked out from that: a minimum of 2
            // over three rows leaves ids[1] and ids[2].
            table->setInt32(id, L"n", ++n);
            ids.push_back(id);
        }
        return table;
    }
    ITableDataView* viewOf(IDataTable* table) {
        auto* view = ITableDataView::cast(make("kiv.mvc3.TableDataView"));
        // A null table is allowed and yields a view with no table, which the tests of defaults and
        // of sort settings need.
        if (view != nullptr && table != nullptr) view->setDataTable(table);
        return view;
    }
    static IDBView* dbOf(ITableDataView* view) {
        kiv::IComponent* db = nullptr;
        view->getDBView(db);
        return IDBView::cast(db);
    }
    // Reading the tree is what carries out a regeneration that was marked earlier, so this call is
    // a step of the test as well as a look at the result. It lists the ids of the root's direct
    // children in display order.
    static std::vector<std::string> shown(ITableDataView* view) {
        kiv::BTree root;
        view->getTree(root);
        std::vector<std::string> out;
        for (unsigned i = 0; i < root.count(); ++i) out.push_back(root.at(i).id());
        return out;
    }
    static void runLater() {
        // Two passes, so that work queued by the first one is also run before the test looks at
        // the outcome. A test that expects something to be delayed has to check it before calling
        // this.
        kiv_runlater_run();
        kiv_runlater_run();
    }

    // Ids in the order the objects were appended. Tests that append or delete objects themselves
    // update this list by hand when they go on to use it as the expected content or need its last
    // entry.
    std::vector<std::string> ids;

    // The expected notice lines with '@' standing for the last object's id.
    std::vector<std::string> withLastId(std::vector<std::string> lines) const {
        // The list is taken by value, so a case table keeps its placeholders and can be used
        // again. One '@' per line is replaced and lines without it pass unchanged: {"cursor @",
        // "regen"} becomes the cursor line with the last id, followed by "regen". `ids` must not
        // be empty when a placeholder is present.
        for (std::string& line : lines) {
            const auto at = line.find('@');
            if (at != std::string::npos) line.replace(at, 1, ids.back());
        }
        return lines;
    }
};

TEST_F(TableDataViewTest, FillTreeKeepsWhatEveryFilterPasses) {
    IDataTable* table = tableOf({L"a", L"b", L"c"});
    ITableDataView* view = viewOf(table);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shown(view), ids) << "no filter: every visible id in table order";

    mvc3test::FilterDouble odd;
    odd.answer = [this](const std::string& id) {
        return id == ids[1] ? kiv::RESULT_NONE : kiv::RESULT_OK;
    };
    ASSERT_TRUE(view->addDataViewFilter(&odd));
    EXPECT_FALSE(view->addDataViewFilter(&odd)) << "a filter is plugged once";
    // Plugging the filter is followed by an explicit mark, and so is the later change of its
    // answer: assigning another function to the double tells the view nothing, so without the mark
    // the tree could still show the earlier result.
    view->requestRegen();
    EXPECT_EQ(shown(view), std::vector<std::string>({ids[0], ids[2]}));

    // Only 3 keeps an object: 18 (no such procedure) rejects like 0.
    odd.answer = [](const std::string&) { return kiv::RESULT(18); };
    view->requestRegen();
    EXPECT_TRUE(shown(view).empty());
    view->removeDataViewFilter(&odd);

    // The DB view's own filter list is applied too.
    IDBView* db = dbOf(view);
    // An empty filter name and an unknown one are both refused. The full list shown after the next
    // regeneration confirms that neither attempt left an entry behind that rejects objects.
    EXPECT_EQ(db->addFilter(L"n", L""), RESULT_NONE);
    EXPECT_EQ(db->addFilter(L"n", L"kiv.mvc3.NoSuchFilter"), RESULT_NONE);
    view->requestRegen();
    EXPECT_EQ(shown(view), ids);
}

TEST_F(TableDataViewTest, TheShownObjectsOfAReadTableAreCopiedAndRemovedAsShown) {
    IDataTable* source = tableOf({L"a", L"b", L"c", L"d"});
    kiv::BTable stored;
    // The rows are written out once and read into a new table for each case. The ids survive that
    // trip, which is why `ids`, filled from the source table, can be used to check the tables that
    // were read.
    ASSERT_EQ(source->getTable(stored), RESULT_OK);
    kiv::ByteArray bytes(0, 512);
    ASSERT_TRUE(stored.write(bytes));
    struct Case {
        const char* what;
        bool filtered;  // ids[1] filtered out
        bool appended;  // an object appended after the first fill
    };
    for (const Case& c : {Case{"every object", false, false}, Case{"filtered", true, false},
                          Case{"appended to", false, true}}) {
        IDataTable* table = makeTable();
        table->setName(L"rows");
        table->setMetaID(kRowMeta);
        std::wstring error;
        ASSERT_EQ(table->readData(bytes, error), RESULT_OK);
        ITableDataView* view = viewOf(table);
        mvc3test::FilterDouble filter;
        filter.answer = [this](const std::string& id) {
            return id == ids[1] ? kiv::RESULT_NONE : kiv::RESULT_OK;
        };
        if (c.filtered) {
            ASSERT_TRUE(view->addDataViewFilter(&filter));
        }
        // This first fill has to happen before the append below. The append then has to reach a
        // tree that already exists, and no regeneration is requested for it.
        view->requestRegen();
        std::vector<std::string> expected = ids;
        if (c.filtered) expected.erase(expected.begin() + 1);
        EXPECT_EQ(shown(view), expected) << c.what;
        if (c.appended) {
            std::string id;
            ASSERT_EQ(table->appendObject(id), RESULT_OK);
            // The new id goes into the local expectation and not into `ids`, which must keep the
            // four stored objects for the remaining cases.
            expected.push_back(id);
            EXPECT_EQ(shown(view), expected) << c.what;
        }
        kiv::BTable copy;
        ASSERT_EQ(view->copyObjects(copy, false), RESULT_OK) << c.what;
        std::vector<std::string> copied;
        copy.getIdArray(copied);
        EXPECT_EQ(copied, expected) << c.what;
        // Removal goes by what the view shows, not by what the table holds. With ids[1] filtered
        // out, the other three objects are deleted and ids[1] stays; in the unfiltered cases the
        // table ends up empty, including the object appended after the fill.
        ASSERT_EQ(view->removeShownObjects(), RESULT_OK) << c.what;
        std::vector<std::string> left;
        ASSERT_EQ(table->getIdArray(left), RESULT_OK);
        EXPECT_EQ(left,
                  c.filtered ? std::vector<std::string>({ids[1]}) : std::vector<std::string>())
            << c.what;
        // The double is local to this pass of the loop and the view was given its address, so it
        // is unplugged before it goes out of scope.
        if (c.filtered) view->removeDataViewFilter(&filter);
    }
}

TEST_F(TableDataViewTest, TheDBViewsFiltersApplyAndAreEditedAsACopy) {
    IDataTable* table = tableOf({L"a", L"b", L"c"});
    ITableDataView* view = viewOf(table);
    IDBView* db = dbOf(view);
    ASSERT_EQ(db->addFilter(L"n", L"kiv.mvc3.IntFilter"), RESULT_OK);
    kiv::IComponent* component = nullptr;
    ASSERT_EQ(db->getFilter(0, component), RESULT_OK);
    auto* atLeastTwo = kiv::mvc3::IIntFilter::cast(component);
    ASSERT_NE(atLeastTwo, nullptr);
    // The bound counts once its flag is set as well as its value. With n running from 1 to 3, a
    // minimum of 2 drops ids[0].
    atLeastTwo->setHasMinValue(true);
    atLeastTwo->setMinValue(2);
    view->requestRegen();
    EXPECT_EQ(shown(view), std::vector<std::string>({ids[1], ids[2]}));

    // Between beginFilterEdit and endFilterEdit, getFilter hands out the copy, so the filter has
    // to be fetched again after each begin. Ending with false drops the copy and the minimum stays
    // 2; the second edit ends with true and the minimum becomes 3, which leaves ids[2]. With no
    // edit open, ending one is refused.
    ASSERT_EQ(db->beginFilterEdit(), RESULT_OK);
    EXPECT_EQ(db->beginFilterEdit(), RESULT_NONE) << "one edit at a time";
    ASSERT_EQ(db->getFilter(0, component), RESULT_OK);
    EXPECT_NE(component, atLeastTwo) << "the edit works on a copy";
    auto* copy = kiv::mvc3::IIntFilter::cast(component);
    ASSERT_NE(copy, nullptr);
    int min = 0;
    copy->getMinValue(min);
    EXPECT_EQ(min, 2);
    copy->setMinValue(3);
    ASSERT_EQ(db->endFilterEdit(false), RESULT_OK);
    view->requestRegen();
    EXPECT_EQ(shown(view), std::vector<std::string>({ids[1], ids[2]})) << "cancelled";
    ASSERT_EQ(db->beginFilterEdit(), RESULT_OK);
    db->getFilter(0, component);
    kiv::mvc3::IIntFilter::cast(component)->setMinValue(3);
    ASSERT_EQ(db->endFilterEdit(true), RESULT_OK);
    view->requestRegen();
    EXPECT_EQ(shown(view), std::vector<std::string>({ids[2]})) << "applied";
    EXPECT_EQ(db->endFilterEdit(true), RESULT_NONE);
}

// Each regeneration shows, and hands on as shown, exactly the objects the filters pass now.
TEST_F(TableDataViewTest, EachRegenerationShowsWhatTheFiltersPassNow) {
    // The five objects have n from 1 to 5. The cases below run on this one view and add up: each
    // starts from the filter, sort and plugs the case before it left, so their order cannot be
    // changed without working out the expected indexes again.
    IDataTable* table = tableOf({L"a", L"b", L"c", L"d", L"e"});
    ITableDataView* view = viewOf(table);
    auto* filter = kiv::mvc3::IIntFilter::cast(make("kiv.mvc3.IntFilter"));
    ASSERT_NE(filter, nullptr);
    filter->setFieldName(L"n");
    ASSERT_TRUE(view->addDataViewFilter(filter));
    mvc3test::FilterDouble notLast;
    notLast.answer = [this](const std::string& id) {
        return id == ids[4] ? kiv::RESULT_NONE : kiv::RESULT_OK;
    };
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<int> shown;  // indexes into ids
    };
    const Case cases[] = {
        {"at least 2",
         [&] {
             filter->setHasMinValue(true);
             filter->setMinValue(2);
         },
         {1, 2, 3, 4}},
        {"at least 4", [&] { filter->setMinValue(4); }, {3, 4}},
        {"sorted descending", [&] { dbOf(view)->setSortField(L"n", false); }, {4, 3}},
        {"another filter plugged",
         [&] {
             filter->setMinValue(2);
             view->addDataViewFilter(&notLast);
         },
         {3, 2, 1}},
        {"the other unplugged", [&] { view->removeDataViewFilter(&notLast); }, {4, 3, 2, 1}},
        {"a text field read as its number",
         [&] {
             // The names are letters, which count as 0 when read as a number. With both bounds at
             // 0 all five objects pass, still in descending order of n. The next case puts the
             // filter back on n with the same bounds, and as n starts at 1 nothing passes.
             filter->setFieldName(L"name");
             filter->setMinValue(0);
             filter->setHasMaxValue(true);
             filter->setMaxValue(0);
         },
         {4, 3, 2, 1, 0}},
        {"none within the bounds", [&] { filter->setFieldName(L"n"); }, {}},
    };
    for (const Case& c : cases) {
        c.set();
        view->requestRegen();
        std::vector<std::string> expected;
        for (int i : c.shown) expected.push_back(ids[static_cast<std::size_t>(i)]);
        // The display order is checked here, before `expected` is sorted for the comparison with
        // the copy. Swapping the two would lose the check on the sort order.
        EXPECT_EQ(shown(view), expected) << c.what;
        kiv::BTable copy;
        ASSERT_EQ(view->copyObjects(copy, false), RESULT_OK) << c.what;
        std::vector<std::string> copied;
        copy.getIdArray(copied);
        // Only the set of copied objects is compared, not their order, so both lists are sorted by
        // id.
        std::sort(copied.begin(), copied.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(copied, expected) << c.what << ": copied";
    }
}

// A sorted view, all objects or a filtered part of them, regenerated after the table changed
// under it: it shows what passes in the order of the values, each node reading its own object.
TEST_F(TableDataViewTest, ARegenerationAfterTableChangesShowsTheObjectsSortedAsTheyAreNow) {
    for (const bool filtered : {false, true}) {
        // The second round builds a new table, and the changes below address its objects by index,
        // so the ids of the first round have to go.
        ids.clear();
        IDataTable* table = tableOf({L"a", L"b", L"c", L"d", L"e", L"f"});
        ITableDataView* view = viewOf(table);
        auto* filter = kiv::mvc3::IIntFilter::cast(make("kiv.mvc3.IntFilter"));
        ASSERT_NE(filter, nullptr);
        filter->setFieldName(L"n");
        filter->setHasMinValue(true);
        // The filter is plugged in both rounds; a bound of -100 lets everything through, as the
        // smallest n is 1. Both rounds thus take the same path and differ in what passes.
        filter->setMinValue(filtered ? 2 : -100);
        ASSERT_TRUE(view->addDataViewFilter(filter));
        dbOf(view)->setSortField(L"n", false);
        struct Case {
            const char* what;
            std::function<void()> change;
        };
        // The changes build on one another. After the first removal and the new values, b has 40,
        // c 3, d 4, e 1 and f 6. The filtered view then shows b, f, d, c, and the unfiltered one e
        // as well. The append puts 25 between b and f, and the last step removes d.
        const Case cases[] = {
            {"unchanged", [] {}},
            {"the first removed", [&] { table->deleteObject(ids[0]); }},
            {"values changed",
             [&] {
                 table->setInt32(ids[1], L"n", 40);
                 table->setInt32(ids[4], L"n", 1);
             }},
            {"appended",
             [&] {
                 std::string id;
                 table->appendObject(id);
                 table->setInt32(id, L"n", 25);
             }},
            {"a middle one removed", [&] { table->deleteObject(ids[3]); }},
        };
        for (const Case& c : cases) {
            c.change();
            view->requestRegen();
            // Expected: the table's objects that pass, by n descending.
            std::vector<std::pair<int, std::string>> passing;
            // The expectation is worked out from a fresh copy of the table, apart from the view,
            // so it does not depend on the regeneration being tested.
            kiv::BTable objects;
            table->getTable(objects);
            for (int row = 0; row < objects.count(); ++row) {
                int n = 0;
                objects.getValue(row, L"n", n);
                // Storing -n lets an ascending sort give descending values: 40 and 6 become -40
                // and -6. The sort is stable, so equal values would stay in table order. The sign
                // is turned back when the nodes are read below.
                if (n >= (filtered ? 2 : -100)) passing.emplace_back(-n, objects.objectId(row));
            }
            std::stable_sort(passing.begin(), passing.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            std::vector<std::string> expected;
            for (const auto& entry : passing) expected.push_back(entry.second);
            EXPECT_EQ(shown(view), expected) << filtered << " " << c.what;
            kiv::BTree root;
            view->getTree(root);
            // Bounded by both sizes, because a wrong number of nodes is reported by the comparison
            // above without ending the test, and the loop must not index past the shorter list.
            for (unsigned i = 0; i < root.count() && i < passing.size(); ++i) {
                int n = 0;
                EXPECT_TRUE(root.at(i).getValue(L"n", n)) << c.what;
                // Having the right id in the right place is not enough: the value is read through
                // the node itself, which shows that it still points at its own object after rows
                // were removed and others moved up. findNode must then lead to that same node, not
                // to an equal one.
                EXPECT_EQ(n, -passing[i].first) << filtered << " " << c.what << " " << i;
                kiv::BTree found;
                EXPECT_EQ(view->findNode(root.at(i).id(), found), RESULT_OK) << c.what;
                EXPECT_TRUE(found.is(root.at(i))) << filtered << " " << c.what << " " << i;
            }
        }
    }
}

TEST_F(TableDataViewTest, TwoMarksRegenerateOnceOnTheNextRead) {
    IDataTable* table = tableOf({L"a", L"b"});
    ITableDataView* view = viewOf(table);
    mvc3test::FilterDouble filter;
    view->addDataViewFilter(&filter);
    view->requestRegen();
    view->requestRegen();
    EXPECT_EQ(filter.processed, 0) << "nothing is read until the tree is";
    shown(view);
    shown(view);
    // Two objects, each asked about once. A rebuild per mark would give 4, and a rebuild per read
    // would give 4 as well.
    EXPECT_EQ(filter.processed, 2);
}

TEST_F(TableDataViewTest, ABurstOfAppendsRegeneratesOnceAndSelectsTheLast) {
    kivtest::RunLaterHost host;
    IDataTable* table = tableOf({L"a"});
    ITableDataView* view = viewOf(table);
    mvc3test::FilterDouble filter;
    view->addDataViewFilter(&filter);
    shown(view);
    // The first read has already counted the one existing object, so the counter is reset to
    // measure the burst alone.
    filter.processed = 0;
    std::vector<std::string> added;
    for (int i = 0; i < 4; ++i) {
        std::string id;
        ASSERT_EQ(table->appendObject(id), RESULT_OK);
        added.push_back(id);
    }
    EXPECT_EQ(filter.processed, 0) << "the appends read nothing";
    runLater();
    // One rebuild in the turn asks about 1 + 4 = 5 objects. Rebuilding after each append would
    // have asked about 2 + 3 + 4 + 5 = 14.
    EXPECT_EQ(filter.processed, 5) << "one rebuild of the five objects";
    std::string current;
    dbOf(view)->getCurrentObjectId(current);
    EXPECT_EQ(current, added.back());
    EXPECT_EQ(shown(view).size(), 5u);
}

// The notices of a burst are folded and its wake asked for once: the turn after it must still
// wake each view, and so must the turn after the next burst.
TEST_F(TableDataViewTest, EveryBurstOfAppendsReachesBothViewsInItsTurn) {
    kivtest::RunLaterHost host;
    IDataTable* table = tableOf({L"a"});
    ITableDataView* first = viewOf(table);
    ITableDataView* second = viewOf(table);
    // Run before the widgets are attached, so that notices left over from building the table and
    // the views do not end up in their journals.
    runLater();
    std::vector<std::string> firstHeard;
    std::vector<std::string> secondHeard;
    mvc3test::WidgetDouble firstWidget(&firstHeard);
    mvc3test::WidgetDouble secondWidget(&secondHeard);
    ASSERT_EQ(dbOf(first)->attachWidget(widgetHandle(&firstWidget)), RESULT_OK);
    ASSERT_EQ(dbOf(second)->attachWidget(widgetHandle(&secondWidget)), RESULT_OK);
    runLater();
    for (int turn = 0; turn < 2; ++turn) {
        firstHeard.clear();
        secondHeard.clear();
        for (int i = 0; i < 3; ++i) {
            std::string id;
            ASSERT_EQ(table->appendObject(id), RESULT_OK);
            // The id is recorded because withLastId below resolves '@' to ids.back(), which must
            // be the last object of this burst. The final comparison with the tree needs the
            // appended objects too.
            ids.push_back(id);
        }
        EXPECT_TRUE(firstHeard.empty()) << "turn " << turn << ": nothing before the turn";
        runLater();
        // The DB view's cursor and the data view's regeneration come in either order.
        std::sort(firstHeard.begin(), firstHeard.end());
        std::sort(secondHeard.begin(), secondHeard.end());
        // Both lists are in sorted form, "cursor" before "regen", to match the sorted journals.
        // Two entries for three appends show the folding: one cursor notice on the last object and
        // one regeneration for each widget.
        const std::vector<std::string> expected = withLastId({"cursor @", "regen"});
        EXPECT_EQ(firstHeard, expected) << "turn " << turn;
        EXPECT_EQ(secondHeard, expected) << "turn " << turn;
    }
    EXPECT_EQ(shown(first), ids);
    EXPECT_EQ(shown(second), ids);
}

// An append after another with nothing between changes only the object the cursor goes to;
// whatever comes between them, the turn after shows every object and the cursor on the last.
TEST_F(TableDataViewTest, WhatComesBetweenTwoAppendsLeavesTheCursorOnTheLast) {
    using Between = std::function<void(IDataTable*, ITableDataView*)>;
    // A case that changes which objects exist must change `ids` too, as the deletion does, because
    // the list serves as the expectation at the end. Only the first view is passed in; the second
    // is left alone and must still come out the same.
    const std::pair<const char*, Between> cases[] = {
        {"nothing", [](IDataTable*, ITableDataView*) {}},
        {"a read of the tree", [](IDataTable*, ITableDataView* view) { shown(view); }},
        {"a read of the cursor",
         [](IDataTable*, ITableDataView* view) {
             std::string current;
             dbOf(view)->getCurrentObjectId(current);
         }},
        {"a move to the first object's field",
         [this](IDataTable*, ITableDataView* view) {
             dbOf(view)->selectObject(ids.front(), L"name");
         }},
        {"the first object deleted",
         [this](IDataTable* table, ITableDataView*) {
             table->deleteObject(ids.front());
             ids.erase(ids.begin());
         }},
        {"a value changed",
         [this](IDataTable* table, ITableDataView*) { table->setInt32(ids.front(), L"n", 9); }},
        {"a turn", [](IDataTable*, ITableDataView*) { runLater(); }},
    };
    kivtest::RunLaterHost host;
    for (const auto& [what, between] : cases) {
        ids.clear();
        IDataTable* table = tableOf({L"a", L"b"});
        ITableDataView* first = viewOf(table);
        ITableDataView* second = viewOf(table);
        runLater();
        // The action is placed between two pairs of appends, so it meets a burst already under way
        // and is followed by another. The final tree has 2 + 2 + 2 = 6 objects, or 5 when the
        // first one was deleted in between.
        for (int i = 0; i < 2; ++i) {
            std::string id;
            ASSERT_EQ(table->appendObject(id), RESULT_OK) << what;
            ids.push_back(id);
        }
        between(table, first);
        for (int i = 0; i < 2; ++i) {
            std::string id;
            ASSERT_EQ(table->appendObject(id), RESULT_OK) << what;
            ids.push_back(id);
        }
        runLater();
        for (ITableDataView* view : {first, second}) {
            std::string current;
            dbOf(view)->getCurrentObjectId(current);
            EXPECT_EQ(current, ids.back()) << what;
            EXPECT_EQ(shown(view), ids) << what;
        }
    }
}

// A view with a signal table hears each append as it happens, so the views are told in turn;
// the one without still follows.
TEST_F(TableDataViewTest, AViewWithSignalsHearsEachAppendBesideOneWithout) {
    kivtest::RunLaterHost host;
    IDataTable* table = tableOf({L"a"});
    ITableDataView* plain = viewOf(table);
    ITableDataView* listened = viewOf(table);
    mvc3test::IdFieldListener listener;
    std::vector<std::string> heard;
    listener.onHeard = [&](const std::string& id) { heard.push_back(id); };
    // Connected to one view only, which gives the table one view that must be told at once and one
    // whose notices may wait.
    ASSERT_TRUE(listener.listen(listened, "kiv.mvc3.signal.dataview.AfterAddAction", "#B"));
    std::vector<std::string> added;
    for (int i = 0; i < 3; ++i) {
        std::string id;
        ASSERT_EQ(table->appendObject(id), RESULT_OK);
        added.push_back(id);
        ids.push_back(id);
    }
    // Compared before the turn is run: the listener must have been called during the appends, once
    // for each and in their order.
    EXPECT_EQ(heard, added);
    runLater();
    for (ITableDataView* view : {plain, listened}) {
        std::string current;
        dbOf(view)->getCurrentObjectId(current);
        EXPECT_EQ(current, added.back());
        EXPECT_EQ(shown(view), ids);
    }
}

TEST_F(TableDataViewTest, OnlyAFieldSomethingDependsOnRegenerates) {
    kivtest::RunLaterHost host;
    IDataTable* table = tableOf({L"a", L"b"});
    ITableDataView* view = viewOf(table);
    mvc3test::FilterDouble filter;
    // Names the field this filter depends on. No sort field is set in this test, so "name" is the
    // one field whose change may cause a rebuild.
    filter.field = L"name";
    view->addDataViewFilter(&filter);
    shown(view);
    runLater();
    filter.processed = 0;
    table->setInt32(ids[0], L"n", 7);
    // The read is needed for the check: a rebuild that had wrongly been marked would wait
    // unnoticed until the tree is read. The same holds after the change to "name", where the read
    // brings two filter calls, one for each object.
    shown(view);
    EXPECT_EQ(filter.processed, 0) << "no filter reads n";
    table->setWString(ids[0], L"name", L"z");
    shown(view);
    EXPECT_EQ(filter.processed, 2);
}

TEST_F(TableDataViewTest, ARegenerationKeepsTheNodesOfTheObjectsStillShown) {
    IDataTable* table = tableOf({L"a", L"b", L"c"});
    ITableDataView* view = viewOf(table);
    IDBView* db = dbOf(view);
    db->setSortField(L"n", false);
    EXPECT_EQ(shown(view), std::vector<std::string>({ids[2], ids[1], ids[0]}));
    kiv::BTree kept;
    // These handles are taken before the change and used after it. One must still be the node of
    // an object that moved from the middle to the front, the other the detached node of an object
    // that was removed.
    ASSERT_EQ(db->findNode(ids[1], kept), RESULT_OK);
    kiv::BTree gone;
    ASSERT_EQ(db->findNode(ids[0], gone), RESULT_OK);

    table->setInt32(ids[1], L"n", 9);
    ASSERT_EQ(table->removeObjects({ids[0]}), RESULT_OK);
    view->requestRegen();
    EXPECT_EQ(shown(view), std::vector<std::string>({ids[1], ids[2]}));
    kiv::BTree found;
    ASSERT_EQ(db->findNode(ids[1], found), RESULT_OK);
    EXPECT_TRUE(found.is(kept)) << "the same node, sorted to its new place";
    // Read through the old handle, not the newly found one, so it shows that a holder of the node
    // sees the new value 9 without looking the node up again.
    int n = 0;
    EXPECT_TRUE(kept.getValue(L"n", n));
    EXPECT_EQ(n, 9);
    EXPECT_FALSE(gone.parent().isValid()) << "a removed object's node leaves the tree";
    EXPECT_EQ(db->findNode(ids[0], found), RESULT_NONE);
}

TEST_F(TableDataViewTest, ANestedAppendAddsNoSecondNode) {
    kivtest::RunLaterHost host;
    IDataTable* table = tableOf({L"a"});
    ITableDataView* view = viewOf(table);
    mvc3test::IdFieldListener listener;
    std::vector<kiv::RESULT> nested;
    // The listener reports the same object again while its append is still being announced. The
    // single answer recorded also shows that the nested call does not send the signal a second
    // time, which would call this listener recursively.
    listener.onHeard = [&](const std::string& id) {
        nested.push_back(view->afterObjectAppended(id));
    };
    ASSERT_TRUE(listener.listen(view, "kiv.mvc3.signal.dataview.AfterAddAction", "#B"));
    std::string id;
    ASSERT_EQ(table->appendObject(id), RESULT_OK);
    EXPECT_EQ(nested, std::vector<kiv::RESULT>({RESULT_OK}));
    EXPECT_EQ(shown(view), std::vector<std::string>({ids[0], id}));
}

struct CoalescingCase {
    const char* what;
    // Numbers chosen by the switch in the test below, which turns each into the call on the view
    // that reports the event. They are sent in this order within one turn.
    std::vector<int> codes;
    int status;               // from browsing with AutoEdit on
    const char* widgetHeard;  // the one notice, empty for none
};

TEST_F(TableDataViewTest, PendingCodesCoalesceIntoOnePass) {
    // The first two cases send the same two codes in opposite order, and the later one decides:
    // append then reset ends without data, reset then append ends in editing. In the third the
    // view is browsing again, yet the widgets still hear "invalid". A status may also change in
    // silence, as for a child change reported alone.
    const CoalescingCase cases[] = {
        {"reset after append", {2, 7}, 1, "invalid"},
        {"append after reset", {7, 2}, 3, "regen"},
        {"destroyed then attached", {5, 6}, 2, "invalid"},
        {"child changed alone", {11}, 3, ""},
        {"child changed with a value change", {11, 4}, 3, "regen"},
        {"child reset with the parent's objects unsaved", {12}, 3, ""},
        {"cursor moved", {8}, 2, ""},
    };
    kivtest::RunLaterHost host;
    for (const CoalescingCase& c : cases) {
        IDataTable* table = tableOf({L"a"});
        ITableDataView* view = viewOf(table);
        runLater();
        // Brings the view to browsing, status 2, so each case starts from the same point. The turn
        // before it must be over first, or notices from the setup could be mixed with the codes
        // under test.
        view->onStatusEvent(1);
        int status = 0;
        view->getStatus(status);
        ASSERT_EQ(status, 2) << c.what;
        std::vector<std::string> heard;
        mvc3test::WidgetDouble widget(&heard);
        ASSERT_EQ(dbOf(view)->attachWidget(widgetHandle(&widget)), RESULT_OK);
        for (int code : c.codes) {
            switch (code) {
                case 2:
                    view->afterObjectAppended(ids.back());
                    break;
                case 4:
                    view->afterValueChanged(ids.back(), L"n");
                    break;
                case 5:
                    view->afterTableDestroyed();
                    break;
                case 6:
                    view->afterDataViewAttached();
                    break;
                case 7:
                    view->afterDataViewDetached();
                    break;
                case 8:
                    view->afterSelect(ids.back(), L"");
                    break;
                case 11:
                    // Cases 11 and 12 go through the same call and differ in its argument. Both
                    // put the parent view into editing without a notice to its widgets.
                    view->childTableChanged(3);
                    break;
                case 12:
                    view->childTableChanged(0);
                    break;
            }
        }
        runLater();
        view->getStatus(status);
        EXPECT_EQ(status, c.status) << c.what;
        const std::vector<std::string> expected =
            *c.widgetHeard ? std::vector<std::string>({c.widgetHeard}) : std::vector<std::string>();
        EXPECT_EQ(heard, expected) << c.what;
        view->removeDataTable();
    }
}

// A table shared and its owner released within one turn: the attach heard first revives no
// view, which is left without a table.
TEST_F(TableDataViewTest, ATableSharedAndReleasedInOneTurnLeavesNoData) {
    kivtest::RunLaterHost host;
    IDataTable* owner = tableOf({L"a"});
    IDataTable* sharer = makeTable();
    ITableDataView* view = viewOf(sharer);
    runLater();
    // Both steps are taken before the queue runs again, so their notices meet in the same turn.
    // The view belongs to the sharer and must follow the later event, ending at status 1 and not
    // at browsing.
    ASSERT_EQ(sharer->shareTable(owner), RESULT_OK);
    ASSERT_EQ(owner->detachTable(), RESULT_OK);
    runLater();
    int status = 0;
    view->getStatus(status);
    EXPECT_EQ(status, 1);
    view->removeDataTable();
}

TEST_F(TableDataViewTest, TheHighestNoticeStandsForAllQueuedWithIt) {
    kivtest::RunLaterHost host;
    ITableDataView* view = viewOf(tableOf({L"a"}));
    runLater();
    IDBView* db = dbOf(view);
    std::vector<std::string> heard;
    mvc3test::WidgetDouble widget(&heard);
    const kiv::Feature handle = widgetHandle(&widget);
    ASSERT_EQ(db->attachWidget(handle), RESULT_OK);
    EXPECT_EQ(db->attachWidget(handle), RESULT_NONE) << "a widget is attached once";
    // Queued together, the regeneration covers the cursor notice and the widget hears "regen"
    // alone. The second cursor notice has a turn to itself and is therefore delivered.
    db->notifyRegen();
    db->notifyCursorChange();
    runLater();
    db->notifyCursorChange();
    runLater();
    std::string current;
    db->getCurrentObjectId(current);
    EXPECT_EQ(heard, std::vector<std::string>({"regen", "cursor " + current}));
    EXPECT_EQ(db->detachWidget(handle), RESULT_OK);
    EXPECT_EQ(db->detachWidget(handle), RESULT_NONE);
}

// A widget's call may release another bound widget: the walk passes over it.
TEST_F(TableDataViewTest, AWidgetReleasedByAnotherWidgetsCallIsNotCalled) {
    struct Case {
        const char* what;
        // Sends the notice and sees to its delivery. A redraw needs a turn of the queue, so that
        // case runs one itself; a cursor move and the end of an edit reach these widgets within
        // the call.
        std::function<void(IDBView&, const std::string&)> tell;
        const char* heard;  // followed by the cursor's id for a cursor move
        bool withId;
    };
    const Case cases[] = {
        {"a notice",
         [](IDBView& db, const std::string&) {
             db.notifyRedraw();
             runLater();
         },
         "first redraw", false},
        {"a cursor move", [](IDBView& db, const std::string& id) { db.selectObject(id, L""); },
         "first cursor ", true},
        {"the end of an edit", [](IDBView& db, const std::string&) { db.endEdit(); }, "first end",
         false},
    };
    kivtest::RunLaterHost host;
    for (const Case& c : cases) {
        ITableDataView* view = viewOf(tableOf({L"a", L"b"}));
        runLater();
        IDBView* db = dbOf(view);
        std::vector<std::string> heard;
        // Held by pointer so that the second can be destroyed in the middle of a walk, while it is
        // still attached. The journal is declared before them, since both write to it.
        auto first = std::make_unique<mvc3test::WidgetDouble>(&heard, "first");
        auto second = std::make_unique<mvc3test::WidgetDouble>(&heard, "second");
        db->attachWidget(widgetHandle(first.get()));
        db->attachWidget(widgetHandle(second.get()));
        // Runs after the first widget has journalled its own call, so one line is expected. If the
        // walk went on to the second widget, it would call a destroyed object. Resetting an empty
        // pointer does nothing, so a repeated call is harmless.
        first->afterCall = [&second] { second.reset(); };
        c.tell(*db, ids.back());
        const std::string expected = c.heard + (c.withId ? ids.back() : std::string());
        EXPECT_EQ(heard, std::vector<std::string>({expected})) << c.what;
        view->removeDataTable();
    }
}

// A widget's call may attach or detach widgets: the notice reaches the widgets bound when it
// began (a detached one still alive too), and one attached during it hears the next notice.
TEST_F(TableDataViewTest, ANoticeReachesTheWidgetsBoundWhenItBegan) {
    struct Case {
        const char* what;
        // Run after the first widget's call, once: with the view and the three widgets.
        std::function<void(IDBView&, kiv::IComponent*, kiv::IComponent*, kiv::IComponent*)> change;
        std::vector<std::string> heard;
    };
    using kiv::IComponent;
    const Case cases[] = {
        {"the first detaches the second",
         [&](IDBView& db, IComponent*, IComponent* second, IComponent*) {
             db.detachWidget(widgetHandle(second));
         },
         {"first redraw", "second redraw", "first redraw"}},
        {"the first detaches itself",
         [&](IDBView& db, IComponent* first, IComponent*, IComponent*) {
             db.detachWidget(widgetHandle(first));
         },
         {"first redraw", "second redraw", "second redraw"}},
        {"the first attaches a third",
         [&](IDBView& db, IComponent*, IComponent*, IComponent* third) {
             db.attachWidget(widgetHandle(third));
         },
         {"first redraw", "second redraw", "first redraw", "second redraw", "third redraw"}},
        {"the first attaches a third and detaches the second",
         [&](IDBView& db, IComponent*, IComponent* second, IComponent* third) {
             db.attachWidget(widgetHandle(third));
             db.detachWidget(widgetHandle(second));
         },
         {"first redraw", "second redraw", "first redraw", "third redraw"}},
    };
    kivtest::RunLaterHost host;
    for (const Case& c : cases) {
        ITableDataView* view = viewOf(tableOf({L"a"}));
        runLater();
        IDBView* db = dbOf(view);
        std::vector<std::string> heard;
        mvc3test::WidgetDouble first(&heard, "first");
        mvc3test::WidgetDouble second(&heard, "second");
        mvc3test::WidgetDouble third(&heard, "third");
        ASSERT_EQ(db->attachWidget(widgetHandle(&first)), RESULT_OK);
        ASSERT_EQ(db->attachWidget(widgetHandle(&second)), RESULT_OK);
        // The hook runs at both notices sent below. The flag limits the change to the first, so
        // the second notice shows the bindings that the one change left behind.
        bool changed = false;
        first.afterCall = [&] {
            if (changed) return;
            changed = true;
            c.change(*db, &first, &second, &third);
        };
        // The first redraw shows who is reached while the list changes, the second who is bound
        // afterwards. When the first widget detaches the second, the second still hears notice one
        // and is missing from notice two: three lines in all.
        db->notifyRedraw();
        runLater();
        db->notifyRedraw();
        runLater();
        EXPECT_EQ(heard, c.heard) << c.what;
        view->removeDataTable();
    }
}

// A widget's call that releases the data view (and with it its DB view) ends the notice: the
// widgets after it hear nothing and the released view is not touched again.
TEST_F(TableDataViewTest, AWidgetReleasingTheViewDuringANoticeEndsIt) {
    kivtest::RunLaterHost host;
    ITableDataView* view = viewOf(tableOf({L"a"}));
    runLater();
    IDBView* db = dbOf(view);
    std::vector<std::string> heard;
    mvc3test::WidgetDouble first(&heard, "first");
    mvc3test::WidgetDouble second(&heard, "second");
    ASSERT_EQ(db->attachWidget(widgetHandle(&first)), RESULT_OK);
    ASSERT_EQ(db->attachWidget(widgetHandle(&second)), RESULT_OK);
    // The local pointer is cleared after the release, so the hook cannot release the view twice,
    // and the null check below proves that the hook ran.
    first.afterCall = [&] {
        if (view == nullptr) return;
        release(view);
        view = nullptr;
    };
    // The last use of `db` in this test. It goes away together with the view during the turn that
    // follows, so the checks after it look at the journal and the local pointer alone.
    db->notifyRedraw();
    runLater();
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"first redraw"});
}

// A widget class with its own dispatch by name, bound beside the journalling doubles.
class OwnDispatchWidget : public mvc3test::WidgetDouble {
public:
    // Keeps its own copies of the journal pointer and the name for the lines written by kpc. The
    // journal is not owned and has to outlive the widget.
    OwnDispatchWidget(std::vector<std::string>* journal, std::string name)
        : WidgetDouble(journal), journal_(journal), name_(std::move(name)) {}
    // Takes every procedure by its name and does not pass it on to the base class. The journal
    // line contains "own", so a notice delivered through the doubles' usual route would be
    // recognised by its different text.
    kiv::RESULT kpc(const std::string& procedure, void**) override {
        journal_->push_back(name_ + " own " + procedure);
        return RESULT_OK;
    }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

// The notice reaches each widget through its own class, whatever class the widget before it had.
TEST_F(TableDataViewTest, ANoticeReachesWidgetsOfMixedClassesEachThroughItsOwn) {
    struct Case {
        const char* what;
        bool redraw;  // else a cursor move
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a redraw",
         true,
         {"plain redraw", "other redraw", "mine own onDataViewRedraw", "plain redraw"}},
        {"a cursor move",
         false,
         {"plain cursor @", "other cursor @", "mine own onDataViewCursorChange", "plain cursor @"}},
    };
    kivtest::RunLaterHost host;
    for (const Case& c : cases) {
        ITableDataView* view = viewOf(tableOf({L"a", L"b"}));
        runLater();
        IDBView* db = dbOf(view);
        std::vector<std::string> heard;
        mvc3test::WidgetDouble plain(&heard, "plain");
        mvc3test::WidgetDouble other(&heard, "other");
        OwnDispatchWidget mine(&heard, "mine");
        // Has the same label as the first widget on purpose. It puts a journalling double after
        // the one with its own dispatch, so the test also covers the way back from one class to
        // the other. The expected lines follow the order of attachment.
        mvc3test::WidgetDouble again(&heard, "plain");
        for (kiv::IComponent* widget :
             std::vector<kiv::IComponent*>{&plain, &other, &mine, &again}) {
            ASSERT_EQ(db->attachWidget(widgetHandle(widget)), RESULT_OK);
        }
        if (c.redraw) {
            db->notifyRedraw();
        } else {
            db->selectObject(ids.back(), L"");
        }
        runLater();
        EXPECT_EQ(heard, withLastId(c.heard)) << c.what;
        view->removeDataTable();
    }
}

// A move is told at once to the editors and in the next notice turn to the widgets that only
// show the cursor's record; a notice asked for reaches them all.
TEST_F(TableDataViewTest, ACursorMoveReachesEveryWidgetOnce) {
    struct Case {
        const char* what;
        bool asked;  // a cursor notice asked for beside the move
        std::vector<std::string> atOnce;
        std::vector<std::string> afterTurn;
    };
    const Case cases[] = {
        {"a move", false, {"editor cursor @"}, {"editor cursor @", "shown cursor @"}},
        {"a move and a notice",
         true,
         {"editor cursor @"},
         {"editor cursor @", "editor cursor @", "shown cursor @"}},
    };
    kivtest::RunLaterHost host;
    for (const Case& c : cases) {
        ITableDataView* view = viewOf(tableOf({L"a", L"b"}));
        runLater();
        IDBView* db = dbOf(view);
        std::vector<std::string> heard;
        mvc3test::WidgetDouble editor(&heard, "editor");
        // With false as the last argument the double stands for a widget that only shows the
        // record: it hears nothing at the move itself. The variable hides the fixture's shown()
        // inside this loop.
        mvc3test::WidgetDouble shown(&heard, "shown", false);
        for (kiv::IComponent* widget : std::vector<kiv::IComponent*>{&editor, &shown}) {
            ASSERT_EQ(db->attachWidget(widgetHandle(widget)), RESULT_OK);
        }
        ASSERT_EQ(db->selectObject(ids.back(), L""), RESULT_OK);
        if (c.asked) db->notifyCursorChange();
        // Checked before the turn, when the editor alone may have been told. After the turn the
        // other widget has heard the move once, even when a notice was also asked for, while the
        // editor then hears it a second time.
        EXPECT_EQ(heard, withLastId(c.atOnce)) << c.what;
        runLater();
        EXPECT_EQ(heard, withLastId(c.afterTurn)) << c.what;
        view->removeDataTable();
    }
}

TEST_F(TableDataViewTest, TheCursorFollowsTheRemovedNodesPosition) {
    kivtest::RunLaterHost host;
    IDataTable* table = tableOf({L"a", L"b", L"c"});
    ITableDataView* view = viewOf(table);
    IDBView* db = dbOf(view);
    std::string current;
    db->getCurrentObjectId(current);
    EXPECT_EQ(current, ids[0]) << "the first node is proposed";
    // The cursor is at position 1 of a, b, c. Deleting b puts c at position 1, so the cursor goes
    // there. Deleting c leaves only a, position 1 is past the end, and the last node is taken. No
    // turn is run in between: reading the cursor is enough to bring it up to date.
    ASSERT_EQ(db->selectObject(ids[1], L""), RESULT_OK);
    table->deleteObject(ids[1]);
    db->getCurrentObjectId(current);
    EXPECT_EQ(current, ids[2]) << "the node now at the same position";
    table->deleteObject(ids[2]);
    db->getCurrentObjectId(current);
    EXPECT_EQ(current, ids[0]) << "past the end: the last node";

    mvc3test::IdFieldListener refuse;
    // Connected only now, so the moves above went unopposed. Leaving the deleted object needs a
    // selection, which this listener refuses.
    refuse.answer = RESULT_NONE;
    ASSERT_TRUE(refuse.listen(view, "kiv.mvc3.signal.dataview.RequestSelect", "#B #C"));
    table->deleteObject(ids[0]);
    db->getCurrentObjectId(current);
    EXPECT_EQ(current, ids[0]) << "a refusing listener keeps the vanished id";
    EXPECT_EQ(db->selectObject(ids[0], L""), RESULT_NONE);
}

TEST_F(TableDataViewTest, AnEmptiedTreeEmptiesTheCursor) {
    kivtest::RunLaterHost host;
    IDataTable* table = tableOf({L"a"});
    ITableDataView* view = viewOf(table);
    IDBView* db = dbOf(view);
    std::vector<std::string> heard;
    mvc3test::WidgetDouble widget(&heard);
    db->attachWidget(widgetHandle(&widget));
    std::string current;
    db->getCurrentObjectId(current);
    ASSERT_EQ(current, ids[0]);
    // The first read of the cursor may itself have told the widget about the proposed node. The
    // journal is cleared so that what follows comes from the deletion.
    heard.clear();
    table->deleteObject(ids[0]);
    db->getCurrentObjectId(current);
    EXPECT_EQ(current, "");
    // The notice carries an empty id, hence nothing after the space. No turn has been run, so it
    // came when the cursor was read or the object deleted.
    EXPECT_EQ(heard, std::vector<std::string>({"cursor "})) << "the edit feature at once";
}

TEST_F(TableDataViewTest, AVetoedCommitLeavesTheNode) {
    kivtest::RunLaterHost host;
    IDataTable* table = tableOf({L"a"});
    ITableDataView* view = viewOf(table);
    IDBView* db = dbOf(view);
    // Reading the cursor lets it settle on the only object, which the empty id passed to
    // commitEdit below then stands for.
    std::string current;
    db->getCurrentObjectId(current);
    kiv::data::Record value;
    value.setValueByName("", std::wstring(L"new"));
    mvc3test::IdFieldListener veto;
    veto.answer = RESULT_NONE;
    ASSERT_TRUE(veto.listen(view, "kiv.mvc3.signal.dataview.RequestExitEdit", "#B #C #x"));
    // The listener is asked before anything is written: after its refusal the table still holds
    // "a". Once it agrees, the same call writes "new". An id that is not in the table is refused
    // even though the listener would agree.
    EXPECT_EQ(db->commitEdit("", L"name", value), RESULT_NONE);
    std::wstring name;
    table->getWString(ids[0], L"name", name);
    EXPECT_EQ(name, L"a");
    EXPECT_EQ(veto.ids, std::vector<std::string>({ids[0]})) << "the empty id is the current one";
    veto.answer = RESULT_OK;
    EXPECT_EQ(db->commitEdit("", L"name", value), RESULT_OK);
    table->getWString(ids[0], L"name", name);
    EXPECT_EQ(name, L"new");
    EXPECT_EQ(db->commitEdit("missing", L"name", value), RESULT_NONE);
}

TEST_F(TableDataViewTest, EndEditStopsAtTheFirstRefusal) {
    ITableDataView* view = viewOf(tableOf({L"a"}));
    IDBView* db = dbOf(view);
    std::vector<std::string> heard;
    mvc3test::WidgetDouble first(&heard, "first");
    mvc3test::WidgetDouble second(&heard, "second");
    db->attachWidget(widgetHandle(&first));
    db->attachWidget(widgetHandle(&second));
    EXPECT_EQ(db->endEdit(), RESULT_OK);
    first.editAnswer = RESULT_NONE;
    EXPECT_EQ(db->endEdit(), RESULT_NONE);
    // The first endEdit asks both widgets. In the second the first widget refuses, the refusal
    // becomes the result and the second widget is not asked, so the journal has three lines and
    // not four.
    EXPECT_EQ(heard, std::vector<std::string>({"first end", "second end", "first end"}));
}

TEST_F(TableDataViewTest, EditsAskTheListenersAndEnterEditing) {
    IDataTable* table = tableOf({L"a"});
    ITableDataView* view = viewOf(table);
    IDBView* db = dbOf(view);
    // Puts the view into browsing first, so that status 3 afterwards can be put down to the edit
    // request.
    view->onStatusEvent(1);
    EXPECT_EQ(db->requestEnterEdit(ids[0], L"name"), RESULT_OK);
    int status = 0;
    view->getStatus(status);
    EXPECT_EQ(status, 3) << "AutoEdit enters editing";
    table->setReadOnly(true);
    // Connected after the successful request, so an empty list concerns the refused one alone: the
    // read-only check comes before the signal.
    mvc3test::IdFieldListener listener;
    ASSERT_TRUE(listener.listen(view, "kiv.mvc3.signal.dataview.RequestEnterEdit", "#B #C"));
    EXPECT_EQ(db->requestEnterEdit(ids[0], L"name"), RESULT_NONE);
    EXPECT_TRUE(listener.ids.empty()) << "read-only sends nothing";
}

TEST_F(TableDataViewTest, SortSettingsFollowTheirRules) {
    ITableDataView* view = viewOf(nullptr);
    IDBView* db = dbOf(view);
    // Two fields with three orders do not match, so the call is refused as a whole and no field is
    // kept. The count starts at -1, so that 0 must have been written by the getter.
    EXPECT_EQ(db->setSortFields({L"a", L"b"}, {true, false, true}), RESULT_NONE);
    int count = -1;
    db->getSortFieldCount(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(db->setSortFields({L"a", L"b"}, {true, false}), RESULT_OK);
    bool order = false;
    EXPECT_EQ(db->getSortOrder(L"a", order), RESULT_OK);
    EXPECT_TRUE(order);
    // The call is accepted, yet "c" does not join the list set above: it has no order there, and
    // position 2, where a third field would be, is empty.
    EXPECT_EQ(db->setSortField(L"c", true), RESULT_OK);
    EXPECT_EQ(db->getSortOrder(L"c", order), RESULT_NONE) << "not one of the sort fields";
    std::wstring field;
    EXPECT_EQ(db->getSortFieldAt(2, field, order), RESULT_NONE);
}

TEST_F(TableDataViewTest, WithoutATableTheViewAnswersItsDefaults) {
    ITableDataView* view = viewOf(nullptr);
    EXPECT_EQ(view->isAutoEdit(), RESULT_OK);
    EXPECT_EQ(view->isReadOnly(), RESULT_NONE);
    EXPECT_EQ(view->requestAdd(), RESULT_NONE);
    EXPECT_EQ(view->canDelete(), RESULT_NONE);
    // Filled beforehand to show that a refused fillTree leaves the caller's list as it was,
    // neither cleared nor extended. The `expand` flag below starts as true for a similar reason:
    // false must come from the getter.
    std::vector<std::string> out{"kept"};
    EXPECT_EQ(view->fillTree(out), RESULT_NONE);
    EXPECT_EQ(out, std::vector<std::string>({"kept"}));
    EXPECT_EQ(view->afterObjectAppended("x"), RESULT_NONE);
    bool expand = true;
    view->getExpandStatus(expand);
    EXPECT_FALSE(expand);
    std::vector<kiv::IComponent*> plugs;
    EXPECT_TRUE(view->getPlugs("treeselector", plugs));
    // An empty slot is reported as one null entry and not as an empty list, so a caller must check
    // the pointers and not the size.
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>({nullptr}));
    EXPECT_FALSE(view->installPlugToSlot("datatable", makeTable()));
}

TEST_F(TableDataViewTest, DeleteAndAddAskTheirListeners) {
    kivtest::RunLaterHost host;
    IDataTable* table = tableOf({L"a"});
    ITableDataView* view = viewOf(table);
    // With no listener connected, adding and deleting are both allowed. Once the refusing one is
    // connected, canDelete gives its answer and passes it the id of the current object.
    EXPECT_EQ(view->requestAdd(), RESULT_OK);
    EXPECT_EQ(view->canDelete(), RESULT_OK);
    mvc3test::IdFieldListener refuse;
    refuse.answer = RESULT_NONE;
    ASSERT_TRUE(refuse.listen(view, "kiv.mvc3.signal.dataview.CanDelete", "#B"));
    EXPECT_EQ(view->canDelete(), RESULT_NONE);
    EXPECT_EQ(refuse.ids, std::vector<std::string>({ids[0]}));
}

}  // namespace

// While a notice goes out, each widget asking for the cursor node gets what findNode gives for
// the cursor at that moment, whatever a widget before it did to the tree or the cursor.
TEST_F(TableDataViewTest, TheCursorNodeDuringANoticeIsFindNodesAnswer) {
    struct Case {
        const char* what;
        // What the middle widget does when it hears the notice.
        std::function<void(IDataTable&, IDBView&, const std::vector<std::string>&)> act;
        // The cursor the last widget sees: the index into ids, -1 for none.
        int cursor;
        // Whether getCurrentNode gives the last widget a node. It can be false while the cursor
        // still has an id, as when the node was taken out of the tree but the object stays in the
        // table.
        bool node;
    };
    // In each case the cursor starts on ids[1]. Deleting that object moves it to ids[2], the next
    // one at the same position. Taking the node out of the tree, or emptying the tree, leaves the
    // id in place without a node. After a regeneration the id is the same and a node is there
    // again.
    const std::vector<Case> cases = {
        {"nothing", [](IDataTable&, IDBView&, const std::vector<std::string>&) {}, 1, true},
        {"the node removed from the tree",
         [](IDataTable&, IDBView& db, const std::vector<std::string>& rows) {
             kiv::BTree root;
             db.getTreeNow(root);
             root.removeById(rows[1]);
         },
         1, false},
        {"the object deleted from the table",
         [](IDataTable& table, IDBView&, const std::vector<std::string>& rows) {
             table.deleteObject(rows[1]);
         },
         2, true},
        {"another object selected",
         [](IDataTable&, IDBView& db, const std::vector<std::string>& rows) {
             db.selectObject(rows[0], L"");
         },
         0, true},
        {"the tree emptied",
         [](IDataTable&, IDBView& db, const std::vector<std::string>&) {
             kiv::BTree root;
             db.getTreeNow(root);
             root.clearChildren();
             db.refresh();
         },
         1, false},
        {"a regeneration asked: new nodes of the same ids",
         [](IDataTable&, IDBView& db, const std::vector<std::string>&) { db.regenerate(); }, 1,
         true},
    };
    kivtest::RunLaterHost host;
    for (const Case& c : cases) {
        ids.clear();
        IDataTable* table = tableOf({L"a", L"b", L"c"});
        ITableDataView* view = viewOf(table);
        IDBView* db = dbOf(view);
        // The move and its notices are finished before the widgets are attached, so the first line
        // in the journal belongs to the redraw sent below.
        db->selectObject(ids[1], L"");
        runLater();
        std::vector<std::string> heard;
        mvc3test::WidgetDouble first(&heard, "first");
        mvc3test::WidgetDouble middle(&heard, "middle");
        mvc3test::WidgetDouble last(&heard, "last");
        for (auto* widget : {&first, &middle, &last}) {
            db->attachWidget(widgetHandle(widget));
        }
        // What the first and the last widget got, and what findNode gave then.
        struct Seen {
            // One widget's view of the cursor: the id, node and answer from getCurrentNode, and in
            // `found` what findNode gives for the current id. The default answer is a refusal, so
            // a hook that was not reached cannot pass for a success.
            std::string id;
            kiv::BTree node;
            kiv::RESULT answer = RESULT_NONE;
            kiv::BTree found;
        };
        auto look = [db](Seen& seen) {
            // Both ways of asking are used within the same widget call, so nothing can move the
            // cursor between them. The two nodes are compared later, once the notice is over.
            seen.answer = db->getCurrentNode(seen.id, seen.node);
            std::string current;
            db->getCurrentObjectId(current);
            EXPECT_EQ(seen.id, current);
            db->findNode(current, seen.found);
        };
        Seen before;
        Seen after;
        // Only each widget's first call counts: a move or a regeneration sends more.
        auto once = [](std::function<void()> hook) {
            // The flag lives in the returned closure, which has to be mutable to change it. Each
            // widget's hook therefore has a flag of its own, and the three do not use up one
            // another's first call.
            return [hook, done = false]() mutable {
                if (!done) hook();
                done = true;
            };
        };
        first.afterCall = once([&] { look(before); });
        middle.afterCall = once([&] { c.act(*table, *db, ids); });
        last.afterCall = once([&] { look(after); });
        db->notifyRedraw();
        runLater();
        // A minimum, not an exact count, because the middle widget's action may send further
        // notices. For the same reason only the first line is fixed by its text.
        ASSERT_GE(heard.size(), 3u) << c.what;
        EXPECT_EQ(heard[0], "first redraw") << c.what;
        EXPECT_EQ(before.answer, RESULT_OK) << c.what;
        EXPECT_EQ(before.id, ids[1]) << c.what;
        // Taken before the middle widget acts, this is the undisturbed state: the node handed out
        // is the very one findNode gives.
        EXPECT_TRUE(before.node.is(before.found)) << c.what;
        EXPECT_EQ(after.id, c.cursor < 0 ? std::string() : ids[c.cursor]) << c.what;
        EXPECT_EQ(after.answer, c.node ? RESULT_OK : RESULT_NONE) << c.what;
        EXPECT_EQ(after.node.isValid(), c.node) << c.what;
        if (c.node) {
            EXPECT_TRUE(after.node.is(after.found)) << c.what;
        }
        std::string outside;
        kiv::BTree node;
        kiv::BTree found;
        // The same comparison outside a notice, where no widget call is in progress. The two
        // answers must agree on whether there is a node and, if so, on which one.
        db->getCurrentNode(outside, node);
        db->findNode(outside, found);
        EXPECT_EQ(node.isValid(), found.isValid()) << c.what << ": after the notice";
        if (found.isValid()) {
            EXPECT_TRUE(node.is(found)) << c.what << ": after the notice";
        }
        for (auto* widget : {&first, &middle, &last}) {
            // The widgets are local to this pass of the loop, so they are unbound before they go
            // out of scope.
            db->detachWidget(widgetHandle(widget));
        }
        view->removeDataTable();
    }
}
