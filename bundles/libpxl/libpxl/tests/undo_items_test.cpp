/*
 * Drives the undo items directly, without the history around them, to pin down what an action
 * relies on. An item is made before the change, submit ends its recording, undo and redo then
 * alternate, and empty tells whether there is anything to undo. The tests also let items go out of
 * scope at different stages, because who owns the object then depends on whether its deletion or
 * creation is in force.
 */
#include <gtest/gtest.h>

#include <memory>

#include "classdef_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/model/actionhistory.h"
#include "kx/model/actionitem.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "model_testsupport.h"

using classdeftest::TestObject;
using kx::DbObject;
using kx::DbObjectReader;
using kx::Variable;
using modeltest::newShape;
using modeltest::xOf;

namespace {

// Status an object carries from the making of its delete item until the deletion is undone.
constexpr uint16_t kDeleted = DbObject::StatusHeldByUndo;

// Items driven one by one against a drawing of two shapes a (x 1) and b (x 2).
class UndoItems : public ::testing::Test {
protected:
    // Run mode is process-wide, so it is turned off here whatever ran before.
    UndoItems() : shapeClass_(modeltest::makeShapeClass()) {
        kx::setRunMode(false);
        block_ = new kx::BlockRef();
        model_.attach(*block_);
        a_ = newShape("a", 1);
        b_ = newShape("b", 2);
        block_->append(a_, false);
        block_->append(b_, false);
    }

    std::unique_ptr<kx::ClassDefine> shapeClass_;
    kx::Model model_;
    kx::BlockRef* block_ = nullptr;
    TestObject* a_ = nullptr;
    TestObject* b_ = nullptr;
};

// All four kinds of item are first seen to be non-empty, so that empty() turning true afterwards
// is due to the object's death alone. They must notice this by themselves, refuse undo and redo,
// and leave the two shapes of the drawing as they are.
TEST_F(UndoItems, AnItemWhoseObjectIsGoneDoesNothingAndIsEmpty) {
    TestObject* doomed = newShape("doomed", 5);
    block_->append(doomed, false);
    kx::ActionItemObjectAdd added(doomed);
    kx::ActionItemObjectModify modified(doomed);
    kx::ActionItemObjectModifyCustomFields fields(doomed, {"x"});
    doomed->set("x", Variable(6LL));
    ASSERT_TRUE(modified.submit(model_));
    ASSERT_TRUE(fields.submit(model_));
    EXPECT_FALSE(added.empty());
    EXPECT_FALSE(modified.empty());
    EXPECT_FALSE(fields.empty());
    kx::ActionItemObjectDelete deleted(doomed);
    ASSERT_TRUE(deleted.submit(model_));
    EXPECT_FALSE(deleted.empty());

    delete doomed;
    kx::IActionItem* items[] = {&added, &deleted, &modified, &fields};
    for (kx::IActionItem* item : items) {
        EXPECT_TRUE(item->empty());
        EXPECT_FALSE(item->undo(model_));
        EXPECT_FALSE(item->redo(model_));
    }
    EXPECT_EQ(block_->count(), 2);
}

// Making the item marks the shape, and submit makes the item count. erase is never called, so the
// first undo finds the shape still in place; the redo itself takes it out of the drawing, and the
// second undo returns it to index 0.
TEST_F(UndoItems, DeletionMarksAtOnceAndOwnsOnlyOnceRecorded) {
    DbObjectReader a = a_;
    {
        kx::ActionItemObjectDelete item(a_);
        EXPECT_TRUE(a_->status(kDeleted)) << "marked when the item is made";
        EXPECT_TRUE(item.empty()) << "not owned before the end of recording";
        ASSERT_TRUE(item.submit(model_));
        EXPECT_FALSE(item.empty());
        // Undo before the object was taken out: it stays where it is.
        EXPECT_TRUE(item.undo(model_));
        EXPECT_FALSE(a_->status(kDeleted));
        EXPECT_EQ(block_->at(0), a_);
        EXPECT_TRUE(item.redo(model_));
        EXPECT_EQ(a_->container(), nullptr);
        EXPECT_TRUE(a_->status(kDeleted));
        ASSERT_TRUE(item.undo(model_));
        EXPECT_EQ(block_->at(0), a_);
    }
    // Released while the deletion was undone: the object is the drawing's again.
    ASSERT_TRUE(a.isValid());
    EXPECT_FALSE(a_->status(kDeleted));
    EXPECT_EQ(block_->find("a"), a_);
}

// The action goes out of scope without being ended or undone. The drawing has already let go of b,
// so the item has to delete it, or the shape would be left without an owner.
TEST_F(UndoItems, AnErasedObjectGoesWithAnUnfinishedDeletion) {
    DbObjectReader b = b_;
    {
        kx::Action action("delete");
        ASSERT_TRUE(action.appendDeleteObject(b_));
        b_->erase();
        ASSERT_TRUE(b.isValid()) << "held while the action records";
        EXPECT_EQ(block_->count(), 1);
    }
    EXPECT_FALSE(b.isValid());
}

// A shape without a container has no place to return to, so the item leaves its status alone and
// undo answers false. The item does not own the shape either, which is why the test deletes it.
TEST_F(UndoItems, DeletionOutsideAContainerNeitherMarksNorOwns) {
    TestObject* loose = newShape("loose", 3);
    DbObjectReader reader = loose;
    {
        kx::ActionItemObjectDelete item(loose);
        EXPECT_FALSE(loose->status(kDeleted));
        EXPECT_FALSE(item.undo(model_)) << "no drawing to return to";
    }
    ASSERT_TRUE(reader.isValid());
    delete loose;
}

// While a creation is in force the shape belongs to the drawing, so the end of the item must not
// take it along.
TEST_F(UndoItems, ACreationInForceKeepsItsObjectWhenReleased) {
    TestObject* made = newShape("made", 4);
    block_->append(made, false);
    DbObjectReader reader = made;
    {
        kx::ActionItemObjectAdd item(made);
        EXPECT_TRUE(item.submit(model_));
    }
    ASSERT_TRUE(reader.isValid());
    EXPECT_EQ(block_->find("made"), made);
}

// What counts is the difference found at submit, not whether set was called: x going from 1 to 1
// leaves the item empty, 1 to 9 does not.
TEST_F(UndoItems, ModificationKeepsOnlyWhatChanged) {
    kx::ActionItemObjectModify same(a_);
    a_->set("x", Variable(1LL));
    ASSERT_TRUE(same.submit(model_));
    EXPECT_TRUE(same.empty()) << "set to the value it had";

    kx::ActionItemObjectModify changed(a_);
    a_->set("x", Variable(9LL));
    ASSERT_TRUE(changed.submit(model_));
    EXPECT_FALSE(changed.empty());
    EXPECT_TRUE(changed.undo(model_));
    EXPECT_EQ(xOf(a_), 1);
    EXPECT_TRUE(changed.redo(model_));
    EXPECT_EQ(xOf(a_), 9);
}

// An unreadable name such as "nosuch" is dropped and does not make submit fail.
TEST_F(UndoItems, CustomFieldsCountOnlyAfterRecordingAndDropWhatCannotBeRead) {
    kx::ActionItemObjectModifyCustomFields fields(b_, {"x", "y", "nosuch"});
    b_->set("x", Variable(20LL));
    EXPECT_TRUE(fields.empty()) << "not done yet";
    ASSERT_TRUE(fields.submit(model_));
    EXPECT_FALSE(fields.empty());
    EXPECT_TRUE(fields.undo(model_));
    EXPECT_EQ(xOf(b_), 2);

    // Starts after the undo, with x back at 2. Nothing changes before submit, so the item ends up
    // empty although both names can be read.
    kx::ActionItemObjectModifyCustomFields untouched(b_, {"x", "y"});
    ASSERT_TRUE(untouched.submit(model_));
    EXPECT_TRUE(untouched.empty());

    kx::Action action("named");
    // An empty name list adds no item at all, and the action from none() refuses even a valid
    // name.
    EXPECT_FALSE(action.appendModifyObject(b_, ""));
    EXPECT_EQ(action.itemCount(), 0);
    EXPECT_FALSE(kx::Action::none().appendModifyObject(b_, "x"));
}

// The item stands for a move and not for an object, so it is non-empty from the start. submit must
// not move the drawing, as the caller already has; undo then adds (-2, -3) to (2, 3), which gives
// (0, 0).
TEST_F(UndoItems, BasePointItemIsNeverEmptyAndUndoesByNegating) {
    kx::ActionItemModelBasePoint item(QPointF(2, 3));
    EXPECT_FALSE(item.empty());
    ASSERT_TRUE(model_.offset(QPointF(2, 3)));
    ASSERT_TRUE(item.submit(model_));
    ASSERT_TRUE(item.undo(model_));
    EXPECT_EQ(block_->offset(), QPointF(0, 0));
    ASSERT_TRUE(item.redo(model_));
    EXPECT_EQ(block_->offset(), QPointF(2, 3));
    ASSERT_TRUE(item.undo(model_));
    EXPECT_EQ(block_->offset(), QPointF(0, 0));
}

}  // namespace
