// The debug server's tray helper under a tray icon: its UI definition gives the tray menu the
// show-log entry, and choosing it shows the run-log module's view as one window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "designertoolstesting.h"
#include "kiv/component/action.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"

namespace {

using designertest::ToolsTest;
using kiv::IComponent;
using kiv::RESULT_OK;

// Tests the tray helper against a real tray icon and judges it by what Qt shows: menu actions
// found by their text, top-level windows found by their title. SetUp notes the windows that
// already exist and makes both components. wire() then joins the helper's menu definition and the
// tray's run signal, so a triggered QAction travels through the tray to the helper's onActionRun.
// A window counts as the log only if it is new, visible and carries this title.
const QString kLogTitle = QString::fromWCharArray(L"远程调试服务器日志");

// owner() gives the address of the Qt object as a number, hence the way through uintptr_t. Pass
// only a component whose owner is a QSystemTrayIcon.
QSystemTrayIcon* trayOf(IComponent* tray) {
    return reinterpret_cast<QSystemTrayIcon*>(static_cast<uintptr_t>(tray->owner()));
}

// Null means either that the tray has no menu yet or that no entry has this text. Spaces around an
// entry's text are ignored.
QAction* menuEntry(IComponent* tray, const QString& text) {
    QMenu* menu = trayOf(tray)->contextMenu();
    if (menu == nullptr) return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().trimmed() == text) return action;
    }
    return nullptr;
}

// The visible log windows that are not among `before`.
int shownLogWindows(const QWidgetList& before) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget) && widget->isVisible() && widget->windowTitle() == kLogTitle) {
            ++count;
        }
    }
    return count;
}

class TrayHelperTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        // Widgets waiting for deleteLater must be gone before the snapshot. Otherwise a dead
        // widget's address would stay in `before`, and a new log window allocated at that address
        // would not be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        before = QApplication::topLevelWidgets();
        tray = make("kiv.gui.TrayIcon");
        ASSERT_NE(tray, nullptr);
        helper = make("kiv.designer.DebugServerTrayHelper", tray);
        ASSERT_NE(helper, nullptr);
    }
    // What the runner does: the helper's menu into the tray, the tray's runs to the helper.
    void wire() {
        IComponent* define = helper->getPlug("UIDefine");
        ASSERT_NE(define, nullptr);
        // The slot name is lower case while the plug name is not. The helper answers null for
        // "uidefine", so the two spellings cannot be swapped.
        ASSERT_TRUE(tray->installPlugToSlot("uidefine", define));
        kiv::connectSignal(tray, kiv::EventId("kiv.common.signal.action.run", "$M"), helper,
                           "onActionRun", false);
    }

    // The leading :: picks the free function; without it the name would find this member, which
    // takes no argument.
    int shownLogWindows() const { return ::shownLogWindows(before); }

    QWidgetList before;
    IComponent* tray = nullptr;
    IComponent* helper = nullptr;
};

TEST_F(TrayHelperTest, OffersItsUiDefinitionOnlyUnderTheExactPlugName) {
    IComponent* define = helper->getPlug("UIDefine");
    ASSERT_NE(define, nullptr);
    EXPECT_NE(define->as("kiv.gui.IUiDefine"), nullptr);
    EXPECT_EQ(helper->getPlug("uidefine"), nullptr);
    EXPECT_EQ(helper->getPlug("UiDefine"), nullptr);
}

TEST_F(TrayHelperTest, TheTrayMenuHoldsTheShowLogEntryBeforeItsExit) {
    wire();
    QAction* entry = menuEntry(tray, QString::fromWCharArray(L"显示日志"));
    ASSERT_NE(entry, nullptr);
    QMenu* menu = trayOf(tray)->contextMenu();
    EXPECT_EQ(menu->actions().first(), entry);
    EXPECT_EQ(menu->actions().last()->text().trimmed(), QString::fromWCharArray(L"退出系统"));
}

TEST_F(TrayHelperTest, ChoosingTheEntryTwiceShowsOneLogWindow) {
    wire();
    EXPECT_EQ(shownLogWindows(), 0);
    QAction* entry = menuEntry(tray, QString::fromWCharArray(L"显示日志"));
    ASSERT_NE(entry, nullptr);
    // The count is read straight after the trigger, with no event loop between, so the window has
    // to be shown within the call. The second trigger must leave the count at 1.
    entry->trigger();
    EXPECT_EQ(shownLogWindows(), 1);
    entry->trigger();
    EXPECT_EQ(shownLogWindows(), 1);
}

TEST_F(TrayHelperTest, ALaterModuleUrlChangesNothingShown) {
    std::wstring other = L":lib/atelix/选项配置/设计工程位置.jm";
    EXPECT_EQ(kiv::callProcedure(helper, "setLogModuleUrl", other), RESULT_OK);
    // The helper is called directly with an action that is not from the menu. It shows the log for
    // this one too, so the test needs no wire().
    kiv::Action action;
    action.create("test.run", L"run", nullptr, std::string());
    kiv::Action* chosen = &action;
    EXPECT_EQ(kiv::callProcedure(helper, "onActionRun", chosen), RESULT_OK);
    EXPECT_EQ(shownLogWindows(), 1);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget) && widget->isVisible() && widget->windowTitle() == kLogTitle) {
            // The run log's view holds the GUI bundle's log widget.
            EXPECT_FALSE(widget->findChildren<QWidget*>().isEmpty());
        }
    }
}

}  // namespace
