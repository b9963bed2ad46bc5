// pxldeployer as a process, under the offscreen platform.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivtest/childprocess.h"
#include "kivtest/privateuser.h"
#include "kivtest/tempdir.h"

namespace {

const std::string kRun = KIV_RUN_DIR;

// Whether or not a deployment client and a tray icon can be made, the tool starts the graphics
// library, waits in the tray at most until SIGTERM, and ends with 0.
TEST(DeployToolProcess, StartsTheGraphicsLibraryAndEndsNormally) {
    // Its own lock folder: the single-instance tests of this binary keep the tool's lock.
    kivtest::PrivateUser user;
    kivtest::TempDir data;
    kivtest::ChildProcess tool(
        kRun + "/bin/pxldeployer", data.path(),
        {"-pxlsys", kRun + "/share/pxlsys", "-pxllib", kRun + "/share/pxllib"});
    ASSERT_TRUE(tool.started());
    const std::string log = data.file("pxldeployer/pxldeployer.log");
    ASSERT_TRUE(tool.waitUntil([&] {
        return kivtest::readWholeFile(log).find("main: pxl sys path: ") != std::string::npos;
    }));
    tool.terminate();
    EXPECT_EQ(tool.exitCode(), 0);
    const std::string text = kivtest::readWholeFile(log);
    const std::size_t library = text.find("main: pxl lib path: " + kRun + "/share/pxllib");
    ASSERT_NE(library, std::string::npos) << text;
    EXPECT_LT(library, text.find("main: pxl sys path: ")) << text;
    // On the tool's own channel, not another program's.
    EXPECT_EQ(text.rfind("[pxldeployer:", library), text.rfind('\n', library) + 1) << text;
    EXPECT_EQ(text.find("[pxlt:"), std::string::npos) << text;
}

}  // namespace
