// The runner's tray icon with the run-log helper of the designer bundle, in this process
// (offscreen): after the start its menu holds the show-log entry, and choosing it twice shows
// one run-log window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "ksui_runner/screenrunner.h"

namespace {

QSystemTrayIcon* trayOf(kiv::IComponent* tray) {
    return reinterpret_cast<QSystemTrayIcon*>(static_cast<uintptr_t>(tray->owner()));
}

int visibleWindowsTitled(const QString& title) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title) ++count;
    }
    return count;
}

struct FinishTrayRun {
    kiv::runner::ScreenRunner& runner;
    ~FinishTrayRun() { runner.finish(); }
};

TEST(RunnerTray, TheRunLogEntryOfTheTrayShowsOneLogWindow) {
    const std::string run = KIV_RUN_DIR;
    kiv::appendResourcePath(kiv::toWString(run + "/bundles"), L"bundles");
    std::vector<std::string> arguments = {
        "ksui_runner", "-kivlib", run + "/share/kivlib", "-pxllib", run + "/share/pxllib",
        "-pxlsys", run + "/share/pxlsys", "-t", "qel", "-a", "1", "-r",
        std::string(KIV_SOURCE_DIR) + "/examples", "-p", "demo", "-f", "画面/总览.pxl"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    kiv::runner::ScreenRunner runner;
    FinishTrayRun finish{runner};
    ASSERT_TRUE(runner.start(static_cast<int>(arguments.size()), argv.data()));
    kiv::IComponent* tray = runner.trayIcon();
    ASSERT_NE(tray, nullptr);
    QMenu* menu = trayOf(tray)->contextMenu();
    ASSERT_NE(menu, nullptr);
    QAction* entry = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().trimmed() == QString::fromWCharArray(L"显示日志")) entry = action;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(menu->actions().first(), entry);
    const QString title = QString::fromWCharArray(L"远程调试服务器日志");
    EXPECT_EQ(visibleWindowsTitled(title), 0);
    entry->trigger();
    entry->trigger();
    EXPECT_EQ(visibleWindowsTitled(title), 1);
}

}  // namespace
