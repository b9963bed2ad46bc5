// The DB view's flat list of every object of its table: rows, ids and nodes answered without a
// tree node per object, the switch to a tree when a sort, filter or grouping is set (and back),
// the tree made for a reader of the tree, appends, removals and edits after the list, and
// whether the cursor is on an object.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kivtest/runlaterhost.h"
#include "mvc3_testsupport.h"
#include "viewdoubles.h"

namespace {

using kiv::BTable;
using kiv::BTree;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::mvc3::IDataTable;
using kiv::mvc3::IDBView;
using kiv::mvc3::ITableDataView;

const std::wstring kItemMeta = L"mvc3test.ListedItem";

class DBViewListTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kItemMeta, {{L"name", L"wstring"}, {L"n", L"int32"}});
        // A table read from its stored form, as a data set's query gives it.
        table = makeTable();
        for (const wchar_t* name : {L"c", L"a", L"b"}) append(name);
        BTable stored;
        ASSERT_EQ(table->getTable(stored), RESULT_OK);
        kiv::ByteArray bytes(0, 512);
        ASSERT_TRUE(stored.write(bytes));
        table = makeTable();
        std::wstring error;
        ASSERT_EQ(table->readData(bytes, error), RESULT_OK) << kiv::toString(error);
        view = ITableDataView::cast(make("kiv.mvc3.TableDataView"));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->setDataTable(table));
        kiv::IComponent* component = nullptr;
        view->getDBView(component);
        db = IDBView::cast(component);
        ASSERT_NE(db, nullptr);
    }
    IDataTable* makeTable() {
        IDataTable* made = mvc3test::Mvc3BundleTest::makeTable();
        made->setName(L"items");
        made->setMetaID(kItemMeta);
        made->setAutoEdit(true);
        return made;
    }
    std::string append(const wchar_t* name) {
        std::string id;
        table->appendObject(id);
        table->setWString(id, L"name", name);
        table->setInt32(id, L"n", static_cast<int>(ids.size()) + 1);
        ids.push_back(id);
        return id;
    }
    // The list's rows as its nodes name them; empty when the view shows a tree.
    std::vector<std::wstring> listedNames() {
        BTree root;
        BTable objects;
        std::vector<std::wstring> out;
        if (db->getList(root, objects) != RESULT_OK) return out;
        for (int row = 0; row < objects.count(); ++row) out.push_back(nameAt(row));
        return out;
    }
    std::wstring nameAt(int row) {
        BTree node;
        std::wstring name;
        if (db->getListNode(row, node) == RESULT_OK) node.getValue(L"name", name);
        return name;
    }
    // The names of the tree's top-level nodes (the tree is made when the list has none).
    std::vector<std::wstring> treeNames() {
        BTree root;
        db->getTree(root);
        std::vector<std::wstring> out;
        for (unsigned i = 0; i < root.count(); ++i) {
            std::wstring name;
            root.at(i).getValue(L"name", name);
            out.push_back(name);
        }
        return out;
    }
    bool listed() {
        BTree root;
        BTable objects;
        return db->getList(root, objects) == RESULT_OK;
    }
    std::string current() {
        std::string id;
        db->getCurrentObjectId(id);
        return id;
    }
    static void runLater() {
        kiv_runlater_run();
        kiv_runlater_run();
    }

    kivtest::RunLaterHost host;
    IDataTable* table = nullptr;
    ITableDataView* view = nullptr;
    IDBView* db = nullptr;
    std::vector<std::string> ids;
};

TEST_F(DBViewListTest, EveryObjectInTableOrderIsListedWithoutTreeNodes) {
    BTree root;
    BTable objects;
    ASSERT_EQ(db->getList(root, objects), RESULT_OK);
    EXPECT_EQ(root.count(), 0u) << "no node per object";
    EXPECT_EQ(objects.count(), 3);
    EXPECT_EQ(listedNames(), (std::vector<std::wstring>{L"c", L"a", L"b"}));
    BTree past;
    EXPECT_EQ(db->getListNode(3, past), RESULT_NONE);
    EXPECT_EQ(db->getListNode(-1, past), RESULT_NONE);

    EXPECT_EQ(current(), ids[0]) << "the cursor starts on the first object";
    BTree first;
    BTree again;
    ASSERT_EQ(db->getListNode(0, first), RESULT_OK);
    ASSERT_EQ(db->findNode(ids[0], again), RESULT_OK);
    EXPECT_TRUE(first.is(again)) << "one node per object, made once";
    EXPECT_EQ(first.type(), BTree::OBJECT_NODE);
    std::string id;
    BTree cursor;
    ASSERT_EQ(db->getCurrentNode(id, cursor), RESULT_OK);
    EXPECT_TRUE(cursor.is(first));
    EXPECT_EQ(db->findNode("no such id", past), RESULT_NONE);

    // A reader of the tree gets the tree of every object; the rows stay the same.
    EXPECT_EQ(treeNames(), (std::vector<std::wstring>{L"c", L"a", L"b"}));
    EXPECT_FALSE(listed());
    EXPECT_EQ(nameAt(1), L"a") << "a row is the tree's top-level node once the tree is made";
    EXPECT_EQ(current(), ids[0]);
}

TEST_F(DBViewListTest, ASortFilterOrGroupingSwitchesToATreeAndBack) {
    ASSERT_EQ(listedNames(), (std::vector<std::wstring>{L"c", L"a", L"b"}));
    mvc3test::FilterDouble filter;
    filter.answer = [this](const std::string& id) {
        return id == ids[1] ? RESULT_NONE : RESULT_OK;
    };
    kiv::IComponent* grouping = make("kiv.mvc3.GroupByFieldTree");
    ASSERT_NE(grouping, nullptr);
    kiv::mvc3::IGroupByFieldTree::cast(grouping)->addGroupByField(L"name");
    // A text filter plugged while it has no field passes every object: the list stays.
    auto* text = kiv::mvc3::IStringFilter::cast(make("kiv.mvc3.StringFilter"));
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(view->addDataViewFilter(text));
    view->requestRegen();
    ASSERT_EQ(listedNames(), (std::vector<std::wstring>{L"c", L"a", L"b"}));
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<void()> unset;
        std::vector<std::wstring> shown;  // the tree's top level
    };
    const Case cases[] = {
        {"a sort field",
         [&] { db->setSortField(L"name", true); },
         [&] { db->setSortField(L"", true); },
         {L"a", L"b", L"c"}},
        {"a plugged filter",
         [&] { view->addDataViewFilter(&filter); },
         [&] { view->removeDataViewFilter(&filter); },
         {L"c", L"b"}},
        {"a plugged text filter's text",
         [&] {
             text->setFieldName(L"name");
             text->setFilterValue(L"c");
         },
         [&] {
             text->setFieldName(L"");
             text->setFilterValue(L"");
         },
         {L"c"}},
        {"a filter of the DB view",
         [&] { db->addFilter(L"n", L"kiv.mvc3.IntFilter"); },
         [&] { db->clearFilters(); },
         {L"c", L"a", L"b"}},
        {"a tree builder",
         [&] { view->setTreeBuilder(grouping); },
         [&] { view->removeTreeBuilder(); },
         {L"", L"", L""}},
    };
    for (const Case& c : cases) {
        c.set();
        view->requestRegen();
        EXPECT_FALSE(listed()) << c.what;
        EXPECT_EQ(treeNames(), c.shown) << c.what;
        EXPECT_EQ(nameAt(0), c.shown.front()) << c.what << ": a row is the tree's top level";
        c.unset();
        view->requestRegen();
        EXPECT_EQ(listedNames(), (std::vector<std::wstring>{L"c", L"a", L"b"})) << c.what;
        EXPECT_EQ(current(), ids[0]) << c.what;
    }
}

// The cursor is on an object on a row of the list and on an object's node of a tree, not on a
// group node.
TEST_F(DBViewListTest, TheCursorIsOnAnObjectOnAnObjectsNodeAlone) {
    ASSERT_TRUE(listed());
    ASSERT_EQ(db->selectObject(ids[1], L""), RESULT_OK);
    EXPECT_EQ(db->cursorOnObject(), RESULT_OK) << "a row of the list";
    kiv::IComponent* grouping = make("kiv.mvc3.GroupByFieldTree");
    kiv::mvc3::IGroupByFieldTree::cast(grouping)->addGroupByField(L"name");
    ASSERT_TRUE(view->setTreeBuilder(grouping));
    view->requestRegen();
    BTree root;
    ASSERT_EQ(db->getTree(root), RESULT_OK);
    ASSERT_GT(root.count(), 0u);
    const std::string group = root.at(0).id();
    ASSERT_EQ(db->selectObject(group, L""), RESULT_OK);
    ASSERT_EQ(current(), group);
    EXPECT_EQ(db->cursorOnObject(), RESULT_NONE) << "a group node";
    ASSERT_EQ(db->selectObject(ids[1], L""), RESULT_OK);
    EXPECT_EQ(db->cursorOnObject(), RESULT_OK) << "an object's node of the tree";
}

TEST_F(DBViewListTest, AppendsRemovalsAndEditsAfterTheListKeepItRight) {
    ASSERT_EQ(listedNames(), (std::vector<std::wstring>{L"c", L"a", L"b"}));
    BTree kept;
    ASSERT_EQ(db->findNode(ids[2], kept), RESULT_OK);
    BTree gone;
    ASSERT_EQ(db->findNode(ids[1], gone), RESULT_OK);

    const std::string added = append(L"d");
    runLater();
    EXPECT_EQ(listedNames(), (std::vector<std::wstring>{L"c", L"a", L"b", L"d"}));
    ASSERT_EQ(db->selectObject(added, L""), RESULT_OK);
    runLater();
    EXPECT_EQ(current(), added);

    // The removed cursor object's place goes to the object after it, the last when none is.
    ASSERT_EQ(table->removeObjects({added}), RESULT_OK);
    runLater();
    EXPECT_EQ(listedNames(), (std::vector<std::wstring>{L"c", L"a", L"b"}));
    EXPECT_EQ(current(), ids[2]);
    ASSERT_EQ(db->selectObject(ids[1], L""), RESULT_OK);
    ASSERT_EQ(table->removeObjects({ids[1]}), RESULT_OK);
    runLater();
    EXPECT_EQ(listedNames(), (std::vector<std::wstring>{L"c", L"b"}));
    EXPECT_EQ(current(), ids[2]);
    EXPECT_EQ(db->findNode(ids[1], gone), RESULT_NONE);

    // An edit through the table and one through a node: the list and its nodes read them.
    table->setWString(ids[2], L"name", L"B");
    runLater();
    BTree found;
    ASSERT_EQ(db->findNode(ids[2], found), RESULT_OK);
    EXPECT_TRUE(found.is(kept)) << "the node of an object still listed is kept";
    kiv::data::Record value;
    value.setValueByName("", std::wstring(L"C"));
    ASSERT_EQ(db->commitEdit(ids[0], L"name", value), RESULT_OK);
    std::wstring stored;
    ASSERT_EQ(table->getWString(ids[0], L"name", stored), RESULT_OK);
    EXPECT_EQ(stored, L"C");
    EXPECT_EQ(listedNames(), (std::vector<std::wstring>{L"C", L"B"}));

    // Every object removed: an empty list, no cursor.
    ASSERT_EQ(table->removeObjects({ids[0], ids[2]}), RESULT_OK);
    runLater();
    EXPECT_TRUE(listed());
    EXPECT_TRUE(listedNames().empty());
    EXPECT_EQ(current(), "");
}

TEST_F(DBViewListTest, TheCursorsPlaceFollowsRowsRemovedAboveIt) {
    for (const wchar_t* name : {L"d", L"e", L"f", L"g"}) append(name);
    runLater();
    ASSERT_EQ(db->selectObject(ids[3], L""), RESULT_OK);
    runLater();
    ASSERT_EQ(current(), ids[3]);
    ASSERT_EQ(table->removeObjects({ids[0], ids[1]}), RESULT_OK);
    runLater();
    ASSERT_EQ(listedNames(), (std::vector<std::wstring>{L"b", L"d", L"e", L"f", L"g"}));
    ASSERT_EQ(current(), ids[3]);
    // The cursor now stands on row 1: its object's place goes to the one after it there.
    ASSERT_EQ(table->removeObjects({ids[3]}), RESULT_OK);
    runLater();
    EXPECT_EQ(current(), ids[4]);
}

TEST_F(DBViewListTest, ACursorSetOnATreeKeepsItsRowOnceTheListIsBack) {
    db->setSortField(L"name", true);
    view->requestRegen();
    ASSERT_FALSE(listed());
    ASSERT_EQ(db->selectObject(ids[2], L""), RESULT_OK);
    runLater();
    db->setSortField(L"", true);
    view->requestRegen();
    ASSERT_EQ(listedNames(), (std::vector<std::wstring>{L"c", L"a", L"b"}));
    ASSERT_EQ(current(), ids[2]);
    // The cursor stood on the last row: the last object left takes its place.
    ASSERT_EQ(table->removeObjects({ids[2]}), RESULT_OK);
    runLater();
    EXPECT_EQ(listedNames(), (std::vector<std::wstring>{L"c", L"a"}));
    EXPECT_EQ(current(), ids[1]);
}

}  // namespace
