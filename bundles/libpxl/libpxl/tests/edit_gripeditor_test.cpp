/*
 * Drives the grip editor through a real view and checks what reaches the entity, the design tool
 * and the undo history. A GripScene builds a block in a model, shows it in a view with the grip
 * editor active, and turns world positions into the mouse and key events the view receives. The
 * boxes log the grip moves and menu calls they get, and the adapter logs selections and answers
 * deletion requests, so a test acts first and then compares logs, geometry and undo names. Menus
 * and file dialogs would block a test, so their answers are installed before the click that opens
 * them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classdef_testsupport.h"
#include "entity_testsupport.h"
#include "kivtest/filechoice.h"
#include "kx/base/runmode.h"
#include "kx/edit/anchorslotentityfilter.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/gripeditor.h"
#include "kx/entity/connector.h"
#include "kx/entity/connectoranchor.h"
#include "kx/file/pxlfile.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"
#include "view_testsupport.h"

using kx::DbObjectReader;
using kx::GripEditor;
using kx::GripPoint;
using kx::View;

namespace {

// A rectangle whose corner grips reshape it; the centre grip takes no part in grip alignment
// and cannot be moved.
class GripBox : public entitytest::Box {
public:
    // The box starts with an empty rectangle because the class creator gets no geometry;
    // GripScene::add sets it before the box joins the block.
    GripBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : entitytest::Box(QRectF(), classDefine, container) {}

    // One entry per onSetGripPoints call, with the position the editor passed after any alignment,
    // so tests can tell the raw cursor from the aligned point.
    std::vector<std::pair<kx::GripDragMode, QPointF>> moves;
    int dragStarts = 0;
    int dragEnds = 0;
    // Grip index of each context menu call in order, with -1 for a right click that hit no grip.
    std::vector<int> menuGrips;

    bool onEvent(kx::EntityEvent event, const QPointF& point) override {
        if (event == kx::EntityEventCursor) ++dragStarts;
        if (event == kx::EntityEventGripDrop) ++dragEnds;
        return entitytest::Box::onEvent(event, point);
    }
    bool onContextMenu(View& view, kx::ContextMenuEntries& menu, const QPointF& point,
                       int gripIndex, std::string& command) override {
        // Logged before the base class runs, so the index is kept whatever the base answers.
        menuGrips.push_back(gripIndex);
        return entitytest::Box::onContextMenu(view, menu, point, gripIndex, command);
    }

protected:
    int onGetGripPoints(kx::IGripSet& grip) override {
        // The order of these calls fixes the indexes that onSetGripPoints switches on: 0 top left,
        // 1 top right, 2 bottom right, 3 centre. The corners carry 17, which is 16 + 1, while the
        // centre carries 1 and so lacks bit 16.
        grip.append(GripPoint::Node, rect.topLeft(), L"左上", QColor(Qt::blue), 17);
        grip.append(GripPoint::Node, rect.topRight(), L"右上", QColor(Qt::blue), 17);
        grip.append(GripPoint::Node, rect.bottomRight(), L"右下", QColor(Qt::blue), 17);
        grip.append(GripPoint::Node, rect.center(), L"中心", QColor(Qt::blue), 1);
        return 4;
    }
    bool onSetGripPoints(const kx::IGripSet&, int index, QPointF& point,
                         kx::GripDragMode mode) override {
        // Recorded before the index is looked at, so a refused move of the centre grip would show
        // up in the log as well.
        moves.emplace_back(mode, point);
        if (index == 0) {
            // QRectF::setTopLeft leaves the opposite corner where it is, so dragging a grip
            // resizes the box instead of shifting it. Moving index 2 of (0,0,100,50) to (150,80)
            // likewise gives a size of 150 by 80.
            rect.setTopLeft(point);
        } else if (index == 1) {
            rect.setTopRight(point);
        } else if (index == 2) {
            rect.setBottomRight(point);
        } else {
            // The centre grip ends up here; returning before regen leaves the rectangle and its
            // drawing as they were.
            return false;
        }
        regen();
        return true;
    }
};

// A box with one anchor slot in its centre.
class SlotBox : public GripBox, public kx::IAnchorSlotProvider {
public:
    using GripBox::GripBox;
    // Slot 0 is the one valid index; for others the output arguments stay untouched. The bounds
    // pointer may be null when the caller has no use for the rectangle.
    bool anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* bounds) const override {
        if (slot != 0) return false;
        point = rect.center();
        horizontal = true;
        if (bounds) *bounds = rect;
        return true;
    }
};

// Creator handed to classdeftest::makeClass, so that kx::createObject can build the box from its
// class name.
kx::DbObject* makeGripBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new GripBox(classDefine, container);
}

kx::DbObject* makeSlotBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new SlotBox(classDefine, container);
}

// The design tool: may refuse deletions and records what it is told.
class Adapter : public kx::IIdeAdapter {
public:
    bool supportBind() override { return false; }
    void onLoaded(bool) override {}
    void documentChanged() override {}
    // Keeps a copy of each reported list, so a test can look at the last one after several
    // changes.
    void selectionChanged(View*, const std::vector<DbObjectReader>& objects) override {
        selections.push_back(objects);
    }
    void objectsChanged(View*, const std::vector<DbObjectReader>&) override {}
    void objectsRefreshed(View*, const std::vector<DbObjectReader>&) override {}
    void objectsAdded(View*, const std::vector<DbObjectReader>&) override {}
    // The order matters: the request is counted, then whileAsked runs and may replace the view's
    // editor, and the answer is given after that. The caller therefore gets its answer at a time
    // when the editor that asked may be gone.
    bool requestDeleteObject(View*, const DbObjectReader&) override {
        ++deleteRequests;
        if (whileAsked) whileAsked();
        return allowDelete;
    }
    void objectsDeleted(View*, const std::vector<std::string>&) override {}
    bool objectBindData(View*, const DbObjectReader&) override { return false; }
    void actionStatusChanged(View*, kx::ViewActionType type) override { statuses.push_back(type); }
    void DbSetExploded(View*, const std::string&, const std::map<std::string, std::string>&,
                       const std::vector<DbObjectReader>&) override {}
    bool DbSetMade(View*, const std::vector<std::string>&, const DbObjectReader&) override {
        return true;
    }

    bool allowDelete = true;
    int deleteRequests = 0;
    // Runs while the tool is asked about a deletion.
    std::function<void()> whileAsked;
    // One list per selectionChanged call, the latest at the back.
    std::vector<std::vector<DbObjectReader>> selections;
    std::vector<kx::ViewActionType> statuses;
};

// A drawing in a view whose editor is the grip editor; input goes through the view.
struct GripScene {
    GripScene()
        : boxClass(classdeftest::makeClass("gripedtest.box", "", entitytest::shapeClassText(),
                                           makeGripBox)),
          slotClass(classdeftest::makeClass("gripedtest.slot", "", entitytest::shapeClassText(),
                                            makeSlotBox)) {
        // The application object has to exist before a test opens a menu or a file dialog. The
        // class definitions, the model and the handler are members and have already been
        // constructed by now.
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        block = new kx::BlockRef();
        model.attach(*block);
        view = std::make_unique<View>(model, &handler);
        view->setIdeAdapter(&adapter);
        // Support for an editor is added under its name before setEditor switches to it; the test
        // that replaces the editor does the same with SelectEditor.
        view->addEditorSupport("GripEditor");
        view->setEditor("GripEditor");
    }
    // The view goes first, while the model, the handler and the adapter it was given are still
    // alive.
    ~GripScene() { view.reset(); }

    // Looked up anew on each call, because the view may have changed editors. The reference cast
    // throws std::bad_cast if another kind of editor is active.
    GripEditor& editor() { return dynamic_cast<GripEditor&>(*view->editor()); }

    template <class T = GripBox>
    T* add(const char* className, const std::string& id, const QRectF& rect) {
        auto* made = dynamic_cast<T*>(kx::createObject(className, nullptr));
        EXPECT_NE(made, nullptr);
        // Rectangle and id are in place before the append, so the block receives a finished
        // entity. The append leaves no undo step behind: a scene that has had nothing but a box
        // added still has an empty undo list.
        made->rect = rect;
        made->setId(id);
        EXPECT_TRUE(block->append(made, false));
        return made;
    }
    GripBox* box(const std::string& id, const QRectF& rect) {
        return add("gripedtest.box", id, rect);
    }
    // Selects without a click, so the view sees no mouse events before the ones under test.
    void take(kx::DbObject* object) {
        editor().setSelection(std::vector<DbObjectReader>{DbObjectReader(object)});
    }

    void press(const QPointF& world, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Positions are given in world units and converted here, so a test reads the same at any
        // view scale.
        QMouseEvent event(QEvent::MouseButtonPress, view->worldToScreen(world), button, button,
                          modifiers);
        view->onMousePressEvent(&event);
    }
    void move(const QPointF& world, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // As Qt does for a move, the event names no changed button and lists the left one as held,
        // so this stands for dragging with the left button, not for hovering.
        QMouseEvent event(QEvent::MouseMove, view->worldToScreen(world), Qt::NoButton,
                          Qt::LeftButton, modifiers);
        view->onMouseMoveEvent(&event);
    }
    void release(const QPointF& world, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The button that went up is no longer among the held ones, hence NoButton for the second
        // button argument.
        QMouseEvent event(QEvent::MouseButtonRelease, view->worldToScreen(world), button,
                          Qt::NoButton, modifiers);
        view->onMouseReleaseEvent(&event);
    }
    void drag(const QPointF& from, const std::vector<QPointF>& through) {
        press(from);
        for (const QPointF& at : through) move(at);
        // With no points in between, press and release happen at the same place and no move event
        // is sent, which makes it a plain click. Otherwise the release repeats the last move
        // position.
        release(through.empty() ? from : through.back());
    }
    bool key(int code) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        // Returns whether the view took the key, which the tests for ignored keys rely on.
        return view->onKeyPressEvent(&event);
    }

    // Names run from the oldest step to the newest, so back() is the step just recorded and the
    // size before and after an action shows how many it added.
    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        model.actionHistory().getUndoList(names);
        return names;
    }

    // Members are destroyed in reverse order, so the class definitions declared here outlive the
    // model and the entities made from them.
    std::unique_ptr<kx::ClassDefine> boxClass;
    std::unique_ptr<kx::ClassDefine> slotClass;
    kx::Model model;
    kx::BlockRef* block = nullptr;
    viewtest::RecordingViewHandler handler;
    Adapter adapter;
    std::unique_ptr<View> view;
};

// Picks the menu entry with the title, as if the user chose it.
struct MenuPick {
    explicit MenuPick(const QString& title) {
        // The hook gets the filled menu where the user would be asked. It holds its own copy of
        // the title, since it is called after the constructor has returned.
        kx::ContextMenu::setExecHook([title](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* action : menu.actions()) {
                if (action->text() != title) continue;
                // Triggering runs whatever is connected to the action, and returning it reports
                // the choice to code that looks at the result.
                action->trigger();
                return action;
            }
            // No entry has this title, which counts as closing the menu without a choice.
            return nullptr;
        });
    }
    // The hook is shared by all context menus, so it must not outlast the test. That is also why
    // copying is forbidden: the first copy to be destroyed would remove the hook the other still
    // needs.
    ~MenuPick() { kx::ContextMenu::setExecHook(nullptr); }
    MenuPick(const MenuPick&) = delete;
    MenuPick& operator=(const MenuPick&) = delete;
};

// Answers the next file dialogs with the path; an empty path cancels.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(const QString& path) : path_(path) {
        // The opening of a modal dialog blocks the test in a nested event loop, where the timer
        // still fires. The object must therefore exist before the click that opens the dialog.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Ticks before the dialog is up, or after it has closed, do nothing and wait for the
            // next one.
            if (!dialog) return;
            ++shown;
            // Read before the answer is given, because choosing a file may take the dialog to
            // another folder.
            startFolder = dialog->directory().absolutePath();
            if (path_.isEmpty()) {
                dialog->reject();
            } else {
                kivtest::chooseFileAndAccept(*dialog, path_);
            }
        });
        timer_.start(0);
    }

    int shown = 0;
    QString startFolder;

private:
    QString path_;
    // Declared last and so destroyed first, which ends the ticks and their use of this object
    // before the path goes away.
    QTimer timer_;
};

}  // namespace

TEST(GripEditor, IsTheViewsEditorWithItsFeatures) {
    GripScene s;
    EXPECT_EQ(s.editor().name(), "GripEditor");
    // Comparing the whole number makes both a missing and an additional feature fail.
    EXPECT_EQ(static_cast<unsigned>(s.editor().features()), 13u);
}

TEST(GripEditor, GripDragReshapesTheEntityAsOneUndoStep) {
    GripScene s;
    GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
    // A click inside the box, away from its grips, selects it first, so that its grips exist for
    // the drag that follows.
    s.press(QPointF(40, 20));
    s.release(QPointF(40, 20));
    ASSERT_EQ(s.editor().grips().entity(), box);
    // Counted after the selecting click, so the difference later belongs to the grip drag alone.
    const size_t before = s.undoNames().size();

    s.drag(QPointF(100, 50), {QPointF(120, 60), QPointF(150, 80)});

    EXPECT_EQ(box->rect, QRectF(0, 0, 150, 80));
    // The press itself moves nothing. The step to (120,60) arrives as the begin, the step to
    // (150,80) as a move, and the release repeats (150,80) as the end, which makes three.
    ASSERT_EQ(box->moves.size(), 3u);
    EXPECT_EQ(box->moves[0].first, kx::GripDragBegin);
    EXPECT_EQ(box->moves[1].first, kx::GripDragMove);
    EXPECT_EQ(box->moves[2].first, kx::GripDragEnd);
    EXPECT_EQ(box->moves[2].second, QPointF(150, 80));
    EXPECT_EQ(box->dragStarts, 1);
    EXPECT_EQ(box->dragEnds, 1);
    // The grips follow the entity.
    ASSERT_NE(s.editor().grips().at(2), nullptr);
    EXPECT_EQ(s.editor().grips().at(2)->point(), QPointF(150, 80));
    EXPECT_EQ(s.editor().outline().boundingRect(), QRectF(0, 0, 150, 80));

    const std::vector<std::string> names = s.undoNames();
    ASSERT_EQ(names.size(), before + 1);
    EXPECT_EQ(names.back(), "拖动夹点");
    // A single undo goes from 150 by 80 straight back to 100 by 50; the stop at (120,60) is no
    // step of its own.
    ASSERT_TRUE(s.model.undo());
    EXPECT_EQ(box->rect, QRectF(0, 0, 100, 50));
    ASSERT_TRUE(s.model.redo());
    EXPECT_EQ(box->rect, QRectF(0, 0, 150, 80));
}

TEST(GripEditor, APressOnAGripWithoutAMoveRecordsNothing) {
    GripScene s;
    GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
    s.take(box);
    const size_t before = s.undoNames().size();
    // An empty list means press and release on the grip without a move between them.
    s.drag(QPointF(100, 50), {});
    EXPECT_TRUE(box->moves.empty());
    EXPECT_EQ(s.undoNames().size(), before);
    EXPECT_EQ(box->rect, QRectF(0, 0, 100, 50));
}

TEST(GripEditor, DraggedGripAlignsWithTheEntitysGripsThatCarrySnapBit16) {
    // Grips: (0,0) (100,0) (100,50) with bit 16, the centre (50,25) without.
    struct Case {
        const char* label;
        QPointF grip;
        QPointF cursor;
        bool snapOn;
        QPointF expected;
    };
    // Each coordinate is aligned by itself. For (120,4) the y is 4 away from the grips at level 0
    // and becomes 0, while x is 20 away from 100 and stays 120. For (3,45) y becomes 50, but x
    // stays 3, since the grip at x 0 is the one being dragged. (52,27) is 2 away from the centre
    // in both directions and still stays.
    const Case cases[] = {
        {"y from a grip level with the cursor", {100, 50}, {120, 4}, true, {120, 0}},
        {"both coordinates", {100, 50}, {97, 7}, true, {100, 0}},
        {"the dragged grip is no target", {0, 0}, {3, 45}, true, {3, 50}},
        {"grips without bit 16 are ignored", {100, 50}, {52, 27}, true, {52, 27}},
        {"too far from every grip", {100, 50}, {130, 30}, true, {130, 30}},
        {"snap type 16 off", {100, 50}, {120, 4}, false, {120, 4}},
    };
    for (const Case& c : cases) {
        GripScene s;
        s.view->setSnapMode(kx::SNAP_GRIP_ORTHO, c.snapOn);
        GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
        s.take(box);
        s.press(c.grip);
        s.move(c.cursor);
        // Checked before the release, so the single entry is the one from the move.
        ASSERT_EQ(box->moves.size(), 1u) << c.label;
        EXPECT_EQ(box->moves[0].second, c.expected) << c.label;
        s.release(c.cursor);
    }
}

TEST(GripEditor, EntityDragMovesItAsOneUndoStep) {
    GripScene s;
    GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
    s.take(box);
    // The distance from press to release counts: (340,420) minus (40,20) is (300,400), and that is
    // added to the corner at (0,0). The stop at (240,320) leaves no trace.
    s.drag(QPointF(40, 20), {QPointF(240, 320), QPointF(340, 420)});
    EXPECT_EQ(box->rect, QRectF(300, 400, 100, 50));
    // Moving the whole entity does not go through its grips.
    EXPECT_TRUE(box->moves.empty());
    EXPECT_EQ(s.undoNames().back(), "移动实体");
    ASSERT_TRUE(s.model.undo());
    EXPECT_EQ(box->rect, QRectF(0, 0, 100, 50));
}

TEST(GripEditor, ControlDragDropsOneSelectedCopyUndoneInOneStep) {
    GripScene s;
    GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
    s.take(box);
    const size_t before = s.undoNames().size();

    s.press(QPointF(40, 20), Qt::LeftButton, Qt::ControlModifier);
    s.move(QPointF(240, 320), Qt::ControlModifier);
    // The copy starts with the first move and stays with the editor while dragging. The block
    // still counts one entity, so the drop is what adds it.
    ASSERT_NE(s.editor().copyInProgress(), nullptr);
    EXPECT_EQ(s.block->count(), 1);
    s.move(QPointF(340, 420), Qt::ControlModifier);
    s.release(QPointF(340, 420), Qt::LeftButton, Qt::ControlModifier);

    EXPECT_EQ(s.editor().copyInProgress(), nullptr);
    ASSERT_EQ(s.block->count(), 2);
    // The dropped copy is appended, so it lies at index 1, above the original.
    auto* copy = dynamic_cast<GripBox*>(s.block->at(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, box);
    EXPECT_EQ(copy->rect, QRectF(300, 400, 100, 50));
    EXPECT_EQ(box->rect, QRectF(0, 0, 100, 50));
    EXPECT_EQ(s.editor().grips().entity(), copy);
    ASSERT_FALSE(s.adapter.selections.empty());
    ASSERT_EQ(s.adapter.selections.back().size(), 1u);
    // The design tool has to learn that the copy, not the original, is now selected.
    EXPECT_EQ(s.adapter.selections.back()[0].object(), copy);

    const std::vector<std::string> names = s.undoNames();
    ASSERT_EQ(names.size(), before + 1);
    EXPECT_EQ(names.back(), "复制实体");
    ASSERT_TRUE(s.model.undo());
    EXPECT_EQ(s.block->count(), 1);
    // Undo takes the selected copy out of the block, so the editor must let go of it too.
    EXPECT_EQ(s.editor().selectionCount(), 0);
    ASSERT_TRUE(s.model.redo());
    EXPECT_EQ(s.block->count(), 2);
}

TEST(GripEditor, ControlClickOrEscapeLeavesNoCopyAndNoUndoStep) {
    for (const bool escape : {false, true}) {
        GripScene s;
        GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
        s.take(box);
        const size_t before = s.undoNames().size();
        s.press(QPointF(40, 20), Qt::LeftButton, Qt::ControlModifier);
        // Without escape the button goes up where it went down, so the copy is given up for lack
        // of a move. With escape a copy is under way and the key must drop both it and the
        // selection.
        if (escape) {
            s.move(QPointF(240, 20), Qt::ControlModifier);
            EXPECT_TRUE(s.key(Qt::Key_Escape));
            EXPECT_EQ(s.editor().selectionCount(), 0);
        }
        // The release still arrives after escape and must not put the abandoned copy into the
        // block.
        s.release(escape ? QPointF(240, 20) : QPointF(40, 20), Qt::LeftButton, Qt::ControlModifier);
        EXPECT_EQ(s.block->count(), 1) << escape;
        EXPECT_EQ(s.editor().copyInProgress(), nullptr) << escape;
        EXPECT_EQ(s.undoNames().size(), before) << escape;
        EXPECT_EQ(box->rect, QRectF(0, 0, 100, 50)) << escape;
    }
}

TEST(GripEditor, ArrowKeysNudgeByOneScreenPixel) {
    struct Case {
        int key;
        QPointF topLeft;
        const char* action;
    };
    // At scale 2 one screen pixel is 1 / 2 = 0.5 world units, so left takes x from 10 to 9.5 and
    // up takes y from 20 to 19.5.
    const Case cases[] = {
        {Qt::Key_Left, {9.5, 20}, "左移"},
        {Qt::Key_Up, {10, 19.5}, "上移"},
        {Qt::Key_Right, {10.5, 20}, "右移"},
        {Qt::Key_Down, {10, 20.5}, "下移"},
    };
    for (const Case& c : cases) {
        GripScene s;
        s.view->setScale(2);
        GripBox* box = s.box("b1", QRectF(10, 20, 100, 50));
        s.take(box);
        EXPECT_TRUE(s.key(c.key)) << c.action;
        EXPECT_EQ(box->rect.topLeft(), c.topLeft) << c.action;
        EXPECT_EQ(box->rect.size(), QSizeF(100, 50)) << c.action;
        // The outline moves along without the test asking for a refresh.
        EXPECT_EQ(s.editor().outline().boundingRect().topLeft(), c.topLeft) << c.action;
        EXPECT_EQ(s.undoNames().back(), c.action);
        ASSERT_TRUE(s.model.undo());
        EXPECT_EQ(box->rect.topLeft(), QPointF(10, 20)) << c.action;
    }
}

TEST(GripEditor, PageKeysRestackTheEntityAsOneUndoStep) {
    struct Case {
        int key;
        int64_t index;
        const char* action;
    };
    // The box starts in the middle of three, at index 1. Page up puts it at 2, above the next one,
    // and page down at 0, below the previous one.
    const Case cases[] = {
        {Qt::Key_PageUp, 2, "向上移动"},
        {Qt::Key_PageDown, 0, "向下移动"},
    };
    for (const Case& c : cases) {
        GripScene s;
        s.box("a", QRectF(0, 0, 10, 10));
        GripBox* middle = s.box("b", QRectF(0, 0, 10, 10));
        s.box("c", QRectF(0, 0, 10, 10));
        s.take(middle);
        ASSERT_EQ(middle->index(), 1);
        EXPECT_TRUE(s.key(c.key)) << c.action;
        EXPECT_EQ(middle->index(), c.index) << c.action;
        EXPECT_EQ(s.undoNames().back(), c.action);
        ASSERT_TRUE(s.model.undo());
        EXPECT_EQ(middle->index(), 1) << c.action;
    }
}

TEST(GripEditor, KeysWithoutAnEntityAreNotTaken) {
    // Nothing is selected here, so each key must be left to others and record no step, even those
    // the editor acts on when it holds an entity.
    GripScene s;
    s.box("b1", QRectF(0, 0, 100, 50));
    for (const int code : {Qt::Key_Delete, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down,
                           Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_A}) {
        EXPECT_FALSE(s.key(code)) << code;
    }
    EXPECT_TRUE(s.undoNames().empty());
}

TEST(GripEditor, ConnectorEndDroppedOnAnAnchorSlotAttaches) {
    struct Case {
        const char* label;
        QPointF drop;
        bool attaches;
    };
    // The slot sits in the centre of (300,-20,40,40), at (320,0). A drop at (318,3) is 2 and 3
    // units off and attaches; (250,60) lies outside the box, so the end simply stays there.
    const Case cases[] = {
        {"near the slot", {318, 3}, true},
        {"away from any slot", {250, 60}, false},
    };
    for (const Case& c : cases) {
        GripScene s;
        auto* slot = s.add<SlotBox>("gripedtest.slot", "slot1", QRectF(300, -20, 40, 40));
        auto* conn = dynamic_cast<kx::DbConnector*>(kx::createObject("conn", nullptr));
        ASSERT_NE(conn, nullptr);
        conn->setId("conn1");
        // Both ends start unattached, the first at (0,0) and the second at (200,0), which is where
        // the grip is pressed below.
        ASSERT_EQ(conn->set("start", kx::Variable(std::string(",-1,0,0,3,0,1"))), kx::RES_SUCCESS);
        ASSERT_EQ(conn->set("end", kx::Variable(std::string(",-1,200,0,3,0,1"))), kx::RES_SUCCESS);
        ASSERT_TRUE(s.block->append(conn, false));
        s.take(conn);
        ASSERT_EQ(s.editor().grips().count(), 2) << c.label;

        s.press(QPointF(200, 0));
        s.move(c.drop);
        // The entity found under the grip is known to the view just while the drag lasts; the
        // release must clear it whether or not the end attached.
        EXPECT_EQ(s.view->entityUnderGrip(), c.attaches ? slot : nullptr) << c.label;
        s.release(c.drop);
        EXPECT_EQ(s.view->entityUnderGrip(), nullptr) << c.label;

        const kx::AnchorPlug& end = conn->anchorPlugAt(1);
        EXPECT_EQ(end.attached(), c.attaches) << c.label;
        if (c.attaches) {
            EXPECT_EQ(end.targetId(), "slot1");
            EXPECT_EQ(end.anchor(), 0);
        } else {
            EXPECT_EQ(end.point(), c.drop) << c.label;
        }
        EXPECT_EQ(s.undoNames().back(), "拖动夹点");
        // Undo has to detach the end as well as bring it back to (200,0).
        ASSERT_TRUE(s.model.undo());
        EXPECT_FALSE(conn->anchorPlugAt(1).attached()) << c.label;
        EXPECT_EQ(conn->anchorPlugAt(1).point(), QPointF(200, 0)) << c.label;
    }
}

TEST(GripEditor, AnchorSlotFilterTakesOnlySlotProviders) {
    GripScene s;
    auto* slot = s.add<SlotBox>("gripedtest.slot", "slot1", QRectF(0, 0, 10, 10));
    GripBox* plain = s.box("b1", QRectF(0, 0, 10, 10));
    kx::AnchorSlotEntityFilter filter;
    EXPECT_FALSE(filter.check(plain, QPointF(5, 5), 1));
    EXPECT_FALSE(filter.onHit(plain));
    EXPECT_TRUE(filter.check(slot, QPointF(5, 5), 1));
    EXPECT_TRUE(filter.onHit(slot));
    // The slot box lies under the plain one, which is on top.
    ASSERT_TRUE(s.view->hintTest(QPointF(5, 5), &filter, 1));
    EXPECT_EQ(s.view->selectedEntity().object(), slot);
}

TEST(GripEditor, DeleteGoesThroughTheToolsVeto) {
    enum Path { Key, Menu, ViewAction };
    struct Case {
        const char* label;
        Path path;
        bool allow;
    };
    const Case cases[] = {
        {"key", Key, true},
        {"key refused", Key, false},
        {"menu", Menu, true},
        {"menu refused", Menu, false},
        {"view action", ViewAction, true},
        {"view action refused", ViewAction, false},
    };
    for (const Case& c : cases) {
        GripScene s;
        s.adapter.allowDelete = c.allow;
        GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
        // Follows the box across its deletion, to show that the object stays alive while the undo
        // history can bring it back.
        const DbObjectReader reader(box);
        s.take(box);
        const size_t before = s.undoNames().size();
        switch (c.path) {
            case Key:
                EXPECT_TRUE(s.key(Qt::Key_Delete)) << c.label;
                break;
            case Menu: {
                MenuPick pick(QStringLiteral("删除"));
                s.press(QPointF(40, 20), Qt::RightButton);
                s.release(QPointF(40, 20), Qt::RightButton);
                break;
            }
            case ViewAction:
                // Running the view action reports whether the deletion took place, whereas the
                // delete key counts as taken even when the tool refuses.
                EXPECT_EQ(s.view->runAction(kx::VA_DELETE, kx::Variable()), c.allow) << c.label;
                break;
        }
        // Whichever way the deletion starts, the tool is asked exactly once.
        EXPECT_EQ(s.adapter.deleteRequests, 1) << c.label;
        ASSERT_TRUE(reader.isValid()) << c.label;
        // A refusal must leave no trace: same container, same selection and no undo step.
        if (!c.allow) {
            EXPECT_EQ(s.block->count(), 1) << c.label;
            EXPECT_EQ(box->container(), static_cast<kx::IObjectContainer*>(s.block)) << c.label;
            EXPECT_EQ(s.undoNames().size(), before) << c.label;
            EXPECT_EQ(s.editor().grips().entity(), box) << c.label;
            continue;
        }
        EXPECT_EQ(s.block->count(), 0) << c.label;
        EXPECT_EQ(s.editor().selectionCount(), 0) << c.label;
        const std::vector<std::string> names = s.undoNames();
        ASSERT_EQ(names.size(), before + 1) << c.label;
        EXPECT_EQ(names.back(), "删除1个实体") << c.label;
        ASSERT_TRUE(s.model.undo());
        EXPECT_EQ(s.block->count(), 1) << c.label;
        // Undo puts back the very same object, not a new one with the same data.
        EXPECT_EQ(s.block->at(0), box) << c.label;
        ASSERT_TRUE(s.model.redo());
        EXPECT_EQ(s.block->count(), 0) << c.label;
    }
}

TEST(GripEditor, EditorReplacedDuringTheMenuOrTheToolsVetoIsLeftAlone) {
    // The menu loop or the tool's question switches the view to another editor, which deletes
    // the grip editor while its code is still on the stack.
    enum Path { MenuClosed, MenuDelete, Key, ViewAction };
    struct Case {
        const char* label;
        Path path;
        bool allow;
        int remaining;
    };
    const Case cases[] = {
        {"menu closed without a choice", MenuClosed, true, 1},
        {"menu delete", MenuDelete, true, 0},
        {"menu delete refused", MenuDelete, false, 1},
        {"key", Key, true, 0},
        {"key refused", Key, false, 1},
        {"view action", ViewAction, true, 0},
    };
    for (const Case& c : cases) {
        GripScene s;
        ASSERT_TRUE(s.view->addEditorSupport("SelectEditor"));
        GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
        s.take(box);
        View* view = s.view.get();
        // Holds the plain view pointer, because it is called from inside the view's own menu and
        // deletion handling.
        const auto replaceEditor = [view] { EXPECT_TRUE(view->setEditor("SelectEditor")); };
        s.adapter.allowDelete = c.allow;
        // For an unanswered menu the tool is not asked, so there the menu hook makes the switch;
        // on the other paths the tool's question does.
        if (c.path != MenuClosed) s.adapter.whileAsked = replaceEditor;
        kx::ContextMenu::setExecHook([&](QMenu& menu, const QPoint&) -> QAction* {
            if (c.path == MenuClosed) replaceEditor();
            for (QAction* action : menu.actions()) {
                if (c.path != MenuDelete || action->text() != QStringLiteral("删除")) continue;
                action->trigger();
                return action;
            }
            return nullptr;
        });
        switch (c.path) {
            case MenuClosed:
            case MenuDelete:
                s.press(QPointF(40, 20), Qt::RightButton);
                s.release(QPointF(40, 20), Qt::RightButton);
                break;
            case Key:
                EXPECT_TRUE(s.key(Qt::Key_Delete)) << c.label;
                break;
            case ViewAction:
                EXPECT_TRUE(s.view->runAction(kx::VA_DELETE, kx::Variable())) << c.label;
                break;
        }
        // The hook refers to locals of this loop pass, so it is removed before they go out of
        // scope.
        kx::ContextMenu::setExecHook(nullptr);
        ASSERT_NE(s.view->editor(), nullptr) << c.label;
        EXPECT_EQ(s.view->editor()->name(), "SelectEditor") << c.label;
        // The deletion has to follow the tool's answer even though the editor that asked has been
        // replaced.
        EXPECT_EQ(s.block->count(), c.remaining) << c.label;
        // An action left open would swallow later steps, so it must be closed after a refusal too.
        EXPECT_FALSE(s.model.actionHistory().hasOpenAction()) << c.label;
    }
}

TEST(GripEditor, RightClickPassesTheGripIndexToTheEntitysMenu) {
    GripScene s;
    GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
    s.take(box);
    // No entry has this title, so both menus close without a choice and the box stays.
    MenuPick none(QStringLiteral("nothing"));
    s.press(QPointF(100, 0), Qt::RightButton);
    s.release(QPointF(100, 0), Qt::RightButton);
    s.press(QPointF(30, 10), Qt::RightButton);
    s.release(QPointF(30, 10), Qt::RightButton);
    // (100,0) is the top right corner, grip 1; (30,10) is inside the box but on no grip, hence -1.
    EXPECT_EQ(box->menuGrips, (std::vector<int>{1, -1}));
    EXPECT_EQ(s.block->count(), 1);
}

TEST(GripEditor, ClickTakesTheTopmostEntityUnlessTheEditedOneIsAbove) {
    struct Case {
        const char* label;
        const char* edited;  // null: none taken
        QPointF click;
        bool taken;
        const char* expected;  // null: none taken afterwards
        bool selectionChanged;
    };
    // "low" (0,0)-(100,100) lies under "high" (50,50)-(150,150).
    const Case cases[] = {
        {"the one above the edited one is taken", "low", {80, 80}, true, "high", true},
        {"the edited one on top stays", "high", {80, 80}, true, "high", false},
        {"the edited one alone stays", "low", {20, 20}, true, "low", false},
        {"a click on nothing drops the entity", "low", {300, 300}, true, nullptr, true},
        {"a click on nothing with none taken", nullptr, {300, 300}, false, nullptr, false},
    };
    for (const Case& c : cases) {
        GripScene s;
        GripBox* low = s.box("low", QRectF(0, 0, 100, 100));
        GripBox* high = s.box("high", QRectF(50, 50, 100, 100));
        const auto named = [&](const char* name) -> kx::DbEntity* {
            if (!name) return nullptr;
            return std::string(name) == "low" ? low : high;
        };
        if (c.edited) s.take(named(c.edited));
        // Starts as the opposite of the expected value, so the check passes only if the editor
        // writes the flag itself.
        bool changed = !c.selectionChanged;
        // The editor is called directly, because the view would hide both the result and the flag.
        EXPECT_EQ(s.editor().mousePress(c.click, Qt::NoModifier, true, changed), c.taken)
            << c.label;
        s.editor().mouseRelease(c.click, Qt::NoModifier);
        EXPECT_EQ(s.editor().grips().entity(), named(c.expected)) << c.label;
        // The flag is compared just for presses the editor took.
        if (c.taken) {
            EXPECT_EQ(changed, c.selectionChanged) << c.label;
        }
    }
}

TEST(GripEditor, RefreshDuringAGripDragChangesNothing) {
    GripScene s;
    GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
    s.take(box);
    s.press(QPointF(100, 50));
    s.move(QPointF(150, 80));
    // The rectangle is changed behind the editor's back. A refresh would normally pick this up,
    // but during the drag the outline must keep the bounds from before it, 100 by 50.
    box->rect = QRectF(0, 0, 10, 10);
    EXPECT_FALSE(s.editor().refresh());
    EXPECT_EQ(s.editor().outline().boundingRect(), QRectF(0, 0, 100, 50));
    s.release(QPointF(150, 80));
}

TEST(GripEditor, HoverShowsTheTooltipOfTheGripUnderTheCursor) {
    GripScene s;
    GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
    s.take(box);
    // Drops what the selection may have caused, so just the two hovers are counted.
    s.handler.clear();
    EXPECT_TRUE(s.editor().hover(QPointF(101, 1)));
    EXPECT_FALSE(s.editor().hover(QPointF(70, 40)));
    ASSERT_EQ(s.handler.tooltips.size(), 2u);
    EXPECT_EQ(s.handler.tooltips[0].second, L"右上");
    // The tooltip is placed at the grip (100,0), not at the cursor (101,1). Leaving the grip sends
    // an empty text.
    EXPECT_EQ(s.handler.tooltips[0].first, s.view->worldToScreen(QPointF(100, 0)).toPoint());
    EXPECT_EQ(s.handler.tooltips[1].second, L"");
}

TEST(GripEditor, ExportWritesTheEntityAndRemembersTheFolder) {
    GripScene s;
    GripBox* box = s.box("b1", QRectF(0, 0, 100, 50));
    s.take(box);
    kx::Data& settings = kx::config();
    std::string remembered;
    // The settings are shared by the whole program, so the former folder is kept here and put back
    // at the end.
    settings.const_at("export").const_at("pxl").getValue("folder", remembered);
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    settings.get("export").get("pxl").setValue("folder", first.path().toStdString());
    const auto exportTo = [&](const QString& path) {
        // Both answers must be in place before the right click, which does not return until menu
        // and dialog are closed.
        FileDialogAnswer answer(path);
        MenuPick pick(QStringLiteral("导出到PXL文件..."));
        s.press(QPointF(30, 10), Qt::RightButton);
        s.release(QPointF(30, 10), Qt::RightButton);
        EXPECT_EQ(answer.shown, 1);
        // Both runs start in the first folder: the cancelled one must not change the setting, and
        // the second is opened before its own choice is stored.
        EXPECT_EQ(answer.startFolder, QDir(first.path()).absolutePath());
    };

    exportTo(QString());
    std::string folder;
    settings.const_at("export").const_at("pxl").getValue("folder", folder);
    EXPECT_EQ(folder, first.path().toStdString());

    const QString file = second.filePath(QStringLiteral("out.pxl"));
    exportTo(file);
    kx::Data tree;
    EXPECT_EQ(kx::readPxlFile(file.toStdWString(), tree), kx::PXL_TEXT);
    EXPECT_EQ(tree.const_at("content").count(), 1);
    settings.const_at("export").const_at("pxl").getValue("folder", folder);
    // After a successful export the folder of the chosen file replaces the one that was set.
    EXPECT_EQ(folder, second.path().toStdString());
    EXPECT_EQ(s.block->count(), 1);

    settings.get("export").get("pxl").setValue("folder", remembered);
}
