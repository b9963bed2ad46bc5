// kivdesigner as a process under the offscreen platform: with a private IDE configuration and
// its options in place it shows the desktop with the application designer plugged, answers a
// second start and ends normally on SIGTERM.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivdesigner/applicationdesigner.h"
#include "kivtest/childprocess.h"
#include "kivtest/designerusers.h"
#include "kivtest/privateuser.h"
#include "kivtest/secondstart.h"
#include "kivtest/startlogs.h"

namespace {

const std::string kRun = KIV_RUN_DIR;
const std::string kProgram = kRun + "/bin/kivdesigner";
constexpr const char* kPluggedLine = "main: 应用 kiv.designer.DesignerApplication 已装入工作台";

// The IDE configuration and the designer's option record with its three locations.
void prepareUser(const kivtest::PrivateUser& user) {
    kivtest::writeIdeConfiguration(user, kRun);
    kivtest::writeApplicationDesignerOptions(user);
}

TEST(ApplicationDesignerProcess, ShowsTheDesktopWithTheDesignerAndEndsNormallyOnSigterm) {
    kivtest::PrivateUser user;
    prepareUser(user);
    kivtest::ChildProcess designer(kProgram, user.data().path(), {});
    const std::string log = user.data().file("kivdesigner/kivdesigner.log");
    ASSERT_TRUE(kivtest::startUntilLogged(designer, log, kPluggedLine));
    kivtest::expectSecondStartRefused(&kiv::kivdesigner::runDesigner, kProgram, designer);

    designer.terminate();
    EXPECT_EQ(designer.exitCode(), 0);
    const std::string text = kivtest::readWholeFile(log);
    EXPECT_EQ(text.find("组件 kiv.designer.DesignerApplication 不可用"), std::string::npos) << text;
    // Its language file is in the run tree.
    EXPECT_EQ(text.find("can not open file"), std::string::npos) << text;
    // The designer does without the component designer's utilities.
    EXPECT_EQ(text.find("kiv.pxlt.PxlUtil"), std::string::npos) << text;
    EXPECT_NE(text.find("main: 桌面结束, 主窗口可见: 1"), std::string::npos) << text;
    int width = 0, height = 0;
    ASSERT_TRUE(kivtest::mainWindowSize(text, width, height)) << text;
    EXPECT_GE(width, 800);
    EXPECT_GE(height, 600);
    EXPECT_EQ(kivtest::fatalRecords(user.data().path(), "kivdesigner"), std::vector<std::string>());

    // The option record stays in the designer's configuration.
    kiv::Configuration configuration(user.data().path());
    ASSERT_TRUE(configuration.load("kivdesigner"));
    kiv::data::Record option;
    ASSERT_TRUE(configuration.read("kiv.designer.option", option));
    std::wstring solutions;
    EXPECT_TRUE(option.getValueByName("ksln", solutions));
    EXPECT_FALSE(solutions.empty());
}

}  // namespace
