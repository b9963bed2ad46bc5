// The tree builders over a real data table and DB view: field grouping with stable group ids and
// its level sort, the parent-child data-table builder alone and as the grouping's delegate, the
// path and directory builders, their settings, properties and plug rules.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ids.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv/base/textutils.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tablemetametadefine.h"
#include "kivtest/valuesetrecord.h"
#include "mvc3_testsupport.h"

namespace {

using kiv::BTree;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::mvc3::IDataTable;
using kiv::mvc3::IDBView;
using kiv::mvc3::IDirTree;
using kiv::mvc3::IGroupByFieldTree;
using kiv::mvc3::IGroupByPathTree;
using kiv::mvc3::IParentChildDataTableTree;
using kiv::mvc3::IParentChildFieldTree;
using kiv::mvc3::ITableDataView;
using kiv::mvc3::ITreeBuilder;

const std::wstring kItemMeta = L"mvc3test.TreeItem";
const std::wstring kGroupMeta = L"kiv.ide.feature.meta.groupby";

// One object: its name and its values of the other fields (empty ones are left unset).
struct Item {
    std::wstring name;
    std::wstring kind;
    std::wstring sub;
    int n = 0;
    int type = 0;
    std::wstring parent;  // the text the parent-child builder matches
};

class TreeBuildersTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kItemMeta, {{L"name", L"wstring"},
                                           {L"kind", L"wstring"},
                                           {L"sub", L"wstring"},
                                           {L"n", L"int32"},
                                           {L"nodetype", L"int32"},
                                           {L"parent", L"wstring"}});
        mvc3test::registerMeta(kGroupMeta, {{L"group", L"wstring"}});
    }

    // A table of the items; the kind field doubles as the path of the path builders.
    IDataTable* tableOf(const std::vector<Item>& items, std::vector<std::string>& ids) {
        IDataTable* table = makeTable();
        table->setName(L"items");
        table->setMetaID(kItemMeta);
        table->setAutoEdit(true);
        for (const Item& item : items) {
            std::string id;
            table->appendObject(id);
            table->setWString(id, L"name", item.name);
            if (!item.kind.empty()) table->setWString(id, L"kind", item.kind);
            if (!item.sub.empty()) table->setWString(id, L"sub", item.sub);
            table->setInt32(id, L"n", item.n);
            table->setInt32(id, L"nodetype", item.type);
            if (!item.parent.empty()) table->setWString(id, L"parent", item.parent);
            ids.push_back(id);
        }
        return table;
    }
    ITableDataView* viewOf(IDataTable* table) {
        auto* view = ITableDataView::cast(make("kiv.mvc3.TableDataView"));
        if (view != nullptr) view->setDataTable(table);
        return view;
    }
    static kiv::IComponent* dbComponentOf(ITableDataView* view) {
        kiv::IComponent* db = nullptr;
        view->getDBView(db);
        return db;
    }
    static IDBView* dbOf(ITableDataView* view) { return IDBView::cast(dbComponentOf(view)); }

    // Runs the builder as the view does: over an emptied root of the view's DB view.
    kiv::RESULT build(ITreeBuilder* builder, IDataTable* table, ITableDataView* view,
                      std::vector<std::string> ids, BTree& root) {
        kiv::BTable objects;
        table->getTable(objects);
        dbOf(view)->getTree(root);
        root.clearChildren();
        return builder->buildTree(objects, dbComponentOf(view), root, ids);
    }

    // The tree as text: a group as its label with its children in parentheses, an object as
    // its name with its children the same way.
    static std::wstring text(const BTree& node) {
        std::wstring out;
        for (unsigned i = 0; i < node.count(); ++i) {
            const BTree& child = node.at(i);
            if (i > 0) out += L',';
            std::wstring label;
            if (child.type() == BTree::FREE_NODE) {
                child.getValue(L"group", label);
                out += L'[' + label + L']';
            } else {
                child.getValue(L"name", label);
                out += label.empty() ? L"?" : label;
            }
            if (child.count() > 0) out += L'(' + text(child) + L')';
        }
        return out;
    }

    template <class I>
    I* builder(const char* id) {
        return I::cast(make(id));
    }
    int signalsOf(kiv::IComponent* builder) {
        probes.emplace_back(std::make_unique<mvc3test::SignalProbe>());
        probes.back()->listen(builder, kiv::mvc3::signal::kTreeBuilt);
        return static_cast<int>(probes.size()) - 1;
    }

    std::vector<std::unique_ptr<mvc3test::SignalProbe>> probes;
};

TEST_F(TreeBuildersTest, FieldGroupingNestsKeysByLevelAndSortsGroups) {
    std::vector<std::string> ids;
    IDataTable* table = tableOf({{L"o1", L"A~B", L"x", 1},
                                 {L"o2", L"A", L"B", 2},
                                 {L"o3", L"", L"y", 3},
                                 {L"o4", L"A", L"B", 4},
                                 {L"o5", L"C", L"", 5}},
                                ids);
    ITableDataView* view = viewOf(table);
    auto* grouping = builder<IGroupByFieldTree>("kiv.mvc3.GroupByFieldTree");
    ASSERT_NE(grouping, nullptr);
    grouping->setTreeInfo(L"kind,sub");
    const int probe = signalsOf(grouping);

    struct Case {
        bool ascending;
        const wchar_t* tree;
    };
    const Case cases[] = {
        // " " groups first in both orders; "A~B" at level 1 is not "B" under "A".
        {true, L"[ ]([y](o3)),[A]([B](o2,o4)),[A~B]([x](o1)),[C]([ ](o5))"},
        {false, L"[ ]([y](o3)),[C]([ ](o5)),[A~B]([x](o1)),[A]([B](o4,o2))"},
    };
    for (const Case& c : cases) {
        dbOf(view)->setSortField(L"n", c.ascending);
        BTree root;
        EXPECT_EQ(build(grouping, table, view, ids, root), RESULT_OK);
        EXPECT_EQ(text(root), c.tree) << "ascending " << c.ascending;
    }
    EXPECT_EQ(probes[probe]->empties, 2);

    BTree root;
    EXPECT_EQ(build(grouping, table, view, {}, root), RESULT_NONE) << "no object ids";
    kiv::BTable objects;
    table->getTable(objects);
    std::vector<std::string> all = ids;
    EXPECT_EQ(grouping->buildTree(objects, nullptr, root, all), RESULT_NONE)
        << "a null DB view is refused, not dereferenced";
    grouping->clearGroupByFields();
    EXPECT_EQ(build(grouping, table, view, ids, root), RESULT_NONE) << "no group-by field";
    EXPECT_EQ(root.count(), 0u);
    EXPECT_EQ(probes[probe]->empties, 2) << "failed builds send nothing";
}

// A field that cannot be read (here a path through an empty link) puts the row in the " "
// group, whatever the field read before it gave.
TEST_F(TreeBuildersTest, AFieldThatCannotBeReadGroupsItsRowsUnderBlank) {
    std::vector<std::string> ids;
    IDataTable* table =
        tableOf({{L"o1", L"A", L"", 1}, {L"o2", L"B", L"", 2}, {L"o3", L"A", L"", 3}}, ids);
    ITableDataView* view = viewOf(table);
    auto* grouping = builder<IGroupByFieldTree>("kiv.mvc3.GroupByFieldTree");
    grouping->setTreeInfo(L"kind,parent.name");
    dbOf(view)->setSortField(L"n", true);
    BTree root;
    EXPECT_EQ(build(grouping, table, view, ids, root), RESULT_OK);
    EXPECT_EQ(text(root), L"[A]([ ](o1,o3)),[B]([ ](o2))");
}

TEST_F(TreeBuildersTest, GroupNodesKeepTheirIdsWhileTheirKeyLasts) {
    std::vector<std::string> ids;
    IDataTable* table = tableOf({{L"o1", L"A"}, {L"o2", L"B"}}, ids);
    ITableDataView* view = viewOf(table);
    auto* grouping = builder<IGroupByFieldTree>("kiv.mvc3.GroupByFieldTree");
    grouping->addGroupByField(L"kind");
    // The node id of each group, by label.
    auto groupIds = [&](std::vector<std::string> shown) {
        BTree root;
        build(grouping, table, view, shown, root);
        std::map<std::wstring, std::string> out;
        for (unsigned i = 0; i < root.count(); ++i) {
            std::wstring label;
            root.at(i).getValue(L"group", label);
            out[label] = root.at(i).id();
            EXPECT_TRUE(root.treeview()->at(root.at(i).id()).is(root.at(i)))
                << "the view's id map names the group's node";
        }
        return out;
    };
    const auto first = groupIds(ids);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(groupIds(ids), first) << "the same keys, the same node ids";
    EXPECT_EQ(groupIds({ids[0]}).at(L"A"), first.at(L"A"));
    const auto back = groupIds(ids);
    EXPECT_EQ(back.at(L"A"), first.at(L"A"));
    EXPECT_NE(back.at(L"B"), first.at(L"B"))
        << "a group missing from one build comes back with a new id";
}

// The view's regeneration keeps folded groups folded, and a flat list made after a grouped
// tree counts one level again, whether or not a group was folded before.
TEST_F(TreeBuildersTest, ARegenerationKeepsFoldsAndALaterFlatListIsOneLevel) {
    std::vector<std::string> ids;
    IDataTable* table = tableOf({{L"o1", L"A"}, {L"o2", L"B"}, {L"o3", L"A"}}, ids);
    ITableDataView* view = viewOf(table);
    kiv::IComponent* grouping = make("kiv.mvc3.GroupByFieldTree");
    IGroupByFieldTree::cast(grouping)->addGroupByField(L"kind");
    ASSERT_TRUE(view->installPlugToSlot("TreeBuilder", grouping));
    auto group = [&](const wchar_t* label) {
        BTree root;
        view->getTree(root);
        for (unsigned i = 0; i < root.count(); ++i) {
            std::wstring own;
            root.at(i).getValue(L"group", own);
            if (own == label) return root.at(i);
        }
        return BTree();
    };
    view->requestRegen();
    ASSERT_TRUE(group(L"A").isValid());
    EXPECT_TRUE(group(L"A").isExpand()) << "a new group is unfolded";
    group(L"A").unexpand();
    view->requestRegen();
    EXPECT_FALSE(group(L"A").isExpand()) << "the folded group stays folded";
    EXPECT_TRUE(group(L"B").isExpand());

    // Drops the builder from a grouped tree: the list is flat, one level, every node unfolded.
    auto flatAfterGrouped = [&](const char* what) {
        BTree root;
        view->getTree(root);
        ASSERT_EQ(root.count(), 2u) << what;
        EXPECT_GT(root.treeview()->level(), 1) << what;
        view->uninstallPlugFromSlot("TreeBuilder", grouping);
        view->requestRegen();
        view->getTree(root);
        ASSERT_EQ(root.count(), 3u) << what;
        EXPECT_EQ(root.treeview()->level(), 1) << what;
        for (unsigned i = 0; i < root.count(); ++i) EXPECT_TRUE(root.at(i).isExpand()) << what;
    };
    flatAfterGrouped("a group folded");
    ASSERT_TRUE(view->installPlugToSlot("TreeBuilder", grouping));
    view->requestRegen();
    EXPECT_TRUE(group(L"A").isExpand());
    flatAfterGrouped("nothing folded");
}

TEST_F(TreeBuildersTest, FieldGroupingListAndInfoOperations) {
    auto* grouping = builder<IGroupByFieldTree>("kiv.mvc3.GroupByFieldTree");
    grouping->setTreeInfo(L"a,,b,");
    std::wstring info = L"x";
    grouping->getTreeInfo(info);
    EXPECT_EQ(info, L"xa,b");
    EXPECT_EQ(grouping->addGroupByField(L"a"), RESULT_NONE);
    EXPECT_EQ(grouping->addGroupByField(L"c"), RESULT_OK);
    EXPECT_EQ(grouping->hasField(L"c"), RESULT_OK);
    EXPECT_EQ(grouping->hasField(L"C"), RESULT_NONE);

    EXPECT_EQ(grouping->setFreeTreeNodeInfo(L"m", L""), RESULT_OK);
    std::wstring meta, label;
    grouping->getFreeTreeNodeInfo(meta, label);
    EXPECT_EQ(meta, kGroupMeta) << "one empty name keeps both";
    EXPECT_EQ(label, L"group");

    // Properties: every part must be present; the order renames the parts.
    kiv::data::Record values;
    kiv::Order order;
    values.setValueByName("_metaID", std::wstring(L"m2"));
    EXPECT_EQ(grouping->setProperty("freetreenodeinfo", values, order), RESULT_NONE);
    values.setValueByName("label", std::wstring(L"l2"));
    kiv::Order renamed;
    renamed.addItem("_metaID");
    renamed.addItem("label");
    EXPECT_EQ(grouping->setProperty("FreeTreeNodeInfo", values, renamed), RESULT_OK);
    kiv::data::Record out;
    kiv::Order outOrder;
    EXPECT_EQ(grouping->getProperty("FreeTreeNodeInfo", out, outOrder), RESULT_OK);
    std::wstring read;
    EXPECT_TRUE(out.getValueByName("_labelFieldName", read));
    EXPECT_EQ(read, L"l2");
    EXPECT_EQ(grouping->getProperty("TreeInfo", out, outOrder), RESULT_OK);
    EXPECT_TRUE(out.getValueByName("_groupByFields", read));
    EXPECT_EQ(read, L"a,b,c");
    EXPECT_EQ(grouping->getProperty("Nothing", out, outOrder), kiv::RESULT_NO_PROPERTY);
}

TEST_F(TreeBuildersTest, ParentChildRowsGoUnderTheirParents) {
    std::vector<std::string> parentIds;
    IDataTable* parents = tableOf({{L"p1", L"K", L"", 2}, {L"p2", L"K", L"", 1}}, parentIds);
    std::vector<std::string> childIds;
    IDataTable* children = tableOf({{L"c1", L"", L"", 0, 0, L"K"},
                                    {L"c2", L"", L"", 0, 0, L"none"},
                                    {L"c3", L"", L"", 0, 0, L"K"}},
                                   childIds);
    ITableDataView* parentView = viewOf(parents);
    ITableDataView* childView = viewOf(children);
    auto* tree = builder<IParentChildDataTableTree>("kiv.mvc3.ParentChildDataTableTree");
    ASSERT_NE(tree, nullptr);
    const int probe = signalsOf(tree);
    dbOf(parentView)->setSortField(L"n", true);

    BTree root;
    tree->setTreeInfo(L"kind", L"parent");
    EXPECT_EQ(build(tree, parents, parentView, parentIds, root), RESULT_NONE) << "no child view";
    ASSERT_TRUE(tree->setChildTableDataView(childView));
    EXPECT_EQ(build(tree, parents, parentView, parentIds, root), RESULT_OK);
    EXPECT_EQ(text(root), L"p2(c1,c3),p1") << "one key, the later parent takes the rows";
    EXPECT_EQ(probes[probe]->empties, 1);

    // "oid" is the object's own id; "OID" is an ordinary (missing) field.
    for (const std::string& id : childIds) children->setWString(id, L"parent", L"");
    children->setString(childIds[1], L"parent", parentIds[0]);
    tree->setTreeInfo(L"oid", L"parent");
    build(tree, parents, parentView, parentIds, root);
    EXPECT_EQ(text(root), L"p2,p1(c2)");
    tree->setTreeInfo(L"OID", L"parent");
    build(tree, parents, parentView, parentIds, root);
    EXPECT_EQ(text(root), L"p2,p1");

    // A child view without a table: the objects are placed and sorted, the build succeeds.
    ITableDataView* bare = viewOf(nullptr);
    tree->setChildTableDataView(bare);
    tree->setTreeInfo(L"oid", L"parent");
    EXPECT_EQ(build(tree, parents, parentView, parentIds, root), RESULT_OK);
    EXPECT_EQ(text(root), L"p2,p1");

    kiv::BTable objects;
    parents->getTable(objects);
    EXPECT_EQ(tree->buildTree(objects, nullptr, root, parentIds), RESULT_NONE);
}

TEST_F(TreeBuildersTest, TheGroupingHandsItsTreeToAParentChildDelegate) {
    std::vector<std::string> parentIds;
    IDataTable* parents = tableOf({{L"p1", L"K"}, {L"p2", L"K"}}, parentIds);
    std::vector<std::string> childIds;
    IDataTable* children = tableOf({{L"c1"}, {L"c2"}}, childIds);
    children->setString(childIds[0], L"parent", parentIds[0]);
    children->setString(childIds[1], L"parent", parentIds[1]);
    ITableDataView* parentView = viewOf(parents);
    auto* grouping = builder<IGroupByFieldTree>("kiv.mvc3.GroupByFieldTree");
    auto* delegate = builder<IParentChildDataTableTree>("kiv.mvc3.ParentChildDataTableTree");
    grouping->setTreeInfo(L"kind");
    delegate->setTreeInfo(L"oid", L"parent");
    ASSERT_TRUE(grouping->installPlugToSlot("ParentChildDataTableTree", delegate));
    const int own = signalsOf(grouping);
    const int delegated = signalsOf(delegate);

    BTree root;
    EXPECT_EQ(build(grouping, parents, parentView, parentIds, root), RESULT_OK);
    EXPECT_EQ(text(root), L"[K](p1,p2)") << "the delegate's conditions fail";
    EXPECT_EQ(probes[own]->empties + probes[delegated]->empties, 0);

    delegate->setChildTableDataView(viewOf(children));
    EXPECT_EQ(build(grouping, parents, parentView, parentIds, root), RESULT_OK);
    EXPECT_EQ(text(root), L"[K](p1(c1),p2(c2))") << "child rows under the grouped objects";
    EXPECT_EQ(probes[own]->empties, 0);
    EXPECT_EQ(probes[delegated]->empties, 1) << "one signal, by the delegate";
}

TEST_F(TreeBuildersTest, SingleSlotPlugRules) {
    auto* grouping = builder<IGroupByFieldTree>("kiv.mvc3.GroupByFieldTree");
    auto* delegate = builder<IParentChildDataTableTree>("kiv.mvc3.ParentChildDataTableTree");
    auto* other = builder<IGroupByPathTree>("kiv.mvc3.GroupByPathTree");
    std::vector<kiv::IComponent*> plugs;
    EXPECT_TRUE(grouping->getPlugs("parentchilddatatabletree", plugs));
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{nullptr});
    EXPECT_FALSE(grouping->installPlugToSlot("parentchilddatatabletree", delegate))
        << "installing needs the exact name";
    EXPECT_FALSE(grouping->installPlugToSlot("ParentChildDataTableTree", other));
    EXPECT_FALSE(grouping->installPlugToSlot("ParentChildDataTableTree", nullptr));
    EXPECT_TRUE(grouping->installPlugToSlot("ParentChildDataTableTree", delegate));
    grouping->uninstallPlugFromSlot("Other", nullptr);
    grouping->uninstallPlugFromSlot("", other);
    plugs.clear();
    grouping->getPlugs("ParentChildDataTableTree", plugs);
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{delegate}) << "other names leave it";
    grouping->uninstallPlugFromSlot("", nullptr);
    plugs.clear();
    grouping->getPlugs("ParentChildDataTableTree", plugs);
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{nullptr});

    auto* inert = builder<IParentChildFieldTree>("kiv.mvc3.ParentChildFieldTree");
    ASSERT_NE(inert, nullptr);
    EXPECT_FALSE(inert->getPlugs("anything", plugs));
    EXPECT_EQ(inert->hasField(L"x"), RESULT_NONE);
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(inert->getProperty("TreeInfo", out, order), RESULT_OK);
    std::wstring parent = L"kept";
    EXPECT_TRUE(out.getValueByName("_parentFieldName", parent));
    EXPECT_EQ(parent, L"") << "the inert builder stores nothing";
}

TEST_F(TreeBuildersTest, PathGroupingGivesOneHierarchyInEitherOrder) {
    auto* paths = builder<IGroupByPathTree>("kiv.mvc3.GroupByPathTree");
    ASSERT_NE(paths, nullptr);
    paths->setTreeInfo(L"kind", 0x1002E);
    std::wstring field;
    int separator = 0;
    paths->getTreeInfo(field, separator);
    EXPECT_EQ(separator, 46) << "the separator keeps its low 16 bits";
    EXPECT_EQ(paths->hasField(L"kind"), RESULT_OK);

    struct Case {
        std::vector<Item> items;
        const wchar_t* tree;
    };
    const Case cases[] = {
        {{{L"ab", L"a.b"}, {L"a", L"a"}}, L"a(ab)"},
        {{{L"a", L"a"}, {L"ab", L"a.b"}}, L"a(ab)"},
        {{{L"a1", L"a"}, {L"a2", L"a"}, {L"ab", L"a.b"}}, L"a1(ab),a2"},
        {{{L"xyz", L"x.y.z"}}, L"[x]([y](xyz))"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ids;
        IDataTable* table = tableOf(c.items, ids);
        ITableDataView* view = viewOf(table);
        const int probe = signalsOf(paths);
        BTree root;
        EXPECT_EQ(build(paths, table, view, ids, root), RESULT_OK);
        EXPECT_EQ(text(root), c.tree);
        EXPECT_EQ(probes[probe]->empties, 1);
        EXPECT_EQ(build(paths, table, view, {}, root), RESULT_OK) << "no ids: 3, no signal";
        EXPECT_EQ(probes[probe]->empties, 1);
    }

    // Groups come before objects at every level, in either direction.
    std::vector<std::string> ids;
    IDataTable* table = tableOf({{L"m", L"m", L"", 1}, {L"gq", L"g.q", L"", 2}}, ids);
    ITableDataView* view = viewOf(table);
    for (bool ascending : {true, false}) {
        dbOf(view)->setSortField(L"n", ascending);
        BTree root;
        build(paths, table, view, ids, root);
        EXPECT_EQ(text(root), L"[g](gq),m") << "ascending " << ascending;
    }
}

TEST_F(TreeBuildersTest, DirectoryTreePutsFoldersFirst) {
    auto* dirs = builder<IDirTree>("kiv.mvc3.DirTree");
    ASSERT_NE(dirs, nullptr);
    dirs->setTreeInfo(L"kind", L"nodetype", '/');
    EXPECT_EQ(dirs->hasField(L"nodetype"), RESULT_NONE);
    std::vector<std::string> ids;
    IDataTable* table = tableOf(
        {{L"f1", L"x/f1", L"", 3, 1}, {L"f2", L"x/y/f2", L"", 2, 1}, {L"d", L"x/d", L"", 1, 0}},
        ids);
    ITableDataView* view = viewOf(table);
    const int probe = signalsOf(dirs);
    struct Case {
        const wchar_t* sortField;
        bool ascending;
        const wchar_t* tree;
    };
    const Case cases[] = {
        {L"n", true, L"[x](d,[y](f2),f1)"},
        {L"n", false, L"[x](f1,[y](f2),d)"},
        {L"", true, L"[x](f1,[y](f2),d)"},  // no sort field: the order of adding
    };
    for (const Case& c : cases) {
        dbOf(view)->setSortField(c.sortField, c.ascending);
        BTree root;
        EXPECT_EQ(build(dirs, table, view, ids, root), RESULT_OK);
        EXPECT_EQ(text(root), c.tree)
            << "sort field '" << kiv::toString(c.sortField) << "' " << c.ascending;
    }
    EXPECT_EQ(probes[probe]->empties, 3);

    // Rows whose type cannot be read are left out; none left gives 0 and no signal.
    dirs->setTreeInfo(L"kind", L"missing", '/');
    BTree root;
    EXPECT_EQ(build(dirs, table, view, ids, root), RESULT_NONE);
    EXPECT_EQ(root.count(), 0u);
    EXPECT_EQ(probes[probe]->empties, 3);
    kiv::BTable objects;
    table->getTable(objects);
    EXPECT_EQ(dirs->buildTree(objects, nullptr, root, ids), RESULT_OK) << "no DB view: nothing";

    kiv::data::Record values;
    values.setValueByName("_pathFieldName", std::wstring(L"p"));
    values.setValueByName("_typeFieldName", std::wstring(L"t"));
    values.setValueByName("_separator", 92);
    EXPECT_EQ(dirs->setProperty("treeinfo", values, kiv::Order()), RESULT_OK);
    std::wstring path, type;
    int separator = 0;
    dirs->getTreeInfo(path, type, separator);
    EXPECT_EQ(path + L"|" + type, L"p|t");
    EXPECT_EQ(separator, 92);
}

TEST_F(TreeBuildersTest, AViewShowsItsBuildersTree) {
    std::vector<std::string> ids;
    IDataTable* table = tableOf({{L"o1", L"B"}, {L"o2", L"A"}, {L"o3", L"B"}}, ids);
    ITableDataView* view = viewOf(table);
    auto* grouping = builder<IGroupByFieldTree>("kiv.mvc3.GroupByFieldTree");
    grouping->setTreeInfo(L"kind");
    ASSERT_TRUE(view->setTreeBuilder(grouping));
    dbOf(view)->setSortField(L"n", true);
    BTree root;
    view->getTree(root);
    EXPECT_EQ(text(root), L"[A](o2),[B](o1,o3)");
}

// Integer fields group by their values (groups in the view's descending order), a repeated
// value joining the group its first row made under the same parent, through regroupings that
// move rows between groups and a row whose cells hold no value.
TEST_F(TreeBuildersTest, IntegerFieldsGroupRowsByTheirValues) {
    std::vector<std::string> ids;
    IDataTable* table = tableOf({{L"o1", L"", L"", 5, 2},
                                 {L"o2", L"", L"", 5, -1},
                                 {L"o3", L"", L"", 5, 2},
                                 {L"o4", L"", L"", -3, 2},
                                 {L"o5", L"", L"", 5, -1},
                                 {L"o6", L"", L"", 0, 10}},
                                ids);
    ITableDataView* view = viewOf(table);
    auto* grouping = builder<IGroupByFieldTree>("kiv.mvc3.GroupByFieldTree");
    grouping->setTreeInfo(L"nodetype,n");
    view->setTreeBuilder(grouping);
    struct Step {
        const char* what;
        std::function<void()> change;
        const wchar_t* tree;
    };
    const Step steps[] = {
        {"built", [] {}, L"[10]([0](o6)),[2]([5](o1,o3),[-3](o4)),[-1]([5](o2,o5))"},
        {"rows moved between groups",
         [&] {
             table->setInt32(ids[0], L"nodetype", -1);
             table->setInt32(ids[3], L"n", 5);
             table->setInt32(ids[5], L"nodetype", 2);
         },
         L"[2]([5](o3,o4),[0](o6)),[-1]([5](o1,o2,o5))"},
        {"a row without values",
         [&] {
             std::string id;
             table->appendObject(id);
             table->setWString(id, L"name", L"o7");
         },
         L"[ ]([ ](o7)),[2]([5](o3,o4),[0](o6)),[-1]([5](o1,o2,o5))"},
    };
    for (const Step& step : steps) {
        step.change();
        view->requestRegen();
        BTree root;
        view->getTree(root);
        EXPECT_EQ(text(root), step.tree) << step.what;
    }
}

// Groups of a set-typed field go in the set's order, not by their stored texts.
TEST_F(TreeBuildersTest, SetFieldGroupsGoInTheSetsOrder) {
    kiv::data::Record state;
    kivtest::valueSetRecord(state, L"mvc3teststate", "wstring",
                            {{L"open", L"待处理"}, {L"doing", L"处理中"}, {L"done", L"已完成"}});
    kiv::getMetaManager().add(L"mvc3teststate", std::make_unique<kiv::BTableMetaMetaDefine>(state));
    const std::wstring meta = L"mvc3test.StateItem";
    mvc3test::registerMeta(meta,
                           {{L"name", L"wstring"}, {L"state", L"mvc3teststate"}, {L"n", L"int32"}});
    IDataTable* table = makeTable();
    table->setName(L"states");
    table->setMetaID(meta);
    table->setAutoEdit(true);
    std::vector<std::string> ids;
    const wchar_t* states[] = {L"done", L"open", L"doing", L"open"};
    for (int i = 0; i < 4; ++i) {
        std::string id;
        table->appendObject(id);
        table->setWString(id, L"name", L"o" + std::to_wstring(i + 1));
        table->setWString(id, L"state", states[i]);
        table->setInt32(id, L"n", i);
        ids.push_back(id);
    }
    ITableDataView* view = viewOf(table);
    auto* grouping = builder<IGroupByFieldTree>("kiv.mvc3.GroupByFieldTree");
    grouping->setTreeInfo(L"state");
    for (const bool ascending : {true, false}) {
        dbOf(view)->setSortField(L"n", ascending);
        BTree root;
        EXPECT_EQ(build(grouping, table, view, ids, root), RESULT_OK);
        EXPECT_EQ(text(root), ascending ? L"[待处理](o2,o4),[处理中](o3),[已完成](o1)"
                                        : L"[已完成](o1),[处理中](o3),[待处理](o4,o2)");
    }
}

// A view's regrouping keeps the nodes of the groups and objects it still shows, and its tree is
// the one a new view makes: an object appended under a group or into a new one, a sort value
// changed into a tie (ties in the table's order), a filter that hides objects and whole groups.
TEST_F(TreeBuildersTest, AViewsRegroupingKeepsTheNodesItStillShows) {
    std::vector<std::string> ids;
    IDataTable* table =
        tableOf({{L"o1", L"B", L"", 1}, {L"o2", L"A", L"", 2}, {L"o3", L"B", L"", 3}}, ids);
    // A view grouping by kind, sorted by n, showing the objects with n at least `min`.
    auto groupedView = [&](int min) {
        ITableDataView* view = viewOf(table);
        auto* grouping = builder<IGroupByFieldTree>("kiv.mvc3.GroupByFieldTree");
        grouping->setTreeInfo(L"kind");
        view->setTreeBuilder(grouping);
        dbOf(view)->setSortField(L"n", true);
        if (min > 0) {
            dbOf(view)->addFilter(L"n", L"kiv.mvc3.IntFilter");
            kiv::IComponent* filter = nullptr;
            dbOf(view)->getFilter(0, filter);
            kiv::mvc3::IIntFilter::cast(filter)->setHasMinValue(true);
            kiv::mvc3::IIntFilter::cast(filter)->setMinValue(min);
        }
        return view;
    };
    auto treeOf = [](ITableDataView* view) {
        BTree root;
        view->getTree(root);
        return text(root);
    };
    ITableDataView* view = groupedView(0);
    ASSERT_EQ(treeOf(view), L"[A](o2),[B](o1,o3)");
    BTree root;
    view->getTree(root);
    const BTree groupA = root.at(0);
    const BTree groupB = root.at(1);
    const BTree leafO2 = groupA.at(0);
    auto append = [&](const wchar_t* name, const wchar_t* kind, int n) {
        std::string id;
        table->appendObject(id);
        table->setWString(id, L"name", name);
        table->setWString(id, L"kind", kind);
        table->setInt32(id, L"n", n);
        ids.push_back(id);
    };

    struct Step {
        const char* what;
        std::function<void()> change;
        int min;
        const wchar_t* tree;
    };
    kiv::mvc3::IIntFilter* filter = nullptr;
    const Step steps[] = {
        {"appended under a group", [&] { append(L"o4", L"B", 0); }, 0, L"[A](o2),[B](o4,o1,o3)"},
        {"appended into a new group", [&] { append(L"o5", L"C", 5); }, 0,
         L"[A](o2),[B](o4,o1,o3),[C](o5)"},
        {"a sort value changed into a tie", [&] { table->setInt32(ids[2], L"n", 0); }, 0,
         L"[A](o2),[B](o3,o4,o1),[C](o5)"},
        {"a filter hides objects",
         [&] {
             IDBView* db = dbOf(view);
             db->addFilter(L"n", L"kiv.mvc3.IntFilter");
             kiv::IComponent* component = nullptr;
             db->getFilter(0, component);
             filter = kiv::mvc3::IIntFilter::cast(component);
             filter->setHasMinValue(true);
             filter->setMinValue(1);
         },
         1, L"[A](o2),[B](o1),[C](o5)"},
        {"a filter hides whole groups", [&] { filter->setMinValue(3); }, 3, L"[C](o5)"},
    };
    for (const Step& step : steps) {
        step.change();
        view->requestRegen();
        EXPECT_EQ(treeOf(view), step.tree) << step.what;
        EXPECT_EQ(treeOf(view), treeOf(groupedView(step.min))) << step.what;
        if (step.min > 2) continue;
        view->getTree(root);
        EXPECT_TRUE(root.at(0).is(groupA)) << step.what << ": the group node is kept";
        EXPECT_TRUE(root.at(1).is(groupB)) << step.what << ": the group node is kept";
        EXPECT_TRUE(groupA.at(0).is(leafO2)) << step.what << ": an unchanged group keeps its nodes";
    }
    EXPECT_FALSE(groupA.parent().isValid()) << "a group no longer shown leaves the tree";
    BTree found;
    EXPECT_EQ(dbOf(view)->findNode(ids[1], found), RESULT_NONE) << "its objects with it";
}

}  // namespace

namespace {

// In a parent-child tree the child table's objects are nodes of the parent view's tree, but no
// objects of its table: an input of the parent's fields does not edit them.
TEST_F(TreeBuildersTest, AChildTablesNodeInTheParentViewIsNoObjectOfIt) {
    std::vector<std::string> parentIds;
    IDataTable* parents = tableOf({{L"p1", L"K", L"", 2}}, parentIds);
    std::vector<std::string> childIds;
    IDataTable* children = tableOf({{L"c1", L"", L"", 0, 0, L"K"}}, childIds);
    ITableDataView* parentView = viewOf(parents);
    ITableDataView* childView = viewOf(children);
    auto* tree = builder<IParentChildDataTableTree>("kiv.mvc3.ParentChildDataTableTree");
    tree->setTreeInfo(L"kind", L"parent");
    ASSERT_TRUE(tree->setChildTableDataView(childView));
    ASSERT_TRUE(parentView->setTreeBuilder(tree));
    IDBView* db = dbOf(parentView);
    BTree child;
    ASSERT_EQ(db->findNode(childIds[0], child), RESULT_OK);
    ASSERT_EQ(child.type(), BTree::OBJECT_NODE);
    ASSERT_EQ(db->selectObject(parentIds[0], L""), RESULT_OK);
    EXPECT_EQ(db->cursorOnObject(), RESULT_OK);
    ASSERT_EQ(db->selectObject(childIds[0], L""), RESULT_OK);
    std::string current;
    db->getCurrentObjectId(current);
    ASSERT_EQ(current, childIds[0]);
    EXPECT_EQ(db->cursorOnObject(), RESULT_NONE);
}

}  // namespace
