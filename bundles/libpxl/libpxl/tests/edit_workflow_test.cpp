// One editing session through a view's public input: a line drawn by a command from two clicked
// points, reshaped through its grip, aligned, copied and pasted, each step undone and redone.

#include <gtest/gtest.h>

#include <QMenu>
#include <QMouseEvent>
#include <QPainterPath>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "entity_testsupport.h"
#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/selecteditor.h"
#include "kx/entity/curve.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "menu_testsupport.h"
#include "view_testsupport.h"

namespace {

using kx::Command;
using kx::Data;
using kx::DbObjectReader;
using kx::View;

// Draws a line between two picked points as one undoable step.
kx::CommandResult drawLine(Command& command) {
    // Each pick has to answer InputOk before anything is created, so an abandoned pick leaves the
    // block and the undo list untouched. The first point is handed to the second pick as its base.
    QPointF from, to;
    if (command.getPoint(nullptr, L"起点", from) != kx::InputOk) return kx::CommandFailed;
    if (command.getPoint(&from, L"终点", to) != kx::InputOk) return kx::CommandFailed;
    auto* line = dynamic_cast<kx::DbCurve*>(command.createEntity("curve", ""));
    if (!line) return kx::CommandFailed;
    QPainterPath path(from);
    path.lineTo(to);
    line->importFrom(QPen(Qt::black), QBrush(), path);
    kx::Model& model = command.view().model();
    // The append and its undo record sit inside one action, so a single undo removes the line. If
    // the append is refused, the action is cancelled and the line, which nobody has taken over, is
    // deleted here.
    model.beginAction("命令:wf.line");
    if (!command.appendObject(line)) {
        model.cancelAction();
        delete line;
        return kx::CommandFailed;
    }
    model.appendCreateObjectAction(line);
    model.endAction(true);
    return kx::CommandDone;
}

// Holds a model with one block, a view on it and a timer that plays the user. Commands run to
// completion inside invokeCommand, so the clicks they wait for have to come from timer ticks
// handled while they wait; everything else is driven by direct calls to the view's event handlers.
class EditingWorkflow : public ::testing::Test {
protected:
    EditingWorkflow() {
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        EXPECT_TRUE(Command::reg("wf.line", &drawLine));
        block_ = new kx::BlockRef();
        model_.attach(*block_);
        view_ = std::make_unique<View>(model_, &handler_);
        // Snap and drag modes are zeroed because the tests compare the resulting coordinates
        // exactly with the clicked ones.
        view_->setSnapMode(0, false);
        view_->setDragMode(static_cast<kx::SnapToEntity>(0));
        for (const char* name : {"SelectEditor", "GripEditor"}) view_->addEditorSupport(name);
        // Clicks the queued points while the running command waits for one.
        clicker_.setInterval(1);
        // One tick delivers at most one point, and only while the command waits for a point. The
        // point leaves the queue before the press, so a tick arriving during the click cannot send
        // it twice.
        QObject::connect(&clicker_, &QTimer::timeout, [this] {
            if (points_.empty() || view_->command().waitReason() != kx::WaitPoint) return;
            const QPointF at = points_.front();
            points_.pop_front();
            press(at);
            release(at);
        });
    }
    // The menu hook, the clipboard and the command registration are shared beyond this fixture, so
    // they are undone here to keep them from reaching the next test. The hook and the clipboard go
    // first, then the view, and the command name last.
    ~EditingWorkflow() override {
        kx::ContextMenu::setExecHook(nullptr);
        View::clipboard().clear();
        view_.reset();
        Command::unreg("wf.line");
    }

    bool press(const QPointF& at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        return view_->onMousePressEvent(&event);
    }
    bool move(const QPointF& at) {
        // A move has no button of its own, but the left one is reported as held, which is what
        // makes it a drag.
        QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        return view_->onMouseMoveEvent(&event);
    }
    bool release(const QPointF& at) {
        QMouseEvent event(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        return view_->onMouseReleaseEvent(&event);
    }
    void drag(const QPointF& from, const QPointF& to) {
        // The press must land on the thing to be dragged. The move goes through the midpoint
        // first, so (300,100) to (300,180) passes (300,140) before arriving.
        press(from);
        move((from + to) / 2);
        move(to);
        release(to);
    }

    kx::DbCurve* drawLineThrough(const QPointF& from, const QPointF& to) {
        // The queue is filled and the timer started before the command, since invokeCommand
        // returns only once the command is finished. The new line is then read from the end of the
        // block; the result is null if that entity is not a curve.
        points_ = {from, to};
        clicker_.start();
        Data data;
        const kx::CommandResult result = view_->invokeCommand("wf.line", false, data);
        clicker_.stop();
        EXPECT_EQ(result, kx::CommandDone);
        return dynamic_cast<kx::DbCurve*>(block_->at(block_->count() - 1));
    }

    void select(std::initializer_list<kx::DbEntity*> entities) {
        std::vector<DbObjectReader> list;
        for (kx::DbEntity* entity : entities) list.emplace_back(entity);
        view_->editor()->setSelection(list);
    }

    std::string lastUndo() {
        std::vector<std::string> names;
        model_.actionHistory().getUndoList(names);
        return names.empty() ? std::string() : names.back();
    }

    static QLineF lineOf(const kx::DbCurve* curve) {
        const QPainterPath& path = curve->path();
        // A straight line is one move and one line element. Any other path gives a null QLineF,
        // which matches none of the expected lines.
        if (path.elementCount() != 2) return QLineF();
        return QLineF(path.elementAt(0), path.elementAt(1));
    }

    // Undoes the last step, checks the state before it, redoes it and checks the state after.
    void undoRedo(const std::function<void()>& before, const std::function<void()>& after) {
        // A failed ASSERT leaves only this helper, not the calling test, so the later steps still
        // run.
        ASSERT_TRUE(model_.undo());
        before();
        ASSERT_TRUE(model_.redo());
        after();
    }

    viewtest::RecordingViewHandler handler_;
    kx::Model model_;
    kx::BlockRef* block_ = nullptr;
    std::unique_ptr<View> view_;
    QTimer clicker_;
    std::deque<QPointF> points_;
};

TEST_F(EditingWorkflow, DrawReshapeAlignCopyAndPasteEachUndoable) {
    // Draw.
    kx::DbCurve* first = drawLineThrough({100, 100}, {300, 100});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(lineOf(first), QLineF(100, 100, 300, 100));
    EXPECT_EQ(lastUndo(), "命令:wf.line");
    undoRedo([&] { EXPECT_EQ(block_->count(), 0); }, [&] { EXPECT_EQ(block_->count(), 1); });
    // The pointer is fetched again because undo took the line out of the block and redo put one
    // back; the old pointer is not relied on.
    first = dynamic_cast<kx::DbCurve*>(block_->at(0));
    ASSERT_NE(first, nullptr);

    // Reshape through the end grip.
    ASSERT_TRUE(view_->setEditor("GripEditor"));
    select({first});
    drag({300, 100}, {300, 180});
    EXPECT_EQ(lineOf(first), QLineF(100, 100, 300, 180));
    undoRedo([&] { EXPECT_EQ(lineOf(first), QLineF(100, 100, 300, 100)); },
             [&] { EXPECT_EQ(lineOf(first), QLineF(100, 100, 300, 180)); });

    // Align a second line's left end with the first one's through the selection menu.
    kx::DbCurve* second = drawLineThrough({160, 400}, {260, 400});
    ASSERT_NE(second, nullptr);
    // Switching back is required: the reference cast to SelectEditor below throws if another
    // editor is current.
    ASSERT_TRUE(view_->setEditor("SelectEditor"));
    select({first, second});
    // The hook takes the place of showing the menu and triggers the entry found by its text. If
    // the entry is missing, nothing is triggered and the check on the second line fails.
    kx::ContextMenu::setExecHook([](QMenu& menu, const QPoint&) -> QAction* {
        QAction* action = menutest::findAction(menu, QString::fromUtf8("左对齐"));
        if (action) action->trigger();
        return action;
    });
    bool selectionChanged = false;
    dynamic_cast<kx::SelectEditor&>(*view_->editor())
        .showContextMenu({1000, 1000}, selectionChanged);
    // The first line's left end is at x 100 and the second's at 160, so the second moves by -60 as
    // a whole: 160..260 becomes 100..200, with y still 400.
    EXPECT_EQ(lineOf(second), QLineF(100, 400, 200, 400));
    undoRedo([&] { EXPECT_EQ(lineOf(second), QLineF(160, 400, 260, 400)); },
             [&] { EXPECT_EQ(lineOf(second), QLineF(100, 400, 200, 400)); });

    // Copy and paste both.
    select({first, second});
    view_->runAction(kx::VA_COPY, kx::Variable());
    ASSERT_EQ(View::clipboard().count(), 2);
    view_->runAction(kx::VA_PASTE, kx::Variable());
    ASSERT_EQ(block_->count(), 4);
    auto* pasted = dynamic_cast<kx::DbCurve*>(block_->at(2));
    ASSERT_NE(pasted, nullptr);
    // Only the length is compared, which leaves the pasted position open. The lines are about
    // 215.4 and 100 long, so this also shows that the copy of the first line comes first.
    EXPECT_EQ(lineOf(pasted).length(), lineOf(first).length());
    // Both copies belong to one step: a single undo goes from four entities to two.
    undoRedo([&] { EXPECT_EQ(block_->count(), 2); }, [&] { EXPECT_EQ(block_->count(), 4); });
}

}  // namespace
