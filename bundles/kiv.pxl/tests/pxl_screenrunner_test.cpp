// Running a screen and starting the deployment tool: the screen's place in the project, the
// argument vectors through the recording launcher, and a missing program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiv.pxl/screenrunner.h"
#include "kiv/base/textutils.h"
#include "kivdeploy/programlauncher.h"
#include "kivtest/programfile.h"
#include "kivtest/tempdir.h"

namespace {

using Argv = std::vector<std::string>;

// Covers the steps to a running screen: cutting its path down to the part below the project
// folder, building the argument vectors, and starting the program. The launcher tests swap the
// process launcher for a recorder that looks in a temporary folder, so nothing is executed and
// `started` holds the argument vectors in call order. A start is accepted only when the program is
// there and executable.
TEST(ScreenPath, OnlyPathsBelowTheProjectFolderAreRun) {
    struct Case {
        std::wstring path;
        bool runs;
        std::wstring relative;
    };
    const std::wstring folder = L"/data/Prj/演示";
    // The folder is compared without regard to case, but has to end at a separator, so 演示2 does
    // not pass for 演示. The folder itself leaves no relative path and is not run.
    const Case cases[] = {
        {L"/data/Prj/演示/文件/画面/A.pxl", true, L"文件/画面/A.pxl"},
        {L"/DATA/prj/演示/文件/B.pxl", true, L"文件/B.pxl"},
        {L"/data/Prj/演示", false, L""},
        {L"/data/Prj/演示/", false, L""},
        {L"/data/Prj/演示2/a.pxl", false, L""},
        {L"/data/Prj/other/a.pxl", false, L""},
    };
    for (const Case& c : cases) {
        std::wstring relative;
        EXPECT_EQ(kiv::pxl::screenPathInProject(folder, c.path, relative), c.runs);
        if (c.runs) {
            EXPECT_EQ(relative, c.relative);
        }
    }
}

TEST(ScreenPath, ArgumentsKeepBlanksAndQuotesIntact) {
    const kiv::pxl::LibraryFolders folders{L"/k lib", L"/p\"lib", L"/sys"};
    // Each value stays one element of the vector, with no quoting or escaping added, even around
    // blanks and quotes. The flag true becomes "-a" "1".
    EXPECT_EQ(kiv::pxl::runnerArguments("/bin/ksui_runner", L"/my root", L"演示 \"1\"",
                                        L"文件/画 面.pxl", true, folders, "pxl"),
              (Argv{"/bin/ksui_runner", "-r", "/my root", "-p", "演示 \"1\"", "-f",
                    "文件/画 面.pxl", "-t", "pxl", "-a", "1", "-kivlib", "/k lib", "-pxllib",
                    "/p\"lib", "-pxlsys", "/sys"}));
    EXPECT_EQ(kiv::pxl::deployerArguments("/bin/pxldeployer", folders),
              (Argv{"/bin/pxldeployer", "-pxllib", "/p\"lib", "-pxlsys", "/sys"}));
}

class LauncherTest : public ::testing::Test {
protected:
    // The recorder captures this fixture, so it must be replaced before the fixture is destroyed.
    void TearDown() override { kiv::deploy::platform::replaceLauncher(std::string(), nullptr); }

    void useRecorder() {
        kiv::deploy::platform::replaceLauncher(dir.path(), [this](const Argv& argv) {
            started.push_back(argv);
            // Reports a successful start to the caller.
            return true;
        });
    }
    void addProgram(const std::string& name) {
        ASSERT_TRUE(kivtest::writeProgramFile(dir.file(name), "#!/bin/sh\n"));
    }

    kivtest::TempDir dir;
    std::vector<Argv> started;
};

TEST_F(LauncherTest, AMissingProgramIsNotStarted) {
    useRecorder();
    EXPECT_FALSE(kiv::pxl::startScreenRunner(L"/data/prj/演示", L"a.pxl", false));
    EXPECT_FALSE(kiv::pxl::startDeployer());
    // A plain stream creates the file without execute permission, so this shows that existence
    // alone is not enough.
    std::ofstream(dir.file("ksui_runner")) << "not executable\n";
    EXPECT_FALSE(kiv::pxl::startScreenRunner(L"/data/prj/演示", L"a.pxl", false));
    EXPECT_TRUE(started.empty());
}

TEST_F(LauncherTest, TheRunnerGetsTheStoredProjectFoldersRootAndName) {
    addProgram("ksui_runner");
    addProgram("pxldeployer");
    useRecorder();
    // The stored folder ends in a slash; it is still split into the root "/data/my prj" and the
    // name 演示.
    EXPECT_TRUE(kiv::pxl::startScreenRunner(L"/data/my prj/演示/", L"文件/a.pxl", true));
    EXPECT_TRUE(kiv::pxl::startDeployer());
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0][0], dir.file("ksui_runner"));
    // Skips the program at index 0 and takes the ten arguments after it; the library folders that
    // follow are not compared.
    EXPECT_EQ(
        Argv(started[0].begin() + 1, started[0].begin() + 11),
        (Argv{"-r", "/data/my prj", "-p", "演示", "-f", "文件/a.pxl", "-t", "pxl", "-a", "1"}));
    EXPECT_EQ(started[1][0], dir.file("pxldeployer"));
}

// A project with a data model runs with it (and its devices), so its bound values show; one
// without runs the drawing alone.
TEST_F(LauncherTest, AProjectWithADataModelRunsWithIt) {
    addProgram("ksui_runner");
    useRecorder();
    const std::string project = dir.file("root/演示");
    std::filesystem::create_directories(project + "/数据模型");
    EXPECT_EQ(kiv::pxl::runnerTypeOf(kiv::toWString(project)), "pxl");
    ASSERT_TRUE(kiv::pxl::startScreenRunner(kiv::toWString(project), L"画面/a.pxl", true));
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next line looks for it. The type is found anew at each start: pxl before, qel after.
    std::ofstream(project + "/数据模型/Dictionary.rec") << "dict{ '名称'='演示' }\n";
    EXPECT_EQ(kiv::pxl::runnerTypeOf(kiv::toWString(project)), "qel");
    ASSERT_TRUE(kiv::pxl::startScreenRunner(kiv::toWString(project), L"画面/a.pxl", true));
    ASSERT_EQ(started.size(), 2u);
    // Indexes 1 to 6 hold the -r, -p and -f pairs, which puts -t and its value at 7 and 8.
    EXPECT_EQ(Argv(started[0].begin() + 7, started[0].begin() + 9), (Argv{"-t", "pxl"}));
    EXPECT_EQ(Argv(started[1].begin() + 1, started[1].begin() + 9),
              (Argv{"-r", dir.file("root"), "-p", "演示", "-f", "画面/a.pxl", "-t", "qel"}));
}

}  // namespace
