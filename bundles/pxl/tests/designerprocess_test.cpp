// pxl as a process under the offscreen platform, and a second start while it runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kivtest/childprocess.h"
#include "kivtest/tempdir.h"
#include "launcher/messagebox.h"
#include "pxl/designerlauncher.h"

namespace {

const std::string kRun = KIV_RUN_DIR;
const std::string kProgram = kRun + "/bin/pxl";

// HOME and the per-user lock folder inside a temporary folder, for the test's life.
class PrivateUser {
public:
    PrivateUser() : home_(std::getenv("HOME")), runtime_(std::getenv("XDG_RUNTIME_DIR")) {
        ::setenv("HOME", data_.path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", data_.path().c_str(), 1);
    }
    ~PrivateUser() {
        restore("HOME", home_);
        restore("XDG_RUNTIME_DIR", runtime_);
    }
    const kivtest::TempDir& data() const { return data_; }

private:
    static void restore(const char* name, const char* value) {
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    kivtest::TempDir data_;
    const char* home_;
    const char* runtime_;
};

// The designer runs its desktop until SIGTERM; a second start meanwhile only answers with its box
// and leaves the first one running.
TEST(DesignerProcess, ShowsTheDesktopAnswersASecondStartAndEndsNormallyOnSigterm) {
    PrivateUser user;
    kivtest::ChildProcess designer(kProgram, user.data().path(), {});
    ASSERT_TRUE(designer.started());
    const std::string log = user.data().file("pxl/pxl.log");
    ASSERT_TRUE(designer.waitUntil([&] {
        return kivtest::readWholeFile(log).find("main: pxl sys path: ") != std::string::npos;
    }));
    ASSERT_FALSE(designer.ended()) << kivtest::readWholeFile(log);

    std::vector<std::string> boxes;
    const kiv::launcher::MessageBoxHook previous =
        kiv::launcher::setMessageBoxHook([&](const std::string& caption, const std::string& text) {
            boxes.push_back(caption + "|" + text);
        });
    std::string path = kProgram;
    char* arguments[] = {path.data(), nullptr};
    EXPECT_EQ(kiv::pxldesigner::runDesigner(1, arguments), 0);
    kiv::launcher::setMessageBoxHook(previous);
    EXPECT_EQ(boxes, std::vector<std::string>{"提示|程序已经运行"});
    EXPECT_FALSE(designer.ended());

    designer.terminate();
    EXPECT_EQ(designer.exitCode(), 0);
    const std::string text = kivtest::readWholeFile(log);
    EXPECT_NE(text.find("main: pxl lib path: " + kRun + "/bin/../share/pxllib"), std::string::npos)
        << text;
    EXPECT_NE(text.find("main: desktop ended, main window visible: 1"), std::string::npos) << text;
}

}  // namespace
