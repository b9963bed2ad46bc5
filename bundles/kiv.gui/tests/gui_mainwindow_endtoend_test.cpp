// End to end: a main window made by id is filled from a UI definition built of menu-bar and
// tool-bar blocks, shows a widget container set by name as its central widget and a dock view
// with its own tool bar, takes calls by name, sends what the user does to a spy, refuses to
// close until its handler lets it, and goes with its Qt window on the next loop turn.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/signals.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;
namespace gui = kiv::gui;

// The assertion leaves only this helper and not the calling test, which goes on after a failed
// set. Assertions of this kind also need a function that returns void.
template <class T>
void set(kiv::IComponent* c, const char* property, const char* key, const T& value) {
    ASSERT_EQ(c->setProperty(property, guitest::Values(key, value).record, kiv::Order::nil()),
              kiv::RESULT_OK)
        << property;
}

// As in set, a failure is recorded but does not stop the test that calls it.
void plug(kiv::IComponent* into, const char* slot, kiv::IComponent* plugged) {
    ASSERT_TRUE(into->installPlugToSlot(slot, plugged)) << slot;
}

// Searches depth first: an entry is compared before its submenu is entered, and the first match
// wins. Texts are trimmed, so padding around a label does not matter. Null when nothing matches.
QAction* entryNamed(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions) {
        if (action->text().trimmed() == text) return action;
        if (action->menu() != nullptr) {
            if (QAction* inner = entryNamed(action->menu()->actions(), text)) return inner;
        }
    }
    return nullptr;
}

// The definition is built from blocks first, then its actions and its menu and tool bar defines
// are handed to the window. Only after that does the test show the window and act as the user,
// because the exact list of records at the spy depends on when the listening starts.
TEST(GuiMainWindowEndToEnd, AWindowFilledFromBlocksServesTheUserAndGoesCleanly) {
    guitest::application();
    Made spy("kiv.guitest.Spy");
    Made open("kiv.gui.MenuBlock"), quit("kiv.gui.MenuBlock"), run("kiv.gui.MenuBlock");
    Made separator("kiv.gui.SeperatorBlock");
    set(open.get(), "Id", "_id", std::string("file.open"));
    set(open.get(), "Label", "_label", std::wstring(L"打开"));
    set(quit.get(), "Id", "_id", std::string("app.quit"));
    set(quit.get(), "Label", "_label", std::wstring(L"退出"));
    set(run.get(), "Id", "_id", std::string("tool.run"));
    set(run.get(), "Label", "_label", std::wstring(L"运行"));
    // Blocks of one menu form a chain, each plugged into the sibling slot of the one before: open,
    // separator, quit.
    plug(open.get(), "SiblingMenuBlock", separator.get());
    plug(separator.get(), "SiblingMenuBlock", quit.get());
    Made bar("kiv.gui.MenuBarBlock");
    set(bar.get(), "LabelKey", "_labelKey", std::wstring(L"文件"));
    // The bar is given only the head of the chain; the separator and quit are reached through it.
    plug(bar.get(), "MenuBlocks", open.get());
    Made toolBarBlock("kiv.gui.ToolBarBlock");
    plug(toolBarBlock.get(), "MenuBlocks", run.get());
    Made block("kiv.gui.UiDefineBlock");
    plug(block.get(), "MenuBarBlock", bar.get());
    plug(block.get(), "ToolBarBlock", toolBarBlock.get());
    Made ui("kiv.gui.UiDefine");
    // call takes the address of each argument, so the component pointer needs a variable of its
    // own.
    kiv::IComponent* target = ui.get();
    ASSERT_EQ(call(block.get(), "buildUiDefine", {&target}), kiv::RESULT_OK);

    Made window("kiv.gui.MainWindow");
    ASSERT_NE(window.get(), nullptr);
    // The actions were made from the blocks' ids. They are fetched from the definition by these
    // ids and added to the window before its bars are brought up to date.
    for (std::string id : {"file.open", "app.quit", "tool.run"}) {
        kiv::Action* found = nullptr;
        call(ui.get(), "findAction", {&id, &found});
        ASSERT_NE(found, nullptr) << id;
        ASSERT_EQ(call(window.get(), "addAction", {&found}), kiv::RESULT_OK) << id;
    }
    auto* defines = gui::IResource::cast(ui->getPlug("resource"));
    ASSERT_NE(defines, nullptr);
    std::vector<kiv::IComponent*> menus, toolBars;
    defines->menuDefines(menus);
    defines->toolBarDefines(toolBars);
    // One tool bar block was plugged in, so exactly one define is expected.
    ASSERT_EQ(toolBars.size(), 1u);
    for (kiv::IComponent* define : menus) {
        ASSERT_EQ(call(window.get(), "addMenuDefine", {&define}), kiv::RESULT_OK);
    }
    for (kiv::IComponent* define : toolBars) {
        ASSERT_EQ(call(window.get(), "registerToolBarDefine", {&define}), kiv::RESULT_OK);
    }
    ASSERT_EQ(call(window.get(), "updateMenuBar"), kiv::RESULT_OK);
    std::string all;
    ASSERT_EQ(call(window.get(), "updateToolBars", {&all}), kiv::RESULT_OK);

    // The central widget is set as a number that holds the component's address, which is why the
    // pointer is cast to unsigned long long.
    Made container("kiv.gui.WidgetContainer");
    set(window.get(), "CentralWidget", "_centralWidget",
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(container.get())));
    std::wstring message = L"就绪";
    ASSERT_EQ(call(window.get(), "showStatusMessage", {&message}), kiv::RESULT_OK);
    // Two perspectives, because the bar that offers them stays hidden while there is only one and
    // nothing to choose.
    for (std::string id : {"design", "run"}) {
        std::wstring label(id.begin(), id.end());
        std::string icon;
        ASSERT_EQ(call(window.get(), "addPerspective", {&id, &label, &icon}), kiv::RESULT_OK);
    }
    // A dock view with a tool bar of its own; the window owns the docks it is given.
    Made dockUi("kiv.gui.UiDefine");
    // This action comes from no block but is made by hand on the stack, so the test also has to
    // destroy it by hand further down.
    kiv::Action refresh;
    refresh.create("dock.refresh", L"刷新", nullptr, "");
    kiv::Action* refreshHandle = &refresh;
    ASSERT_EQ(call(dockUi.get(), "addAction", {&refreshHandle}), kiv::RESULT_OK);
    kiv::IComponent* dockDefine = nullptr;
    std::string unnamed, refreshId = "dock.refresh", noIcon;
    std::wstring refreshTitle = L"刷新";
    ASSERT_EQ(call(dockUi->getPlug("resource"), "createToolBarDefine", {&unnamed, &dockDefine}),
              kiv::RESULT_OK);
    // The entry names its action by id, which is why "dock.refresh" was added to the same
    // definition first.
    ASSERT_EQ(call(dockDefine, "addActionItem", {&refreshId, &refreshTitle, &noIcon}),
              kiv::RESULT_OK);
    // Kept as a plain pointer and not in a Made like the others, since the window takes it over in
    // addDockWidget.
    kiv::IComponent* view = kiv::createComponent(std::string("kiv.gui.DockView"), nullptr);
    ASSERT_NE(view, nullptr);
    kiv::IComponent* dockUiArg = dockUi.get();
    ASSERT_EQ(call(view, "setUiDefine", {&dockUiArg}), kiv::RESULT_OK);
    int left = Qt::LeftDockWidgetArea;
    ASSERT_EQ(call(window.get(), "addDockWidget", {&view, &left}), kiv::RESULT_OK);
    Made handler("kiv.guitest.CloseHandler");
    plug(window.get(), "WidgetEventHandler", handler.get());
    ASSERT_TRUE(guitest::listen(window.get(), spy.get(), {gui::kPerspectiveChangedSignal}));
    // Connected to the menu block and not to the Qt entry: choosing the entry has to come back
    // through the block the action was made from.
    ASSERT_TRUE(kiv::connectSignal(
        open.get(), kiv::EventId(gui::kActionExecSignal.id, gui::kActionExecSignal.key), spy.get(),
        "onActionExec", false));
    ASSERT_EQ(call(window.get(), "show"), kiv::RESULT_OK);
    // Listening to the dock starts after the window is shown, so its first appearance is not
    // recorded. The count of three records below relies on this.
    ASSERT_TRUE(guitest::listen(view, spy.get(), {gui::kDockVisibilitySignal}));

    auto* qtWindow = qobject_cast<QMainWindow*>(guitest::qtWidget(window.get()));
    ASSERT_NE(qtWindow, nullptr);
    EXPECT_EQ(qtWindow->centralWidget(), guitest::qtWidget(container.get()));
    ASSERT_NE(qtWindow->statusBar(), nullptr);
    QStringList messages;
    for (QLabel* label : qtWindow->statusBar()->findChildren<QLabel*>()) messages << label->text();
    // The label holds the message followed by two spaces, so the bare text would not be found in
    // the list.
    EXPECT_TRUE(messages.contains(QString::fromUtf8("就绪  "))) << messages.join("|").toStdString();
    QMenuBar* menuBar = qtWindow->menuWidget()->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    QAction* openEntry = entryNamed(menuBar->actions(), QString::fromUtf8("打开"));
    ASSERT_NE(openEntry, nullptr);
    QToolBar* tools = nullptr;
    // The window has more tool bars among its children, such as the perspective bar, so the right
    // one is known by the entry it holds.
    for (QToolBar* candidate : qtWindow->findChildren<QToolBar*>()) {
        if (entryNamed(candidate->actions(), QString::fromUtf8("运行")) != nullptr)
            tools = candidate;
    }
    ASSERT_NE(tools, nullptr);

    // What the user does reaches the spy.
    QToolBar* perspectives = qtWindow->menuWidget()->findChild<QToolBar*>();
    ASSERT_NE(perspectives, nullptr);
    // The button is clicked instead of the perspective being set by a call, because only a click
    // by the user is sent as a signal.
    auto* runButton = qobject_cast<QAbstractButton*>(
        perspectives->widgetForAction(entryNamed(perspectives->actions(), "run")));
    ASSERT_NE(runButton, nullptr);
    runButton->click();
    auto* dock = qobject_cast<QDockWidget*>(guitest::qtWidget(view));
    ASSERT_NE(dock, nullptr);
    // Checked before the key is pressed, as the key works as a toggle and would not hide a dock
    // that is not visible.
    EXPECT_TRUE(dock->isVisible());
    EXPECT_NE(
        entryNamed(dock->widget()->findChild<QToolBar*>()->actions(), QString::fromUtf8("刷新")),
        nullptr);
    // Ctrl+F1 hides the docks. That is the second of the three records the spy is expected to
    // hold.
    QTest::keyClick(qtWindow, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_FALSE(dock->isVisible());
    openEntry->trigger();
    const std::vector<std::wstring> heard = guitest::records(spy.get());
    // Perspective, dock, action: one record for each thing the user did, in that order and nothing
    // besides.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NE(heard[0].find(L"currentPerspectiveChanged"), std::wstring::npos) << heard[0];
    EXPECT_NE(heard[1].find(L"dockwidget.visibilityChanged"), std::wstring::npos) << heard[1];
    EXPECT_EQ(heard[2], L"exec kiv.common.CheckableAction");

    // The handler refuses, then lets the window close.
    int refuse = 0, allow = 3;
    // The handler answers with the numbers of the result codes: 0 refuses the close and 3 allows
    // it.
    call(handler.get(), "setCloseAnswer", {&refuse});
    // The call answers OK although the window stays open. Whether it has closed can be told from
    // its visibility and its resource, not from this result.
    EXPECT_EQ(call(window.get(), "close"), kiv::RESULT_OK);
    EXPECT_TRUE(qtWindow->isVisible());
    EXPECT_NE(window->getPlug("resource"), nullptr);
    call(handler.get(), "setCloseAnswer", {&allow});
    EXPECT_EQ(call(window.get(), "close"), kiv::RESULT_OK);
    EXPECT_FALSE(qtWindow->isVisible());
    // A close that goes through also drops the window's resource, which was still there after the
    // refused one.
    EXPECT_EQ(window->getPlug("resource"), nullptr);
    // Done only once the window that showed the dock's tool bar has closed.
    refresh.destroy();

    // Taken before the release, so that the pointer can tell when the Qt window is really deleted.
    QPointer<QMainWindow> gone = qtWindow;
    // Released by hand and not at the end of the test, so that what happens to the Qt window
    // afterwards can still be watched.
    container.release();
    window.release();
    // The release only schedules the deletion. The Qt window is still there right after it and
    // goes when waitUntil lets the event loop run.
    EXPECT_FALSE(gone.isNull());
    EXPECT_TRUE(guitest::waitUntil([&] { return gone.isNull(); }));
}

}  // namespace
