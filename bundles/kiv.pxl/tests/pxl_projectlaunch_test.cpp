// A fixture project opened by the project component itself (made here, outside the runtime's
// bundle, so that the recording launcher is the one it uses): its screens run in the screen
// runner and the deployment tool started, argument vectors intact.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "file_testsupport.h"
#include "kiv.pxl/project/projectimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/runtime/config.h"
#include "kivdeploy/deploylist.h"
#include "kivdeploy/programlauncher.h"
#include "kivtest/classroute.h"
#include "kivtest/programfile.h"
#include "kivtest/tempdir.h"
#include "pxltesting.h"

namespace {

using pxltest::writeText;

using Argv = std::vector<std::string>;

class ProjectLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        pxltest::useBundles();
        for (const char* program : {"ksui_runner", "pxldeployer"}) {
            ASSERT_TRUE(kivtest::writeProgramFile(programs.file(program), "#!/bin/sh\n"));
        }
        kiv::deploy::platform::replaceLauncher(programs.path(), [this](const Argv& argv) {
            started.push_back(argv);
            return true;
        });
        folder = projects.file("my \"prj\"") + "/演示 1";
        std::filesystem::create_directories(folder + "/文件/画面/sub dir");
        writeText(folder + "/文件/画面/sub dir/a b.pxl", "a{}\n");
        writeText(folder + "/文件/画面/c.PXL", "c{}\n");
        writeText(folder + "/project.pxlprj", "project{ width=640 height=480 }\n");
    }
    void TearDown() override { kiv::deploy::platform::replaceLauncher(std::string(), nullptr); }

    kivtest::TempDir programs;
    kivtest::TempDir projects;
    std::string folder;
    std::vector<Argv> started;
};

TEST_F(ProjectLaunchTest, ScreensRunAndTheDeploymentToolStartsWithIntactArguments) {
    kiv::pxl::ProjectImpl project(nullptr, nullptr);
    kiv::data::Record record(folder);
    record.setValueByName("name", std::wstring(L"演示 1"));
    ASSERT_EQ(project.openProject(record), kiv::RESULT_OK);

    EXPECT_EQ(project.runScreen(kiv::toWString(folder + "/文件/画面/sub dir/a b.pxl"), true),
              kiv::RESULT_OK);
    EXPECT_EQ(project.runScreen(kiv::toWString(folder), true), kiv::RESULT_NONE);
    // The deploy server takes the list and issues a token (on a free port here).
    kiv::data::Record anyPort;
    anyPort.setValueByName("port", 0);
    kiv::writeConfig("kiv.pxldeploy", anyPort);
    EXPECT_EQ(project.deployProject(), kiv::RESULT_OK);
    kiv::deleteConfig("kiv.pxldeploy");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(Argv(started[0].begin(), started[0].begin() + 11),
              (Argv{programs.file("ksui_runner"), "-r", projects.file("my \"prj\""), "-p", "演示 1",
                    "-f", "文件/画面/sub dir/a b.pxl", "-t", "pxl", "-a", "1"}));
    EXPECT_EQ(started[1][0], programs.file("pxldeployer"));

    std::filesystem::remove(programs.file("ksui_runner"));
    EXPECT_EQ(project.runScreen(kiv::toWString(folder + "/文件/画面/c.PXL"), false),
              kiv::RESULT_NONE);
    EXPECT_EQ(started.size(), 2u);
}

// The deploy dialog shows where the project goes before the deploy: the server's address as
// the tool reaches it, the configured port (0: chosen at the deploy) and the target folder,
// the project's deploy path else the tool's default one; the tool is started with the same.
TEST_F(ProjectLaunchTest, TheDeployTargetIsWhereTheToolIsSent) {
    struct Case {
        const char* name;
        std::string address;      // of the section, none when empty
        std::wstring deployPath;  // of the project's system deploy configuration
        std::wstring host;
        std::vector<std::string> server;  // the tool's "-server" arguments
    };
    const std::string custom = projects.file("目标 1");
    const std::vector<Case> cases = {
        {"defaults", "", L"", L"127.0.0.1", {}},
        {"every interface", "0.0.0.0", kiv::toWString(custom), L"127.0.0.1", {}},
        {"one interface", "127.0.0.2", L"", L"127.0.0.2", {"-server", "127.0.0.2"}},
    };
    // Empty in a process without an application's data folder: the tool takes its own then.
    const std::wstring toolFolder = kiv::deploy::deployToolFolder(kiv::appUserDataFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kiv::data::Record section;
        section.setValueByName("port", 0);
        if (!c.address.empty()) section.setValueByName("address", c.address);
        kiv::writeConfig("kiv.pxldeploy", section);
        kiv::data::Record config;
        config.setValueByName("deployPath", c.deployPath);
        std::filesystem::create_directories(folder + "/系统发布");
        ASSERT_TRUE(
            config.writeToRecordFile(kiv::toWString(folder) + L"/系统发布/SystemDeployConfig.rec"));
        kiv::pxl::ProjectImpl project(nullptr, nullptr);
        std::wstring host;
        int port = -1;
        std::wstring target;
        EXPECT_EQ(project.deployTarget(host, port, target), kiv::RESULT_NONE) << "no project";
        kiv::data::Record record(folder);
        record.setValueByName("name", std::wstring(L"演示 1"));
        ASSERT_EQ(project.openProject(record), kiv::RESULT_OK);
        ASSERT_EQ(project.deployTarget(host, port, target), kiv::RESULT_OK);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, 0);
        const std::wstring expected = c.deployPath.empty() ? toolFolder : c.deployPath;
        EXPECT_EQ(target, expected);

        started.clear();
        ASSERT_EQ(project.deployProject(), kiv::RESULT_OK);
        ASSERT_EQ(started.size(), 1u);
        // After the library folders: "-target <folder>" for a folder, then "-server".
        Argv tail = c.server;
        if (!expected.empty()) tail.insert(tail.begin(), {"-target", kiv::toString(expected)});
        const Argv& argv = started[0];
        ASSERT_GE(argv.size(), 5 + tail.size());
        EXPECT_EQ(Argv(argv.begin() + 5, argv.end()), tail);
    }
    kiv::deleteConfig("kiv.pxldeploy");
}

// After a deploy that started on a free port the target names that port, which the deploy
// holds (another server cannot listen there); the project closed and opened again names none.
TEST_F(ProjectLaunchTest, AfterADeployTheTargetNamesThePortItListensOn) {
    kiv::data::Record anyPort;
    anyPort.setValueByName("port", 0);
    kiv::writeConfig("kiv.pxldeploy", anyPort);
    kiv::pxl::ProjectImpl project(nullptr, nullptr);
    kiv::data::Record record(folder);
    record.setValueByName("name", std::wstring(L"演示 1"));
    ASSERT_EQ(project.openProject(record), kiv::RESULT_OK);
    std::wstring host;
    int port = -1;
    std::wstring target;
    ASSERT_EQ(project.deployTarget(host, port, target), kiv::RESULT_OK);
    EXPECT_EQ(port, 0);
    ASSERT_EQ(project.deployProject(), kiv::RESULT_OK);
    ASSERT_EQ(project.deployTarget(host, port, target), kiv::RESULT_OK);
    ASSERT_GT(port, 0);

    kiv::data::Record fixed;
    fixed.setValueByName("port", port);
    kiv::writeConfig("kiv.pxldeploy", fixed);
    kiv::Component other(kiv::createComponent("kiv.pxldeploy.DeployServer", nullptr));
    ASSERT_TRUE(other.isValid());
    std::string token;
    int otherPort = 0;
    EXPECT_EQ(kiv::callProcedure(other.component(), "issueToken", token, otherPort),
              kiv::RESULT_NONE)
        << "the deploy holds port " << port;

    kiv::writeConfig("kiv.pxldeploy", anyPort);
    ASSERT_EQ(project.closeProject(), kiv::RESULT_OK);
    ASSERT_EQ(project.openProject(record), kiv::RESULT_OK);
    ASSERT_EQ(project.deployTarget(host, port, target), kiv::RESULT_OK);
    EXPECT_EQ(port, 0);
    kiv::deleteConfig("kiv.pxldeploy");
}

// A later 发布 that does not start, its tool missing or failing to start, listens nowhere: the
// target no longer names the port of the deploy before it.
TEST_F(ProjectLaunchTest, AfterADeployThatDidNotStartTheTargetNamesNoPort) {
    struct Case {
        const char* name;
        bool toolMissing;  // else the tool is there and does not start
    };
    const Case cases[] = {{"tool missing", true}, {"tool not starting", false}};
    kiv::data::Record anyPort;
    anyPort.setValueByName("port", 0);
    kiv::writeConfig("kiv.pxldeploy", anyPort);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(kivtest::writeProgramFile(programs.file("pxldeployer"), "#!/bin/sh\n"));
        bool starts = true;
        kiv::deploy::platform::replaceLauncher(programs.path(),
                                               [&starts](const Argv&) { return starts; });
        kiv::pxl::ProjectImpl project(nullptr, nullptr);
        kiv::data::Record record(folder);
        record.setValueByName("name", std::wstring(L"演示 1"));
        ASSERT_EQ(project.openProject(record), kiv::RESULT_OK);
        ASSERT_EQ(project.deployProject(), kiv::RESULT_OK);
        std::wstring host;
        int port = 0;
        std::wstring target;
        ASSERT_EQ(project.deployTarget(host, port, target), kiv::RESULT_OK);
        ASSERT_GT(port, 0);

        if (c.toolMissing) {
            std::filesystem::remove(programs.file("pxldeployer"));
        } else {
            starts = false;
        }
        EXPECT_EQ(project.deployProject(), kiv::RESULT_NONE);
        ASSERT_EQ(project.deployTarget(host, port, target), kiv::RESULT_OK);
        EXPECT_EQ(host, L"127.0.0.1");
        EXPECT_EQ(port, 0);
        kiv::deploy::platform::replaceLauncher(std::string(), nullptr);
    }
    kiv::deleteConfig("kiv.pxldeploy");
}

// Without a deploy server the open project still names its folder, and no host: nothing is
// deployed.
TEST_F(ProjectLaunchTest, WithoutADeployServerTheTargetHasNoHost) {
    std::unique_ptr<kiv::pxl::ProjectImpl> project;
    {
        kivtest::ClassRoute none("kiv.pxldeploy.DeployServer", "kiv.pxltest.NoSuchServer",
                                 "kiv.pxldeploy.IDeployServer");
        project = std::make_unique<kiv::pxl::ProjectImpl>(nullptr, nullptr);
    }
    kiv::data::Record record(folder);
    record.setValueByName("name", std::wstring(L"演示 1"));
    ASSERT_EQ(project->openProject(record), kiv::RESULT_OK);
    std::wstring host = L"unset";
    int port = -1;
    std::wstring target;
    ASSERT_EQ(project->deployTarget(host, port, target), kiv::RESULT_OK);
    EXPECT_EQ(host, L"");
    EXPECT_EQ(port, 0);
    EXPECT_EQ(target, kiv::deploy::deployToolFolder(kiv::appUserDataFolder()));
    EXPECT_EQ(project->deployProject(), kiv::RESULT_NONE);
    EXPECT_TRUE(started.empty());
}

// A deploy whose tool is missing or does not start leaves the configured port to the next
// designer (another server takes it at once).
TEST_F(ProjectLaunchTest, ADeployWhoseToolDoesNotStartLeavesThePortFree) {
    kiv::Component other(kiv::createComponent("kiv.pxldeploy.DeployServer", nullptr));
    ASSERT_TRUE(other.isValid());
    kiv::data::Record anyPort;
    anyPort.setValueByName("port", 0);
    kiv::writeConfig("kiv.pxldeploy", anyPort);
    std::string token;
    int port = 0;
    ASSERT_EQ(kiv::callProcedure(other.component(), "issueToken", token, port), kiv::RESULT_OK);
    ASSERT_EQ(kiv::callProcedure(other.component(), "revokeToken"), kiv::RESULT_OK);
    kiv::data::Record fixed;
    fixed.setValueByName("port", port);
    kiv::writeConfig("kiv.pxldeploy", fixed);

    struct Case {
        const char* name;
        bool missing;
    };
    for (const Case& c : {Case{"missing", true}, Case{"refused to start", false}}) {
        SCOPED_TRACE(c.name);
        if (c.missing) std::filesystem::remove(programs.file("pxldeployer"));
        if (!c.missing) {
            ASSERT_TRUE(kivtest::writeProgramFile(programs.file("pxldeployer"), "#!/bin/sh\n"));
            kiv::deploy::platform::replaceLauncher(programs.path(),
                                                   [](const Argv&) { return false; });
        }
        kiv::pxl::ProjectImpl project(nullptr, nullptr);
        kiv::data::Record record(folder);
        record.setValueByName("name", std::wstring(L"演示 1"));
        ASSERT_EQ(project.openProject(record), kiv::RESULT_OK);
        EXPECT_EQ(project.deployProject(), kiv::RESULT_NONE);
        EXPECT_EQ(kiv::callProcedure(other.component(), "issueToken", token, port), kiv::RESULT_OK)
            << "the port is still held";
        kiv::callProcedure(other.component(), "revokeToken");
    }
    kiv::deleteConfig("kiv.pxldeploy");
    EXPECT_TRUE(started.empty());
}

}  // namespace
