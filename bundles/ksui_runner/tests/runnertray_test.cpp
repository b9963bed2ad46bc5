// The runner's tray icon with the run-log helper of the designer bundle, in this process
// (offscreen): after the start its menu holds the show-log entry, and choosing it twice shows
// one run-log window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "runnertesting.h"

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

TEST(RunnerTray, TheRunLogEntryOfTheTrayShowsOneLogWindow) {
    runnertest::ExampleCommandLine commandLine;
    kiv::runner::ScreenRunner runner;
    runnertest::FinishesTheRun finish{runner};
    ASSERT_TRUE(runner.start(commandLine.count(), commandLine.argv()));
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
