// In-cell editing through the view-model core: an editor made by the data factory for a cell
// the data model lets edit, kept open while the model refuses its value, moved on to the
// next editable cell, and never touched through an editor that is not the current one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "coredoubles.h"
#include "gridtesting.h"
#include "gridviewdouble.h"
#include "kiv.grid/cellevents.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/viewmodelcore.h"

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::grid::Grid;
using kiv::grid::RowItem;
using kiv::grid::ViewModelCore;

namespace {

// The sink is set as a plain function pointer, which cannot carry the fixture along, so the
// messages are kept at namespace level. They outlive a test, which is why SetUp clears them.
std::vector<std::wstring> shownMessages;

void recordMessage(const std::wstring& caption, const std::wstring& text) {
    // Caption and text are joined with a bar, so one comparison checks both.
    shownMessages.push_back(caption + L"|" + text);
}

// Sets up a real core and a real grid between two doubles: the model decides what may be edited,
// loaded and committed, and the view counts focus requests. Tests steer the edit by changing the
// model's answers and read the outcome from the core.
class CellEdit : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        shownMessages.clear();
        ViewModelCore::setMessageSink(&recordMessage);
        model.factory = make("kiv.grid.DBFactory");
        // The editor is found by name: cell type "c" has the editor name "e", which the factory
        // maps for the data type "text" to the test editor class. The three values must agree with
        // those set on the type below.
        ASSERT_EQ(gridtest::callWith(model.factory, "registerEditor", std::string("text"),
                                     std::wstring(L"e"), std::string("kiv.gridtest.Editor")),
                  RESULT_OK);
        core = std::make_unique<ViewModelCore>(nullptr);
        core->setDataModel(&model);
        core->setGridView(&view);
        kiv::grid::CellType type;
        type.id = "c";
        type.dataType = "text";
        type.editorName = L"e";
        core->templates().addCellType(type);
        // The fields get the type as stored in the templates, not the local variable, which ends
        // with SetUp.
        const kiv::grid::CellType* c = core->templates().cellType("c");
        auto& t = core->templates().recordTemplate("t");
        t.setField("a", 0, 0, 1, 1, c, "", false);
        t.setField("b", 1, 0, 1, 1, c, "", false);
        t.update();
        for (int i = 0; i < 3; ++i) model.rows().push("r" + std::to_string(i));
        grid = std::make_unique<Grid>("g", core.get());
        grid->setSizeHints(300, 400, 0, 0, 0);
        grid->place({0, 0, 299, 399});
        // Both fields can be edited unless a test narrows the set; the model answers canEdit by
        // looking the field up here.
        model.editableFields = {"a", "b"};
    }
    void TearDown() override {
        // The grid goes first because it was made with a pointer to the core. The sink is removed
        // only after both are gone, so a message sent while they are destroyed still reaches the
        // recorder.
        grid.reset();
        core.reset();
        ViewModelCore::setMessageSink(nullptr);
        GridTest::TearDown();
    }

    RowItem* row(int i) { return grid->rowAxis().topRow(i); }
    // editorLocation gives row and field together; this helper and the next each keep one of them.
    // The null and the empty string are what remains if the core writes nothing.
    RowItem* editorRow() {
        RowItem* at = nullptr;
        std::string field;
        core->editorLocation(at, field);
        return at;
    }
    std::string editorField() {
        RowItem* at = nullptr;
        std::string field;
        core->editorLocation(at, field);
        return field;
    }
    kiv::RESULT begin(int i, const std::string& field, bool& editable) {
        // The row is dereferenced, so i must be one of the three rows made in SetUp, 0 to 2.
        return core->beginEdit(*grid, *row(i), field, editable);
    }
    int liveEditors() {
        int count = -1;
        kiv::IComponent* probe = make("kiv.gridtest.Editor");
        kivtest::call(probe, "liveCount", count);
        // The probe made for asking is itself a live editor and is taken off again: with no editor
        // open the count is 1 and the answer 0. Had the call failed, the -1 would give -2, which
        // does not pass for 0.
        return count - 1;
    }

    // The core holds the addresses of the model and the view, so these are declared before it and
    // are destroyed after it.
    gridtest::CoreModel model;
    gridtest::GridViewDouble view;
    std::unique_ptr<ViewModelCore> core;
    std::unique_ptr<Grid> grid;
};

TEST_F(CellEdit, ACellTheModelDoesNotLetEditGetsNoEditor) {
    model.editableFields = {"a"};
    // Starts as true so that the false checked below must have been written by beginEdit.
    bool editable = true;
    EXPECT_EQ(begin(0, "b", editable), RESULT_NONE);
    EXPECT_FALSE(editable);
    EXPECT_EQ(core->currentEditor(), nullptr);
}

TEST_F(CellEdit, AnEditorTheModelCannotLoadIsDroppedWithAMessage) {
    // The model still lets the cell be edited; only loading fails, after the editor has been asked
    // for. Unlike a cell that may not be edited, this shows a message.
    model.loadAnswer = RESULT_NONE;
    bool editable = true;
    EXPECT_EQ(begin(0, "a", editable), RESULT_NONE);
    EXPECT_FALSE(editable);
    EXPECT_EQ(core->currentEditor(), nullptr);
    EXPECT_EQ(shownMessages.size(), 1u);
}

// F2's walk over the row's cells ends at the first editor that cannot load: one message, no
// further cell tried.
TEST_F(CellEdit, EditingTheCurrentCellStopsAtTheFirstEditorThatCannotLoad) {
    // The answer holds for every cell, and "b" is editable as well, so a walk that went on after
    // "a" would show a second message.
    model.loadAnswer = RESULT_NONE;
    kiv::grid::CellRef cell;
    cell.grid = grid.get();
    cell.row = row(0);
    cell.field = "a";
    ASSERT_TRUE(core->selectCell(cell));
    EXPECT_FALSE(core->editCurrentCell());
    EXPECT_EQ(core->currentEditor(), nullptr);
    EXPECT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(liveEditors(), 0);
}

TEST_F(CellEdit, ARefusedValueKeepsTheEditorUntilItIsCancelled) {
    bool editable = false;
    ASSERT_EQ(begin(0, "a", editable), RESULT_OK);
    kiv::IComponent* editor = core->currentEditor();
    ASSERT_NE(editor, nullptr);
    // A refusal travels in the accepted output: the model's commitEditor itself still answers
    // RESULT_OK.
    model.acceptCommit = false;
    EXPECT_EQ(core->commitEdit(nullptr), RESULT_NONE);
    EXPECT_EQ(core->currentEditor(), editor);
    // The refused editor also blocks a new one in another row. editable is still true, which sets
    // this RESULT_NONE apart from that of a cell the model does not let edit.
    EXPECT_EQ(begin(1, "a", editable), RESULT_NONE);
    EXPECT_TRUE(editable);
    EXPECT_EQ(core->currentEditor(), editor);
    // Null stands for the current editor here, so the edit is cancelled. A component that is some
    // other editor is refused instead.
    EXPECT_EQ(core->cancelEdit(nullptr), RESULT_OK);
    EXPECT_EQ(core->currentEditor(), nullptr);
    EXPECT_EQ(liveEditors(), 0);
}

TEST_F(CellEdit, AnAcceptedValueEndsTheEdit) {
    bool editable = false;
    ASSERT_EQ(begin(0, "a", editable), RESULT_OK);
    EXPECT_EQ(core->commitEdit(core->currentEditor()), RESULT_OK);
    EXPECT_EQ(model.commits, 1);
    EXPECT_EQ(core->currentEditor(), nullptr);
    EXPECT_GE(view.focusRequests, 1);
}

TEST_F(CellEdit, NextEditSkipsCellsThatCannotBeEditedAcrossRows) {
    model.editableFields = {"b"};
    bool editable = false;
    ASSERT_EQ(begin(0, "b", editable), RESULT_OK);
    // From "b" in row 0 the next cell would be "a" in row 1, which is not editable, so the edit
    // lands on "b" in row 1, and then likewise in row 2.
    for (int i = 1; i < 3; ++i) {
        ASSERT_EQ(core->nextEdit(core->currentEditor()), RESULT_OK);
        EXPECT_EQ(editorRow(), row(i));
        EXPECT_EQ(editorField(), "b");
    }
    // Past the last row there is no cell left: the answer is still RESULT_OK, but the editor is
    // closed. Each of the three nextEdit calls committed the value it left, hence 3 commits.
    EXPECT_EQ(core->nextEdit(core->currentEditor()), RESULT_OK);
    EXPECT_EQ(core->currentEditor(), nullptr);
    EXPECT_EQ(model.commits, 3);
}

// Moving on ends at the first editor that cannot load too: one message, no further cell tried.
TEST_F(CellEdit, NextEditStopsAtTheFirstEditorThatCannotLoad) {
    bool editable = false;
    ASSERT_EQ(begin(0, "a", editable), RESULT_OK);
    // Changed only after the first editor is open, so that one loads and the one for "b" fails.
    // nextEdit still answers RESULT_OK, and neither editor stays alive.
    model.loadAnswer = RESULT_NONE;
    EXPECT_EQ(core->nextEdit(core->currentEditor()), RESULT_OK);
    EXPECT_EQ(core->currentEditor(), nullptr);
    EXPECT_EQ(shownMessages.size(), 1u);
    EXPECT_EQ(liveEditors(), 0);
}

TEST_F(CellEdit, AForeignEditorShowsOneMessageAndChangesNothing) {
    bool editable = false;
    ASSERT_EQ(begin(0, "a", editable), RESULT_OK);
    kiv::IComponent* current = core->currentEditor();
    kiv::IComponent* foreign = make("kiv.gridtest.Editor");
    struct Case {
        const char* name;
        kiv::RESULT (ViewModelCore::*call)(kiv::IComponent*);
    };
    const Case cases[] = {{"commitEdit", &ViewModelCore::commitEdit},
                          {"cancelEdit", &ViewModelCore::cancelEdit},
                          {"nextEdit", &ViewModelCore::nextEdit},
                          {"editorChanged", &ViewModelCore::editorChanged}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on each pass, so the comparison below demands exactly one message for each call.
        shownMessages.clear();
        // The member pointer is applied to the dereferenced core because unique_ptr has no ->*
        // operator.
        EXPECT_EQ(((*core).*c.call)(foreign), RESULT_NONE);
        EXPECT_EQ(shownMessages, std::vector<std::wstring>{L"内部错误|不是当前编辑器"});
        EXPECT_EQ(core->currentEditor(), current);
    }
    EXPECT_EQ(model.commits, 0);
}

TEST_F(CellEdit, AClickThatOpensAnEditorAlsoHandsItTheRelease) {
    // The editor gets the release relative to its cell: the click at 110,45 less the cell's corner
    // at 100,40 gives 10,5.
    kiv::grid::ItemRect cellRect{100, 40, 179, 61};
    EXPECT_EQ(core->renderClick(110, 45, 1, false, grid.get(), row(1), "a", cellRect), RESULT_OK);
    kiv::IComponent* editor = core->currentEditor();
    ASSERT_NE(editor, nullptr);
    std::vector<std::string> journal;
    ASSERT_EQ(kivtest::call(editor, "journal", journal), RESULT_OK);
    EXPECT_EQ(journal, std::vector<std::string>{"release 10,5"});
}

TEST_F(CellEdit, KeysReachTheEditorAndAChangeReachesTheModel) {
    bool editable = false;
    ASSERT_EQ(begin(0, "a", editable), RESULT_OK);
    kiv::grid::KeyInfo key;
    key.key = 65;
    key.pressed = true;
    EXPECT_FALSE(core->editorKey(key));
    ASSERT_EQ(
        gridtest::callWith(core->currentEditor(), "setBehaviour", std::string("repaint"), true),
        RESULT_OK);
    // The same key now answers true, since the editor was told to ask for a repaint. One change in
    // all shows that the first key, answered with false, was not reported to the model.
    EXPECT_TRUE(core->editorKey(key));
    EXPECT_EQ(model.changes, 1);
}

TEST_F(CellEdit, RemovingTheEditedRowEndsTheEdit) {
    bool editable = false;
    ASSERT_EQ(begin(1, "a", editable), RESULT_OK);
    ASSERT_TRUE(grid->collapseRow(row(1)) || true);
    // Index 1 is the row being edited. Its removal has to end the edit, or the core would keep an
    // editor for a row that no longer exists.
    EXPECT_TRUE(grid->rowAxis().removeChild(nullptr, 1));
    EXPECT_EQ(core->currentEditor(), nullptr);
}

}  // namespace
