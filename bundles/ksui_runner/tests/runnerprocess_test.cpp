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

// The texts the runner itself logged (its own channel and the drawing file's), in order.
std::vector<std::string> runnerLines(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("[ksui_runner:", 0) != 0 && line.rfind("[pxl:", 0) != 0) continue;
        const std::size_t text = line.find("] ");
        if (text != std::string::npos) lines.push_back(line.substr(text + 2));
    }
    return lines;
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
    // The runner's start lines, in order and in one language.
    const std::string examples = std::string(KIV_SOURCE_DIR) + "/examples";
    EXPECT_EQ(runnerLines(text), (std::vector<std::string>{
                                     "main: app type: qel",
                                     "main: antialias: 1",
                                     "main: qel project root: " + examples,
                                     "main: pxl lib path: " + kRun + "/share/pxllib",
                                     "main: pxl sys path: " + kRun + "/share/pxlsys",
                                     "main: qel file path: " + examples + "/demo/画面/总览.pxl",
                                 }));
    // A clean start: the run tree's bundles are found, the run-log helper among them.
    EXPECT_EQ(kivtest::fatalRecords(data.path(), "ksui_runner"), std::vector<std::string>());
    EXPECT_EQ(text.find("kiv.designer.DebugServerTrayHelper is not available."), std::string::npos)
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
        [&] { return readFile(log).find("main: app type: qel") != std::string::npos; }));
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
    const std::size_t first = text.find("main: app type: unknown");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("main: app type: unknown", first + 1), std::string::npos) << text;
}

}  // namespace
