/*
 * Checks the deployment tool's switches, its one-time variables and its lock inside the test
 * process. Most tests call one helper directly; the last runs the whole tool, which returns at the
 * lock, before any GUI is made. Environment and lock claims belong to the process, so they outlast
 * a single test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/commandline.h"
#include "launcher/messagebox.h"
#include "launcher/singleinstance.h"
#include "pxldeployer/deploytool.h"

namespace {

kiv::launcher::CommandLine lineOf(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "pxldeployer");
    return kiv::launcher::CommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// The text names the missing switch first, then says in Chinese how the tool is used.
TEST(DeployToolArguments, TheLibraryFolderIsCheckedFirstAndOtherSwitchesIgnored) {
    struct Case {
        std::vector<const char*> arguments;
        std::string missing;
    };
    // A switch at the end of the line without a value counts as missing, as in the fourth case;
    // the fifth shows that order doesn't matter.
    const std::vector<Case> cases = {
        {{}, "缺少参数 -pxllib"},
        {{"-pxlsys", "/s"}, "缺少参数 -pxllib"},
        {{"-pxllib", "/l"}, "缺少参数 -pxlsys"},
        {{"-pxllib", "/l", "-pxlsys"}, "缺少参数 -pxlsys"},
        {{"-x", "1", "-pxlsys", "/s", "-pxllib", "/l", "-target", "/t"}, ""},
    };
    for (const Case& c : cases) {
        const std::string usage = kiv::deployer::missingSwitch(lineOf(c.arguments)).value_or("");
        const std::string where = ::testing::PrintToString(c.arguments);
        if (c.missing.empty()) {
            EXPECT_EQ(usage, "") << where;
            continue;
        }
        // Searching backwards from position 0 can match only at the very start, so the missing
        // switch must open the text.
        EXPECT_EQ(usage.rfind(c.missing, 0), 0u) << where << usage;
        EXPECT_NE(usage.find("用法：pxldeployer -pxllib"), std::string::npos) << where;
        EXPECT_EQ(usage.find("using command"), std::string::npos) << where;
    }
}

TEST(DeployToken, TokenAndPortAreTakenOnceAndLeaveTheEnvironment) {
    ::setenv("KIV_DEPLOY_TOKEN", "one-time", 1);
    ::setenv("KIV_DEPLOY_PORT", "40123", 1);
    EXPECT_EQ(kiv::deployer::takeDeployToken(), "one-time");
    EXPECT_EQ(kiv::deployer::takeDeployPort(), "40123");
    EXPECT_EQ(std::getenv("KIV_DEPLOY_TOKEN"), nullptr);
    EXPECT_EQ(std::getenv("KIV_DEPLOY_PORT"), nullptr);
    // The first take unset the variable, so a second one finds nothing and answers empty.
    EXPECT_EQ(kiv::deployer::takeDeployToken(), "");
    EXPECT_EQ(kiv::deployer::takeDeployPort(), "");
}

// A claim holds for the process: each run (a repeated test too) claims names of its own.
TEST(SingleInstance, OnlyTheFirstClaimOfANameWins) {
    // A repeated run keeps its process id, so the counter makes the names differ: first ".1", then
    // ".2".
    static int run = 0;
    const std::string name =
        "kiv_deploytool_test." + std::to_string(::getpid()) + "." + std::to_string(++run);
    EXPECT_TRUE(kiv::launcher::claimSingleInstance(name.c_str()));
    EXPECT_FALSE(kiv::launcher::claimSingleInstance(name.c_str()));
    const std::string other = name + ".other";
    EXPECT_TRUE(kiv::launcher::claimSingleInstance(other.c_str()));
}

// A second tool while one runs (the lock held here) shows "程序已经运行" and ends with 0.
TEST(DeployTool, ASecondInstanceShowsThatTheToolRunsAndEnds) {
    // The result is ignored: in a repeated run this process already holds the lock, and the tool's
    // own claim fails either way.
    kiv::launcher::claimSingleInstance("pxldeployer.exe");
    std::vector<std::string> shown;
    kiv::launcher::setMessageBoxHook([&](const std::string& caption, const std::string& text) {
        shown.push_back(caption + "|" + text);
    });
    ::setenv("KIV_DEPLOY_TOKEN", "secret", 1);
    char program[] = "pxldeployer";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(kiv::deployer::runDeployTool(1, argv), 0);
    // The hook refers to the local list, so it's removed before that list goes out of scope.
    kiv::launcher::setMessageBoxHook({});
    EXPECT_EQ(shown, std::vector<std::string>{"提示|程序已经运行"});
    EXPECT_EQ(std::getenv("KIV_DEPLOY_TOKEN"), nullptr);  // never left for a later program
}

}  // namespace
