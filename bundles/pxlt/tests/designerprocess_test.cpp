// pxlt as a process under the offscreen platform: its desktop with the component designer's
// application, a second start while it runs, and its start from an IDE configuration.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/childprocess.h"
#include "kivtest/designerusers.h"
#include "kivtest/privateuser.h"
#include "kivtest/secondstart.h"
#include "kivtest/startlogs.h"
#include "pxlt/componentdesigner.h"

namespace {

const std::string kRun = KIV_RUN_DIR;
const std::string kProgram = kRun + "/bin/pxlt";
constexpr const char* kLibraryPathLine = "Application: pxl lib path: ";

// The desktop opens with the component designer's application, which puts the saved library
// folders in force; a second start meanwhile only answers with its box and leaves the first one
// running; SIGTERM ends it normally.
TEST(ComponentDesignerProcess, ShowsTheApplicationAnswersASecondStartAndEndsNormallyOnSigterm) {
    kivtest::PrivateUser user;
    kivtest::writeComponentDesignerLibraryFolders(user);
    kivtest::ChildProcess designer(kProgram, user.data().path(), {});
    const std::string log = user.data().file("pxlt/pxlt.log");
    ASSERT_TRUE(kivtest::startUntilLogged(designer, log, kLibraryPathLine));
    kivtest::expectSecondStartRefused(&kiv::pxltdesigner::runDesigner, kProgram, designer);

    designer.terminate();
    EXPECT_EQ(designer.exitCode(), 0);
    const std::string text = kivtest::readWholeFile(log);
    EXPECT_NE(text.find("main: pxl lib path: " + kRun + "/bin/../share/pxllib"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("组件 kiv.pxlt.PxlUtil 不可用"), std::string::npos) << text;
    EXPECT_EQ(text.find("组件 kiv.pxlt.Application 不可用"), std::string::npos) << text;
    EXPECT_NE(text.find(kLibraryPathLine + user.data().file("library/lib")), std::string::npos)
        << text;
    EXPECT_NE(text.find("main: 桌面结束, 主窗口可见: 1"), std::string::npos) << text;
    // A usable window, and nothing in the fatal logs.
    int width = 0, height = 0;
    ASSERT_TRUE(kivtest::mainWindowSize(text, width, height)) << text;
    EXPECT_GE(width, 800);
    EXPECT_GE(height, 600);
    EXPECT_EQ(kivtest::fatalRecords(user.data().path(), "pxlt"), std::vector<std::string>());
    // The graphics library runs under the designer's own name, in its data folder.
    EXPECT_TRUE(std::ifstream(user.data().file("pxlt/pxlt/pxllib.log")).good());
}

// With an IDE configuration of this user the designer keeps its option record in its
// configuration file.
TEST(ComponentDesignerProcess, WithAnIdeConfigurationStoresItsOptionRecord) {
    kivtest::PrivateUser user;
    const std::string root = user.data().file("__kiv__");
    std::filesystem::create_directories(root);
    const std::string ide = root + "/atelix.cfg";
    std::ofstream(ide) << "cfg{ atelix='" << kRun << "/bundles' pxltlib='/w/pxltlib' ksln='/w/ksln'"
                       << " kprj='" << kRun << "/share/kivlib' cprj='/w/cprj' pxlprj='/w/pxlprj'"
                       << " tulkprj='/w/tulkprj' bundlesdefine='/w/bd' }";
    ::chmod(ide.c_str(), 0600);

    kivtest::writeComponentDesignerLibraryFolders(user);
    kivtest::ChildProcess designer(kProgram, user.data().path(), {});
    const std::string log = user.data().file("pxlt/pxlt.log");
    ASSERT_TRUE(kivtest::startUntilLogged(designer, log, kLibraryPathLine));
    designer.terminate();
    EXPECT_EQ(designer.exitCode(), 0);

    kiv::Configuration configuration(user.data().path());
    ASSERT_TRUE(configuration.load("pxlt"));
    kiv::data::Record option;
    EXPECT_TRUE(configuration.read("kiv.pxlt.option", option));
}

}  // namespace
