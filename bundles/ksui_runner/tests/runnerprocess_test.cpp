// ksui_runner as a process on the example project, under the offscreen platform.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivtest/childprocess.h"
#include "kivtest/startlogs.h"
#include "kivtest/tempdir.h"

namespace {

const std::string kRun = KIV_RUN_DIR;

std::string readFile(const std::string& path) {
    return kivtest::readWholeFile(path);
}

// The screen runner of the run tree as a child process.
class RunnerProcess : public kivtest::ChildProcess {
public:
    RunnerProcess(const std::string& dataFolder, std::vector<std::string> arguments)
        : ChildProcess(kRun + "/bin/ksui_runner", dataFolder, std::move(arguments)) {}
};

TEST(RunnerProcess, RunsTheExampleUntilItEndsOrIsTerminatedAndExitsNormally) {
    kivtest::TempDir data;
    RunnerProcess runner(
        data.path(),
        {"-kivlib", kRun + "/share/kivlib", "-pxllib", kRun + "/share/pxllib", "-pxlsys",
         kRun + "/share/pxlsys", "-t", "qel", "-a", "1", "-r",
         std::string(KIV_SOURCE_DIR) + "/examples", "-p", "demo", "-f", "画面/总览.pxl"});
    ASSERT_TRUE(runner.started());
    const std::string log = data.file("ksui_runner/ksui_runner.log");
    // The screen either cannot be shown (its bundles missing) and the runner ends, or it is
    // shown once the file path went to the log; a SIGTERM then ends the dialog.
    ASSERT_TRUE(runner.waitUntil(
        [&] { return readFile(log).find("main: qel file path:") != std::string::npos; }));
    runner.terminate();
    EXPECT_EQ(runner.exitCode(), 0);

    const std::string text = readFile(log);
    EXPECT_NE(text.find("应用类型appType: qel"), std::string::npos) << text;
    EXPECT_NE(text.find("反走样标识: 1"), std::string::npos) << text;
    EXPECT_NE(text.find("qel组态工程路径prjectRoot: "), std::string::npos) << text;
    EXPECT_NE(text.find("main: pxl lib path: " + kRun + "/share/pxllib"), std::string::npos)
        << text;
    // A clean start: the run tree's bundles are found, the run-log helper among them.
    EXPECT_EQ(kivtest::fatalRecords(data.path(), "ksui_runner"), std::vector<std::string>());
    EXPECT_EQ(text.find("组件 kiv.designer.DebugServerTrayHelper 不可用"), std::string::npos)
        << text;
}

TEST(RunnerProcess, AUsageBoxEndsOnSigtermAndTheRunnerExitsNormally) {
    kivtest::TempDir data;
    // "-a" is missing: its box comes after the type was logged, with the handlers in place.
    RunnerProcess runner(data.path(),
                         {"-kivlib", kRun + "/share/kivlib", "-pxllib", kRun + "/share/pxllib",
                          "-pxlsys", kRun + "/share/pxlsys", "-t", "qel"});
    ASSERT_TRUE(runner.started());
    const std::string log = data.file("ksui_runner/ksui_runner.log");
    ASSERT_TRUE(runner.waitUntil(
        [&] { return readFile(log).find("应用类型appType: qel") != std::string::npos; }));
    runner.terminate();
    EXPECT_EQ(runner.exitCode(), 0);
}

TEST(RunnerProcess, TwoRunnersAppendToTheSameLog) {
    kivtest::TempDir data;
    for (int run = 0; run < 2; ++run) {
        RunnerProcess runner(data.path(),
                             {"-kivlib", kRun + "/share/kivlib", "-pxllib", kRun + "/share/pxllib",
                              "-pxlsys", kRun + "/share/pxlsys", "-t", "unknown", "-a", "0"});
        ASSERT_TRUE(runner.started());
        EXPECT_EQ(runner.exitCode(), 0);
    }
    const std::string text = readFile(data.file("ksui_runner/ksui_runner.log"));
    const std::size_t first = text.find("应用类型appType: unknown");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("应用类型appType: unknown", first + 1), std::string::npos) << text;
}

}  // namespace
