// The shell tool's work: its argument table, documents handed to the viewer through a
// recording launcher, and programs started for real from command lines.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kiv/capi/kiv_c.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/loglistener.h"
#include "kivtest/programfile.h"
#include "kivtest/tempdir.h"
#include "projecttool/app/shelltool.h"

namespace {

using kiv::projecttool::ShellLauncher;
using kiv::projecttool::ShellTool;

// Notes what reaches the desktop and starts nothing.
class RecordingLauncher : public ShellLauncher {
public:
    bool open(const QString& path) override {
        opened.push_back(path.toStdString());
        return answer;
    }
    bool start(const QString& program, const QStringList&) override {
        started.push_back(program.toStdString());
        return answer;
    }

    std::vector<std::string> opened;
    std::vector<std::string> started;
    bool answer = true;
};

void writeFile(const std::string& path, const std::string& text, bool executable) {
    if (executable) {
        ASSERT_TRUE(kivtest::writeProgramFile(path, text)) << path;
    } else {
        std::ofstream(path) << text;
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits up to five seconds for a file the started program writes last.
bool waitForFile(const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int openDescriptors() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

TEST(ShellToolArguments, KeysAreOrdinaryAndTheLastTextWins) {
    ShellTool tool;
    for (int key : {-1, 0, 1}) {
        std::wstring text = L"unchanged";
        EXPECT_EQ(tool.argument(key, text), kiv::RESULT_NONE) << key;
        EXPECT_EQ(text, L"unchanged") << key;
        EXPECT_EQ(tool.setArgument(key, L"first " + std::to_wstring(key)), kiv::RESULT_OK);
        EXPECT_EQ(tool.setArgument(key, L"second " + std::to_wstring(key)), kiv::RESULT_OK);
    }
    for (int key : {-1, 0, 1}) {
        std::wstring text;
        EXPECT_EQ(tool.argument(key, text), kiv::RESULT_OK) << key;
        EXPECT_EQ(text, L"second " + std::to_wstring(key));
    }
    std::wstring text = L"unchanged";
    EXPECT_EQ(tool.argument(2, text), kiv::RESULT_NONE);
    EXPECT_EQ(text, L"unchanged");
}

TEST(ShellToolOpen, OnlyDocumentsAndFoldersReachTheViewer) {
    kivtest::TempDir dir;
    writeFile(dir.file("notes.txt"), "text", false);
    writeFile(dir.file("tool.sh"), "#!/bin/sh\n", true);
    writeFile(dir.file("start.desktop"), "[Desktop Entry]\n", false);
    std::filesystem::create_directory(dir.file("folder"));
    struct Case {
        std::string name;
        bool reaches;
    };
    const Case cases[] = {{"notes.txt", true},
                          {"folder", true},
                          {"tool.sh", false},
                          {"start.desktop", false},
                          {"missing.txt", false}};
    for (const Case& c : cases) {
        RecordingLauncher launcher;
        ShellTool tool(launcher);
        EXPECT_EQ(tool.openFile(dir.wfile(c.name)), c.reaches ? kiv::RESULT_OK : kiv::RESULT_NONE)
            << c.name;
        if (c.reaches) {
            EXPECT_EQ(launcher.opened, std::vector<std::string>{dir.file(c.name)}) << c.name;
        } else {
            EXPECT_TRUE(launcher.opened.empty()) << c.name;
        }
    }
    RecordingLauncher refusing;
    refusing.answer = false;
    ShellTool tool(refusing);
    EXPECT_EQ(tool.openFile(dir.wfile("notes.txt")), kiv::RESULT_NONE);
    EXPECT_EQ(tool.openFile(L""), kiv::RESULT_NONE);
    EXPECT_EQ(refusing.opened.size(), 1u);
}

// The viewer did not take the document (no launcher installed): the shell log says which one.
TEST(ShellToolOpen, ADocumentTheViewerDoesNotTakeIsLogged) {
    kivtest::TempDir dir;
    writeFile(dir.file("notes.txt"), "text", false);
    kivtest::LogListener listener(kiv::Log::instance());
    ASSERT_TRUE(listener.connectAll());
    // A record written off the log's own thread reaches it through the run-later queue.
    const auto shellLines = [&listener] {
        kiv_runlater_run();
        std::vector<std::wstring> texts;
        for (const auto& event : listener.events) {
            if (event.kind == "add" && event.channel == L"AppShellTool")
                texts.push_back(event.text);
        }
        return texts;
    };
    RecordingLauncher refusing;
    refusing.answer = false;
    ShellTool tool(refusing);
    EXPECT_EQ(tool.openFile(dir.wfile("notes.txt")), kiv::RESULT_NONE);
    EXPECT_EQ(shellLines(), std::vector<std::wstring>{L"未能打开 " + dir.wfile("notes.txt")});

    RecordingLauncher taking;
    ShellTool taken(taking);
    EXPECT_EQ(taken.openFile(dir.wfile("notes.txt")), kiv::RESULT_OK);
    EXPECT_EQ(shellLines().size(), 1u) << "a document taken logs nothing";
}

class ShellToolStart : public ::testing::Test {
protected:
    void SetUp() override {
        script_ = dir_.file("writeargs");
        writeFile(script_,
                  "#!/bin/sh\n"
                  "out=\"$KIV_SHELL_TEST_OUT\"\n"
                  ": > \"$out.part\"\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
                  "mv \"$out.part\" \"$out\"\n",
                  true);
        out_ = dir_.file("args");
        ::setenv("KIV_SHELL_TEST_OUT", out_.c_str(), 1);
    }
    void TearDown() override { ::unsetenv("KIV_SHELL_TEST_OUT"); }

    std::wstring line(const std::string& arguments) const {
        return std::filesystem::path(script_ + " " + arguments).wstring();
    }

    kivtest::TempDir dir_;
    std::string script_;
    std::string out_;
};

TEST_F(ShellToolStart, ArgumentsAreSplitWithoutAShell) {
    struct Case {
        std::string arguments;
        std::string written;
    };
    const Case cases[] = {{"a \"b c\"", "a\nb c\n"},
                          {"\"$(id) $HOME\"", "$(id) $HOME\n"},
                          {"$(id)", "$(id)\n"},
                          {"", ""}};
    for (const Case& c : cases) {
        std::filesystem::remove(out_);
        ShellTool tool;
        ASSERT_EQ(tool.runProgram(line(c.arguments)), kiv::RESULT_OK) << c.arguments;
        ASSERT_TRUE(waitForFile(out_)) << c.arguments;
        EXPECT_EQ(readFile(out_), c.written) << c.arguments;
    }
}

TEST_F(ShellToolStart, WhatCannotBeStartedAnswersZero) {
    writeFile(dir_.file("x"), "#!/bin/sh\ntouch \"$KIV_SHELL_TEST_OUT\"\n", true);
    const std::string relative = "./x";
    const std::wstring lines[] = {L"",
                                  L"   ",
                                  L"nosuchprogram-kiv",
                                  L"./x",
                                  L"x/y",
                                  std::filesystem::path(dir_.file("missing")).wstring(),
                                  std::filesystem::path(dir_.file("folder/")).wstring()};
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    for (const std::wstring& commandLine : lines) {
        RecordingLauncher launcher;
        ShellTool tool(launcher);
        EXPECT_EQ(tool.runProgram(commandLine), kiv::RESULT_NONE);
        EXPECT_TRUE(launcher.started.empty());
    }
    std::filesystem::current_path(before);
    EXPECT_FALSE(std::filesystem::exists(out_)) << relative;
}

TEST_F(ShellToolStart, ABareNameIsFoundInThePath) {
    RecordingLauncher launcher;
    ShellTool tool(launcher);
    EXPECT_EQ(tool.runProgram(L"true"), kiv::RESULT_OK);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].front(), '/');
}

TEST_F(ShellToolStart, AChildWritingMuchOutputEndsAndNothingIsLeftBehind) {
    const std::string loud = dir_.file("loud");
    writeFile(loud,
              "#!/bin/sh\n"
              "head -c 1048576 /dev/zero\n"
              "head -c 1048576 /dev/zero >&2\n"
              "touch \"$KIV_SHELL_TEST_OUT\"\n",
              true);
    ShellTool tool;
    ASSERT_EQ(tool.runProgram(std::filesystem::path(loud).wstring()), kiv::RESULT_OK);
    EXPECT_TRUE(waitForFile(out_));

    const int descriptors = openDescriptors();
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(tool.runProgram(L"/bin/true"), kiv::RESULT_OK) << i;
    }
    EXPECT_EQ(openDescriptors(), descriptors);
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);  // no child of ours, exited or not
}

}  // namespace
