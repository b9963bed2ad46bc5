// The selection editor's keys, clipboard, delete and context menu, driven on an offscreen view.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "classdef_testsupport.h"
#include "entity_testsupport.h"
#include "kivtest/filechoice.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/deleteentities.h"
#include "kx/edit/selecteditor.h"
#include "kx/entity/set.h"
#include "kx/file/pxlfile.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"
#include "menu_testsupport.h"
#include "view_testsupport.h"

using entitytest::Box;
using kx::Data;
using kx::DbObjectReader;
using kx::SelectEditor;
using kx::Variable;
using kx::View;

namespace {

using viewtest::idsOf;

// Vetoes the deletion of the ids it is told, and writes down the set reports.
class VetoAdapter : public kx::IIdeAdapter {
public:
    bool supportBind() override { return false; }
    void onLoaded(bool) override {}
    void documentChanged() override {}
    // Only the ids are copied, so the record can still be read after the reported objects are
    // gone.
    void selectionChanged(View*, const std::vector<DbObjectReader>& objects) override {
        selection = idsOf(objects);
    }
    void objectsChanged(View*, const std::vector<DbObjectReader>&) override {}
    void objectsRefreshed(View*, const std::vector<DbObjectReader>&) override {}
    void objectsAdded(View*, const std::vector<DbObjectReader>&) override {}
    // The id is noted first, then onAsk runs, and the veto list is read last, so a callback that
    // destroys the view still gets a normal answer returned to the caller. That works because the
    // adapter belongs to the fixture and not to the view.
    bool requestDeleteObject(View*, const DbObjectReader& object) override {
        asked.push_back(object.id());
        if (onAsk) onAsk();
        return vetoed.count(object.id()) == 0;
    }
    void objectsDeleted(View*, const std::vector<std::string>&) override {}
    bool objectBindData(View*, const DbObjectReader&) override { return false; }
    void actionStatusChanged(View*, kx::ViewActionType) override {}
    void DbSetExploded(View*, const std::string& setId,
                       const std::map<std::string, std::string>& idMap,
                       const std::vector<DbObjectReader>& objects) override {
        explodedSet = setId;
        explodedMap = idMap;
        explodedObjects = idsOf(objects);
    }
    bool DbSetMade(View*, const std::vector<std::string>& memberIds,
                   const DbObjectReader& set) override {
        madeMembers = memberIds;
        madeSet = set;
        return true;
    }

    // Ids the tool refuses to have deleted; while it is empty, each request is granted.
    std::set<std::string> vetoed;
    // Runs while the tool is asked, as a tool that closes the view meanwhile.
    std::function<void()> onAsk;
    // Ids in the order of asking, refused ones included. It grows from one delete to the next
    // until a test clears it.
    std::vector<std::string> asked;
    std::vector<std::string> selection;
    std::string explodedSet;
    // From the id a member had inside the set to the id of the entity that took its place in the
    // drawing.
    std::map<std::string, std::string> explodedMap;
    std::vector<std::string> explodedObjects;
    std::vector<std::string> madeMembers;
    DbObjectReader madeSet;
};

// Answers the next file dialog from inside its modal loop. The dialog loads fonts, which
// fontconfig keeps to the end of the process; the leak checker ignores them meanwhile.
class FileDialogAnswer {
public:
    // An empty path cancels the dialog; meanwhile runs while the dialog is up, before the answer.
    explicit FileDialogAnswer(const QString& path, std::function<void()> meanwhile = nullptr) {
#ifdef __SANITIZE_ADDRESS__
        // Has to be paired with the enable call in the destructor, which is why the object lives
        // in a narrow scope around one dialog.
        __lsan_disable();
#endif
        // The code under test blocks in the dialog's own event loop, and that loop still delivers
        // timer events, so this slot can run in the middle of the call. Path and callback are
        // captured by value because the constructor's arguments are gone by then.
        QObject::connect(&timer_, &QTimer::timeout, [this, path, meanwhile] {
            // A tick that finds no visible file dialog falls through and the repeating timer tries
            // again, so it doesn't matter how long the dialog takes to appear.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (!dialog || !dialog->isVisible()) continue;
                // Stopped before anything else happens: the callback and the answer may process
                // events, and another tick would then answer the same dialog twice.
                timer_.stop();
                // Read before the answer, since choosing a file can move the dialog to another
                // folder.
                shownFolder = dialog->directory().absolutePath();
                // The dialog is used again right after this call, so the callback may close the
                // view but must leave the dialog alive.
                if (meanwhile) meanwhile();
                if (path.isEmpty()) {
                    dialog->reject();
                } else {
                    kivtest::chooseFileAndAccept(*dialog, path);
                }
                return;
            }
        });
        // The search starts here, so the object must be built before the menu command that opens
        // the dialog, which does not return until it is answered.
        timer_.start(5);
    }
    ~FileDialogAnswer() {
#ifdef __SANITIZE_ADDRESS__
        __lsan_enable();
#endif
    }
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    // Absolute folder the dialog opened in. It stays empty if no dialog was seen, so a test can
    // also use it to prove that one came up.
    QString shownFolder;

private:
    QTimer timer_;
};

// Builds a model with one block, a view on it and the selection editor, then drives the editor by
// direct calls. Tests may destroy the view early, after which editor_ dangles and must not be used
// until it is fetched again from a new view.
class SelectKeysTest : public ::testing::Test {
protected:
    SelectKeysTest() {
        // Run mode is switched off before the view and its editor are made.
        kx::setRunMode(false);
        entitytest::ensureGuiApplication();
        // The class has to exist before addBox can create "ksk.box" by name, and boxClass_ keeps
        // the definition for the length of the test.
        boxClass_ = classdeftest::makeClass("ksk.box", "", entitytest::shapeClassText(),
                                            entitytest::makeBox);
        block_ = new kx::BlockRef();
        model_.attach(*block_);
        view_ = std::make_unique<View>(model_, &handler_);
        view_->addEditorSupport("SelectEditor");
        view_->setEditor("SelectEditor");
        // Borrowed from the view and valid only as long as it; the cast gives null if the view's
        // editor is of another type.
        editor_ = dynamic_cast<SelectEditor*>(view_->editor());
    }
    ~SelectKeysTest() override {
        // The hook and the clipboard are static, so they would carry over into the next test, and
        // the hook's lambda holds a pointer to this fixture.
        kx::ContextMenu::setExecHook(nullptr);
        View::clipboard().clear();
        // The view goes before the contents of the model it was built on. Resetting is harmless if
        // a test has already closed the view.
        view_.reset();
        model_.clear();
    }

    // Appends to the drawing's block, or to the given container, such as a set. Append order gives
    // the drawing index, which several tests rely on: the first box gets 0, the next 1.
    Box* addBox(const std::string& id, const QRectF& rect, kx::IObjectContainer* into = nullptr) {
        // The unchecked cast holds because "ksk.box" was registered with makeBox as its factory.
        auto* box = static_cast<Box*>(kx::createObject("ksk.box", nullptr));
        box->setId(id);
        box->rect = rect;
        EXPECT_TRUE((into ? into : block_)->append(box, false));
        return box;
    }

    // The set enters the block empty; members are added afterwards by passing it to addBox as the
    // container.
    kx::DbSet* addSet(const std::string& id) {
        auto* set = static_cast<kx::DbSet*>(kx::createObject("set", nullptr));
        set->setId(id);
        EXPECT_TRUE(block_->append(set, false));
        return set;
    }

    // Passes the objects on in the order given. Tests hand them over out of drawing order on
    // purpose, to show which operations sort them.
    void select(const std::vector<DbObjectReader>& objects) { editor_->setSelection(objects); }

    // Calls the editor directly, without focus or the event queue, and returns whether the key was
    // taken. Taken does not mean that something changed: Delete returns true even when all
    // deletions are refused.
    bool press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        return editor_->keyPress(&event);
    }

    // The newest step comes last, so tests read it with back().
    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        model_.actionHistory().getUndoList(names);
        return names;
    }
    int undoCount() { return model_.actionHistory().undoCount(); }

    // An object that is no Box yields an empty rectangle, so a wrong type shows up as a failed
    // comparison and not as a crash.
    static QRectF rectOf(const DbObjectReader& reader) {
        auto* box = dynamic_cast<Box*>(reader.object());
        return box ? box->rect : QRectF();
    }

    // Opens the context menu at the point and chooses the entry with that text; records the
    // entries' enabled state.
    bool chooseFromMenu(const QPointF& point, const QString& text) {
        // Stands in for the blocking display of the menu and is called with the finished menu. It
        // stays installed after this method returns, until the next call replaces it or the
        // destructor clears it.
        kx::ContextMenu::setExecHook([this, text](QMenu& menu, const QPoint&) -> QAction* {
            QAction* action = menutest::findAction(menu, text);
            if (action) {
                chosenEnabled_ = action->isEnabled();
                // The entry is triggered here, inside the hook, so its command runs only if it is
                // enabled. Returning null matches QMenu::exec when a menu is closed without a
                // choice.
                if (chosenEnabled_) action->trigger();
            }
            return chosenEnabled_ ? action : nullptr;
        });
        bool selectionChanged = false;
        // The command may destroy the view and the editor with it, so after this call only the
        // local flag is read.
        editor_->showContextMenu(point, selectionChanged);
        return selectionChanged;
    }

    // Members are destroyed in reverse order of declaration, so the helpers, the box class and the
    // model, all declared above the view, outlive it.
    viewtest::HeldCodes runlater_;
    viewtest::RecordingViewHandler handler_;
    VetoAdapter adapter_;
    std::unique_ptr<kx::ClassDefine> boxClass_;
    kx::Model model_;
    // Created by the fixture and attached to the model; the fixture never deletes it itself.
    kx::BlockRef* block_ = nullptr;
    std::unique_ptr<View> view_;
    SelectEditor* editor_ = nullptr;
    // Enabled state of the entry the hook last found by its text.
    bool chosenEnabled_ = false;
};

// ---- keys

TEST_F(SelectKeysTest, ArrowKeysMoveTheSelectionOneScreenPixelAsOneUndoableStep) {
    struct Case {
        int key;
        QPointF delta;
    };
    const Case cases[] = {{Qt::Key_Left, {-0.25, 0}},
                          {Qt::Key_Up, {0, -0.25}},
                          {Qt::Key_Right, {0.25, 0}},
                          {Qt::Key_Down, {0, 0.25}}};
    Box* a = addBox("a", QRectF(0, 0, 10, 10));
    Box* b = addBox("b", QRectF(20, 0, 5, 5));
    // One screen pixel is 1/4 = 0.25 drawing units at this scale. The value is exact in binary, so
    // the rectangles can be compared without a tolerance.
    view_->setScale(4);
    select({a, b});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int before = undoCount();
        ASSERT_TRUE(press(c.key));
        EXPECT_EQ(a->rect, QRectF(0, 0, 10, 10).translated(c.delta));
        EXPECT_EQ(b->rect, QRectF(20, 0, 5, 5).translated(c.delta));
        // Two boxes moved, yet the count rises by one: the whole selection shares a step.
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_EQ(undoNames().back(), "按键移动实体");
        // The frame follows the move.
        EXPECT_EQ(editor_->frameOutline().boundingRect().topLeft(), c.delta);

        ASSERT_TRUE(model_.undo());
        EXPECT_EQ(a->rect, QRectF(0, 0, 10, 10));
        EXPECT_EQ(b->rect, QRectF(20, 0, 5, 5));
        ASSERT_TRUE(model_.redo());
        EXPECT_EQ(b->rect, QRectF(20, 0, 5, 5).translated(c.delta));
        // Leaves both boxes at their start and the undo count back at its earlier value, so the
        // next direction is measured from the same position.
        ASSERT_TRUE(model_.undo());
    }

    // Nothing selected: the key is not taken and nothing is recorded.
    editor_->clearSelection();
    const int before = undoCount();
    EXPECT_FALSE(press(Qt::Key_Left));
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(a->rect, QRectF(0, 0, 10, 10));
}

// Shifting by one swaps the entity with its neighbour: a goes from 0 to 1 and b drops to 0. After
// the undo, c stands at 2 and moves down to 1. The keys act on a single selected entity only.
TEST_F(SelectKeysTest, PageKeysShiftOneEntityInTheDrawingOrder) {
    Box* a = addBox("a", QRectF(0, 0, 1, 1));
    Box* b = addBox("b", QRectF(0, 0, 1, 1));
    Box* c = addBox("c", QRectF(0, 0, 1, 1));
    select({a});
    ASSERT_TRUE(press(Qt::Key_PageUp));
    EXPECT_EQ(a->index(), 1);
    EXPECT_EQ(b->index(), 0);
    EXPECT_EQ(undoNames().back(), "上移");
    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(a->index(), 0);

    select({c});
    ASSERT_TRUE(press(Qt::Key_PageDown));
    EXPECT_EQ(c->index(), 1);
    EXPECT_EQ(undoNames().back(), "下移");

    // Two entities: nothing happens.
    select({a, b});
    const int before = undoCount();
    EXPECT_FALSE(press(Qt::Key_PageUp));
    EXPECT_EQ(undoCount(), before);
    // A key the editor has no use for is reported as not taken.
    EXPECT_FALSE(press(Qt::Key_A));
}

TEST_F(SelectKeysTest, EscapeEmptiesTheSelection) {
    select({addBox("a", QRectF(0, 0, 1, 1))});
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_EQ(editor_->selectionCount(), 0);
    EXPECT_TRUE(view_->isChanged());
}

// ---- delete

// The three ways to delete, each with one of three entities refused by the design tool.
TEST_F(SelectKeysTest, RefusedEntitiesStayAndLeaveNoTraceInTheHistory) {
    enum Way { Key, ViewAction, Menu };
    struct Case {
        Way way;
        int selectionAfter;  // the refused entity stays selected only through the menu
    };
    const Case cases[] = {{Key, 0}, {ViewAction, 0}, {Menu, 1}};
    view_->setIdeAdapter(&adapter_);
    adapter_.vetoed = {"keep"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Held as readers and not as plain pointers because the test later asks isValid() about
        // entities the history has deleted.
        DbObjectReader a = addBox("a", QRectF(0, 0, 10, 10));
        DbObjectReader keep = addBox("keep", QRectF(20, 0, 10, 10));
        DbObjectReader b = addBox("b", QRectF(40, 0, 10, 10));
        select({a, keep, b});
        // Delivers the codes left over from the setup, so that a code 6 found waiting below must
        // come from the delete itself.
        runlater_.deliver();
        const int before = undoCount();

        switch (c.way) {
            case Key:
                EXPECT_TRUE(press(Qt::Key_Delete));
                break;
            case ViewAction:
                EXPECT_TRUE(view_->runAction(kx::VA_DELETE, Variable()));
                break;
            case Menu:
                chooseFromMenu(QPointF(5, 5), QString::fromUtf8("删除"));
                break;
        }
        // A refusal does not end the round: b is still asked about after keep was refused.
        EXPECT_EQ(adapter_.asked, (std::vector<std::string>{"a", "keep", "b"}));
        adapter_.asked.clear();
        EXPECT_EQ(undoCount(), before + 1);
        // The name counts the three entities that were selected, not the two that were removed.
        EXPECT_EQ(undoNames().back(), "删除3个实体");
        EXPECT_EQ(a->container(), nullptr);
        EXPECT_EQ(b->container(), nullptr);
        EXPECT_EQ(keep->container(), block_);
        EXPECT_EQ(editor_->selectionCount(), c.selectionAfter);
        // The delete action's status is refreshed (run-later code 6).
        if (c.way != ViewAction) {
            EXPECT_EQ(runlater_.waiting(view_.get()).count(6), 1u);
        }
        runlater_.deliver();

        // Undo and redo touch the deleted two only.
        ASSERT_TRUE(model_.undo());
        EXPECT_EQ(a->container(), block_);
        // The two restored entities plus keep, which never left; after the redo only keep remains.
        EXPECT_EQ(block_->count(), 3);
        ASSERT_TRUE(model_.redo());
        EXPECT_EQ(keep->container(), block_);
        EXPECT_EQ(block_->count(), 1);
        // The history forgetting the step deletes what it held, never the refused entity.
        model_.actionHistory().clear();
        EXPECT_FALSE(a.isValid());
        ASSERT_TRUE(keep.isValid());
        EXPECT_EQ(keep->container(), block_);
        // Empties the block again, because the next way of deleting adds boxes with the same three
        // ids.
        keep->erase();
    }
}

// Recording a new step would discard the redo list, so the one undone move still waiting there at
// the end shows that no step was begun and dropped. The three ways differ in their results: the
// view action and the menu command return false, while the key is taken and empties the selection.
TEST_F(SelectKeysTest, ADeleteRefusedThroughoutRecordsNothingAndKeepsTheRedoList) {
    view_->setIdeAdapter(&adapter_);
    Box* a = addBox("a", QRectF(0, 0, 10, 10));
    Box* b = addBox("b", QRectF(20, 0, 10, 10));
    // One undone step waits in the redo list.
    select({a});
    ASSERT_TRUE(press(Qt::Key_Right));
    ASSERT_TRUE(model_.undo());
    ASSERT_EQ(model_.actionHistory().redoCount(), 1);

    adapter_.vetoed = {"a", "b"};
    select({a, b});
    EXPECT_FALSE(view_->runAction(kx::VA_DELETE, Variable()));
    // Both entities are still selected, so the menu command and the key that follow have the same
    // two to ask about.
    EXPECT_EQ(editor_->selectionCount(), 2);
    bool changed = false;
    EXPECT_FALSE(editor_->runMenuCommand("DbObject::delete", changed));
    EXPECT_TRUE(press(Qt::Key_Delete));
    EXPECT_EQ(editor_->selectionCount(), 0);

    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(model_.actionHistory().redoCount(), 1);
    EXPECT_FALSE(model_.actionHistory().hasOpenAction());
    EXPECT_EQ(block_->count(), 2);
    // Clearing the history deletes entities held by its steps; both boxes survive, so neither had
    // been handed to a step.
    model_.actionHistory().clear();
    EXPECT_EQ(block_->count(), 2);
    EXPECT_EQ(a->container(), block_);
}

TEST_F(SelectKeysTest, DeleteSkipsLooseEntitiesAndDeletesForGoodWithoutUndo) {
    Box* a = addBox("a", QRectF(0, 0, 10, 10));
    DbObjectReader b = addBox("b", QRectF(20, 0, 10, 10));
    // An entity outside any container is not the drawing's to delete.
    auto* loose = new Box(QRectF(), nullptr, nullptr);
    const DbObjectReader looseRef = loose;
    // Three entries go in: one in the block, one loose and one empty reader. The result counts
    // only what was removed, 1, while the step's name counts the entries passed, 3.
    EXPECT_EQ(kx::deleteEntities(*view_, {b, looseRef, DbObjectReader()}), 1);
    EXPECT_EQ(b->container(), nullptr);
    EXPECT_EQ(undoNames(), std::vector<std::string>{"删除3个实体"});
    // Until now the step kept b alive for a possible undo; forgetting the step deletes it.
    model_.actionHistory().clear();
    EXPECT_FALSE(b.isValid());
    EXPECT_TRUE(looseRef.isValid());
    delete loose;
    EXPECT_EQ(kx::deleteEntities(View::none(), {a}), 0);

    // Without undo recording the entity goes at once.
    kx::setUndoRecording(false);
    const DbObjectReader aRef = a;
    EXPECT_EQ(kx::deleteEntities(*view_, {aRef}), 1);
    kx::setUndoRecording(true);
    EXPECT_FALSE(aRef.isValid());
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(block_->count(), 0);
}

// ---- clipboard

TEST_F(SelectKeysTest, CopyWritesEntitiesInDrawingOrderAndPasteBringsThemBack) {
    Box* a = addBox("a", QRectF(0, 0, 10, 10));
    Box* b = addBox("b", QRectF(20, 0, 5, 5));
    kx::DbSet* group = addSet("g");
    addBox("m1", QRectF(1, 1, 2, 2), group);
    addBox("m2", QRectF(5, 5, 2, 2), group);
    view_->setScale(2);
    // Selected in reverse. The clipboard still lists a, b and the set, following their indices 0,
    // 1 and 2 in the block.
    select({group, b, a});
    view_->runAction(kx::VA_COPY, Variable());

    const Data& clipboard = View::clipboard();
    ASSERT_EQ(clipboard.count(), 3);
    EXPECT_EQ(clipboard.const_at(0).keyword(), "ksk.box");
    EXPECT_EQ(clipboard.const_at(2).keyword(), "set");
    // The members travel nested inside the set's entry and are not listed beside it.
    ASSERT_EQ(clipboard.const_at(2).const_at("content").count(), 2);

    view_->runAction(kx::VA_PASTE, Variable());
    std::vector<DbObjectReader> pasted;
    // Paste selects what it created, so the selection gives access to the copies.
    editor_->getSelection(pasted, false);
    ASSERT_EQ(pasted.size(), 3u);
    // The copies are shifted by 20 pixels, adjusted for the screen's DPI, and divided by the scale
    // of 2 to get drawing units. If the adjustment leaves 20 unchanged, the shift is 10 units each
    // way.
    const double d = kx::adjustByDpi(20) / 2.0;
    EXPECT_EQ(rectOf(pasted[0]), QRectF(d, d, 10, 10));
    EXPECT_EQ(rectOf(pasted[1]), QRectF(20 + d, d, 5, 5));
    auto* copy = dynamic_cast<kx::DbSet*>(pasted[2].object());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, group);
    EXPECT_EQ(copy->count(), 2);
    // Three originals and three copies; the members count inside their sets and not in the block.
    EXPECT_EQ(block_->count(), 6);
}

// An index counts within its own container. The set takes index 0 in the block, so "o" gets 1
// there, while "s" gets 1 inside the set. Selected together, the two collide on index 1 and only
// the first in the selection is copied.
TEST_F(SelectKeysTest, CopyKeepsOneEntityPerDrawingIndex) {
    kx::DbSet* group = addSet("g");
    Box* member = addBox("m", QRectF(0, 0, 1, 1), group);
    Box* outside = addBox("o", QRectF(0, 0, 3, 3));
    ASSERT_EQ(member->index(), 0);
    ASSERT_EQ(outside->index(), 1);
    Box* second = addBox("s", QRectF(0, 0, 3, 3), group);
    ASSERT_EQ(second->index(), 1);
    select({second, outside});
    Data clipboard;
    // A leftover entry, to show that copying replaces the clipboard's contents and does not add to
    // them.
    clipboard.push("old");
    ASSERT_TRUE(editor_->copySelection(clipboard, Variable()));
    ASSERT_EQ(clipboard.count(), 1);
    std::string id;
    clipboard.const_at(0).getValue("id", id);
    EXPECT_EQ(id, "s") << "the earlier item keeps the index";

    editor_->clearSelection();
    // With nothing selected the copy fails and still empties the clipboard passed in.
    EXPECT_FALSE(editor_->copySelection(clipboard, Variable()));
    EXPECT_EQ(clipboard.count(), 0);
}

// ---- context menu

TEST_F(SelectKeysTest, ExportWritesTheSelectionAndRemembersTheFolder) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QDir(temp.path()).mkdir("out");
    // The reference is used again at the end to remove the node, so that the folder set here does
    // not stay in the shared configuration.
    Data& exportNode = kx::config().get("export");
    exportNode.get("pxl").setValue("folder", temp.path().toStdString());

    Box* a = addBox("a", QRectF(0, 0, 10, 10));
    Box* b = addBox("b", QRectF(20, 0, 5, 5));
    select({b, a});
    // The target lies in a subfolder of the configured folder, so that a remembered folder can be
    // told from the first one. The non-ASCII name also tests the path handling.
    const QString file = temp.path() + "/out/两个.pxl";
    {
        FileDialogAnswer answer(file);
        chooseFromMenu(QPointF(1, 1), QString::fromUtf8("导出到PXL文件..."));
        EXPECT_EQ(answer.shownFolder, QDir(temp.path()).absolutePath());
    }
    Data tree;
    ASSERT_EQ(kx::readPxlFile(file.toStdWString(), tree), kx::PXL_TEXT);
    ASSERT_EQ(tree.count(), 1);
    const Data& content = tree.const_at(0);
    EXPECT_EQ(content.keyword(), "content");
    ASSERT_EQ(content.count(), 2);
    std::string first;
    content.const_at(0).getValue("id", first);
    // b was selected first, yet a is written first: the export follows drawing order.
    EXPECT_EQ(first, "a");

    // The next dialog opens where the file went; a cancelled one changes nothing.
    {
        // The braces matter: with parentheses around a lone QString() this line would declare a
        // function and create no object.
        FileDialogAnswer answer{QString()};
        chooseFromMenu(QPointF(1, 1), QString::fromUtf8("导出到PXL文件..."));
        EXPECT_EQ(answer.shownFolder, QDir(temp.path() + "/out").absolutePath());
    }
    std::string folder;
    kx::config().const_at("export").const_at("pxl").getValue("folder", folder);
    EXPECT_EQ(QString::fromStdString(folder), temp.path() + "/out");
    // Exporting does not alter the drawing, so it leaves no undo step.
    EXPECT_EQ(undoCount(), 0);
    kx::config().remove(exportNode);
}

// The tool closes the view, and the editor goes with it, while a modal dialog or its veto is up.
TEST_F(SelectKeysTest, ViewClosedDuringTheExportDialogEndsTheMenuQuietly) {
    Box* a = addBox("a", QRectF(0, 0, 10, 10));
    Box* b = addBox("b", QRectF(20, 0, 5, 5));
    select({a, b});
    {
        // The view is destroyed from inside the dialog's event loop, so when the dialog closes,
        // control returns into a menu command whose editor no longer exists.
        FileDialogAnswer answer(QString(), [this] { view_.reset(); });
        chooseFromMenu(QPointF(1, 1), QString::fromUtf8("导出到PXL文件..."));
        // Proves the dialog did open; without it the test could pass without reaching the
        // callback.
        EXPECT_FALSE(answer.shownFolder.isEmpty());
    }
    EXPECT_EQ(view_, nullptr);
    EXPECT_EQ(block_->count(), 2);
}

TEST_F(SelectKeysTest, ViewClosedDuringTheDeleteVetoLeavesTheEntitiesAndNoOpenStep) {
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "menu" : "key");
        // The first round has destroyed the view, so the second needs a new one, and editor_ must
        // be fetched again because the old pointer dangles.
        if (!view_) {
            view_ = std::make_unique<View>(model_, &handler_);
            view_->addEditorSupport("SelectEditor");
            view_->setEditor("SelectEditor");
            editor_ = dynamic_cast<SelectEditor*>(view_->editor());
        }
        // The boxes of the first round remain in the block, so the second uses other ids.
        Box* a = addBox(fromMenu ? "m1" : "k1", QRectF(0, 0, 10, 10));
        Box* b = addBox(fromMenu ? "m2" : "k2", QRectF(20, 0, 5, 5));
        view_->setIdeAdapter(&adapter_);
        // The view goes at the first question, before any entity has been removed. A further
        // question would only reset an already empty pointer.
        adapter_.onAsk = [this] { view_.reset(); };
        select({a, b});
        if (fromMenu) {
            chooseFromMenu(QPointF(1, 1), QString::fromUtf8("删除"));
        } else {
            EXPECT_TRUE(press(Qt::Key_Delete));
        }
        adapter_.onAsk = nullptr;
        EXPECT_EQ(view_, nullptr);
        EXPECT_NE(a->container(), nullptr);
        EXPECT_NE(b->container(), nullptr);
        // A step left open here would take in whatever is changed next, so both the current action
        // and the undo count are checked.
        EXPECT_FALSE(model_.actionHistory().currentAction().isValid());
        EXPECT_EQ(undoCount(), 0);
    }
}

// Grouping turns the selection into one set, and exploding turns it back into single entities at
// their old places. Both replace the selection, which is why the menu reports it as changed.
TEST_F(SelectKeysTest, GroupAndExplodeThroughTheMenuReportToTheTool) {
    view_->setIdeAdapter(&adapter_);
    Box* a = addBox("a", QRectF(0, 0, 10, 10));
    Box* b = addBox("b", QRectF(30, 20, 10, 10));
    select({b, a});
    EXPECT_TRUE(chooseFromMenu(QPointF(1, 1), QString::fromUtf8("组合为实体块")));
    ASSERT_EQ(editor_->selectionCount(), 1);
    auto* group = dynamic_cast<kx::DbSet*>(editor_->item(0)->entity());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->count(), 2);
    // The frame spans x 0..40 and y 0..30, so its centre is (20, 15).
    EXPECT_EQ(group->base(), QPointF(20, 15)) << "based at the frame's centre";
    // Reported in drawing order, although b was selected first.
    EXPECT_EQ(adapter_.madeMembers, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(adapter_.madeSet.is(group));
    EXPECT_EQ(block_->count(), 1);

    // The ids are copied out before the explode, since the set must not be touched through the old
    // pointer afterwards.
    std::vector<std::string> memberIds;
    for (int k = 0; k < group->count(); ++k) memberIds.push_back(group->at(k)->id());
    const std::string setId = group->id();
    EXPECT_TRUE(chooseFromMenu(QPointF(1, 1), QString::fromUtf8("分解实体块")));
    ASSERT_EQ(editor_->selectionCount(), 2);
    std::vector<DbObjectReader> freed;
    editor_->getSelection(freed, false);
    // Back in the drawing's own coordinates, with the set's base no longer playing a part.
    EXPECT_EQ(rectOf(freed[0]), QRectF(0, 0, 10, 10));
    EXPECT_EQ(rectOf(freed[1]), QRectF(30, 20, 10, 10));
    EXPECT_EQ(adapter_.explodedSet, setId);
    ASSERT_EQ(adapter_.explodedMap.size(), 2u);
    EXPECT_EQ(adapter_.explodedMap.at(memberIds[0]), freed[0].id());
    EXPECT_EQ(adapter_.explodedObjects, idsOf(freed));
    EXPECT_EQ(block_->count(), 2);

    // Exploding something that is no set does nothing.
    select({freed[0]});
    bool changed = false;
    EXPECT_FALSE(editor_->runMenuCommand("DbSet::explode", changed));
    EXPECT_FALSE(changed);
}

TEST_F(SelectKeysTest, AlignmentsMoveEachEntityToTheFrame) {
    // Expected corners follow from the frame. Right edge 60: a goes to 60-10 = 50, c to 60-20 =
    // 40. Bottom edge 25: a goes to 25-10 = 15, b to 25-20 = 5. Horizontal centre 30: a goes to
    // 30-5 = 25, c to 30-10 = 20. Vertical centre 10: a goes to 10-5 = 5, b to 10-10 = 0.
    struct Case {
        const char* title;
        const char* action;
        QPointF a, b, c;  // top-left corners afterwards
    };
    // a (0,0 10x10), b (20,5 10x20), c (40,-5 20x10): the frame spans x 0..60, y -5..25.
    const Case cases[] = {
        {"左对齐", "左对齐", {0, 0}, {0, 5}, {0, -5}},
        {"右对齐", "右对齐", {50, 0}, {50, 5}, {40, -5}},
        {"顶对齐", "顶对齐", {0, -5}, {20, -5}, {40, -5}},
        {"底对齐", "底对齐", {0, 15}, {20, 5}, {40, 15}},
        {"水平居中对齐", "水平居中对齐", {25, 0}, {25, 5}, {20, -5}},
        {"垂直居中对齐", "垂直居中对齐", {0, 5}, {20, 0}, {40, 5}},
    };
    Box* a = addBox("a", QRectF(0, 0, 10, 10));
    Box* b = addBox("b", QRectF(20, 5, 10, 20));
    Box* c = addBox("c", QRectF(40, -5, 20, 10));
    select({a, b, c});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.title);
        const int before = undoCount();
        chooseFromMenu(QPointF(1, 1), QString::fromUtf8(each.title));
        EXPECT_TRUE(chosenEnabled_);
        EXPECT_EQ(a->rect.topLeft(), each.a);
        EXPECT_EQ(b->rect.topLeft(), each.b);
        EXPECT_EQ(c->rect.topLeft(), each.c);
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_EQ(undoNames().back(), each.action);
        // Brings the three boxes back, so each alignment starts from the same frame.
        ASSERT_TRUE(model_.undo());
        EXPECT_EQ(b->rect, QRectF(20, 5, 10, 20));
        EXPECT_EQ(c->rect, QRectF(40, -5, 20, 10));
        // The frame is rebuilt from the restored entities.
        EXPECT_EQ(editor_->frameOutline().boundingRect(), QRectF(0, -5, 60, 30));
    }

    // Already aligned: no empty step.
    Box* d = addBox("d", QRectF(0, 40, 10, 10));
    // Both left edges are already at 0, so aligning left moves nothing and must not record a step.
    select({a, d});
    const int before = undoCount();
    chooseFromMenu(QPointF(1, 1), QString::fromUtf8("左对齐"));
    EXPECT_EQ(undoCount(), before);
}

TEST_F(SelectKeysTest, EqualSpacingSpreadsTheGapsBetweenTheOuterEntities) {
    struct Case {
        const char* title;
        bool vertical;
    };
    const Case cases[] = {{"水平等间距", false}, {"垂直等间距", true}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.title);
        // Widths 10, 20, 10 between 0 and 100 (given out of order): two gaps of 30.
        auto place = [&](double start, double size) {
            // Places the same numbers along x or along y, so one set of expectations serves both
            // directions.
            return each.vertical ? QRectF(0, start, 5, size) : QRectF(start, 0, size, 5);
        };
        auto lead = [&](const Box* box) {
            return each.vertical ? box->rect.top() : box->rect.left();
        };
        Box* right = addBox("r", place(90, 10));
        Box* middle = addBox("m", place(55, 20));
        Box* left = addBox("l", place(0, 10));
        select({right, middle, left});
        const int before = undoCount();
        chooseFromMenu(QPointF(1, 1), QString::fromUtf8(each.title));
        // The outer edges span 0..100 and the sizes add up to 40, which leaves 60 for two gaps of
        // 30. The middle box therefore starts at 10+30 = 40, and the outer two stay where they
        // are.
        EXPECT_EQ(lead(middle), 40);
        EXPECT_EQ(lead(left), 0);
        EXPECT_EQ(lead(right), 90);
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_EQ(undoNames().back(), each.title);
        ASSERT_TRUE(model_.undo());
        EXPECT_EQ(lead(middle), 55);

        // Two entries: nothing to spread.
        select({left, right});
        chooseFromMenu(QPointF(1, 1), QString::fromUtf8(each.title));
        // The undo above brought the count back to its earlier value, and with no entity between
        // the outer two no step is added.
        EXPECT_EQ(undoCount(), before);
        EXPECT_EQ(lead(right), 90);
        // The selection is emptied before its boxes are erased, and the vertical round then starts
        // with an empty block.
        editor_->clearSelection();
        for (Box* box : {right, middle, left}) box->erase();
    }
}

}  // namespace
