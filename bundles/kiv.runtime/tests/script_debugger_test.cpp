#include <gtest/gtest.h>

#include <thread>

#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/script/luadebugger.h"
#include "kiv/script/lualock.h"
#include "kiv/script/stackreport.h"
#include "script_testkit.h"

using kiv::data::Record;
using kivtest::ModulePtr;
using kivtest::RecordingExecuter;
using kivtest::ScriptModule;

namespace {

// Sets the zero-based breakpoint lines of a file.
void setBreakpoints(const std::wstring& file, std::initializer_list<int> lines) {
    kiv::IDebugVM* debugger = kiv::getDebugVM();
    debugger->beginFile(file);
    debugger->clearBreakpoints();
    for (int line : lines) debugger->addBreakpoint(line);
    debugger->endFile();
}

const char* const kStopScript =
    "function stopHere(m, out)\n"   // 1
    "  local a = 1\n"               // 2
    "  local s = 'x'\n"             // 3
    "  local t = {1, 'a', true}\n"  // 4
    "  return 3, a + #t\n"          // 5
    "end\n";                        // 6

// Waits until the stopped thread waits in pause (a resume before that would be lost).
bool waitPaused() {
    for (int i = 0; i < 20000; ++i) {
        if (kiv::lua::LuaDebugger::instance().isPaused()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Calls "stopHere" on a worker thread. Joining lets a stopped worker go first, so that a failed
// expectation never leaves it waiting.
class Worker {
public:
    explicit Worker(ScriptModule* module)
        : thread_([this, module] {
              kiv::ProcArgs args;
              args.push(&out);
              result = module->kpc("stopHere", args.data());
              done = true;
          }) {}
    ~Worker() { join(); }
    void join() {
        if (!thread_.joinable()) return;
        while (!done) {
            kiv::getDebugVM()->setMode(L"", kiv::IDebugVM::NoStop);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        thread_.join();
    }

    int out = 0;
    kiv::RESULT result = kiv::RESULT_NONE;
    std::atomic<bool> done{false};

private:
    std::thread thread_;
};

class ScriptDebuggerTest : public ::testing::Test {
protected:
    ~ScriptDebuggerTest() override {
        kiv::setDebugExecuter(nullptr);
        kiv::getDebugVM()->setMode(L"", kiv::IDebugVM::NoStop);
    }
    RecordingExecuter executer;
    kivtest::ScriptModuleClass moduleClass;
};

}  // namespace

TEST_F(ScriptDebuggerTest, StopsAtABreakpointAndResumesFromAnotherThread) {
    kiv::setDebugExecuter(&executer);
    ModulePtr module(moduleClass.create("dbgstop", kStopScript));
    ASSERT_TRUE(module);
    setBreakpoints(L"dbgstop", {4});
    kiv::getDebugVM()->setMode(L"dbgstop", kiv::IDebugVM::Breakpoints);

    Worker worker(module.get());
    ASSERT_TRUE(executer.waitForStops(1));
    EXPECT_EQ(executer.stops[0].first, L"dbgstop");
    EXPECT_EQ(executer.stops[0].second, 4);
    ASSERT_TRUE(waitPaused());
    EXPECT_EQ(worker.out, 0);
    kiv::getDebugVM()->setMode(L"dbgstop", kiv::IDebugVM::NoStop);
    worker.join();
    EXPECT_EQ(worker.result, kiv::RESULT_OK);
    EXPECT_EQ(worker.out, 4);
    EXPECT_EQ(executer.stops.size(), 1u);
    ASSERT_EQ(executer.reports.size(), 1u);
    int breakLine = 0;
    EXPECT_TRUE(executer.reports[0]->getValueByName("breakline", breakLine));
    EXPECT_EQ(breakLine, 5);
}

// The module's top-level code runs with the runtime library and under the debugger's hook,
// as its functions do.
const char* const kTopLevelScript =
    "local greeting = 'top'\n"  // 1
    "kiv.print(greeting)\n"     // 2
    "loaded = true\n";          // 3

TEST_F(ScriptDebuggerTest, TopLevelCodeRunsWithTheRuntimeLibrary) {
    kiv::setDebugExecuter(&executer);
    ModulePtr module(moduleClass.create("dbgtopprint", kTopLevelScript));
    ASSERT_TRUE(module);
    ASSERT_EQ(executer.logs.size(), 1u);
    EXPECT_EQ(executer.logs[0].second, L"top");
    EXPECT_TRUE(executer.stops.empty());
}

TEST_F(ScriptDebuggerTest, ABreakpointOnATopLevelLineStopsTheModulesCreation) {
    kiv::setDebugExecuter(&executer);
    setBreakpoints(L"dbgtopstop", {1});
    kiv::getDebugVM()->setMode(L"dbgtopstop", kiv::IDebugVM::Breakpoints);
    std::atomic<bool> done{false};
    ModulePtr module;
    std::thread creator([&] {
        module.reset(moduleClass.create("dbgtopstop", kTopLevelScript));
        done = true;
    });
    const bool stopped = executer.waitForStops(1) && waitPaused();
    EXPECT_FALSE(done);
    EXPECT_TRUE(executer.logs.empty());  // stopped before the print
    while (!done) {
        kiv::getDebugVM()->setMode(L"", kiv::IDebugVM::NoStop);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    creator.join();
    ASSERT_TRUE(stopped);
    EXPECT_EQ(executer.stops[0], std::make_pair(std::wstring(L"dbgtopstop"), 1));
    ASSERT_TRUE(module);
    EXPECT_EQ(executer.logs.size(), 1u);
}

TEST_F(ScriptDebuggerTest, WithoutFrontEndOrInactiveNothingStops) {
    ModulePtr module(moduleClass.create("dbgnone", kStopScript));
    ASSERT_TRUE(module);
    setBreakpoints(L"dbgnone", {4});
    kiv::getDebugVM()->setMode(L"dbgnone", kiv::IDebugVM::EveryLine);
    int out = 0;
    kiv::ProcArgs args;
    args.push(&out);
    EXPECT_EQ(module->kpc("stopHere", args.data()), kiv::RESULT_OK);  // no front end

    executer.active = false;
    kiv::setDebugExecuter(&executer);
    EXPECT_EQ(module->kpc("stopHere", args.data()), kiv::RESULT_OK);
    EXPECT_TRUE(executer.stops.empty());
}

TEST_F(ScriptDebuggerTest, StepRangeStopsAtTheNextLineOfTheFunction) {
    kiv::setDebugExecuter(&executer);
    ModulePtr module(moduleClass.create("dbgstep", kStopScript));
    ASSERT_TRUE(module);
    setBreakpoints(L"dbgstep", {2});
    kiv::getDebugVM()->setMode(L"dbgstep", kiv::IDebugVM::Breakpoints);
    Worker worker(module.get());
    ASSERT_TRUE(executer.waitForStops(1));
    EXPECT_EQ(executer.stops[0].second, 2);
    ASSERT_TRUE(waitPaused());                       // the stopped thread has finished its report
    EXPECT_TRUE(kiv::getDebugVM()->inLineRange(1));  // the report set the function's range
    EXPECT_TRUE(kiv::getDebugVM()->inLineRange(6));
    kiv::getDebugVM()->setMode(L"dbgstep", kiv::IDebugVM::StepRange);
    ASSERT_TRUE(executer.waitForStops(2));
    EXPECT_EQ(executer.stops[1].second, 3);
    ASSERT_TRUE(waitPaused());
    kiv::getDebugVM()->setMode(L"dbgstep", kiv::IDebugVM::NoStop);
    worker.join();
    EXPECT_EQ(worker.result, kiv::RESULT_OK);
}

TEST_F(ScriptDebuggerTest, ResumeWithNothingPausedLeavesNoSignal) {
    kiv::lua::LuaDebugger& debugger = kiv::lua::LuaDebugger::instance();
    debugger.resume();
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        debugger.pause();
        done = true;
    });
    while (!debugger.isPaused()) std::this_thread::yield();
    EXPECT_FALSE(done);
    debugger.resume();
    waiter.join();
    EXPECT_TRUE(done);
}

TEST_F(ScriptDebuggerTest, StackReportMatchesTheGoldenRecord) {
    kiv::setDebugExecuter(&executer);
    ModulePtr module(moduleClass.create("dbgreport",
                                        "function stopHere(m, out)\n"             // 1
                                        "  local t = {1, 'a', true}\n"            // 2
                                        "  t.me = t\n"                            // 3
                                        "  local co = coroutine.create(print)\n"  // 4
                                        "  local x = 1.5\n"                       // 5
                                        "  do local x = 'inner'\n"                // 6
                                        "    local _ = 1 local _ = 2\n"           // 7
                                        "    return 3, 1\n"                       // 8
                                        "  end\n"                                 // 9
                                        "end\n"));
    ASSERT_TRUE(module);
    setBreakpoints(L"dbgreport", {7});
    kiv::getDebugVM()->setMode(L"dbgreport", kiv::IDebugVM::Breakpoints);
    Worker worker(module.get());
    ASSERT_TRUE(executer.waitForStops(1));
    ASSERT_TRUE(waitPaused());
    kiv::getDebugVM()->setMode(L"dbgreport", kiv::IDebugVM::NoStop);
    worker.join();
    ASSERT_EQ(executer.reports.size(), 1u);

    Record golden;
    golden.setValueByName("breakline", 8);
    Record& frame = golden.push("stack");
    // Called from native code, the function has no name.
    frame.setValueByName("namewhat", std::string());
    frame.setValueByName("what", std::string("Lua"));
    frame.setValueByName("name", kiv::data::Variant());
    frame.setValueByName("source", std::string("dbgreport"));
    frame.setValueByName("linedefined", 1);
    frame.setValueByName("lastlinedefined", 10);
    frame.setValueByName("currentline", 8);
    frame.push("m").setValueByName("type", 6).setValueByName("",
                                                             std::string(kivtest::kModuleClass));
    frame.push("out").setValueByName("type", 1).setValueByName("", 0LL);
    Record& table = frame.push("t");
    table.setValueByName("type", 7);
    table.push("1").setValueByName("type", 1).setValueByName("", 1LL);
    table.push("2").setValueByName("type", 4).setValueByName("", std::string("a"));
    table.push("3").setValueByName("type", 3).setValueByName("", true);
    table.push("me").setValueByName("type", 7).setValueByName("cycle", true);
    frame.push("co").setValueByName("type", std::string("no value"));
    frame.push("x").setValueByName("type", 2).setValueByName("", 1.5);
    frame.push("x").setValueByName("type", 4).setValueByName("", std::string("inner"));
    frame.push("_").setValueByName("type", 1).setValueByName("", 1LL);
    frame.push("_").setValueByName("type", 1).setValueByName("", 2LL);

    std::string expected;
    std::string actual;
    golden.writeToString(expected);
    executer.reports[0]->writeToString(actual);
    EXPECT_EQ(actual, expected);
    ASSERT_EQ(executer.logs.size(), 1u);
    EXPECT_EQ(executer.logs[0].first, L"调试日志");
    EXPECT_EQ(executer.logs[0].second, L"局部变量 \"x\" 出现重复 !!!\n");
}
