// The module runner as a process under the offscreen platform: a module that closes its own
// window, a script error under "-debug", and refused command lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivtest/childprocess.h"
#include "kivtest/tempdir.h"

namespace {

const std::string kRun = KIV_RUN_DIR;
const std::string kFixtures = KIV_RUNNER_FIXTURES;

// Starts the runner binary of the run folder with a data folder of the test's own, where runLog
// later finds its log.
class ModuleRunnerProcess : public kivtest::ChildProcess {
public:
    ModuleRunnerProcess(const std::string& dataFolder, std::vector<std::string> arguments)
        : ChildProcess(kRun + "/bin/runner", dataFolder, std::move(arguments)) {}
};

std::string runLog(const kivtest::TempDir& data) {
    return kivtest::readWholeFile(data.file("runner/runner.log"));
}

// The module is named through the "lib" alias, so ":lib/tick.jm" is looked up in the fixtures
// folder.
std::vector<std::string> moduleArguments(const std::string& module, bool debug) {
    std::vector<std::string> arguments{":lib/" + module};
    if (debug) arguments.push_back("-debug");
    // The two lists must stay separate arguments: "lib" beside "atelix" is the runtime's alias,
    // "lib" beside "sys" the graphics library's folder.
    arguments.push_back("lib=" + kFixtures + ";atelix=" + kRun + "/share/kivlib/atelix;");
    arguments.push_back("lib=" + kRun + "/share/pxllib;sys=" + kRun + "/share/pxlsys");
    return arguments;
}

// Exit code 0 needs execDialog to return, so the fixture has to close its window without a user.
TEST(ModuleRunnerProcess, AModuleThatClosesItsWindowEndsTheRunNormally) {
    kivtest::TempDir data;
    ModuleRunnerProcess runner(data.path(), moduleArguments("tick.jm", false));
    ASSERT_TRUE(runner.started());
    EXPECT_EQ(runner.exitCode(), 0) << runLog(data);
}

// The script error must not change the exit code, only leave the failing function's name in the
// log. The second text is part of the note start() writes for "-debug" without a token.
TEST(ModuleRunnerProcess, UnderDebugAScriptErrorReachesTheRunLog) {
    kivtest::TempDir data;
    ModuleRunnerProcess runner(data.path(), moduleArguments("scripterror.jm", true));
    ASSERT_TRUE(runner.started());
    EXPECT_EQ(runner.exitCode(), 0) << runLog(data);
    const std::string log = runLog(data);
    EXPECT_NE(log.find("noSuchFunction"), std::string::npos) << log;
    EXPECT_NE(log.find("远程调试不可用"), std::string::npos) << log;
}

TEST(ModuleRunnerProcess, ARefusedCommandLineShowsTheUsage) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-x.jm"}, std::vector<std::string>{}}) {
        // A new folder for each pass, so that the usage text found below comes from this run and
        // not from the one before.
        kivtest::TempDir data;
        ModuleRunnerProcess runner(data.path(), arguments);
        ASSERT_TRUE(runner.started());
        EXPECT_EQ(runner.exitCode(), 1);
        EXPECT_NE(runLog(data).find("用法: runner"), std::string::npos) << runLog(data);
    }
}

// The arguments are well formed, so the run gets past start and fails in runModule, which gives 2
// and not the 1 of a refused command line.
TEST(ModuleRunnerProcess, AMissingModuleEndsWithoutAWindow) {
    kivtest::TempDir data;
    ModuleRunnerProcess runner(data.path(), moduleArguments("missing.jm", false));
    ASSERT_TRUE(runner.started());
    EXPECT_EQ(runner.exitCode(), 2);
    EXPECT_NE(runLog(data).find("未能找到模块 :lib/missing.jm"), std::string::npos) << runLog(data);
}

}  // namespace
