// Debugging a module from the solution explorer's menu in the assembled desktop, offscreen: the
// menu's 调试J+模块 reaches the application's debug launch through the script bundle's
// notification, which is known before that bundle starts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "designerroadtesting.h"
#include "designerviewtesting.h"
#include "kiv.script/qsciheaders.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/runtime/runtime.h"
#include "kivtest/childprocess.h"
#include "kivtest/debugtexts.h"
#include "kivtest/designerscenario.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/menuanswer.h"

namespace {

using kiv::callProcedure;
using kiv::RESULT_OK;

// The module's script: the breakpoint's line inside the init handler. The module has no
// widgets: the runner shows its empty window until the debugging stops.
const char* const kScript =
    "function onModuleInit(m)\n"
    "  local count = 1\n"
    "  count = count + 1\n"
    "  kiv.print(\"count=\" .. count)\n"
    "end\n";
constexpr int kBreakLine = 3;
constexpr const char* kStackViewGuid = "3e9f5237-8564-468c-8aab-7fcff4bd4c71";
constexpr const char* kVariableViewGuid = "9888d4da-db7f-4a00-aa31-66b190eb6446";

std::wstring rowsOf(kiv::IComponent* view) {
    return kivtest::listedTexts(view, "rows");
}

class DebugRoadTest : public designertest::RoadTest {
protected:
    void TearDown() override {
        if (debugger != nullptr) {
            // A run stopped by a failed check goes on to its end.
            callProcedure(debugger, "continueRun");
            serve([this] { return callProcedure(debugger, "isDebugging") != RESULT_OK; }, 20000);
            debugger->release();
        }
        RoadTest::TearDown();
    }
    int stoppedLine() {
        std::wstring file;
        int line = 0;
        if (callProcedure(debugger, "stopLocation", file, line) != RESULT_OK) return 0;
        EXPECT_EQ(file, L":lib/app/main.jm");
        return line;
    }
    // The runner shares this test's data folder.
    static std::string runLog() {
        const char* data = std::getenv("KIV_DATA_DIR");
        return data != nullptr ? kivtest::readWholeFile(std::string(data) + "/runner/runner.log")
                               : std::string();
    }
    bool serve(const std::function<bool()>& done, int milliseconds = 30000) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            kiv_runlater_run();
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The module made through the explorer's menus, its editor closed.
    void makeClosedModule() {
        makeModule();
        ASSERT_EQ(hub->closeAllEditors(false), RESULT_OK);
        turn();
    }
    kiv::IComponent* debugger = nullptr;
};

TEST_F(DebugRoadTest, TheModulesMenuReachesTheDebugLaunchWhichSaysWhyItCannotStart) {
    makeClosedModule();
    // The bundle's launch looks in the program folder of this test binary, which holds no
    // runner: its message box is the answer the menu gives.
    QStringList boxes;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        boxes << box->windowTitle() + ":" + box->text();
        box->accept();
    });
    answer.start();
    choose(rowOf(L"main.jm"), L"调试J+模块");
    serve([&boxes] { return !boxes.isEmpty(); }, 5000);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("调试:未能找到runner")});
}

// 运行J+模块 on the new module, unsaved in its editor and with nothing on its scene yet: its
// empty window of the scene's size shows until it is closed.
TEST_F(DebugRoadTest, RunningTheNewModuleShowsItsEmptyWindow) {
    makeModule();
    QSize shown;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible()) return;
        shown = window->size();
        window->reject();
    });
    closer.start();
    choose(rowOf(L"main.jm"), L"运行J+模块");
    EXPECT_EQ(shown, QSize(400, 300));
}

// The designer started from a folder shaped like the run tree, whose bin/ holds the module
// runner beside the program: the launch finds the runner where an installed designer has it.
class DebugRoadFromTheProgramFolder : public DebugRoadTest {
protected:
    void SetUp() override {
        if (!kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the child's part";
        // As the program starts it: its path fixes the program folder.
        const std::string program = kivtest::scenarioProgramPath();
        ASSERT_TRUE(
            kiv::Runtime::instance().start(program.c_str(), "kivdesigner", false, nullptr, false));
        DebugRoadTest::SetUp();
    }
};

// The whole road in the assembled desktop: the module's script written on its Script page, a
// click in the margin sets a breakpoint, the module's 调试J+模块 starts the module runner of the
// program folder, which stops on that line; the stack and variable views show the frame, step
// over moves one line and continue runs the module, whose empty window then shows, until
// 停止远程调试 ends the runner. A second 调试J+模块 before the first launch's runner connected
// ends that runner and starts its own.
TEST_F(DebugRoadFromTheProgramFolder, ScenarioInTheDesignersProcess) {
    makeModule();
    kiv::designer::UIEditorImpl* editor = editorOf(L":lib/app/main.jm");
    ASSERT_NE(editor, nullptr);
    kiv::IComponent* design = editor->designWidget();
    ASSERT_NE(design, nullptr);
    auto* tabs = qobject_cast<QTabWidget*>(qtWidgetOf(design));
    ASSERT_NE(tabs, nullptr);
    auto* script = qobject_cast<QsciScintilla*>(qtWidgetOf(design->getPlug("scriptEditor")));
    ASSERT_NE(script, nullptr);
    tabs->setCurrentWidget(script);
    turn();
    script->setText(QString::fromUtf8(kScript));
    editor->onSaveAction(nullptr);
    ASSERT_NE(designertest::fileText(dir.file("kprj/app/main.jm")).find("count + 1"),
              std::string::npos);
    const int row = kBreakLine - 1;
    const int height = script->textHeight(row);
    QTest::mouseClick(
        script->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(script->marginWidth(0) + script->marginWidth(1) / 2, row * height + height / 2));

    debugger = kiv::createComponent(std::string("kiv.debug.Debugger"), nullptr);
    ASSERT_NE(debugger, nullptr);
    {
        // A message box instead of a run (no runner found, none started) is closed.
        kivtest::DialogAnswer refused({}, QString());
        choose(rowOf(L"main.jm"), L"调试J+模块");
        choose(rowOf(L"main.jm"), L"调试J+模块");
        ASSERT_TRUE(serve([this] { return stoppedLine() != 0; }, 60000)) << runLog();
        EXPECT_EQ(refused.answered(), 0);
    }
    EXPECT_EQ(stoppedLine(), kBreakLine);
    kiv::IComponent* stack = view(kStackViewGuid);
    kiv::IComponent* variables = view(kVariableViewGuid);
    ASSERT_NE(stack, nullptr);
    ASSERT_NE(variables, nullptr);
    EXPECT_EQ(rowsOf(stack), L"onModuleInit  第 3 行\n");
    EXPECT_NE(rowsOf(variables).find(L"count = 1\n"), std::wstring::npos) << rowsOf(variables);

    ASSERT_EQ(callProcedure(debugger, "stepOver"), RESULT_OK);
    ASSERT_TRUE(serve([this] { return stoppedLine() == kBreakLine + 1; })) << runLog();
    EXPECT_NE(rowsOf(variables).find(L"count = 2\n"), std::wstring::npos) << rowsOf(variables);
    ASSERT_EQ(callProcedure(debugger, "continueRun"), RESULT_OK);
    // The print and the end of the run come back on different queues.
    const auto printed = [this] { return kivtest::listedTexts(debugger, "output"); };
    EXPECT_TRUE(serve([&] { return printed().find(L"count=2") != std::wstring::npos; }))
        << printed();
    // The runner keeps its window, and the session, until the debugging stops.
    EXPECT_EQ(callProcedure(debugger, "isDebugging"), RESULT_OK);
    kiv::IComponent* stop = nullptr;
    ASSERT_EQ(manager()->getAction("atelix.debug.stopdebug", stop), RESULT_OK);
    ASSERT_NE(stop, nullptr);
    callProcedure(stop, "runAction");
    EXPECT_NE(callProcedure(debugger, "isDebugging"), RESULT_OK);
    EXPECT_TRUE(serve([&] { return printed().find(L"已结束被调试的程序") != std::wstring::npos; }))
        << printed();
    EXPECT_EQ(rowsOf(stack), L"");
    EXPECT_EQ(runLog().find("模块没有界面"), std::string::npos) << runLog();
}

TEST(DebugRoadProgram, TheModulesMenuStartsTheRunnerWhichStopsAtTheMarginBreakpoint) {
    if (kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the parent's part";
    const std::string run = KIV_RUN_DIR;
    kivtest::ProgramReplica replica(run, "kivdesigner", run);
    ASSERT_TRUE(replica.isValid());
    const std::filesystem::path bin = std::filesystem::path(replica.programPath()).parent_path();
    std::filesystem::create_symlink(run + "/bin/runner", bin / "runner");
    kivtest::TempDir data;
    EXPECT_EQ(kivtest::runScenarioChild(
                  replica, data.path(),
                  "DebugRoadFromTheProgramFolder.ScenarioInTheDesignersProcess", {}),
              0)
        << kivtest::readWholeFile(data.file("runner/runner.log"));
}

}  // namespace
