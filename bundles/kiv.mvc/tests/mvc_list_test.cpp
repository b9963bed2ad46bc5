// The business-object list: index and cursor, the prefix filter, child lists following their
// parent's cursor, editing, the delete question and the action states.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kiv/component/action.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/runlaterhost.h"
#include "mvclisttesting.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::mvc::BusinessObjectListImpl;
using mvctest::fillObject;

class MvcList : public mvctest::MvcListTest {
protected:
    // A loaded main list of orders "g0", "g1", ... with the given names.
    BusinessObjectListImpl* namedOrders(std::initializer_list<const wchar_t*> names) {
        BusinessObjectListImpl* list = newList("orders", "Order");
        int serial = 0;
        for (const wchar_t* name : names) {
            fillObject(rootOf(list).push("Order"), "g" + std::to_string(serial), name, serial);
            ++serial;
        }
        list->rebuildIndex(false);
        return list;
    }
};

TEST_F(MvcList, ANewListIsEmptyUnloadedAndWithoutCursor) {
    BusinessObjectListImpl* list = newList("orders", "Order");
    int count = -1;
    int cursor = 0;
    bool loaded = true;
    EXPECT_EQ(list->getCount(count), RESULT_OK);
    EXPECT_EQ(list->getCursor(cursor), RESULT_OK);
    EXPECT_EQ(list->getLoaded(loaded), RESULT_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(cursor, -1);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(list->moveTo(0, false), RESULT_NONE);
    RecordRef object;
    EXPECT_EQ(list->getCurrentObject(object), RESULT_NONE);
}

TEST_F(MvcList, MovesWithinTheIndexAndRefusesPositionsOutside) {
    kivtest::RunLaterHost host;
    struct Case {
        int objects;
        int position;
        kiv::RESULT result;
        int cursor;
    };
    const Case cases[] = {
        {3, 2, RESULT_OK, 2}, {3, 3, RESULT_NONE, 0}, {3, -1, RESULT_NONE, 0},
        {3, 0, RESULT_OK, 0}, {0, -1, RESULT_OK, -1}, {0, 5, RESULT_OK, -1},
    };
    for (const Case& c : cases) {
        BusinessObjectListImpl* list = filledList(c.objects);
        if (c.objects == 0) {
            ASSERT_EQ(list->rebuildIndex(false), RESULT_OK);
        }
        EXPECT_EQ(list->moveTo(c.position, false), c.result) << c.objects << " " << c.position;
        int cursor = 7;
        list->getCursor(cursor);
        EXPECT_EQ(cursor, c.cursor) << c.objects << " " << c.position;
        int state = 0;
        list->getStatue(state);
        EXPECT_EQ(state, 2);
        release(list);
    }
}

TEST_F(MvcList, TheSamePositionWithoutRebuildQueuesNothing) {
    kivtest::RunLaterHost host;
    BusinessObjectListImpl* list = filledList(3);
    kiv_runlater_run();
    ASSERT_FALSE(kiv::RunLaterManager::instance().hasPending());
    EXPECT_EQ(list->moveTo(0, false), RESULT_OK);
    EXPECT_FALSE(kiv::RunLaterManager::instance().hasPending());
    EXPECT_EQ(list->moveTo(1, false), RESULT_OK);
    EXPECT_TRUE(kiv::RunLaterManager::instance().hasPending());
    int stored = -1;
    EXPECT_TRUE(rootOf(list).getValueByName("____Cursor", stored));
    EXPECT_EQ(stored, 1);
}

TEST_F(MvcList, GetObjectAnswersOnlyInsideTheIndex) {
    BusinessObjectListImpl* list = filledList(2);
    for (int position : {-1, 2, 9}) {
        RecordRef object;
        EXPECT_EQ(list->getObject(position, object), RESULT_NONE) << position;
        EXPECT_FALSE(object->isValid());
    }
    RecordRef second;
    ASSERT_EQ(list->getObject(1, second), RESULT_OK);
    std::string guid;
    second->getValueByName("____guid", guid);
    EXPECT_EQ(guid, "g1");
}

// The filter hides wide texts that do not start with its value; other kinds pass.
TEST_F(MvcList, ThePrefixFilterHidesOnlyWideTextsWithoutThePrefix) {
    struct Case {
        const char* attribute;
        const wchar_t* prefix;
        int visible;
    };
    const Case cases[] = {
        {"name", L"a", 2},    // "ab" and "abc" start with "a"
        {"name", L"abc", 1},  // "ab" is shorter than the prefix
        {"name", L"", 3},     // an empty value filters nothing
        {"qty", L"a", 3},     // a number is not filtered
        {"missing", L"a", 3},
    };
    for (const Case& c : cases) {
        BusinessObjectListImpl* list = namedOrders({L"ab", L"abc", L"zz"});
        EXPECT_EQ(list->setFilter(*prefixFilter(c.attribute, c.prefix)), RESULT_OK) << c.attribute;
        int count = 0;
        list->getCount(count);
        EXPECT_EQ(count, c.visible) << c.attribute;
        release(list);
    }
    BusinessObjectListImpl* list = filledList(1);
    EXPECT_EQ(list->setFilter(Record()), RESULT_NONE);
}

// Under a filter, moving to an object lands on that object, not on its node position.
TEST_F(MvcList, MovingToAnObjectCountsIndexPositionsUnderAFilter) {
    BusinessObjectListImpl* list = namedOrders({L"zz", L"ab", L"ac"});
    Record& root = rootOf(list);
    ASSERT_EQ(list->setFilter(*prefixFilter("name", L"a")), RESULT_OK);
    ASSERT_EQ(list->moveToObject(root.at(2), ""), RESULT_OK);
    RecordRef current;
    ASSERT_EQ(list->getCurrentObject(current), RESULT_OK);
    EXPECT_TRUE(current->is(root.at(2)));
    EXPECT_EQ(list->moveToObject(root.at(0), ""), RESULT_NONE);
}

// The node's cursor property follows every move, also after the node's names change, on a
// watched node, and on a node put in place of the first.
TEST_F(MvcList, TheNodesCursorPropertyFollowsEachMove) {
    BusinessObjectListImpl* list = filledList(4);
    Record& root = rootOf(list);
    const auto stored = [](const Record& node) {
        int cursor = -1;
        return node.getValueByName("____Cursor", cursor) ? cursor : -1;
    };
    ASSERT_EQ(list->moveTo(2, false), RESULT_OK);
    EXPECT_EQ(stored(root), 2);
    ASSERT_EQ(list->moveTo(1, false), RESULT_OK);
    EXPECT_EQ(stored(root), 1);
    root.setValueByName("note", 7);
    ASSERT_EQ(list->moveTo(3, false), RESULT_OK);
    EXPECT_EQ(stored(root), 3);
    ASSERT_TRUE(root.removeProperty("____Cursor"));
    ASSERT_EQ(list->moveTo(0, false), RESULT_OK);
    EXPECT_EQ(stored(root), 0);
    root.watchChanges();
    const auto before = Record::watchedChanges();
    ASSERT_EQ(list->moveTo(2, false), RESULT_OK);
    EXPECT_EQ(stored(root), 2);
    EXPECT_GT(Record::watchedChanges(), before) << "a watched node sees each cursor write";

    Record other("ROOT");
    for (int i = 0; i < 3; ++i) fillObject(other.push("Order"), "o" + std::to_string(i), L"o", i);
    ASSERT_EQ(list->setCurrentNode(other), RESULT_OK);
    ASSERT_EQ(list->moveTo(1, false), RESULT_OK);
    EXPECT_EQ(stored(other), 1);
    EXPECT_EQ(stored(root), 2) << "the node left keeps its last cursor";
}

// A child list follows its parent's cursor and keeps the cursor saved in each container.
TEST_F(MvcList, AChildListFollowsTheParentAndKeepsItsSavedCursor) {
    BusinessObjectListImpl* main = newList("orders", "Order");
    BusinessObjectListImpl* lines = newList("lines", "Line", "lines");
    ASSERT_TRUE(main->installPlugToSlot("ChildList", lines));
    EXPECT_EQ(lines->getPlug("ParentList"), main);
    Record& root = rootOf(main);
    for (int i = 0; i < 2; ++i) {
        Record& order = root.push("Order");
        fillObject(order, "o" + std::to_string(i), L"o", i);
        Record& container = order.push("lines");
        for (int j = 0; j < 3 - 3 * i; ++j) {
            fillObject(container.push("Line"), "l" + std::to_string(i) + std::to_string(j), L"l",
                       j);
        }
    }
    root.at(0).at("lines").setValueByName("____Cursor", 2);
    main->rebuildIndex(false);
    ASSERT_EQ(main->moveTo(0, false), RESULT_OK);
    int cursor = -5;
    EXPECT_EQ(lines->getCursor(cursor), RESULT_OK);
    EXPECT_EQ(cursor, 2);
    ASSERT_EQ(main->moveTo(1, false), RESULT_OK);
    EXPECT_EQ(lines->getCursor(cursor), RESULT_OK);
    EXPECT_EQ(cursor, -1);
    int count = -1;
    lines->getCount(count);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(main->moveTo(0, false), RESULT_OK);
    lines->getCursor(cursor);
    EXPECT_EQ(cursor, 2);
}

TEST_F(MvcList, AListRefusesItselfOrAnAncestorAsChild) {
    BusinessObjectListImpl* a = newList("a", "A");
    BusinessObjectListImpl* b = newList("b", "B", "bs");
    BusinessObjectListImpl* c = newList("c", "C", "cs");
    ASSERT_TRUE(a->installPlugToSlot("ChildList", b));
    ASSERT_TRUE(b->installPlugToSlot("ChildList", c));
    EXPECT_FALSE(a->installPlugToSlot("ChildList", a));
    EXPECT_FALSE(c->installPlugToSlot("ChildList", a));
    EXPECT_FALSE(c->installPlugToSlot("ChildList", b));
    int count = -1;
    kiv::mvc::ComponentList children;
    c->getChildLists(count, children);
    EXPECT_EQ(count, 0);
}

// A child plugged into A and then B names B as parent; leaving A does not empty that.
TEST_F(MvcList, LeavingOneParentKeepsTheOtherParent) {
    BusinessObjectListImpl* a = newList("a", "A");
    BusinessObjectListImpl* b = newList("b", "B");
    BusinessObjectListImpl* child = newList("c", "C", "cs");
    ASSERT_TRUE(a->installPlugToSlot("ChildList", child));
    ASSERT_TRUE(b->installPlugToSlot("ChildList", child));
    EXPECT_EQ(child->getPlug("ParentList"), b);
    a->uninstallPlugFromSlot("ChildList", child);
    EXPECT_EQ(child->getPlug("ParentList"), b);
    b->uninstallPlugFromSlot("ChildList", child);
    EXPECT_EQ(child->getPlug("ParentList"), nullptr);
}

TEST_F(MvcList, DeletingTheLastObjectLeavesChangesPending) {
    kivtest::RunLaterHost host;
    BusinessObjectListImpl* list = newList("orders", "Order");
    Record order("Order");
    fillObject(order, "g0", L"a", 1);
    ASSERT_EQ(list->appendObject(order), RESULT_OK);
    list->onSaveSuccess(Record());
    kiv_runlater_run();
    ASSERT_EQ(list->deleteObject(0), RESULT_OK);
    int cursor = 5;
    int state = 0;
    bool modified = false;
    EXPECT_EQ(list->getCursor(cursor), RESULT_OK);
    EXPECT_EQ(cursor, -1);
    list->getStatue(state);
    EXPECT_EQ(state, 3);
    list->isModified(modified);
    EXPECT_TRUE(modified);
    EXPECT_TRUE(kiv::RunLaterManager::instance().hasPending());
}

TEST_F(MvcList, AppendingGivesAnObjectWithoutGuidANewOne) {
    BusinessObjectListImpl* list = newList("orders", "Order");
    Record order("Order");
    order.setValueByName("name", std::wstring(L"x"));
    ASSERT_EQ(list->appendObject(order), RESULT_OK);
    RecordRef added;
    ASSERT_EQ(list->getObject(0, added), RESULT_OK);
    std::string guid;
    ASSERT_TRUE(added->getValueByName("____guid", guid));
    EXPECT_FALSE(guid.empty());
    RecordRef entry;
    EXPECT_EQ(list->findLogEntry(guid, entry), RESULT_OK);
}

TEST_F(MvcList, InsertNeedsAnObjectAtThePositionAndTheInsertActionAppends) {
    BusinessObjectListImpl* list = newList("orders", "Order");
    list->rebuildIndex(false);
    Record order("Order");
    fillObject(order, "g0", L"a", 1);
    EXPECT_EQ(list->insertObject(0, order), RESULT_NONE);
    EXPECT_EQ(list->onInsertAction(), RESULT_OK);
    int count = 0;
    list->getCount(count);
    EXPECT_EQ(count, 1);
    fillObject(order, "g1", L"b", 2);
    ASSERT_EQ(list->moveTo(0, false), RESULT_OK);
    ASSERT_EQ(list->insertObject(0, order), RESULT_OK);
    RecordRef second;
    ASSERT_EQ(list->getObject(1, second), RESULT_OK);
    std::string guid;
    second->getValueByName("____guid", guid);
    EXPECT_EQ(guid, "g1");
}

TEST_F(MvcList, AttributeChangesNeedAnExistingDifferentValue) {
    BusinessObjectListImpl* list = filledList(2);
    bool modified = true;
    EXPECT_EQ(list->modifyAttribute("g0", "qty", kiv::data::Variant(0)), RESULT_OK);
    list->isModified(modified);
    EXPECT_FALSE(modified);
    EXPECT_EQ(list->modifyAttribute("g0", "absent", kiv::data::Variant(1)), RESULT_NONE);
    EXPECT_EQ(list->modifyAttribute("nobody", "qty", kiv::data::Variant(1)), RESULT_NONE);
    EXPECT_EQ(list->modifyAttribute("g1", "qty", kiv::data::Variant(9)), RESULT_OK);
    list->isModified(modified);
    EXPECT_TRUE(modified);
    int state = 0;
    list->getStatue(state);
    EXPECT_EQ(state, 3);
}

TEST_F(MvcList, AnAttributePathCreatesMissingRecordsAndIsLoggedOnce) {
    BusinessObjectListImpl* list = filledList(1);
    Record& order = rootOf(list).at(0);
    ASSERT_EQ(list->modifyReference(order, "a/b@code", kiv::data::Variant(std::string("x"))),
              RESULT_OK);
    std::string code;
    EXPECT_TRUE(order.atPath("a/b").getValueByName("code", code));
    EXPECT_EQ(code, "x");
    RecordRef entry;
    ASSERT_EQ(list->findLogEntry("g0", entry), RESULT_OK);
    EXPECT_EQ(entry->countForKeyword("log"), 1u);
    Record guidless("Order");
    EXPECT_EQ(list->modifyReference(guidless, "@x", kiv::data::Variant(1)), RESULT_NONE);
    EXPECT_FALSE(guidless.getValueByName("x").isValid());
}

TEST_F(MvcList, AMainListDeletesOnlyWhenTheUserSaysOk) {
    BusinessObjectListImpl* list = filledList(2);
    prompts_.answer = false;
    EXPECT_EQ(list->onDeleteAction(), RESULT_OK);
    int count = 0;
    list->getCount(count);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].first, L"警告");
    EXPECT_EQ(prompts_.asked[0].second, L"确定删除当前记录？");
    prompts_.answer = true;
    EXPECT_EQ(list->onDeleteAction(), RESULT_OK);
    list->getCount(count);
    EXPECT_EQ(count, 1);
}

// The navigation and edit actions over action state, rights, read-only flag and cursor.
TEST_F(MvcList, ActionStatesFollowStateRightsReadOnlyAndCursor) {
    struct Case {
        int state;
        bool add;
        bool remove;
        bool readOnly;
        int objects;
        int cursor;  // -2: leave it at -1 without moving
        // query add insert delete save cancel first previous next last
        const char* enabled;
    };
    const Case cases[] = {
        {2, true, true, false, 0, -2, "1110000000"}, {2, true, true, false, 3, 0, "1111000000"},
        {2, false, true, false, 3, 0, "1001000000"}, {2, true, false, false, 3, 0, "1110000000"},
        {3, true, true, false, 3, 2, "0000011100"},  {3, true, true, false, 3, 0, "0000010011"},
        {3, true, true, false, 3, 1, "0000011111"},  {3, true, true, false, 3, -2, "0000010000"},
        {1, true, true, false, 3, 0, "0000000000"},
    };
    const char* const names[] = {"query",  "add",   "insert",   "delete", "save",
                                 "cancel", "first", "previous", "next",   "last"};
    for (const Case& c : cases) {
        BusinessObjectListImpl* list = filledList(0);
        Record& root = rootOf(list);
        for (int i = 0; i < c.objects; ++i) {
            fillObject(root.push("Order"), "g" + std::to_string(i), L"n", i);
        }
        list->rebuildIndex(false);
        if (c.cursor >= 0) list->moveTo(c.cursor, false);
        list->setRights(true, c.add, c.remove, true, false);
        list->setReadOnly(c.readOnly);
        ASSERT_EQ(list->updateActions(c.state), RESULT_OK);
        for (int i = 0; i < 10; ++i) {
            kiv::Action action;
            ASSERT_EQ(list->getAction(names[i], &action), RESULT_OK) << names[i];
            EXPECT_EQ(action.enabled(), c.enabled[i] == '1')
                << names[i] << " state " << c.state << " cursor " << c.cursor;
        }
        release(list);
    }
}

// Appends, the first from state 2 and the next in state 3, leave the list in state 3 with the
// actions that state gives at the new cursor.
TEST_F(MvcList, AppendsLeaveTheActionsOfState3AtTheNewObject) {
    const char* const names[] = {"query", "add",    "copyadd", "insert",    "delete",
                                 "save",  "cancel", "first",   "last",      "previous",
                                 "next",  "undo",   "redo",    "firstpage", "previouspage"};
    for (int before : {2, 3}) {
        BusinessObjectListImpl* list = filledList(2);
        ASSERT_EQ(list->updateActions(before), RESULT_OK);
        for (int i = 0; i < 2; ++i) {
            Record object("Order");
            fillObject(object, "new" + std::to_string(i), L"n", i);
            ASSERT_EQ(list->appendObject(object), RESULT_OK);
            std::vector<bool> shown;
            for (const char* name : names) {
                kiv::Action action;
                ASSERT_EQ(list->getAction(name, &action), RESULT_OK) << name;
                shown.push_back(action.enabled());
            }
            int state = 0;
            list->getStatue(state);
            EXPECT_EQ(state, 3) << "from state " << before;
            ASSERT_EQ(list->updateActions(3), RESULT_OK);
            for (std::size_t n = 0; n < shown.size(); ++n) {
                kiv::Action action;
                list->getAction(names[n], &action);
                EXPECT_EQ(action.enabled(), shown[n])
                    << names[n] << " after append " << i << " from state " << before;
            }
        }
        release(list);
    }
}

TEST_F(MvcList, AReadOnlyListHidesEditingButKeepsQuery) {
    BusinessObjectListImpl* list = filledList(2);
    list->setReadOnly(true);
    list->updateActions(2);
    kiv::Action query;
    kiv::Action add;
    list->getAction("query", &query);
    list->getAction("add", &add);
    EXPECT_TRUE(query.enabled());
    EXPECT_FALSE(add.visible());
    int state = 0;
    list->getStatue(state);
    EXPECT_EQ(state, 2);
    list->updateActions(1);
    EXPECT_FALSE(query.enabled());
}

// A button shares the action through a handle of its own: running that handle runs the list's
// handler.
TEST_F(MvcList, RunningAnActionThroughAnotherHandleRunsTheListsHandler) {
    BusinessObjectListImpl* list = filledList(2);
    kiv::Action insert;
    ASSERT_EQ(list->getAction("insert", &insert), RESULT_OK);
    insert.runAction();
    int count = 0;
    list->getCount(count);
    EXPECT_EQ(count, 3);
    kiv::Action next;
    ASSERT_EQ(list->getAction("next", &next), RESULT_OK);
    ASSERT_EQ(list->moveTo(0, false), RESULT_OK);
    next.runAction();
    int cursor = -1;
    list->getCursor(cursor);
    EXPECT_EQ(cursor, 1);
}

TEST_F(MvcList, ANewListDisablesAllButThePageActions) {
    BusinessObjectListImpl* list = newList("orders", "Order");
    for (const char* name :
         {"query", "add", "copyadd", "insert", "delete", "save", "cancel", "first", "last",
          "previous", "next", "firstpage", "previouspage", "undo", "redo"}) {
        kiv::Action action;
        ASSERT_EQ(list->getAction(name, &action), RESULT_OK);
        EXPECT_FALSE(action.enabled()) << name;
    }
    for (const char* name : {"lastpage", "nextpage"}) {
        kiv::Action action;
        list->getAction(name, &action);
        EXPECT_TRUE(action.enabled()) << name;
    }
}

TEST_F(MvcList, ActionsAreFoundByCaseBlindNameAndClearHasNone) {
    BusinessObjectListImpl* list = newList("orders", "Order");
    kiv::Action query;
    ASSERT_EQ(list->getAction("QUERY", &query), RESULT_OK);
    EXPECT_EQ(query.id(), "kiv.mvc.businessobjectlist.queryAction");
    EXPECT_EQ(query.label(), L"查询");
    kiv::Action clear;
    EXPECT_EQ(list->getAction("clear", &clear), RESULT_NONE);
    EXPECT_FALSE(clear.actionValid());
    kiv::Action previous;
    ASSERT_EQ(list->getAction("Previous", &previous), RESULT_OK);
    EXPECT_EQ(previous.id(), "kiv.mvc.businessobjectlist.previousAction");
}

// First, previous, next and last move while changes are pending.
TEST_F(MvcList, NavigationActionsMoveWithChangesPending) {
    BusinessObjectListImpl* list = filledList(3);
    ASSERT_EQ(list->modifyAttribute("g0", "qty", kiv::data::Variant(5)), RESULT_OK);
    struct Step {
        const char* procedure;
        int cursor;
    };
    const Step steps[] = {
        {"onLastAction", 2}, {"onPreviouseAction", 1}, {"onFirstAction", 0}, {"onNextAction", 1}};
    for (const Step& step : steps) {
        void* none[] = {kiv::ProcArgs::countSlot(0)};
        EXPECT_EQ(list->kpc(step.procedure, none), RESULT_OK) << step.procedure;
        int cursor = -1;
        list->getCursor(cursor);
        EXPECT_EQ(cursor, step.cursor) << step.procedure;
    }
}

}  // namespace

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;

class MvcListPlugs : public mvctest::MvcListTest {};

// The cursor is read only inside the index; an empty list reads -1.
TEST_F(MvcListPlugs, TheCursorPropertyRefusesACursorOutsideTheObjects) {
    kiv::mvc::BusinessObjectListImpl* list = newList("orders", "Order");
    kiv::data::Record read;
    kiv::Order order;
    EXPECT_EQ(list->getProperty("Cursor", read, order), RESULT_OK);
    int cursor = 0;
    EXPECT_TRUE(read.getValueByName("_cursor", cursor));
    EXPECT_EQ(cursor, -1);
    mvctest::fillObject(rootOf(list).push("Order"), "g0", L"a", 1);
    list->rebuildIndex(false);
    kiv::data::Record refused;
    kiv::Order none;
    EXPECT_EQ(list->getProperty("Cursor", refused, none), RESULT_NONE);
    EXPECT_EQ(refused.propertyCount(), 0u);
}

TEST_F(MvcListPlugs, PlugNamesAreExactAndANamelessRemovalReachesEverySlot) {
    kiv::mvc::BusinessObjectListImpl* a = newList("a", "A");
    kiv::mvc::BusinessObjectListImpl* b = newList("b", "B", "bs");
    kiv::mvc::BusinessObjectListImpl* x = newList("x", "X", "xs");
    ASSERT_TRUE(a->installPlugToSlot("ChildList", b));
    EXPECT_EQ(b->getPlug("ParentList"), a);
    EXPECT_EQ(b->getPlug("parentlist"), nullptr);
    EXPECT_NE(a->getPlug("Logger"), nullptr);
    ASSERT_TRUE(b->installPlugToSlot("ChildList", x));
    // A single slot empties whichever list is named.
    b->uninstallPlugFromSlot("ParentList", x);
    EXPECT_EQ(b->getPlug("ParentList"), nullptr);
    ASSERT_TRUE(b->installPlugToSlot("ParentList", a));
    b->uninstallPlugFromSlot("", x);
    EXPECT_EQ(b->getPlug("ParentList"), nullptr);
    std::vector<kiv::IComponent*> children;
    ASSERT_TRUE(b->getPlugs("childlist", children));
    EXPECT_TRUE(children.empty());
    EXPECT_FALSE(b->installPlugToSlot("childList", x));
    EXPECT_FALSE(b->installPlugToSlot("ChildList", make(kiv::mvc::kMetaManagerClass)));
}

}  // namespace

namespace {

class MvcListRequests : public mvctest::MvcListTest {};

// Requests queued before the queue runs end in one selection, the latest, from the list and
// on behalf of its manager.
TEST_F(MvcListRequests, QueuedSelectionsMergeIntoTheLatest) {
    kivtest::RunLaterHost host;
    kiv::mvc::BusinessObjectListImpl* list = filledList(3);
    kiv::IComponent* manager = make(kiv::mvc::kBusinessObjectListManagerClass);
    ASSERT_TRUE(list->installPlugToSlot("BusinessObjectListManager", manager));
    kiv_runlater_run();
    kiv::IComponent* fromList = make("kiv.mvctest.SelectionListener");
    kiv::IComponent* fromManager = make("kiv.mvctest.SelectionListener");
    const kiv::EventId selection("kiv.mvc.signal.businessobjectlist.ObjectNodeSelect", "#B #B !O");
    ASSERT_TRUE(kiv::connectSignal(list, selection, fromList, "onObjectNodeSelect", false));
    ASSERT_TRUE(kiv::connectSignal(manager, selection, fromManager, "onObjectNodeSelect", false));
    ASSERT_EQ(list->moveTo(1, false), kiv::RESULT_OK);
    ASSERT_EQ(list->moveTo(2, false), kiv::RESULT_OK);
    ASSERT_EQ(list->enableViewRefresh(), kiv::RESULT_OK);
    kiv_runlater_run();
    const std::vector<std::string> expected = {"select orders Order g2"};
    EXPECT_EQ(journalOf(fromList), expected);
    EXPECT_EQ(journalOf(fromManager), expected);
    // A batch without a selection still tells the manager's side, with no object.
    list->enableViewRefresh();
    kiv_runlater_run();
    EXPECT_EQ(journalOf(fromList).size(), 1u);
    const std::vector<std::string> both = {"select orders Order g2", "select orders Order "};
    EXPECT_EQ(journalOf(fromManager), both);
}

// The list keeps its own requests until its run-later entry: what it kept while no host
// took run-later work is dropped, as the queue drops such work, and each run empties it.
TEST_F(MvcListRequests, RequestsMadeWithoutAHostAreDroppedAndEachRunStartsAfresh) {
    kiv::mvc::BusinessObjectListImpl* list = filledList(3);
    kiv::IComponent* fromList = make("kiv.mvctest.SelectionListener");
    const kiv::EventId selection("kiv.mvc.signal.businessobjectlist.ObjectNodeSelect", "#B #B !O");
    ASSERT_TRUE(kiv::connectSignal(list, selection, fromList, "onObjectNodeSelect", false));
    ASSERT_EQ(list->moveTo(1, false), kiv::RESULT_OK);
    kivtest::RunLaterHost host;
    // A reload request wakes the list: the selection kept before the host is not announced.
    ASSERT_EQ(list->enableViewRefresh(), kiv::RESULT_OK);
    kiv_runlater_run();
    EXPECT_TRUE(journalOf(fromList).empty());
    ASSERT_EQ(list->moveTo(2, false), kiv::RESULT_OK);
    kiv_runlater_run();
    ASSERT_EQ(list->moveTo(0, false), kiv::RESULT_OK);
    kiv_runlater_run();
    kiv_runlater_run();
    EXPECT_EQ(journalOf(fromList),
              (std::vector<std::string>{"select orders Order g2", "select orders Order g0"}));
}

}  // namespace

namespace {

class MvcViewSet : public mvctest::MvcTest {};

// A nameless removal takes out of "dbviewSet" only the view it names; the managers stay.
TEST_F(MvcViewSet, ANamelessRemovalTakesOutOnlyTheNamedView) {
    kiv::IComponent* set = make("kiv.mvc.DBViewSet");
    kiv::IComponent* a = make("kiv.mvctest.DBViewDouble");
    kiv::IComponent* b = make("kiv.mvctest.DBViewDouble");
    kiv::IComponent* c = make("kiv.mvctest.DBViewDouble");
    kiv::IComponent* style = make(kiv::mvc::kStyleManagerClass);
    for (kiv::IComponent* view : {a, b, c}) ASSERT_TRUE(set->installPlugToSlot("dbviewSet", view));
    EXPECT_FALSE(set->installPlugToSlot("dbviewSet", a));
    ASSERT_TRUE(set->installPlugToSlot("StyleManager", style));
    EXPECT_FALSE(set->installPlugToSlot("MetaManager", style));
    set->uninstallPlugFromSlot("", b);
    std::vector<kiv::IComponent*> views;
    ASSERT_TRUE(set->getPlugs("DBVIEWSET", views));
    EXPECT_EQ(views, (std::vector<kiv::IComponent*>{a, c}));
    std::vector<kiv::IComponent*> styles;
    ASSERT_TRUE(set->getPlugs("stylemanager", styles));
    EXPECT_EQ(styles, std::vector<kiv::IComponent*>{style});
    release(c);
    views.clear();
    set->getPlugs("dbviewSet", views);
    EXPECT_EQ(views, std::vector<kiv::IComponent*>{a});
    set->uninstallPlugFromSlot("", nullptr);
    views.clear();
    styles.clear();
    set->getPlugs("dbviewSet", views);
    set->getPlugs("StyleManager", styles);
    EXPECT_TRUE(views.empty());
    EXPECT_EQ(styles, std::vector<kiv::IComponent*>{nullptr});
}

}  // namespace

namespace {

class MvcListViews : public mvctest::MvcListTest {
protected:
    // Orders "g0", "g1", ... with the given names, seen by a recording view (view_) under the
    // prefix filter "a" on the name; null when the view or the filter is refused.
    kiv::mvc::BusinessObjectListImpl* filteredOrders(std::initializer_list<const wchar_t*> names) {
        kiv::mvc::BusinessObjectListImpl* list = newList("orders", "Order");
        int serial = 0;
        for (const wchar_t* name : names) {
            fillObject(rootOf(list).push("Order"), "g" + std::to_string(serial), name, serial);
            ++serial;
        }
        list->rebuildIndex(false);
        view_ = make("kiv.mvctest.RecordingGridView");
        if (!list->installPlugToSlot("GridView", view_)) return nullptr;
        return list->setFilter(*prefixFilter("name", L"a")) == kiv::RESULT_OK ? list : nullptr;
    }

    std::vector<std::string> heard() {
        std::vector<std::string> entries = journalOf(view_);
        std::vector<std::string> since(entries.begin() + static_cast<long>(seen_), entries.end());
        seen_ = entries.size();
        return since;
    }

    kiv::IComponent* view_ = nullptr;
    std::size_t seen_ = 0;
};

// Requests wait for the queue: a reload and a row refresh queued together make one reload.
TEST_F(MvcListViews, QueuedRequestsBecomeOneReloadOrOneRowRefresh) {
    kivtest::RunLaterHost host;
    kiv::mvc::BusinessObjectListImpl* list = filledList(3);
    view_ = make("kiv.mvctest.RecordingGridView");
    ASSERT_TRUE(list->installPlugToSlot("GridView", view_));
    kiv_runlater_run();
    heard();
    ASSERT_EQ(list->moveTo(1, false), kiv::RESULT_OK);
    EXPECT_TRUE(heard().empty());
    kiv_runlater_run();
    EXPECT_EQ(heard(), std::vector<std::string>{"row g1 1"});
    ASSERT_EQ(list->moveTo(2, false), kiv::RESULT_OK);
    ASSERT_EQ(list->rebuildIndex(true), kiv::RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(heard(), (std::vector<std::string>{"reload", "select g2"}));
    // A move after a queued reload still ends in the one reload, on the moved-to row.
    ASSERT_EQ(list->rebuildIndex(true), kiv::RESULT_OK);
    ASSERT_EQ(list->moveTo(0, false), kiv::RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(heard(), (std::vector<std::string>{"reload", "select g0"}));
    ASSERT_EQ(list->moveTo(2, false), kiv::RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(heard(), std::vector<std::string>{"row g2 2"});
    ASSERT_EQ(list->movePrevious(), kiv::RESULT_OK);
    EXPECT_EQ(heard(), std::vector<std::string>{"select g1"});
    // Without view refresh nothing reaches the view; enabling it asks for one reload.
    list->disableViewRefresh();
    list->updateViews();
    list->refreshViews("g1", "");
    EXPECT_TRUE(heard().empty());
    list->enableViewRefresh();
    kiv_runlater_run();
    EXPECT_EQ(heard(), (std::vector<std::string>{"reload", "select g1"}));
}

// Appends under a filter: a shown object takes the cursor, a hidden one is kept and logged
// without moving it; the batch ends in one reload on the last shown object.
TEST_F(MvcListViews, AppendsUnderAFilterMoveTheCursorOnlyToShownObjects) {
    kivtest::RunLaterHost host;
    kiv::mvc::BusinessObjectListImpl* list = newList("orders", "Order");
    fillObject(rootOf(list).push("Order"), "g0", L"ab", 0);
    fillObject(rootOf(list).push("Order"), "g1", L"zz", 1);
    list->rebuildIndex(false);
    view_ = make("kiv.mvctest.RecordingGridView");
    ASSERT_TRUE(list->installPlugToSlot("GridView", view_));
    ASSERT_EQ(list->setFilter(*prefixFilter("name", L"a")), RESULT_OK);
    kiv_runlater_run();
    heard();
    struct Case {
        const char* guid;
        const wchar_t* name;
        int count;
        int cursor;
    };
    const Case cases[] = {
        {"s0", L"ax", 2, 1}, {"h0", L"zx", 2, 1}, {"s1", L"ay", 3, 2}, {"h1", L"zy", 3, 2}};
    for (const Case& c : cases) {
        Record object("Order");
        fillObject(object, c.guid, c.name, 0);
        ASSERT_EQ(list->appendObject(object), RESULT_OK) << c.guid;
        int count = 0;
        int cursor = -1;
        list->getCount(count);
        list->getCursor(cursor);
        EXPECT_EQ(count, c.count) << c.guid;
        EXPECT_EQ(cursor, c.cursor) << c.guid;
        RecordRef found;
        EXPECT_EQ(list->getObjectByGuid(c.guid, found), RESULT_OK) << c.guid;
        EXPECT_EQ(list->findLogEntry(c.guid, found), RESULT_OK) << c.guid;
    }
    RecordRef current;
    ASSERT_EQ(list->getCurrentObject(current), RESULT_OK);
    std::string guid;
    current->getValueByName("____guid", guid);
    EXPECT_EQ(guid, "s1");
    EXPECT_EQ(rootOf(list).count(), 6u);
    kiv_runlater_run();
    EXPECT_EQ(heard(), (std::vector<std::string>{"reload", "select s1"}));
    // A move after the batch refreshes the row of the object it lands on.
    ASSERT_EQ(list->moveTo(1, false), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(heard(), std::vector<std::string>{"row s0 1"});
    int state = 0;
    list->getStatue(state);
    EXPECT_EQ(state, 3);
}

// The update queued by appends leaves the index, the guid map and the cursor as a rebuild
// would, and reloads the views on the cursor's object; objects put into or taken from the node
// past the list are taken in by the update, or by the next append when they came before it,
// also when the node keeps its count (one taken, one put).
TEST_F(MvcListViews, AnAppendsUpdateLeavesTheIndexAsARebuildWould) {
    struct Case {
        const char* change;  // "": none; "p": p0 pushed; "rp": g0 removed, then p0 pushed
        std::size_t after;   // appends made before the change
        std::vector<std::string> shown;
        int cursor;
    };
    const Case cases[] = {{"", 3, {"g1", "s0", "s1"}, 2},
                          {"p", 3, {"g1", "s0", "s1", "p0"}, 2},
                          {"rp", 3, {"g1", "s0", "s1", "p0"}, 2},
                          {"rp", 2, {"g1", "s0", "p0", "s1"}, 3}};
    for (const Case& c : cases) {
        const std::string label = std::string(c.change) + " after " + std::to_string(c.after);
        kivtest::RunLaterHost host;
        seen_ = 0;
        kiv::mvc::BusinessObjectListImpl* list = filteredOrders({L"zz", L"ab"});
        ASSERT_NE(list, nullptr);
        kiv_runlater_run();
        heard();
        const auto change = [&] {
            if (c.change[0] == 'r') {
                ASSERT_TRUE(rootOf(list).remove(0u));
            }
            if (c.change[0] != 0) fillObject(rootOf(list).push("Order"), "p0", L"ap", 0);
        };
        std::size_t appended = 0;
        for (const auto& [guid, name] :
             {std::pair<const char*, const wchar_t*>{"s0", L"ax"}, {"h0", L"zx"}, {"s1", L"ay"}}) {
            if (appended++ == c.after) change();
            Record object("Order");
            fillObject(object, guid, name, 0);
            ASSERT_EQ(list->appendObject(object), RESULT_OK) << guid;
        }
        if (c.after == 3) change();
        const auto shownGuids = [&] {
            kiv::mvc::ObjectRefList objects;
            list->getObjects(objects);
            std::vector<std::string> guids;
            for (const RecordRef& object : objects) {
                std::string guid;
                object->getValueByName("____guid", guid);
                guids.push_back(guid);
            }
            return guids;
        };
        kiv_runlater_run();
        EXPECT_EQ(heard(), (std::vector<std::string>{"reload", "select s1"})) << label;
        EXPECT_EQ(shownGuids(), c.shown) << label;
        int cursor = -1;
        list->getCursor(cursor);
        EXPECT_EQ(cursor, c.cursor) << label;
        for (const char* guid : {"g0", "g1", "s0", "h0", "s1"}) {
            const bool removed = c.change[0] == 'r' && std::string(guid) == "g0";
            RecordRef found;
            EXPECT_EQ(list->getObjectByGuid(guid, found), removed ? RESULT_NONE : RESULT_OK)
                << guid << " " << label;
        }
        // Each shown object is announced at its place, as after a rebuild.
        const auto places = [&] {
            std::vector<std::string> rows;
            for (const std::string& guid : c.shown) {
                list->refreshViews(guid, "");
                for (const std::string& row : heard()) rows.push_back(row);
            }
            return rows;
        };
        const std::vector<std::string> delivered = places();
        EXPECT_EQ(delivered.size(), c.shown.size()) << label;
        ASSERT_EQ(list->rebuildIndex(false), RESULT_OK);
        EXPECT_EQ(shownGuids(), c.shown) << label;
        EXPECT_EQ(places(), delivered) << label;
    }
}

// A refreshed object is announced at its place in the index: under a filter, and after
// objects left the node without a rebuild; a hidden or unknown one is not announced.
TEST_F(MvcListViews, ARefreshedObjectIsAnnouncedAtItsIndexPosition) {
    kiv::mvc::BusinessObjectListImpl* list =
        filteredOrders({L"ab", L"zz", L"ac", L"zy", L"ad", L"ae"});
    ASSERT_NE(list, nullptr);
    heard();
    struct Case {
        const char* guid;
        std::vector<std::string> heard;
    };
    const Case shown[] = {{"g0", {"row g0 0"}}, {"g2", {"row g2 1"}}, {"g4", {"row g4 2"}},
                          {"g5", {"row g5 3"}}, {"g1", {}},           {"nope", {}}};
    for (const Case& c : shown) {
        list->refreshViews(c.guid, "");
        EXPECT_EQ(heard(), c.heard) << c.guid;
    }
    // The first shown and the first hidden object leave: the index keeps its places until the
    // next rebuild.
    ASSERT_TRUE(rootOf(list).remove(1u));
    ASSERT_TRUE(rootOf(list).remove(0u));
    const Case afterRemoval[] = {{"g2", {"row g2 1"}}, {"g5", {"row g5 3"}}, {"g3", {}}};
    for (const Case& c : afterRemoval) {
        list->refreshViews(c.guid, "");
        EXPECT_EQ(heard(), c.heard) << c.guid;
    }
    ASSERT_EQ(list->rebuildIndex(false), kiv::RESULT_OK);
    list->refreshViews("g5", "");
    EXPECT_EQ(heard(), std::vector<std::string>{"row g5 2"});
}

// Hidden objects before, between and after shown ones are never announced, and the shown ones
// at their index places: with the index current, after objects left the node without a
// rebuild (a shown one from the middle among them), and after appends to a current index and
// to one that missed a removal.
TEST_F(MvcListViews, HiddenObjectsHaveNoIndexPlaceWhileTheIndexIsCurrentOrStale) {
    kiv::mvc::BusinessObjectListImpl* list =
        filteredOrders({L"zz", L"ab", L"zy", L"zx", L"ac", L"ad", L"zw"});
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> guids = {"g0", "g1", "g2", "g3", "g4", "g5",
                                            "g6", "s7", "h8", "s9", "h10"};
    // The announced position of each object, -1 for none.
    const auto positions = [&] {
        heard();
        std::vector<int> answered;
        for (const std::string& guid : guids) {
            list->refreshViews(guid, "");
            const std::vector<std::string> rows = heard();
            const std::string prefix = "row " + guid + " ";
            answered.push_back(rows.size() == 1 && rows[0].rfind(prefix, 0) == 0
                                   ? std::stoi(rows[0].substr(prefix.size()))
                                   : -1);
        }
        return answered;
    };
    const auto append = [&](const char* guid, const wchar_t* name) {
        Record object("Order");
        fillObject(object, guid, name, 0);
        ASSERT_EQ(list->appendObject(object), kiv::RESULT_OK) << guid;
    };
    EXPECT_EQ(positions(), (std::vector<int>{-1, 0, -1, -1, 1, 2, -1, -1, -1, -1, -1}));
    // g2 (hidden) and g4 (shown, between g1 and g5) leave: the index keeps its places.
    ASSERT_TRUE(rootOf(list).remove(4u));
    ASSERT_TRUE(rootOf(list).remove(2u));
    EXPECT_EQ(positions(), (std::vector<int>{-1, 0, -1, -1, -1, 2, -1, -1, -1, -1, -1}));
    ASSERT_EQ(list->rebuildIndex(false), kiv::RESULT_OK);
    append("s7", L"ae");
    append("h8", L"zv");
    EXPECT_EQ(positions(), (std::vector<int>{-1, 0, -1, -1, -1, 1, -1, 2, -1, -1, -1}));
    // One object leaves and one comes: the node has its old count, the index is still stale.
    ASSERT_TRUE(rootOf(list).remove(0u));
    append("s9", L"af");
    EXPECT_EQ(positions(), (std::vector<int>{-1, 0, -1, -1, -1, 1, -1, 2, -1, 3, -1}));
    ASSERT_TRUE(rootOf(list).remove(0u));
    append("h10", L"zu");
    EXPECT_EQ(positions(), (std::vector<int>{-1, -1, -1, -1, -1, 0, -1, 1, -1, 2, -1}));
}

TEST_F(MvcListViews, ANewNodeIsAnnouncedToTheViews) {
    kiv::mvc::BusinessObjectListImpl* list = newList("orders", "Order");
    view_ = make("kiv.mvctest.RecordingGridView");
    ASSERT_TRUE(list->installPlugToSlot("GridView", view_));
    auto data = mvctest::parsedRecord(R"(ROOT{ Order{ string ____guid="a"; } })");
    ASSERT_EQ(list->setCurrentNode(*data), kiv::RESULT_OK);
    EXPECT_EQ(heard(), std::vector<std::string>{"reset"});
    int count = 0;
    list->getCount(count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list->setCurrentNode(kiv::data::Record::nil()), kiv::RESULT_NONE);
    bool loaded = true;
    list->getLoaded(loaded);
    EXPECT_FALSE(loaded);
}

}  // namespace
