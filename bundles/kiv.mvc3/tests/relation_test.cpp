// Parent-child relations: filtering by "oid" and by a key field, values of different types that
// match by their text, cascading deletes, child changes told to the parent's views once per
// handle of the child table, a child's reset that edits the parent only when it logged a change,
// a cycle of relations that answers once, and a child view's add that follows the relation.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/iparentchildrelation.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "mvc3_testsupport.h"
#include "recordingview.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::mvc3::IDataTable;
using kiv::mvc3::IParentChildRelation;

const std::wstring kParent = L"mvc3test.Parent";
const std::wstring kChild = L"mvc3test.Child";

class RelationTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kParent, {{L"no", L"int32"}});
        mvc3test::registerMeta(
            kChild, {{L"owner", L"string"}, {L"text", L"wstring"}, {L"number", L"int32"}});
        freshTables();
    }

    // New, empty parent and child tables and a relation not yet linked.
    void freshTables() {
        parent = makeTable();
        child = makeTable();
        parent->setMetaID(kParent);
        child->setMetaID(kChild);
        relation = IParentChildRelation::cast(make("kiv.mvc3.ParentChildRelation"));
    }

    void link(const std::wstring& parentField, const std::wstring& childField) {
        ASSERT_EQ(relation->setRelation(parentField, childField), RESULT_OK);
        ASSERT_TRUE(relation->setChildDataTable(child));
        ASSERT_TRUE(relation->setParentDataTable(parent));
        ASSERT_TRUE(relation->isReady());
    }

    void addChild(const std::string& id, const std::string& owner, const std::wstring& text,
                  int number) {
        int index = -1;
        // Appended while no parent is current: the link fields are written here.
        ASSERT_EQ(child->appendObjectById(id, index), RESULT_OK);
        child->setString(id, L"owner", owner);
        child->setWString(id, L"text", text);
        child->setInt32(id, L"number", number);
    }

    // A table's objects as stored.
    static kiv::ByteArray stored(IDataTable* source) {
        kiv::BTable table;
        source->getTable(table);
        kiv::ByteArray bytes(0, 512);
        table.write(bytes);
        return bytes;
    }

    // A view over the table with an action plugged into the slot named.
    kiv::mvc3::ITableDataView* viewWithAction(IDataTable* table, const char* slot,
                                              kiv::IComponent*& action) {
        auto* view = kiv::mvc3::ITableDataView::cast(make("kiv.mvc3.TableDataView"));
        action = make("kiv.common.Action");
        if (view == nullptr || action == nullptr || !view->installPlugToSlot(slot, action)) {
            return nullptr;
        }
        view->setDataTable(table);
        return view;
    }

    static bool enabled(kiv::IComponent* action) {
        bool on = false;
        kivtest::call(action, "getEnabled", on);
        return on;
    }

    static void settle() {
        kiv_runlater_run();
        kiv_runlater_run();
    }

    std::vector<std::string> visibleChildren() {
        std::vector<std::string> ids;
        child->getIdArray(ids);
        return ids;
    }

    IDataTable* parent = nullptr;
    IDataTable* child = nullptr;
    IParentChildRelation* relation = nullptr;
};

TEST_F(RelationTest, TheChildShowsTheObjectsOfTheCurrentParentByOid) {
    addChild("c1", "p1", L"", 0);
    addChild("c2", "p2", L"", 0);
    link(L"oid", L"owner");
    int index = -1;
    ASSERT_EQ(parent->appendObjectById("p1", index), RESULT_OK);  // becomes the current parent
    EXPECT_EQ(visibleChildren(), std::vector<std::string>({"c1"}));
    ASSERT_EQ(parent->setCurrentObject("p2", L"", false), RESULT_OK);
    EXPECT_EQ(visibleChildren(), std::vector<std::string>({"c2"}));
    std::string current;
    EXPECT_EQ(child->getParentObjectId(current), RESULT_OK);
    EXPECT_EQ(current, "p2");
    // A child appended now links itself to the current parent.
    std::string fresh;
    ASSERT_EQ(child->appendObject(fresh), RESULT_OK);
    std::string owner;
    EXPECT_EQ(child->getString(fresh, L"owner", owner), RESULT_OK);
    EXPECT_EQ(owner, "p2");
}

// A current parent that is no object (a group node of the parent's view) shows the children
// linked to nothing, as no parent does, and not those linked to its own id.
TEST_F(RelationTest, AParentThatIsNoObjectShowsTheChildrenLinkedToNothing) {
    addChild("ofP1", "p1", L"", 0);
    addChild("emptyLink", "", L"", 0);
    addChild("ofGroup", "g1", L"", 0);
    int index = -1;
    ASSERT_EQ(child->appendObjectById("noLink", index), RESULT_OK);
    link(L"oid", L"owner");
    ASSERT_EQ(parent->appendObjectById("p1", index), RESULT_OK);
    const std::vector<std::string> unlinked{"emptyLink", "noLink"};
    struct Step {
        const char* parent;
        bool noObject;
        std::vector<std::string> shown;
    };
    const Step steps[] = {
        {"g1", true, unlinked},     {"p1", false, {"ofP1"}}, {"", true, unlinked},
        {"g1", false, {"ofGroup"}}, {"g2", true, unlinked},
    };
    for (const Step& step : steps) {
        relation->setParentObject("-", false);
        ASSERT_EQ(relation->setParentObject(step.parent, step.noObject), RESULT_OK);
        EXPECT_EQ(visibleChildren(), step.shown) << step.parent << " " << step.noObject;
    }
}

// A child appended while the current parent is a group node is linked to nothing: it shows
// there at once and under no parent, not under an object.
TEST_F(RelationTest, AChildAppendedUnderAGroupNodeIsLinkedToNothing) {
    addChild("ofP1", "p1", L"", 0);
    link(L"oid", L"owner");
    int index = -1;
    ASSERT_EQ(parent->appendObjectById("p1", index), RESULT_OK);
    ASSERT_EQ(relation->setParentObject("g1", true), RESULT_OK);
    std::string fresh;
    ASSERT_EQ(child->appendObject(fresh), RESULT_OK);
    std::string owner;
    child->getString(fresh, L"owner", owner);
    EXPECT_EQ(owner, "");
    EXPECT_EQ(visibleChildren(), std::vector<std::string>({fresh}));
    ASSERT_EQ(relation->setParentObject("", false), RESULT_OK);
    EXPECT_EQ(visibleChildren(), std::vector<std::string>({fresh}));
    ASSERT_EQ(relation->setParentObject("p1", false), RESULT_OK);
    EXPECT_EQ(visibleChildren(), std::vector<std::string>({"ofP1"}));
}

// A view of the child table filters the children of the current parent alone.
TEST_F(RelationTest, AChildViewsFiltersTestTheCurrentParentsChildren) {
    addChild("c1", "p1", L"", 1);
    addChild("c2", "p2", L"", 5);
    addChild("c3", "p1", L"", 3);
    addChild("c4", "p1", L"", 4);
    link(L"oid", L"owner");
    int index = -1;
    ASSERT_EQ(parent->appendObjectById("p1", index), RESULT_OK);
    ASSERT_EQ(visibleChildren(), std::vector<std::string>({"c1", "c3", "c4"}));
    auto* view = kiv::mvc3::ITableDataView::cast(make("kiv.mvc3.TableDataView"));
    auto* filter = kiv::mvc3::IIntFilter::cast(make("kiv.mvc3.IntFilter"));
    ASSERT_TRUE(view && filter);
    view->setDataTable(child);
    filter->setFieldName(L"number");
    filter->setHasMinValue(true);
    filter->setMinValue(2);
    ASSERT_TRUE(view->addDataViewFilter(filter));
    auto shown = [&] {
        view->requestRegen();
        kiv::BTree root;
        view->getTree(root);
        std::vector<std::string> out;
        for (unsigned i = 0; i < root.count(); ++i) out.push_back(root.at(i).id());
        return out;
    };
    EXPECT_EQ(shown(), std::vector<std::string>({"c3", "c4"}));
    filter->setHasMaxValue(true);
    filter->setMaxValue(3);
    EXPECT_EQ(shown(), std::vector<std::string>({"c3"}));
    ASSERT_EQ(parent->setCurrentObject("p2", L"", false), RESULT_OK);
    filter->setMaxValue(5);
    EXPECT_EQ(shown(), std::vector<std::string>({"c2"}));
}

TEST_F(RelationTest, AnOidLinkOfAnyKindMatchesByItsText) {
    struct Case {
        const char* what;
        const wchar_t* childField;
    };
    const Case cases[] = {
        {"int32 link", L"number"},
        {"wide text link", L"text"},
        {"narrow text link", L"owner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshTables();
        addChild("seven", "7", L"7", 7);
        addChild("eight", "8", L"8", 8);
        link(L"oid", c.childField);
        int index = -1;
        ASSERT_EQ(parent->appendObjectById("7", index), RESULT_OK);  // the current parent
        EXPECT_EQ(visibleChildren(), std::vector<std::string>({"seven"}));
        ASSERT_EQ(parent->appendObjectById("9", index), RESULT_OK);
        EXPECT_EQ(visibleChildren(), std::vector<std::string>());
        // The cascade of a removed parent deletes its children only.
        ASSERT_EQ(relation->setCascadeDelete(true), RESULT_OK);
        ASSERT_EQ(parent->deleteObject("7"), RESULT_OK);
        int count = 0;
        child->count(count);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(child->objectIndex("eight", index), RESULT_OK);
        EXPECT_GE(index, 0);
    }
}

TEST_F(RelationTest, KeyValuesOfDifferentTypesMatchByTheirText) {
    struct Case {
        const char* what;
        const wchar_t* childField;
        int parentKey;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"int 7 against text \"7\"", L"text", 7, {"seven"}},
        {"int 7 against int 7 and not int 8", L"number", 7, {"seven"}},
        {"int 9 matches nothing", L"number", 9, {}},
    };
    addChild("seven", "", L"7", 7);
    addChild("eight", "", L"8", 8);
    for (const Case& c : cases) {
        relation->removeChildDataTable();
        relation->removeParentDataTable();
        link(L"no", c.childField);
        const std::string parentId = std::string("p") + c.what;
        int index = -1;
        ASSERT_EQ(parent->appendObjectById(parentId, index), RESULT_OK);
        ASSERT_EQ(parent->setInt32(parentId, L"no", c.parentKey), RESULT_OK);
        relation->setParentObject("", false);
        ASSERT_EQ(relation->setParentObject(parentId, false), RESULT_OK) << c.what;
        EXPECT_EQ(visibleChildren(), c.expected) << c.what;
    }
}

TEST_F(RelationTest, RemovingAParentDeletesItsChildrenOnlyWithCascade) {
    addChild("c1", "p1", L"", 0);
    addChild("c2", "p2", L"", 0);
    link(L"oid", L"owner");
    int index = -1;
    parent->appendObjectById("p1", index);
    parent->appendObjectById("p2", index);
    ASSERT_EQ(relation->setCascadeDelete(false), RESULT_OK);
    ASSERT_EQ(parent->deleteObject("p1"), RESULT_OK);
    int count = 0;
    child->count(count);
    EXPECT_EQ(count, 2) << "cascade off";
    ASSERT_EQ(relation->setCascadeDelete(true), RESULT_OK);
    ASSERT_EQ(parent->deleteObject("p2"), RESULT_OK);
    child->count(count);
    EXPECT_EQ(count, 1) << "only p2's child went";
    EXPECT_EQ(child->objectIndex("c1", index), RESULT_OK);
    EXPECT_GE(index, 0);
}

// A change to the child table reaches the parent's views from each handle of the child table,
// the child itself and a handle sharing its table that has no relation of its own: once per
// handle.
TEST_F(RelationTest, AChildTablesChangesReachTheParentsViewsOncePerHandle) {
    link(L"oid", L"owner");
    int index = -1;
    ASSERT_EQ(parent->appendObjectById("p1", index), RESULT_OK);
    mvc3test::RecordingView parentView;
    parent->addDataView(&parentView);
    // How often the parent's views heard the code since the last call.
    const auto heard = [&parentView](int code) {
        const std::string line = "child " + std::to_string(code);
        const auto count = std::count(parentView.journal.begin(), parentView.journal.end(), line);
        parentView.journal.clear();
        return count;
    };
    ASSERT_EQ(child->appendObjectById("c1", index), RESULT_OK);
    EXPECT_EQ(heard(1), 1) << "appended through the child alone";
    IDataTable* sharer = makeTable();
    ASSERT_EQ(sharer->shareTable(child), RESULT_OK);
    parentView.journal.clear();
    ASSERT_EQ(sharer->appendObjectById("c2", index), RESULT_OK);
    EXPECT_EQ(heard(1), 2) << "appended through the sharer";
    ASSERT_EQ(sharer->deleteObject("c1"), RESULT_OK);
    EXPECT_EQ(heard(2), 2) << "deleted through the sharer";
    parent->removeDataView(&parentView);
}

// A stored parent's view browses while its child shows another parent's objects (a reset that
// logs nothing) and edits once a resize of the child logs its dropped rows, with save offered.
TEST_F(RelationTest, AChildsResetEditsTheParentOnlyWhenItLoggedAChange) {
    kivtest::RunLaterHost host;
    int index = -1;
    IDataTable* parentSource = makeTable();
    parentSource->setMetaID(kParent);
    ASSERT_EQ(parentSource->appendObjectById("p1", index), RESULT_OK);
    ASSERT_EQ(parentSource->appendObjectById("p2", index), RESULT_OK);
    IDataTable* childSource = makeTable();
    childSource->setMetaID(kChild);
    for (const char* owner : {"p1", "p2"}) {
        const std::string id = std::string("c-") + owner;
        ASSERT_EQ(childSource->appendObjectById(id, index), RESULT_OK);
        childSource->setString(id, L"owner", owner);
    }
    std::wstring error;
    ASSERT_EQ(child->readData(stored(childSource), error), RESULT_OK);
    link(L"oid", L"owner");
    ASSERT_EQ(parent->readData(stored(parentSource), error), RESULT_OK);
    ASSERT_EQ(parent->setCurrentObject("p1", L"", false), RESULT_OK);
    parent->setAutoEdit(true);
    kiv::IComponent* save = nullptr;
    auto* view = viewWithAction(parent, "SaveAction", save);
    ASSERT_TRUE(view != nullptr);
    const auto status = [view] {
        int out = 0;
        view->getStatus(out);
        return out;
    };
    settle();
    ASSERT_EQ(status(), 2);
    ASSERT_EQ(parent->setCurrentObject("p2", L"", false), RESULT_OK);
    ASSERT_EQ(visibleChildren(), std::vector<std::string>({"c-p2"}));
    settle();
    EXPECT_EQ(status(), 2) << "another parent's children shown: nothing edited";
    EXPECT_FALSE(enabled(save));
    std::vector<std::string> ids;
    ASSERT_EQ(child->resize(0, ids), RESULT_OK);
    settle();
    bool modified = false;
    ASSERT_EQ(parent->isModified(modified), RESULT_OK);
    ASSERT_TRUE(modified) << "the resize logged the dropped child";
    EXPECT_EQ(status(), 3) << "the logged resize is an edit of the parent's";
    EXPECT_TRUE(enabled(save));
    view->removeDataTable();
}

TEST_F(RelationTest, ACycleOfRelationsAnswersOnce) {
    link(L"oid", L"owner");
    // A second relation makes the parent a child of its own child: A-B-A.
    auto* back = IParentChildRelation::cast(make("kiv.mvc3.ParentChildRelation"));
    ASSERT_EQ(back->setRelation(L"oid", L"owner"), RESULT_OK);
    ASSERT_TRUE(back->setChildDataTable(parent));
    ASSERT_TRUE(back->setParentDataTable(child));
    mvc3test::RecordingView parentView;
    parent->addDataView(&parentView);
    EXPECT_EQ(parent->childChanged(3), RESULT_OK);
    int heard = 0;
    for (const std::string& line : parentView.journal) heard += line.rfind("child", 0) == 0;
    EXPECT_EQ(heard, 2) << "once from the call, once as it came round; then the climb stops";
    bool modified = true;
    EXPECT_EQ(parent->isModified(modified), RESULT_OK);
    EXPECT_FALSE(modified);
    parent->removeDataView(&parentView);
}

TEST_F(RelationTest, RelationPropertyTravelsUnderTwoKeys) {
    link(L"oid", L"owner");
    kiv::data::Record out;
    kiv::Order order;
    ASSERT_EQ(relation->getProperty("relation", out, order), RESULT_OK);
    std::wstring parentField;
    std::wstring childField;
    EXPECT_TRUE(out.getValueByName("_parentFieldName", parentField));
    EXPECT_TRUE(out.getValueByName("_childFieldName", childField));
    EXPECT_EQ(parentField, L"oid");
    EXPECT_EQ(childField, L"owner");
    kiv::data::Record half;
    half.setValueByName("_parentFieldName", std::wstring(L"no"));
    EXPECT_EQ(relation->setProperty("Relation", half, kiv::Order()), RESULT_NONE);
    relation->getRelation(parentField, childField);
    EXPECT_EQ(parentField, L"oid") << "a half property changes nothing";
    bool flag = false;
    EXPECT_EQ(relation->removeChildDataTable(), true);
    EXPECT_EQ(relation->isChildModified(flag), RESULT_NONE);
}

// A child view offers add while no relation is in force or while its parent view shows an
// object, whatever the order the tables come into the relation and when one of them leaves.
TEST_F(RelationTest, AChildViewsAddFollowsTheRelation) {
    int index = -1;
    IDataTable* childSource = makeTable();
    childSource->setMetaID(kChild);
    ASSERT_EQ(childSource->appendObjectById("c1", index), RESULT_OK);
    std::wstring error;
    ASSERT_EQ(child->readData(stored(childSource), error), RESULT_OK);
    child->setAutoEdit(true);
    kiv::IComponent* add = nullptr;
    auto* view = viewWithAction(child, "AppendAction", add);
    ASSERT_TRUE(view != nullptr);
    view->onStatusEvent(1);
    ASSERT_EQ(parent->appendObjectById("p1", index), RESULT_OK);
    ASSERT_EQ(relation->setRelation(L"oid", L"owner"), RESULT_OK);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool addOffered;
    };
    const Step steps[] = {
        {"no relation", [] {}, true},
        {"child plugged, no parent table", [&] { relation->setChildDataTable(child); }, true},
        {"parent plugged, no parent object", [&] { relation->setParentDataTable(parent); }, false},
        {"parent object", [&] { parent->setCurrentObject("p1", L"", false); }, true},
        {"group node", [&] { parent->setCurrentObject("g", L"", true); }, false},
        {"parent unplugged", [&] { relation->removeParentDataTable(); }, true},
        {"parent plugged again on the group node", [&] { relation->setParentDataTable(parent); },
         false},
        {"child unplugged", [&] { relation->removeChildDataTable(); }, true},
    };
    for (const Step& step : steps) {
        step.act();
        settle();
        EXPECT_EQ(enabled(add), step.addOffered) << step.what;
    }
    view->removeDataTable();
}

}  // namespace
