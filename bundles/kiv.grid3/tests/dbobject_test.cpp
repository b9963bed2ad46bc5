// G3::DBObject over the DB view doubles, with the notification spy as its owner component:
// binding and rebinding, a view that dies, reads through the shared tree or the view, edit
// requests and the data generation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"

namespace {

using grid3test::entriesOf;
using grid3test::journalOf;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// Binds a data object to view doubles and judges it by its return values, by how often it asks to
// be redrawn and by the journal each view keeps. The subclass counts the redraw hook, so a test
// can tell a real rebinding from a call that changed nothing. Tests that need data fill a view
// before binding it; a read then gives the field and its record key, and both go into the later
// write. Stored results are read from the view itself, past the object under test.
class CountingObject : public G3::DBObject {
public:
    int refreshes = 0;

protected:
    void refreshBound() override { ++refreshes; }
};

// The sequence number of the first journal line ending in `text`, -1 when none.
int sequenceOf(kiv::IComponent* double_, const std::string& text) {
    // A journal line is a number, a space and the entry. For "12 detach x" the part after the
    // first space is compared whole, and stoi stops at the space and gives 12.
    for (const std::string& line : journalOf(double_)) {
        if (line.substr(line.find(' ') + 1) == text) return std::stoi(line);
    }
    return -1;
}

// Compares whole entries, not beginnings, so "record " matches a call with an empty key and not
// "record r1".
bool contains(const std::vector<std::string>& entries, const std::string& text) {
    for (const std::string& entry : entries) {
        if (entry == text) return true;
    }
    return false;
}

class DBObjectTest : public grid3test::Grid3Test {
protected:
    // Leaves the object unbound but with its owner set, because the views list the owner's keyword
    // when it attaches or detaches.
    void SetUp() override {
        Grid3Test::SetUp();
        owner = make("kiv.grid3test.DBComponentSpy");
        viewA = make("kiv.grid3test.DBView");
        viewB = make("kiv.grid3test.DBView");
        object.setOwnerComponent(owner);
    }
    // Two records "r1" (name 甲) and "r2" (name 乙) in the view; the cursor on "r1".
    void fill(kiv::IComponent* view) {
        // Nodes added through root land in the view's tree, where nameIn finds them through a root
        // of its own. They keep the order of adding, so row 0 is "r1" and row 1 is "r2".
        kiv::mvc3::IDBView* db = kiv::mvc3::IDBView::cast(view);
        ASSERT_NE(db, nullptr);
        kiv::BTree root;
        db->getTree(root);
        root.addFreeNode(grid3test::itemMeta(), "r1").setValue(L"name", std::wstring(L"甲"));
        root.addFreeNode(grid3test::itemMeta(), "r2").setValue(L"name", std::wstring(L"乙"));
        db->getTree(root);
        db->selectObject("r1", L"");
    }
    std::wstring nameIn(kiv::IComponent* view, unsigned row) {
        kiv::BTree root;
        kiv::mvc3::IDBView::cast(view)->getTree(root);
        std::wstring name;
        root.at(row).getValue(L"name", name);
        return name;
    }

    kiv::IComponent* owner = nullptr;
    kiv::IComponent* viewA = nullptr;
    kiv::IComponent* viewB = nullptr;
    CountingObject object;
};

TEST_F(DBObjectTest, RebindingLeavesTheOldViewBeforeJoiningTheNew) {
    ASSERT_TRUE(object.setDBView(viewA));
    ASSERT_TRUE(object.setDBView(viewB));
    // The two numbers come from different journals. Comparing them relies on the doubles drawing
    // from one running count. A missing entry gives -1, which the checks for greater than 0 catch
    // first.
    const int left = sequenceOf(viewA, "detach " + owner->keyword());
    const int joined = sequenceOf(viewB, "attach " + owner->keyword());
    ASSERT_GT(left, 0);
    ASSERT_GT(joined, 0);
    EXPECT_LT(left, joined);
    EXPECT_EQ(object.dbView(), viewB);
    EXPECT_EQ(object.refreshes, 2);
}

TEST_F(DBObjectTest, TheSameViewAgainChangesNothing) {
    EXPECT_FALSE(object.setDBView(nullptr));  // unbound already
    ASSERT_TRUE(object.setDBView(viewA));
    // Keeps a copy of the journal. Equality afterwards shows that binding the same view again made
    // no recorded call, not even a detach followed by an attach.
    const auto before = journalOf(viewA);
    EXPECT_FALSE(object.setDBView(viewA));
    EXPECT_EQ(journalOf(viewA), before);
    EXPECT_EQ(object.refreshes, 1);
}

TEST_F(DBObjectTest, ADeadViewActsAsNone) {
    fill(viewB);
    ASSERT_TRUE(object.setDBView(viewB));
    EXPECT_TRUE(object.hasData());
    // The view goes away while still bound and without being unbound first. The object has to
    // notice this itself on the next use.
    release(viewB);
    EXPECT_EQ(object.dbView(), nullptr);
    EXPECT_FALSE(object.hasData());  // the empty local source
    kiv::BTree node;
    EXPECT_EQ(object.getRecord("r1", node), RESULT_NONE);
    kiv::BField field;
    std::string key;
    EXPECT_FALSE(object.readBoundField(L"name", field, key));
    // Returns false as it does for an object never bound: a dead view counts as none, so there is
    // no change to report.
    EXPECT_FALSE(object.setDBView(nullptr));  // nothing bound to let go
    EXPECT_TRUE(object.setDBView(viewA));     // and a new view binds as usual
}

TEST_F(DBObjectTest, AKeyedReadUsesTheSharedTreeAnEmptyKeyTheView) {
    fill(viewB);
    ASSERT_TRUE(object.setDBView(viewB));
    kiv::BField field;
    std::string key;
    ASSERT_TRUE(object.readBoundField(L"name", field, key));
    EXPECT_EQ(key, "r1");
    EXPECT_EQ(field.toWString(), L"甲");
    // The cursor record was read without a recorded call for it, which shows that the value came
    // from the shared tree.
    EXPECT_FALSE(contains(entriesOf(viewB), "record r1"));
    EXPECT_FALSE(contains(entriesOf(viewB), "record "));

    // Clears the cursor, so the read has no key to look up in the tree. It then asks the view with
    // an empty key, which leaves the entry "record " with nothing after the space.
    kiv::mvc3::IDBView::cast(viewB)->selectObject("", L"");
    EXPECT_FALSE(object.readBoundField(L"name", field, key));  // the view has no cursor record
    EXPECT_TRUE(key.empty());
    EXPECT_TRUE(contains(entriesOf(viewB), "record "));
}

TEST_F(DBObjectTest, AnEditRequestWritesOnlyWhenTheViewAgrees) {
    fill(viewB);
    ASSERT_TRUE(object.setDBView(viewB));
    kiv::BField current;
    std::string key;
    ASSERT_TRUE(object.readBoundField(L"name", current, key));

    // The refusal has to stop the write before the node is touched, so the name read from the view
    // is still "甲".
    grid3test::call(viewB, "refuseEditing", true);
    EXPECT_FALSE(object.writeBoundField(key, L"name", current,
                                        kiv::data::Variant(std::wstring(L"丙")), false));
    EXPECT_EQ(nameIn(viewB, 0), L"甲");

    grid3test::call(viewB, "refuseEditing", false);
    EXPECT_TRUE(object.writeBoundField(key, L"name", current,
                                       kiv::data::Variant(std::wstring(L"丙")), false));
    EXPECT_EQ(nameIn(viewB, 0), L"丙");
    EXPECT_TRUE(contains(entriesOf(viewB), "requestEditing r1 name"));

    ASSERT_TRUE(object.readBoundField(L"name", current, key));  // the node's value changed
    // With true as the last argument the write goes on to the view's commit, seen as the
    // commitEdit entry for "r2".
    EXPECT_TRUE(object.writeBoundField("r2", L"name", current,
                                       kiv::data::Variant(std::wstring(L"丁")), true));
    EXPECT_EQ(nameIn(viewB, 1), L"丁");  // written by the view's commit
    EXPECT_TRUE(contains(entriesOf(viewB), "commitEdit r2 name"));
}

// Column widths and the edit check: bound they are the view's answers, unbound the count is
// left as it was, no widths are kept and the check asks the local record for the field.
TEST_F(DBObjectTest, ColumnWidthsAndTheEditCheckFollowTheBinding) {
    // Starts at a value no answer would give, so that a count left alone (7) can be told from one
    // set to 0.
    int count = 7;
    object.columnWidthCount(count);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(object.keepsColumnWidths(), RESULT_NONE);

    auto& local = static_cast<G3::RecordDataSource&>(object.localSource());
    kiv::data::Record records("root");
    records.push("p").setValueByName("name", std::wstring(L"甲"));
    ASSERT_TRUE(local.setData(records, false));
    // In the local source the record is addressed by its row "0", not by the name "p" it was
    // pushed under. The other two checks fail for a field the record lacks and for a row past the
    // single one.
    EXPECT_EQ(object.canEdit("0", L"name"), RESULT_OK);
    EXPECT_EQ(object.canEdit("0", L"size"), RESULT_NONE);
    EXPECT_EQ(object.canEdit("9", L"name"), RESULT_NONE);

    fill(viewB);
    ASSERT_TRUE(object.setDBView(viewB));
    grid3test::call(viewB, "setColumns", std::vector<std::wstring>{L"name", L"size"});
    // Once bound, the 7 is replaced by the view's two columns.
    object.columnWidthCount(count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(object.keepsColumnWidths(), RESULT_NONE);
    kiv::mvc3::IDBView::cast(viewB)->setUserFlag(true);
    EXPECT_EQ(object.keepsColumnWidths(), RESULT_OK);

    // The question now goes to the view as requestEnterEdit and no longer to the local record, so
    // "r2" and its "size" are accepted.
    EXPECT_EQ(object.canEdit("r2", L"size"), RESULT_OK);
    EXPECT_TRUE(contains(entriesOf(viewB), "requestEnterEdit r2 size"));
    grid3test::call(viewB, "refuseEditing", true);
    EXPECT_EQ(object.canEdit("r1", L"name"), RESULT_NONE);
}

TEST_F(DBObjectTest, TheGenerationRisesWithBindingAndTreeRefresh) {
    const auto start = object.dataGeneration();
    // With no view there is no tree to refresh, so the number must not move. The later checks ask
    // just for a rise and leave the size of the step open.
    object.updateTree();  // unbound: nothing
    EXPECT_EQ(object.dataGeneration(), start);
    ASSERT_TRUE(object.setDBView(viewA));
    const auto bound = object.dataGeneration();
    EXPECT_GT(bound, start);
    object.updateTree();
    EXPECT_GT(object.dataGeneration(), bound);
}

TEST_F(DBObjectTest, WithoutARegistrationHandleTheBindingStays) {
    CountingObject orphan;  // no owner component
    // Without an owner the call still reports a change and redraws once, yet dbView() gives null.
    EXPECT_TRUE(orphan.setDBView(viewA));
    EXPECT_EQ(orphan.dbView(), nullptr);
    EXPECT_EQ(orphan.refreshes, 1);
}

TEST_F(DBObjectTest, DestructionLeavesALiveView) {
    {
        // The inner scope destroys the object while its view is still alive, so the detaching has
        // to come from the destructor.
        CountingObject bound;
        bound.setOwnerComponent(owner);
        ASSERT_TRUE(bound.setDBView(viewA));
    }
    // Starts at -1 so that a call which writes nothing fails the check for 0. The arguments carry
    // its address, through which the double answers.
    int registered = -1;
    kiv::ProcArgs args;
    args.push(&registered);
    viewA->kpc("registeredCount", args.data());
    EXPECT_EQ(registered, 0);
    EXPECT_TRUE(contains(entriesOf(viewA), "detach " + owner->keyword()));
}

}  // namespace
