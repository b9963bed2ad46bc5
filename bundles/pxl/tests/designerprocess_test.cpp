// pxl as a process under the offscreen platform, and a second start while it runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivtest/childprocess.h"
#include "kivtest/privateuser.h"
#include "kivtest/secondstart.h"
#include "pxl/designerlauncher.h"

namespace {

const std::string kRun = KIV_RUN_DIR;
const std::string kProgram = kRun + "/bin/pxl";

// The designer runs its desktop until SIGTERM; a second start meanwhile only answers with its box
// and leaves the first one running.
TEST(DesignerProcess, ShowsTheDesktopAnswersASecondStartAndEndsNormallyOnSigterm) {
    kivtest::PrivateUser user;
    kivtest::ChildProcess designer(kProgram, user.data().path(), {});
    ASSERT_TRUE(designer.started());
    const std::string log = user.data().file("pxl/pxl.log");
    ASSERT_TRUE(designer.waitUntil([&] {
        return kivtest::readWholeFile(log).find("main: pxl sys path: ") != std::string::npos;
    }));
    ASSERT_FALSE(designer.ended()) << kivtest::readWholeFile(log);

    const kivtest::SecondStart second =
        kivtest::startAgain(&kiv::pxldesigner::runDesigner, kProgram);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.boxes, std::vector<std::string>{"提示|程序已经运行"});
    EXPECT_FALSE(designer.ended());

    designer.terminate();
    EXPECT_EQ(designer.exitCode(), 0);
    const std::string text = kivtest::readWholeFile(log);
    EXPECT_NE(text.find("main: pxl lib path: " + kRun + "/bin/../share/pxllib"), std::string::npos)
        << text;
    EXPECT_NE(text.find("main: desktop ended, main window visible: 1"), std::string::npos) << text;
}

}  // namespace
