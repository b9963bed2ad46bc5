/*
 * Exercises the undo and redo history of a Model through its public calls: an action is begun,
 * items that remember objects are appended, the objects change, and endAction decides whether the
 * action is kept. Modify and delete items are appended before the change they cover, because undo
 * returns to the state found at that moment. The tests then step through the history and compare
 * the drawing with the expected state. Ownership is the second theme: DbObjectReader handles show
 * whether an object taken out of the drawing is still held by the history or was deleted with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/entity/set.h"
#include "kx/model/actionhistory.h"
#include "kx/model/actionitem.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/value/objectref.h"
#include "model_testsupport.h"
#include "object_testsupport.h"

using classdeftest::TestObject;
using kx::Action;
using kx::BlockRef;
using kx::DbObjectReader;
using kx::Model;
using kx::Variable;
using modeltest::newShape;
using modeltest::xOf;

namespace {

// A model with an attached drawing of three shapes a (x 1), b (x 2), c (x 3).
class UndoHistory : public ::testing::Test {
protected:
    // Recording depends on run mode being off, so that is set before anything else. The x of a
    // shape comes from its letter: for "c" it is 'c' - 'a' + 1 = 3.
    UndoHistory() : shapeClass_(modeltest::makeShapeClass()) {
        kx::setRunMode(false);
        block_ = new BlockRef();
        model_.attach(*block_);
        for (const char* id : {"a", "b", "c"}) block_->append(newShape(id, id[0] - 'a' + 1), false);
    }
    // The run mode test leaves the switch on, and it would otherwise carry over into whatever runs
    // next in the process.
    ~UndoHistory() override { kx::setRunMode(false); }

    // Looks the shape up anew on every call and gives null once it is out of the drawing. Tests
    // that delete a shape therefore keep their own reader or pointer to it.
    TestObject* shape(const char* id) { return static_cast<TestObject*>(block_->find(id)); }

    // Records the change of x in one action.
    bool changeX(const char* id, long long x, const std::string& name = "move") {
        model_.beginAction(name);
        // Must come before the set: the item remembers x as it is now, and that is the value undo
        // puts back.
        model_.appendModifyObjectAction(shape(id));
        shape(id)->set("x", Variable(x));
        return model_.endAction(true);
    }

    // The names come oldest first.
    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        model_.actionHistory().getUndoList(names);
        return names;
    }

    // Members are destroyed in reverse order, so the class, declared first, outlives the model.
    std::unique_ptr<kx::ClassDefine> shapeClass_;
    Model model_;
    BlockRef* block_ = nullptr;
};

}  // namespace

// In run mode beginAction still returns an Action, so callers need no special path, but it is
// invalid and refuses items. endAction answers false even when asked to commit, and the undo list
// stays empty.
TEST_F(UndoHistory, RunModeRecordsNothing) {
    kx::setRunMode(true);
    Action& action = model_.beginAction("in run mode");
    EXPECT_FALSE(action.isValid());
    EXPECT_FALSE(action.appendCreateObject(shape("a")));
    EXPECT_FALSE(model_.appendModifyObjectAction(shape("a")));
    EXPECT_FALSE(model_.endAction(true));
    EXPECT_EQ(model_.actionHistory().undoCount(), 0);
}

// Goes 1, 10, 1, 10, 1: after a full round the same item must still be able to undo again.
TEST_F(UndoHistory, ModifyUndoAndRedoSwapTheChangedValue) {
    ASSERT_TRUE(changeX("a", 10));
    EXPECT_TRUE(model_.undo());
    EXPECT_EQ(xOf(shape("a")), 1);
    EXPECT_TRUE(model_.redo());
    EXPECT_EQ(xOf(shape("a")), 10);
    EXPECT_TRUE(model_.undo());
    EXPECT_EQ(xOf(shape("a")), 1);
}

// An action is kept by endAction(true) whether its modify item found no difference or it has no
// item at all. The history can thus hold steps that change nothing when undone.
TEST_F(UndoHistory, ActionsWithoutChangeAreStillKept) {
    model_.beginAction("nothing changed");
    model_.appendModifyObjectAction(shape("a"));
    EXPECT_TRUE(model_.endAction(true));
    model_.beginAction("no items");
    EXPECT_TRUE(model_.endAction(true));
    EXPECT_EQ(undoNames(), (std::vector<std::string>{"nothing changed", "no items"}));
}

// The property list is split at commas. "" and ",," hold no name and are refused; "x,x,nosuch" is
// accepted because x can be saved, and the unknown name does not make the call fail.
TEST_F(UndoHistory, NamedPropertiesAreRestoredAndDuplicatesSavedOnce) {
    model_.beginAction("named");
    EXPECT_FALSE(model_.appendModifyObjectAction(shape("a"), ""));
    EXPECT_FALSE(model_.appendModifyObjectAction(shape("a"), ",,"));
    EXPECT_TRUE(model_.appendModifyObjectAction(shape("a"), "x,x,nosuch"));
    shape("a")->set("x", Variable(7LL));
    shape("a")->set("y", Variable(8LL));
    ASSERT_TRUE(model_.endAction(true));
    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(xOf(shape("a")), 1);
    // y was not named, so it keeps its new value.
    Variable y;
    long long yValue = 0;
    ASSERT_EQ(shape("a")->get("y", y), kx::RES_SUCCESS);
    y.get(yValue);
    EXPECT_EQ(yValue, 8);
    ASSERT_TRUE(model_.redo());
    EXPECT_EQ(xOf(shape("a")), 7);
}

// Ending with false undoes the items before the action is dropped: x goes 2, 20 and back to 2. The
// false answer means that nothing was recorded, and no action stays open.
TEST_F(UndoHistory, EndActionFalseTakesTheChangeBack) {
    model_.beginAction("cancelled");
    model_.appendModifyObjectAction(shape("b"), "x");
    shape("b")->set("x", Variable(20LL));
    EXPECT_FALSE(model_.endAction(false));
    EXPECT_EQ(xOf(shape("b")), 2);
    EXPECT_EQ(model_.actionHistory().undoCount(), 0);
    EXPECT_FALSE(model_.actionHistory().hasOpenAction());
}

// One item that cannot submit is enough to take back the whole action, including the sound item
// for a, although endAction was asked to commit.
TEST_F(UndoHistory, FailedSubmitTakesTheActionBack) {
    TestObject* extra = newShape("d", 4);
    block_->append(extra, false);
    model_.beginAction("broken");
    model_.appendModifyObjectAction(shape("a"), "x");
    model_.appendModifyObjectAction(extra);
    shape("a")->set("x", Variable(11LL));
    delete extra;  // the modify item of a vanished object cannot submit
    EXPECT_FALSE(model_.endAction(true));
    EXPECT_EQ(xOf(shape("a")), 1);
    EXPECT_EQ(model_.actionHistory().undoCount(), 0);
}

// The delete item is appended while b still sits between a and c. That is how undo can return it
// to index 1 instead of putting it at the end.
TEST_F(UndoHistory, DeletedObjectComesBackInItsPlace) {
    DbObjectReader b = shape("b");
    model_.beginAction("delete");
    model_.appendDeleteObjectAction(b);
    b->erase();
    ASSERT_TRUE(model_.endAction(true));
    // erase does not destroy b here, because the recorded action holds it; the drawing alone goes
    // from 3 shapes to 2.
    ASSERT_TRUE(b.isValid());
    EXPECT_EQ(block_->count(), 2);
    EXPECT_EQ(block_->find("b"), nullptr);

    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(block_->count(), 3);
    EXPECT_EQ(block_->at(1), b.object());
    EXPECT_EQ(block_->find("b"), b.object());

    // Forgetting the redo list after the undo keeps the object.
    model_.beginAction("next");
    // Even this empty action pushes out the redo entry. The deletion is undone at that moment, so
    // b belongs to the drawing and dropping the entry must not delete it.
    model_.endAction(true);
    EXPECT_EQ(model_.actionHistory().redoCount(), 0);
    EXPECT_TRUE(b.isValid());
    EXPECT_EQ(block_->find("b"), b.object());
}

// After the redo the deletion is in force: c has no container and is held by the history alone.
// clear() must therefore delete it, while a and b stay in the drawing.
TEST_F(UndoHistory, ClearingTheHistoryDeletesObjectsWhoseDeletionIsInForce) {
    DbObjectReader c = shape("c");
    model_.beginAction("delete");
    model_.appendDeleteObjectAction(c);
    c->erase();
    model_.endAction(true);
    ASSERT_TRUE(model_.undo());
    ASSERT_TRUE(model_.redo());
    EXPECT_TRUE(c.isValid());
    EXPECT_EQ(c->container(), nullptr);
    model_.actionHistory().clear();
    EXPECT_FALSE(c.isValid());
    EXPECT_EQ(block_->count(), 2);
}

// Creation mirrors deletion: the drawing owns the shape while the creation is in force, the
// history while it is undone. Redo must return the very same object, not a copy. The last undo
// hands the shape to the history again, so clear() deletes it.
TEST_F(UndoHistory, CreationUndoneIsDeletedWhenForgotten) {
    TestObject* made = newShape("new", 9);
    DbObjectReader reader = made;
    model_.beginAction("create");
    block_->append(made, false);
    model_.appendCreateObjectAction(made);
    ASSERT_TRUE(model_.endAction(true));
    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(block_->find("new"), nullptr);
    EXPECT_TRUE(reader.isValid());
    ASSERT_TRUE(model_.redo());
    EXPECT_EQ(block_->find("new"), made);
    ASSERT_TRUE(model_.undo());
    model_.actionHistory().clear();
    EXPECT_FALSE(reader.isValid());
}

// Deleting a member of a set and undoing puts the member back into its set.
TEST_F(UndoHistory, DeletedSetMemberComesBackIntoItsSet) {
    // The member lies in the group and the group in the drawing, so the place to return to is the
    // set and not the block.
    auto* group = new objecttest::TestSet(&model_);
    block_->append(group, false);
    auto* member = new objecttest::TestObject();
    group->take(member);
    DbObjectReader reader = member;

    model_.beginAction("delete member");
    ASSERT_TRUE(model_.appendDeleteObjectAction(member));
    member->erase();
    ASSERT_TRUE(model_.endAction(true));
    EXPECT_EQ(group->count(), 0);

    ASSERT_TRUE(model_.undo());
    ASSERT_TRUE(reader.isValid());
    EXPECT_EQ(group->count(), 1);
    // The set is compared through its container interface. Back in the set, the member must also
    // have lost the mark of an object held by undo.
    EXPECT_EQ(member->container(), static_cast<kx::IObjectContainer*>(group));
    EXPECT_FALSE(member->status(kx::DbObject::StatusHeldByUndo));

    ASSERT_TRUE(model_.redo());
    // With the deletion redone the history holds the member again, so clear() deletes it although
    // its set lives on.
    EXPECT_EQ(group->count(), 0);
    model_.actionHistory().clear();
    EXPECT_FALSE(reader.isValid());
}

// An item that cannot write back makes the undo answer false; the action still moves.
TEST_F(UndoHistory, FailedItemsMakeUndoAndRedoAnswerFalse) {
    // "bad" is written straight into the map instead of through set(). Recording can read it, but
    // writing it back is refused, which gives the failing item this test needs.
    shape("a")->values["bad"].set(std::string("before"));
    model_.beginAction("refused");
    model_.appendModifyObjectAction(shape("a"), "x,bad");
    shape("a")->set("x", Variable(5LL));
    shape("a")->values["bad"].set(std::string("changed"));
    ASSERT_TRUE(model_.endAction(true));
    // The refusal of "bad" stops neither x from going back to 1 nor the action from moving to the
    // redo list. A caller must not read false as "nothing happened"; redo behaves the same way.
    EXPECT_FALSE(model_.undo());
    EXPECT_EQ(xOf(shape("a")), 1);
    EXPECT_EQ(model_.actionHistory().redoCount(), 1);
    EXPECT_FALSE(model_.redo());
    EXPECT_EQ(xOf(shape("a")), 5);
    EXPECT_EQ(model_.actionHistory().undoCount(), 1);
}

// Negative counts undo, positive ones redo, and 0 answers false. A count past the end is cut: with
// two actions, -3 undoes both and still answers true, while the following -1 finds nothing to undo
// and answers false. Going 1 forward redoes "first", so x is 10 and "second" stays on the redo
// list.
TEST_F(UndoHistory, GotoActionMovesSeveralStepsAndStopsAtTheEnd) {
    changeX("a", 10, "first");
    changeX("a", 20, "second");
    EXPECT_FALSE(model_.gotoAction(0));
    EXPECT_TRUE(model_.gotoAction(-3));
    EXPECT_EQ(xOf(shape("a")), 1);
    EXPECT_EQ(model_.actionHistory().redoCount(), 2);
    EXPECT_FALSE(model_.gotoAction(-1));
    EXPECT_TRUE(model_.gotoAction(1));
    EXPECT_EQ(xOf(shape("a")), 10);
    std::vector<std::string> redo;
    model_.actionHistory().getRedoList(redo);
    EXPECT_EQ(redo, std::vector<std::string>{"second"});
    EXPECT_EQ(undoNames(), std::vector<std::string>{"first"});
}

// beginAction has two effects on what is already there: it drops the redo list, here the undone
// "first", and it commits an action still open, so "open" is listed without any endAction.
TEST_F(UndoHistory, BeginningAnActionCommitsTheOpenOneAndForgetsTheRedoList) {
    changeX("a", 10, "first");
    ASSERT_TRUE(model_.undo());
    model_.beginAction("open");
    model_.appendModifyObjectAction(shape("b"));
    shape("b")->set("x", Variable(30LL));
    EXPECT_EQ(model_.actionHistory().redoCount(), 0);
    model_.beginAction("after");
    EXPECT_EQ(undoNames(), std::vector<std::string>{"open"});
    // Cancelling "after" must leave the committed "open" alone, whose undo then takes x of b from
    // 30 back to 2.
    model_.cancelAction();
    EXPECT_FALSE(model_.actionHistory().hasOpenAction());
    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(xOf(shape("b")), 2);
}

// The probe counts calls in the digits of one number: undo and redo add 1, clear() adds 10, the
// destructor 100. One undo followed by clearing the history gives 1 + 10 + 100 = 111, so the item
// was cleared once and deleted once.
TEST_F(UndoHistory, ItemsAppendedByTheCallerAreOwned) {
    struct Probe : kx::IActionItem {
        explicit Probe(int* log) : log(log) {}
        ~Probe() override { *log += 100; }
        bool undo(Model&) override { return ++*log > 0; }
        bool redo(Model&) override { return ++*log > 0; }
        void clear() override { *log += 10; }
        bool submit(Model&) override { return true; }
        bool empty() const override { return false; }
        int* log;
    };
    // The probe writes here when it dies. model_ outlives this local, so the history must be
    // cleared before the test body ends.
    int log = 0;
    // The check is that the call returns: the invalid action has to put up with a null item.
    Action::none().appendItem(nullptr);
    model_.beginAction("probe").appendItem(new Probe(&log));
    ASSERT_TRUE(model_.endAction(true));
    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(log, 1);
    model_.actionHistory().clear();
    EXPECT_EQ(log, 111);
}

// The caller moves the drawing and the item just stores the vector. Recording must not move it a
// second time, or undo would not arrive at (0, 0).
TEST_F(UndoHistory, DrawingMoveIsUndoneAndRedone) {
    ASSERT_TRUE(model_.offset(QPointF(3, 4)));
    model_.beginAction("设置原点").appendItem(new kx::ActionItemModelBasePoint(QPointF(3, 4)));
    ASSERT_TRUE(model_.endAction(true));
    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(block_->offset(), QPointF(0, 0));
    ASSERT_TRUE(model_.redo());
    EXPECT_EQ(block_->offset(), QPointF(3, 4));
}

namespace {

// An entity that is only a point.
class PointEntity : public kx::DbEntity {
public:
    explicit PointEntity(const QPointF& at) : at(at) {}
    QPointF at;

protected:
    // Applying the transform to the point makes each translate readable in at.
    bool onTransfrom(const QTransform& transform) override {
        at = transform.map(at);
        return true;
    }
    bool onGetBoundRect(QRectF& rect) const override {
        // A size of 1 by 1 keeps the rectangle from being empty, which one around a bare point
        // would be.
        rect = QRectF(at, QSizeF(1, 1));
        return true;
    }
};

}  // namespace

// Moving a set's base point by its grip moves the members the other way; undo puts both back.
TEST_F(UndoHistory, SetBaseMoveIsUndoneWithItsMembers) {
    // The class has to exist before createObject can find "mtgroup" by name, and groupClass has to
    // live until the group is deleted below.
    auto groupClass = classdeftest::makeClass(
        "mtgroup", "", R"d(r{ interface{ properties{ base{ type="point"; access=7 } } } })d",
        kx::DbSet::create);
    auto* group = static_cast<kx::DbSet*>(kx::createObject("mtgroup", nullptr));
    ASSERT_NE(group, nullptr);
    block_->append(group, false);
    auto* member = new PointEntity(QPointF(10, 10));
    ASSERT_TRUE(group->append(member, false));

    model_.beginAction("move base");
    model_.appendModifyObjectAction(group);
    // What the base grip does.
    group->set("base", Variable(QPointF(5, 5)));
    // The base moves by (5, 5) and the member by (-5, -5), so the member goes from (10, 10) to (5,
    // 5).
    member->translate(-5, -5);
    // Marks that the members moved along with the base, so undo has to shift them too and not just
    // restore the property. endAction clears the mark.
    group->setStatus(kx::DbObject::StatusBaseMoved, true);
    ASSERT_TRUE(model_.endAction(true));
    EXPECT_FALSE(group->status(kx::DbObject::StatusBaseMoved));

    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(group->base(), QPointF(0, 0));
    EXPECT_EQ(member->at, QPointF(10, 10));
    ASSERT_TRUE(model_.redo());
    EXPECT_EQ(group->base(), QPointF(5, 5));
    EXPECT_EQ(member->at, QPointF(5, 5));
    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(member->at, QPointF(10, 10));
    // The group goes before its class.
    delete group;
}
