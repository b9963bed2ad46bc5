// pxl as a process under the offscreen platform, and a second start while it runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/childprocess.h"
#include "kivtest/privateuser.h"
#include "kivtest/secondstart.h"
#include "kivtest/startlogs.h"
#include "pxl/designerlauncher.h"

namespace {

const std::string kRun = KIV_RUN_DIR;
const std::string kProgram = kRun + "/bin/pxl";

// The designer runs its desktop until SIGTERM; a second start meanwhile only answers with its box
// and leaves the first one running.
TEST(DesignerProcess, ShowsTheDesktopAnswersASecondStartAndEndsNormallyOnSigterm) {
    kivtest::PrivateUser user;
    kivtest::ChildProcess designer(kProgram, user.data().path(), {});
    const std::string log = user.data().file("pxl/pxl.log");
    ASSERT_TRUE(kivtest::startUntilLogged(designer, log, "main: pxl sys path: "));
    kivtest::expectSecondStartRefused(&kiv::pxldesigner::runDesigner, kProgram, designer);
    EXPECT_TRUE(kivtest::startUntilLogged(designer, log, "main: 应用 "));

    designer.terminate();
    EXPECT_EQ(designer.exitCode(), 0);
    const std::string text = kivtest::readWholeFile(log);
    // The component designer's tree views and the record views of the project view and the
    // property grid are made.
    for (const char* made :
         {"kiv.pxlt.ScriptTreeView", "kiv.pxlt.ObjectTreeView", "kiv.grid3.RecordView"}) {
        EXPECT_EQ(text.find("组件 " + std::string(made) + " 不可用"), std::string::npos) << made;
    }
    EXPECT_EQ(text.find("属性视图没有记录视图。"), std::string::npos);
    EXPECT_NE(text.find("main: pxl lib path: " + kRun + "/bin/../share/pxllib"), std::string::npos)
        << text;
    EXPECT_NE(text.find("main: 桌面结束, 主窗口可见: 1"), std::string::npos) << text;
    // A first start of a new user: a usable window.
    int width = 0, height = 0;
    ASSERT_TRUE(kivtest::mainWindowSize(text, width, height)) << text;
    EXPECT_GE(width, 800);
    EXPECT_GE(height, 600);
    // A clean start writes nothing to the fatal logs.
    EXPECT_EQ(kivtest::fatalRecords(user.data().path(), "pxl"), std::vector<std::string>());

    // SIGTERM keeps what a close keeps: the window's geometry, its docks' layout and the
    // perspective they belong to.
    const std::string settings = kivtest::readWholeFile(user.data().file(".config/kiv/pxl.ini"));
    EXPECT_NE(settings.find("windowposition=@ByteArray("), std::string::npos) << settings;
    EXPECT_NE(settings.find("[perspectives]"), std::string::npos) << settings;
    kiv::Configuration configuration(user.data().path());
    ASSERT_TRUE(configuration.load("pxl"));
    kiv::data::Record perspective;
    ASSERT_TRUE(configuration.read("perspective", perspective));
    std::string id;
    EXPECT_TRUE(perspective.getValueByName("id", id));
    EXPECT_FALSE(id.empty());
}

}  // namespace
