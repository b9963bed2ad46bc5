// The deployment tool's status window under the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <vector>

#include "pxldeployer/deploystatuswindow.h"

namespace {

using kiv::deployer::DeployStatus;
using kiv::deployer::DeployStatusWindow;

// The test's own Qt application, gone with the test.
class StatusWindow : public ::testing::Test {
protected:
    int argc_ = 1;
    char name_[18] = "pxldeployer_tests";
    char* argv_[2] = {name_, nullptr};
    QApplication application_{argc_, argv_};
};

TEST_F(StatusWindow, ShowsTheClientsTextAndTheShareOfFilesWritten) {
    struct Case {
        DeployStatus status;
        int bar;
    };
    const std::vector<Case> cases = {
        {{0, 0, L"正在连接设计器 127.0.0.1:6677", false}, 0},
        {{3, 12, L"正在接收文件 3/12", false}, 25},
        {{0, 0, L"无法连接设计器", true}, 100},
    };
    for (const Case& c : cases) {
        DeployStatusWindow window([&c] { return c.status; });
        EXPECT_EQ(window.findChild<QLabel*>()->text(), QString::fromStdWString(c.status.text));
        EXPECT_EQ(window.findChild<QProgressBar*>()->value(), c.bar);
    }
}

// The tray's loop does not end when its last window closes; closing this one ends it all the
// same, so that a desktop without a tray still has a way out.
TEST_F(StatusWindow, ClosingItEndsTheEventLoop) {
    QApplication::setQuitOnLastWindowClosed(false);
    DeployStatusWindow window([] { return DeployStatus{0, 0, L"正在检查画面引用的文件", false}; });
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(30000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    QApplication::setQuitOnLastWindowClosed(true);
}

}  // namespace
