// ksui_runner as a process on the example project, under the offscreen platform.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kivtest/tempdir.h"

extern char** environ;

namespace {

const std::string kRun = KIV_RUN_DIR;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A child process with its own data folder.
class RunnerProcess {
public:
    RunnerProcess(const std::string& dataFolder, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), kRun + "/bin/ksui_runner");
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = {"KIV_DATA_DIR=" + dataFolder,
                                                "QT_QPA_PLATFORM=offscreen"};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            if (text.rfind("KIV_DATA_DIR=", 0) != 0 && text.rfind("QT_QPA_PLATFORM=", 0) != 0)
                environment.push_back(text);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    ~RunnerProcess() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }
    // Polls until the process ended or `ready` holds; false when neither came within 30 s.
    template <typename Ready>
    bool waitUntil(Ready ready) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (ended() || ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool ended() {
        if (ended_) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            status_ = status;
        }
        return ended_;
    }
    // Waits for the end and answers the exit status (-1 when it ended by a signal).
    int exitCode() {
        if (!ended_) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            ended_ = true;
            status_ = status;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    void terminate() {
        if (!ended()) ::kill(pid_, SIGTERM);
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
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
