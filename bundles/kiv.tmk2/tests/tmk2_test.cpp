// kiv.tmk2 through the runtime: the suite both editions share, over the second edition.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "kiv.tmk2/classtable.h"
#include "kiv.tmk2/interfaces.h"
#include "kivtest/programfile.h"
#include "kivtest/tempdir.h"
#include "projecttool_bundlesuite.h"

namespace {

struct SecondEdition {
    using Edition = kiv::tmk2::Edition;
    static constexpr auto& kClasses = kiv::tmk2::kClassTable;
    static constexpr int kClassCount = 18;
    static constexpr const char* kFileCustom = "kiv.tmktest.FileCustom2";
    static constexpr const char* kApplication = "kiv.tmktest.Application2";
    static constexpr const char* kOwnClasses[] = {
        "kiv.tmk2.DefaultProject", "kiv.tmk2.ProjectManager", "kiv.tmk2.ProjectView"};
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk2, ProjectToolBundle, ::testing::Types<SecondEdition>);
}  // namespace projecttooltest

namespace {

class Tmk2ThroughTheRuntime : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override { projecttooltest::useProjectToolBundles(); }
};

// What the login workbench relies on: the tool made by id from the run tree, its argument 1
// read back by procedure name, and a program started through the procedure table.
TEST_F(Tmk2ThroughTheRuntime, TheShellToolStartsAProgramByProcedureName) {
    kivtest::TempDir dir;
    const std::string script = dir.file("marker.sh");
    const std::string marker = dir.file("marker");
    ASSERT_TRUE(kivtest::writeProgramFile(script, "#!/bin/sh\necho \"$1\" > \"$2\"\n"));

    kiv::IComponent* tool = make("kiv.tmk2.AppShellTool");
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->as("kiv.tmk2.IAppShellTool"), nullptr);
    std::wstring line = std::filesystem::path(script + " \"hello world\" " + marker).wstring();
    EXPECT_EQ(kivtest::call(tool, "runProgram", line), kiv::RESULT_OK);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The shell makes the file before it writes the line: wait for the line.
    const auto written = [&marker] {
        std::error_code error;
        return std::filesystem::file_size(marker, error) > 0 && !error;
    };
    while (!written() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream file(marker);
    std::string text;
    std::getline(file, text);
    EXPECT_EQ(text, "hello world");

    std::wstring missing = L"nosuchprogram-kiv --flag";
    EXPECT_EQ(kivtest::call(tool, "runProgram", missing), kiv::RESULT_NONE);
}

}  // namespace
