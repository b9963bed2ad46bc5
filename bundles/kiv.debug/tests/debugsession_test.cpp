// The designer's debugger in this process and the module runner as a child process on
// loopback: a breakpoint stops the run, the stack and a local's value arrive, step over moves one
// line, continue runs to the end, and a runner with a wrong token is refused.

#include <gtest/gtest.h>

#include <signal.h>

#include <QApplication>
#include <QListWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/task.h"
#include "kivtest/bundletesting.h"
#include "kivtest/childprocess.h"
#include "kivtest/debugtexts.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::callProcedure;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

const std::string kRun = KIV_RUN_DIR;
const std::string kFixtures = KIV_DEBUG_FIXTURES;
const std::wstring kModule = L":lib/debugged.jm";

// Lines of the fixture's script, counted from its first line.
constexpr int kAddUpLine = 1;      // function addUp(n)
constexpr int kInitLine = 9;       // function onModuleInit(m)
constexpr int kCountLine = 10;     // local count = 4
constexpr int kSumLine = 11;       // local sum = addUp(count)
constexpr int kPrintLine = 12;     // kiv.print("sum=" .. sum)
constexpr int kTopLevelLine = 21;  // local greeting = "loaded"

// One frame of a stack report: its function name (known for calls from scripts), the line its
// function starts on, its current line and its locals by name.
struct Frame {
    std::string name;
    int defined = 0;
    int line = 0;
    const kiv::data::Record* record = nullptr;
};

std::vector<Frame> framesOf(const kiv::data::Record& report) {
    std::vector<Frame> frames;
    for (unsigned i = 0; i < report.count(); ++i) {
        const kiv::data::Record& entry = report.const_at(i);
        if (entry.keyword() != "stack") continue;
        Frame frame;
        entry.getValueByName("name", frame.name);
        entry.getValueByName("linedefined", frame.defined);
        entry.getValueByName("currentline", frame.line);
        frame.record = &entry;
        frames.push_back(frame);
    }
    return frames;
}

// The designer's launch through the debugger: the runner's arguments and its variables.
void fillRunnerCommand(kiv::data::Record& command, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& variables) {
    for (const std::string& argument : arguments)
        command.push("argument").setValueByName("text", argument);
    for (const std::string& variable : variables)
        command.push("variable").setValueByName("text", variable);
}

class DebugSession : public ::testing::Test {
protected:
    void SetUp() override {
        kivtest::useRunTreeBundles();
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        debugger_ = kiv::createComponent("kiv.debug.Debugger", nullptr);
        ASSERT_NE(debugger_, nullptr);
        clearBreakpoints();
    }
    void TearDown() override {
        runner_.reset();
        if (debugger_ != nullptr) {
            callProcedure(debugger_, "continueRun");
            serve([] { return false; }, 50);
            debugger_->release();
        }
        kiv::stopTaskManage();
        kiv::startTaskManage();
    }

    // The debugger is the process's one instance: what an earlier test set is cleared.
    void clearBreakpoints() {
        kiv::data::Record all;
        callProcedure(debugger_, "breakpoints", all);
        for (unsigned i = 0; i < all.count(); ++i) {
            const kiv::data::Record& file = all.const_at(i);
            std::wstring name;
            file.getValueByName("file", name);
            for (unsigned j = 0; j < file.count(); ++j) {
                int line = 0;
                bool on = false;
                file.const_at(j).getValueByName("line", line);
                callProcedure(debugger_, "setBreakpoint", name, line, on);
            }
        }
    }

    bool serve(const std::function<bool()>& done, int milliseconds = 30000) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            kiv_runlater_run();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The designer's launch: a fresh token and the port in the runner's environment only.
    void startRunner(bool wrongToken = false) {
        std::string host;
        ASSERT_EQ(callProcedure(debugger_, "issueRunnerAccess", token_, host, port_), RESULT_OK);
        ASSERT_EQ(host, "127.0.0.1");
        ASSERT_GT(port_, 0);
        std::string token = token_;
        if (wrongToken) token[0] = token[0] == 'a' ? 'b' : 'a';
        runner_ = launch(token, data_);
    }
    std::unique_ptr<kivtest::ChildProcess> launch(const std::string& token,
                                                  const kivtest::TempDir& data) {
        ::setenv("KIV_DEBUG_TOKEN", token.c_str(), 1);
        ::setenv("KIV_DEBUG_HOST", "127.0.0.1", 1);
        ::setenv("KIV_DEBUG_PORT", std::to_string(port_).c_str(), 1);
        auto runner = std::make_unique<kivtest::ChildProcess>(
            kRun + "/bin/runner", data.path(),
            std::vector<std::string>{
                ":lib/debugged.jm", "-debug",
                "lib=" + kFixtures + ";atelix=" + kRun + "/share/kivlib/atelix;",
                "lib=" + kRun + "/share/pxllib;sys=" + kRun + "/share/pxlsys"});
        ::unsetenv("KIV_DEBUG_TOKEN");
        ::unsetenv("KIV_DEBUG_HOST");
        ::unsetenv("KIV_DEBUG_PORT");
        EXPECT_TRUE(runner->started());
        return runner;
    }

    // The designer's launch through the debugger, which starts the runner with a fresh access in
    // its environment; it stops at the breakpoint on the count line.
    void startThroughTheDebugger(kiv::data::Record& command) {
        std::wstring module = kModule;
        int line = kCountLine;
        bool on = true;
        ASSERT_EQ(callProcedure(debugger_, "setBreakpoint", module, line, on), RESULT_OK);
        std::string host;
        ASSERT_EQ(callProcedure(debugger_, "issueRunnerAccess", token_, host, port_), RESULT_OK);
        fillRunnerCommand(command,
                          {kRun + "/bin/runner", ":lib/debugged.jm", "-debug",
                           "lib=" + kFixtures + ";atelix=" + kRun + "/share/kivlib/atelix;",
                           "lib=" + kRun + "/share/pxllib;sys=" + kRun + "/share/pxlsys"},
                          {"KIV_DEBUG_TOKEN=" + token_, "KIV_DEBUG_HOST=127.0.0.1",
                           "KIV_DEBUG_PORT=" + std::to_string(port_),
                           "KIV_DATA_DIR=" + data_.path(), "QT_QPA_PLATFORM=offscreen"});
        ASSERT_EQ(callProcedure(debugger_, "startRunner", command), RESULT_OK);
        ASSERT_TRUE(serve([&] { return stoppedLine() == kCountLine; })) << runLog();
    }
    int stoppedLine() {
        std::wstring file;
        int line = 0;
        if (callProcedure(debugger_, "stopLocation", file, line) != RESULT_OK) return 0;
        EXPECT_EQ(file, kModule);
        return line;
    }
    bool waitForStop() {
        return serve([&] { return stoppedLine() != 0 || runner_->ended(); });
    }
    std::vector<Frame> frames(kiv::data::Record& report) {
        callProcedure(debugger_, "stackReport", report);
        return framesOf(report);
    }
    std::string runLog() { return kivtest::readWholeFile(data_.file("runner/runner.log")); }
    std::wstring outputText() { return kivtest::listedTexts(debugger_, "output"); }
    bool toldTheEnd() { return outputText().find(L"已结束被调试的程序") != std::wstring::npos; }

    kivtest::RunLaterHost host_;
    kiv::IComponent* debugger_ = nullptr;
    kivtest::TempDir data_;
    std::unique_ptr<kivtest::ChildProcess> runner_;
    std::string token_;
    int port_ = 0;
};

TEST_F(DebugSession, ABreakpointStopsTheRunnerAndSteppingAndContinueFollowTheScript) {
    std::wstring module = kModule;
    int line = kCountLine;
    bool on = true;
    ASSERT_EQ(callProcedure(debugger_, "setBreakpoint", module, line, on), RESULT_OK);
    startRunner();
    ASSERT_TRUE(serve([&] { return callProcedure(debugger_, "isDebugging") == RESULT_OK; }))
        << runLog();
    ASSERT_TRUE(waitForStop()) << runLog();
    ASSERT_EQ(stoppedLine(), kCountLine) << runLog();
    kiv::data::Record report;
    std::vector<Frame> stack = frames(report);
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack[0].defined, kInitLine);
    EXPECT_EQ(stack[0].line, kCountLine);

    // Step over: the next line of the same function, with the local assigned.
    ASSERT_EQ(callProcedure(debugger_, "stepOver"), RESULT_OK);
    EXPECT_EQ(stoppedLine(), 0);
    ASSERT_TRUE(waitForStop()) << runLog();
    EXPECT_EQ(stoppedLine(), kSumLine);
    stack = frames(report);
    ASSERT_FALSE(stack.empty());
    long long count = 0;
    EXPECT_TRUE(stack[0].record->const_at("count").getValueByName("", count));
    EXPECT_EQ(count, 4);

    // Over the call: the function's lines are not stopped at.
    ASSERT_EQ(callProcedure(debugger_, "stepOver"), RESULT_OK);
    ASSERT_TRUE(waitForStop()) << runLog();
    EXPECT_EQ(stoppedLine(), kPrintLine);
    stack = frames(report);
    ASSERT_FALSE(stack.empty());
    long long sum = 0;
    EXPECT_TRUE(stack[0].record->const_at("sum").getValueByName("", sum));
    EXPECT_EQ(sum, 10);

    // Continue: no breakpoint is left, the module closes its window and the run ends.
    ASSERT_EQ(callProcedure(debugger_, "continueRun"), RESULT_OK);
    ASSERT_TRUE(serve([&] { return runner_->ended(); })) << runLog();
    EXPECT_EQ(runner_->exitCode(), 0) << runLog();
    ASSERT_TRUE(serve([&] { return callProcedure(debugger_, "isDebugging") == RESULT_NONE; }));
    EXPECT_NE(outputText().find(L"sum=10"), std::wstring::npos) << outputText();
}

TEST_F(DebugSession, StepIntoEntersTheCalledFunction) {
    std::wstring module = kModule;
    int line = kSumLine;
    bool on = true;
    ASSERT_EQ(callProcedure(debugger_, "setBreakpoint", module, line, on), RESULT_OK);
    startRunner();
    ASSERT_TRUE(waitForStop()) << runLog();
    ASSERT_EQ(stoppedLine(), kSumLine);
    ASSERT_EQ(callProcedure(debugger_, "stepInto"), RESULT_OK);
    ASSERT_TRUE(waitForStop()) << runLog();
    kiv::data::Record report;
    std::vector<Frame> stack = frames(report);
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[0].name, "addUp");
    EXPECT_EQ(stack[0].defined, kAddUpLine);
    EXPECT_EQ(stoppedLine(), kAddUpLine + 1);  // local total = 0
    EXPECT_EQ(stack[1].defined, kInitLine);

    // Step out: back in the caller, after the call.
    ASSERT_EQ(callProcedure(debugger_, "stepOut"), RESULT_OK);
    ASSERT_TRUE(waitForStop()) << runLog();
    stack = frames(report);
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack[0].defined, kInitLine);
    EXPECT_EQ(stoppedLine(), kPrintLine);

    // A breakpoint cleared while stopped is not met again.
    on = false;
    ASSERT_EQ(callProcedure(debugger_, "setBreakpoint", module, line, on), RESULT_OK);
    ASSERT_EQ(callProcedure(debugger_, "continueRun"), RESULT_OK);
    ASSERT_TRUE(serve([&] { return runner_->ended(); })) << runLog();
    EXPECT_EQ(runner_->exitCode(), 0) << runLog();
}

// The rows of a debug view as one text, a line each.
std::wstring rowsOf(kiv::IComponent* view) {
    return kivtest::listedTexts(view, "rows");
}

// The designer's window, with the debug views, comes up over the program at every stop: here the
// stack view's list stands for it, behind another window of this process.
TEST_F(DebugSession, EveryStopBringsTheWindowOfTheDebugViewsToTheFront) {
    kivtest::testApplication();
    kivtest::OwnedComponent helper(kiv::createComponent("kiv.debugview.DebugViewHelper", nullptr));
    kivtest::OwnedComponent stack(kiv::createComponent("kiv.debugview.StackView", nullptr));
    ASSERT_NE(helper.get(), nullptr);
    ASSERT_NE(stack.get(), nullptr);
    ASSERT_EQ(callProcedure(stack.get(), "createView"), RESULT_OK);
    QListWidget* list = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* found = qobject_cast<QListWidget*>(widget)) list = found;
    }
    ASSERT_NE(list, nullptr);
    QWidget* views = list->window();
    views->show();
    kiv::IComponent* view = stack.get();
    ASSERT_EQ(callProcedure(helper.get(), "setStackView", view), RESULT_OK);
    QWidget program;
    program.show();
    const auto inFront = [](QWidget& window) {
        window.activateWindow();
        QApplication::processEvents();
        return QApplication::activeWindow() == &window;
    };
    ASSERT_TRUE(inFront(program));

    std::wstring module = kModule;
    int line = kSumLine;
    bool on = true;
    ASSERT_EQ(callProcedure(debugger_, "setBreakpoint", module, line, on), RESULT_OK);
    startRunner();
    ASSERT_TRUE(waitForStop()) << runLog();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), views);
    ASSERT_TRUE(inFront(program));
    ASSERT_EQ(callProcedure(debugger_, "stepOver"), RESULT_OK);
    ASSERT_TRUE(waitForStop()) << runLog();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), views);
    ASSERT_EQ(callProcedure(debugger_, "continueRun"), RESULT_OK);
    ASSERT_TRUE(serve([&] { return runner_->ended(); })) << runLog();
}

TEST_F(DebugSession, TheDebugViewsShowTheStopItsLocalsTheOutputAndTheBreakpoints) {
    kiv::IComponent* helper = kiv::createComponent("kiv.debugview.DebugViewHelper", nullptr);
    ASSERT_NE(helper, nullptr);
    struct Placed {
        const char* classId;
        const char* setter;
        kiv::IComponent* view;
    } views[] = {{"kiv.debugview.StackView", "setStackView", nullptr},
                 {"kiv.debugview.VariableView", "setVariableView", nullptr},
                 {"kiv.debugview.OutputView", "setOutputView", nullptr},
                 {"kiv.debugview.BreakPointView", "setBreakPointView", nullptr}};
    for (Placed& placed : views) {
        placed.view = kiv::createComponent(placed.classId, nullptr);
        ASSERT_NE(placed.view, nullptr) << placed.classId;
        ASSERT_EQ(callProcedure(helper, placed.setter, placed.view), RESULT_OK);
    }
    kiv::IComponent* stack = views[0].view;
    kiv::IComponent* variables = views[1].view;
    kiv::IComponent* output = views[2].view;
    kiv::IComponent* breakpoints = views[3].view;

    std::wstring module = kModule;
    int line = kSumLine;
    bool on = true;
    ASSERT_EQ(callProcedure(debugger_, "setBreakpoint", module, line, on), RESULT_OK);
    EXPECT_EQ(rowsOf(breakpoints), L":lib/debugged.jm  第 11 行\n");
    startRunner();
    ASSERT_TRUE(waitForStop()) << runLog();
    // The handler the runtime called has no name from Lua: while its module cannot be read,
    // the frame is told by its first line.
    EXPECT_EQ(rowsOf(stack), L"函数(第 9 行定义)  第 11 行\n");
    // Found through the alias, as the designer's solution gives it, the script names it.
    ASSERT_TRUE(kiv::appendResourceAlias(L"lib", std::wstring(kFixtures.begin(), kFixtures.end())));
    ASSERT_EQ(callProcedure(helper, "setStackView", stack), RESULT_OK);
    EXPECT_EQ(rowsOf(stack), L"onModuleInit  第 11 行\n");
    EXPECT_NE(rowsOf(variables).find(L"count = 4\n"), std::wstring::npos) << rowsOf(variables);
    ASSERT_EQ(callProcedure(debugger_, "stepInto"), RESULT_OK);
    ASSERT_TRUE(waitForStop()) << runLog();
    EXPECT_EQ(rowsOf(stack), L"addUp  第 2 行\nonModuleInit  第 11 行\n");
    EXPECT_EQ(rowsOf(variables), L"n = 4\n");
    ASSERT_EQ(callProcedure(debugger_, "continueRun"), RESULT_OK);
    EXPECT_EQ(rowsOf(stack), L"");
    ASSERT_TRUE(serve([&] { return runner_->ended(); })) << runLog();
    ASSERT_TRUE(serve([&] { return callProcedure(debugger_, "isDebugging") == RESULT_NONE; }));
    EXPECT_NE(rowsOf(output).find(L"sum=10"), std::wstring::npos) << rowsOf(output);
    for (Placed& placed : views) placed.view->release();
    helper->release();
}

TEST_F(DebugSession, SigtermEndsARunnerWhileItsScriptIsStopped) {
    std::wstring module = kModule;
    int line = kCountLine;
    bool on = true;
    ASSERT_EQ(callProcedure(debugger_, "setBreakpoint", module, line, on), RESULT_OK);
    startRunner();
    ASSERT_TRUE(waitForStop()) << runLog();
    runner_->terminate();
    EXPECT_TRUE(serve([&] { return runner_->ended(); }, 20000)) << runLog();
    ASSERT_TRUE(serve([&] { return callProcedure(debugger_, "isDebugging") == RESULT_NONE; }));
    EXPECT_EQ(stoppedLine(), 0);
}

TEST_F(DebugSession, ASecondRunnerWithTheSpentTokenIsRefusedAndTheFirstKeepsItsSession) {
    std::wstring module = kModule;
    int line = kCountLine;
    bool on = true;
    ASSERT_EQ(callProcedure(debugger_, "setBreakpoint", module, line, on), RESULT_OK);
    startRunner();
    ASSERT_TRUE(waitForStop()) << runLog();
    kivtest::TempDir otherData;
    auto other = launch(token_, otherData);
    ASSERT_TRUE(serve([&] { return other->ended(); })) << runLog();
    EXPECT_EQ(other->exitCode(), 3);
    EXPECT_EQ(stoppedLine(), kCountLine);
    ASSERT_EQ(callProcedure(debugger_, "continueRun"), RESULT_OK);
    ASSERT_TRUE(serve([&] { return runner_->ended(); })) << runLog();
    EXPECT_EQ(runner_->exitCode(), 0) << runLog();
}

TEST_F(DebugSession, ARunnerWithAWrongTokenIsRefused) {
    std::wstring module = kModule;
    int line = kCountLine;
    bool on = true;
    callProcedure(debugger_, "setBreakpoint", module, line, on);
    startRunner(true);
    ASSERT_TRUE(serve([&] { return runner_->ended(); })) << runLog();
    EXPECT_EQ(runner_->exitCode(), 3) << runLog();
    EXPECT_EQ(callProcedure(debugger_, "isDebugging"), RESULT_NONE);
    EXPECT_EQ(stoppedLine(), 0);
    EXPECT_NE(runLog().find("调试器拒绝了连接或无法连接"), std::string::npos) << runLog();
    // The debugger took the connection and closed it: the executer tells the refusal once.
    const std::string fatal = kivtest::readWholeFile(data_.file("runner/runner_fatal.log"));
    const std::string refused = "调试器拒绝了连接或无法连接";
    const size_t first = fatal.find(refused);
    EXPECT_NE(first, std::string::npos) << fatal;
    EXPECT_EQ(fatal.find(refused, first + 1), std::string::npos) << fatal;
}

// The script's top-level code runs under the debugger as its functions do: a breakpoint there
// stops the run before the module starts, and its print reaches the output.
TEST_F(DebugSession, ABreakpointOnATopLevelLineStopsBeforeTheModuleStarts) {
    std::wstring module = kModule;
    int line = kTopLevelLine;
    bool on = true;
    ASSERT_EQ(callProcedure(debugger_, "setBreakpoint", module, line, on), RESULT_OK);
    line = kCountLine;
    ASSERT_EQ(callProcedure(debugger_, "setBreakpoint", module, line, on), RESULT_OK);
    startRunner();
    ASSERT_TRUE(waitForStop()) << runLog();
    EXPECT_EQ(stoppedLine(), kTopLevelLine);
    EXPECT_EQ(outputText().find(L"loaded"), std::wstring::npos);
    ASSERT_EQ(callProcedure(debugger_, "continueRun"), RESULT_OK);
    ASSERT_TRUE(serve([&] { return stoppedLine() == kCountLine || runner_->ended(); })) << runLog();
    EXPECT_EQ(stoppedLine(), kCountLine);
    EXPECT_NE(outputText().find(L"loaded"), std::wstring::npos) << outputText();
    ASSERT_EQ(callProcedure(debugger_, "continueRun"), RESULT_OK);
    ASSERT_TRUE(serve([&] { return runner_->ended(); })) << runLog();
    EXPECT_EQ(runner_->exitCode(), 0) << runLog();
}

// Stopping the debugging asks the runner the debugger started to end, held at a breakpoint or
// not, and returns at once; the session's output tells the end once it came. A runner that has
// ended is not ended again.
TEST_F(DebugSession, StopEndsTheRunnerTheDebuggerStartedAndSaysSo) {
    kiv::data::Record command;
    ASSERT_NO_FATAL_FAILURE(startThroughTheDebugger(command));
    // One connected runner at a time.
    EXPECT_EQ(callProcedure(debugger_, "startRunner", command), RESULT_NONE);

    kiv::IComponent* project = kiv::createComponent("kiv.debug.Project", nullptr);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(callProcedure(project, "stopRemoteDebug"), RESULT_OK);
    EXPECT_EQ(callProcedure(debugger_, "isDebugging"), RESULT_NONE);
    ASSERT_TRUE(serve([this] { return toldTheEnd(); })) << outputText();
    const std::wstring output = outputText();
    // The session it had ended is no refused connection: the runner's fatal log stays clean.
    ASSERT_TRUE(serve([this] { return runLog().find("[KIV LOG FILE END]") != std::string::npos; }))
        << runLog();
    EXPECT_EQ(runLog().find("调试器拒绝了连接或无法连接"), std::string::npos) << runLog();
    EXPECT_FALSE(std::filesystem::exists(data_.file("runner/runner_fatal.log")))
        << kivtest::readWholeFile(data_.file("runner/runner_fatal.log"));
    // With the runner gone a stop ends nothing more.
    EXPECT_EQ(callProcedure(project, "stopRemoteDebug"), RESULT_OK);
    serve([] { return false; }, 100);
    EXPECT_EQ(outputText(), output);
    project->release();
}

// A launch while the runner of an earlier one lives without a connection (it never will: the
// new launch's access replaced its token) ends that runner and starts its own, which connects.
// The runner that ignores SIGTERM is killed once the grace has passed.
TEST_F(DebugSession, ALaunchEndsTheUnconnectedRunnerOfTheLastOneAndStartsItsOwn) {
    const std::string pidFile = data_.file("stale.pid");
    kiv::data::Record stale;
    fillRunnerCommand(stale,
                      {"/bin/sh", "-c",
                       "trap '' TERM; echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"; "
                       "while :; do sleep 1; done",
                       pidFile},
                      {});
    ASSERT_EQ(callProcedure(debugger_, "startRunner", stale), RESULT_OK);
    pid_t stalePid = 0;
    ASSERT_TRUE(serve([&] {
        std::ifstream in(pidFile);
        return static_cast<bool>(in >> stalePid);
    }));
    kiv::data::Record command;
    ASSERT_NO_FATAL_FAILURE(startThroughTheDebugger(command));
    // Gone and reaped: the pid names no child of this process any more.
    EXPECT_TRUE(serve([&] { return ::kill(stalePid, 0) != 0; }));
    EXPECT_TRUE(serve([this] { return toldTheEnd(); })) << outputText();
    kiv::IComponent* project = kiv::createComponent("kiv.debug.Project", nullptr);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(callProcedure(project, "stopRemoteDebug"), RESULT_OK);
    project->release();
}

}  // namespace
