// What every drawing command shares: the edit-mode check, a drawing that refuses the new entity,
// and a view that closes while the command waits.

#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

#include "command_testsupport.h"
#include "kx/widget/qpxlcommandbar.h"
#include "libpxlent/commands/commandframe.h"
#include "libpxlent/commands/commands.h"
#include "viewcommand_testsupport.h"

namespace {

using commandtest::CommandFixture;

const char* const kDrawingCommands[] = {"line",  "lines",     "pline",  "curve", "curve2p",
                                        "torus", "torusarc",  "circle", "arc3p", "chord3p",
                                        "pie3p", "rectangle", "pipe"};

class CommandFrame : public CommandFixture {
protected:
    // Clicks n points in a row.
    void clicks(int n) {
        // Point i lies at (10 + 20i, 5 + 10i), so three clicks give (10, 5), (30, 15) and (50,
        // 25). No two points coincide.
        for (int i = 0; i < n; ++i) click(QPointF(10 + 20 * i, 5 + 10 * i));
    }
};

TEST_F(CommandFrame, OnlySelectionAndGripEditingRunDrawingCommands) {
    commandtest::LeakCheckPause fonts;
    // Feature 1 alone must not unlock the commands; the loop further down shows that 2 or 4 does.
    entitytest::useTestEditor(*view_, 1);
    for (const char* name : kDrawingCommands) {
        SCOPED_TRACE(name);
        QString title;
        QString text;
        // The box is modal and would block run, so its answer is arranged first. The texts are
        // copied out because the box is gone when run returns.
        answer<QMessageBox>([&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            box.accept();
        });
        EXPECT_EQ(run(name), kx::CommandFailed);
        EXPECT_EQ(title, QStringLiteral("当前模式拒绝执行命令"));
        EXPECT_EQ(text, QStringLiteral("命令 '") +
                            QString::fromStdWString(kx::Command::labelOf(name)) +
                            QStringLiteral("' 仅支持:\n\n   [选择编辑模式] 和 [夹点编辑模式]！"));
    }
    // The refusal comes before any input is asked for: no click was queued, yet each command
    // returned.
    EXPECT_EQ(block_->count(), 0);
    EXPECT_EQ(undoCount(), 0u);

    // Either feature is enough.
    for (unsigned features : {2u, 4u, 6u}) {
        entitytest::useTestEditor(*view_, features);
        click(QPointF(0, 0));
        click(QPointF(10, 10));
        EXPECT_EQ(run("line"), kx::CommandDone) << features;
    }
    // One line for each of the feature sets 2, 4 and 6; the refused runs above added none.
    EXPECT_EQ(objectsOf("line").size(), 3u);
}

TEST_F(CommandFrame, ACommandWithoutAViewIsRefused) {
    commandtest::LeakCheckPause fonts;
    QTimer closer;
    closer.setInterval(1);
    // Each refused call below can open a modal box that blocks it. The timer fires inside the
    // box's own event loop and accepts whichever box is active.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    closer.start();
    kx::Command command(nullptr, "circle", kx::Data::none());
    // The command functions are called directly, since without a view there is nothing to run them
    // through.
    EXPECT_FALSE(kx::commands::isCommandModeAllowed(command));
    EXPECT_EQ(kx::commands::circle(command), kx::CommandFailed);
    EXPECT_EQ(kx::commands::lines(command), kx::CommandFailed);
    closer.stop();
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(CommandFrame, AWaitThatCannotStartLeavesThePreviewAlone) {
    kx::ViewDrawable_Rect inner;
    QPointF point(1, 2);
    kx::Command viewless(nullptr, "x", kx::Data::none());
    // With no view the wait returns InputNone at once, and the preview passed to it must not stay
    // installed: inner is a local object that the command would otherwise keep pointing to.
    EXPECT_EQ(kx::commands::waitPoint(viewless, &inner, nullptr, L"", point), kx::InputNone);
    EXPECT_NE(viewless.viewDrawable(), &inner);

    // A second wait inside a pending one.
    kx::Command command(view_.get(), "x", kx::Data::none());
    kx::ViewDrawable_Rect outer;
    kx::InputResult nested = kx::InputOk;
    const kx::IViewDrawable* during = nullptr;
    // The timer fires within the event loop of the outer wait below. The nested wait must give up
    // at once and leave the outer preview in place; the press at (7, 8) then ends the outer wait.
    QTimer::singleShot(0, [&] {
        QPointF ignored;
        nested = kx::commands::waitPoint(command, &inner, nullptr, L"", ignored);
        during = command.viewDrawable();
        command.onMousePress(QPointF(7, 8), true);
    });
    EXPECT_EQ(kx::commands::waitPoint(command, &outer, nullptr, L"", point), kx::InputOk);
    EXPECT_EQ(nested, kx::InputNone);
    EXPECT_EQ(during, &outer);
    EXPECT_EQ(point, QPointF(7, 8));
    // The preview is taken down when its wait ends, so the command keeps no pointer to a local
    // drawable.
    EXPECT_NE(command.viewDrawable(), &outer);
}

TEST_F(CommandFrame, ARefusedEntityIsRemovedAndNothingIsRecorded) {
    // Without a drawing the model refuses every new object.
    model_.detach();
    // An editor that permits drawing is chosen, so the failure comes from the model and not from
    // the mode check.
    entitytest::useEditor(*view_, "SelectEditor");
    struct Case {
        const char* name;
        std::function<void()> input;
    };
    // Commands with a fixed number of points finish on their last click. The open-ended ones,
    // pline, curve and lines, need Escape to end the input before they try to add anything.
    const Case cases[] = {
        {"line", [this] { clicks(2); }},
        {"circle", [this] { clicks(2); }},
        {"rectangle", [this] { clicks(2); }},
        {"arc3p", [this] { clicks(3); }},
        {"torus", [this] { clicks(3); }},
        {"torusarc", [this] { clicks(3); }},
        {"pline",
         [this] {
             clicks(3);
             escape(kx::WaitPoint);
         }},
        {"curve",
         [this] {
             clicks(3);
             escape(kx::WaitPoint);
         }},
        {"curve2p", [this] { clicks(2); }},
        {"lines",
         [this] {
             clicks(3);
             escape(kx::WaitPoint);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.input();
        EXPECT_EQ(run(c.name), kx::CommandFailed);
        EXPECT_EQ(undoCount(), 0u);
    }
}

// The user sees a command by its label: in the command bar, as the first message and as the
// name of its undo step.
TEST_F(CommandFrame, TheBarAndTheUndoStepShowTheCommandsLabel) {
    commandtest::LeakCheckPause fonts;
    QPxlCommandBar bar(nullptr, nullptr);
    struct Case {
        const char* name;
        const wchar_t* label;
    };
    for (const Case& c : {Case{"rectangle", L"矩形"}, Case{"circle", L"圆形"}}) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that front() below is the first message of this run.
        handler_.messages.clear();
        // The bar is attached while the command waits for its first point, because
        // view_->command() has to be the running command at that moment.
        when([this] { return waiting(kx::WaitPoint); },
             [this, &bar] { bar.beginCommand(view_->command()); });
        clicks(2);
        EXPECT_EQ(run(c.name), kx::CommandDone);
        EXPECT_EQ(bar.commandText(), QString::fromWCharArray(c.label));
        ASSERT_FALSE(handler_.messages.empty());
        EXPECT_EQ(handler_.messages.front(), c.label);
        // The undo step is the prefix plus the label, so "rectangle" is recorded as 命令:矩形.
        EXPECT_EQ(QString::fromStdString(lastUndo()),
                  QStringLiteral("命令:") + QString::fromWCharArray(c.label));
        bar.endCommand();
    }
    // A name registered without a label shows as itself.
    EXPECT_EQ(kx::Command::labelOf("edit.All"), L"edit.All");
}

TEST_F(CommandFrame, AViewClosedDuringAWaitEndsTheCommand) {
    const auto closeView = [this] {
        when([this] { return waiting(kx::WaitPoint); },
             [this] {
                 // The assignment destroys the old view while its command is still inside a wait.
                 // The command has to notice this on waking and must not touch the view again. The
                 // new view serves the next run.
                 view_ = std::make_unique<kx::View>(model_, &handler_);
                 entitytest::useEditor(*view_, "SelectEditor");
             });
    };
    for (const char* name : {"pline", "torus", "arc3p", "curve", "pipe"}) {
        SCOPED_TRACE(name);
        commandtest::LeakCheckPause fonts;
        // A pipe asks for its width before its first point, so the dialog needs an answer or no
        // point wait would be reached.
        if (std::string(name) == "pipe") {
            answer<QInputDialog>([](QInputDialog& dialog) {
                dialog.setDoubleValue(10);
                dialog.accept();
            });
        }
        // Two clicks leave each of these commands waiting for a further point, which is when the
        // view closes.
        clicks(2);
        closeView();
        EXPECT_EQ(run(name), kx::CommandFailed);
        EXPECT_EQ(block_->count(), 0);
        EXPECT_EQ(undoCount(), 0u);
    }

    // Segments already in the drawing stay; nothing is recorded for the closed view.
    clicks(3);
    // Three clicks make two segments, and "lines" adds each one as soon as it is drawn. That is
    // why this command reports success where the others above, which build their entity at the
    // end, fail and leave nothing.
    closeView();
    EXPECT_EQ(run("lines"), kx::CommandDone);
    EXPECT_EQ(objectsOf("line").size(), 2u);
    EXPECT_EQ(undoCount(), 0u);
}

}  // namespace
