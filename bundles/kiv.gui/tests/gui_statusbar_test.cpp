// The main window's status bar: its parts in order, messages with their two trailing blanks, and
// the status tool bar rebuilt from the status-bar define without duplicates, dropped while the
// define is missing and made again in front of the task indicator.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QToolButton>
#include <string>

#include "guitestsupport.h"
#include "kiv.gui/window/mainwindowstatusbar.h"
#include "kiv.gui/window/uitaskmanager.h"
#include "kiv/component/action.h"
#include "kiv/component/actionmap.h"
#include "kiv/component/componentinfo.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::gui::MainWindowStatusBar;

// Builds a status bar on a bare main window and checks the Qt tool bar it makes from a define that
// the tests fill through component calls. StatusDefines creates that define on first use, so a
// test that adds no item leaves the resource without one. Item ids meet their actions in an
// ActionMap that the test hands to rebuildStatusToolBar(), which reports by its result whether
// there was a define to build from. Widgets that a rebuild replaces go by deferred delete, so the
// tests send those events before they count or check for deletion.
class NamedAction : public kiv::Action {
public:
    explicit NamedAction(const std::string& id) {
        // The wide string is the id widened char by char, which holds for ASCII ids such as the
        // ones used here.
        create(id, std::wstring(id.begin(), id.end()), nullptr, "");
    }
    ~NamedAction() override {
        // An action that is no longer valid is left alone, so destroy() does not run on it a
        // second time.
        if (actionValid()) destroy();
    }
};

// A resource whose status-bar define is made on demand, with a menu define "tools".
struct StatusDefines {
    Made resource{"kiv.gui.Resource"};
    kiv::IComponent* statusBar = nullptr;

    kiv::IComponent* define() {
        // The call writes the new define through the pointer's address. The null check makes later
        // items join the same define instead of starting another.
        if (statusBar == nullptr) call(resource.get(), "createStatusBarDefine", {&statusBar});
        return statusBar;
    }
    // The id comes by value because call() takes the addresses of its arguments, so each must be a
    // named object that can be written to.
    void action(std::string id) {
        std::wstring title;
        std::string icon, widget;
        call(define(), "addActionItem", {&id, &title, &icon, &widget});
    }
    void separator(std::string id) { call(define(), "addSeparator", {&id}); }
    // Adds a button that refers to a menu by name, then makes the menu define of that name with
    // one entry, "inside". A test using it must put an action "inside" into its ActionMap.
    void menuButton(std::string menu, std::string own) {
        std::wstring title = L"工具";
        std::string icon;
        call(define(), "addItem", {&menu, &own, &title, &icon});
        kiv::IComponent* tools = nullptr;
        call(resource.get(), "createMenuDefine", {&menu, &tools});
        std::string path, entry = "inside";
        call(tools, "appendAction", {&path, &entry});
    }
};

class GuiStatusBar : public ::testing::Test {
protected:
    // Declared before window_, so the Qt application exists before the first widget is made.
    kiv::IComponent* application_ = guitest::application();
    QMainWindow window_;
};

TEST_F(GuiStatusBar, LabelStatusToolBarAndTaskIndicatorSitInThatOrder) {
    StatusDefines defines;
    NamedAction run("run");
    kiv::ActionMap actions;
    actions.add("run", &run);
    defines.action("run");
    auto* bar = new MainWindowStatusBar(&window_, defines.resource.get());
    EXPECT_EQ(window_.statusBar(), bar);
    ASSERT_TRUE(bar->rebuildStatusToolBar(actions));
    window_.resize(600, 300);
    window_.show();
    // The x positions compared below mean something only once the shown window has laid its bar
    // out.
    ASSERT_TRUE(guitest::waitUntil([&] { return bar->taskIndicator()->isVisible(); }));
    // Mapping to the bar gives all three positions one origin, even if the widgets have different
    // parents.
    const int label = bar->messageLabel()->mapTo(bar, QPoint()).x();
    const int tools = bar->statusToolBar()->mapTo(bar, QPoint()).x();
    const int tasks = bar->taskIndicator()->mapTo(bar, QPoint()).x();
    EXPECT_LT(label, tools);
    EXPECT_LT(tools, tasks);
    EXPECT_TRUE(bar->statusToolBar()->windowTitle().isEmpty());
    EXPECT_EQ(bar->statusToolBar()->iconSize(), QSize(16, 16));
}

TEST_F(GuiStatusBar, MessagesCarryTwoTrailingBlanks) {
    auto* bar = new MainWindowStatusBar(&window_, nullptr);
    // An empty message is padded too, so the label holds two blanks rather than an empty text.
    bar->showMessageText(L"");
    EXPECT_EQ(bar->messageLabel()->text(), QStringLiteral("  "));
    bar->showMessageText(L"就绪");
    EXPECT_EQ(bar->messageLabel()->text(), QStringLiteral("就绪  "));
}

TEST_F(GuiStatusBar, RebuildsReplaceTheItemsAndSwitchFloatingAndMovingOff) {
    StatusDefines defines;
    NamedAction first("first"), second("second"), inside("inside");
    kiv::ActionMap actions;
    for (NamedAction* action : {&first, &second, &inside}) actions.add(action->id(), action);
    defines.action("first");
    defines.separator("s");
    defines.action("second");
    defines.menuButton("tools", "");
    auto* bar = new MainWindowStatusBar(&window_, defines.resource.get());
    EXPECT_TRUE(bar->statusToolBar()->actions().isEmpty());  // empty until the first rebuild
    // The second round exposes leftovers: first, separator, second and the tools button make 4
    // entries, and a rebuild that kept the old ones would show 8.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(bar->rebuildStatusToolBar(actions));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bar->statusToolBar()->actions().size(), 4) << round;
        // Plain actions get ordinary QToolButtons from QToolBar itself, so searching for
        // UiToolButton finds just the menu button.
        const auto buttons = bar->statusToolBar()->findChildren<kiv::gui::UiToolButton*>(
            QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(buttons.size(), 1) << round;
        EXPECT_EQ(buttons.front()->popupMode(), QToolButton::InstantPopup);  // no menu action
    }
    EXPECT_FALSE(bar->statusToolBar()->isFloatable());
    EXPECT_FALSE(bar->statusToolBar()->isMovable());
}

TEST_F(GuiStatusBar, WithoutADefineTheStatusToolBarGoesAndComesBackBeforeTheTasks) {
    StatusDefines defines;
    NamedAction run("run");
    kiv::ActionMap actions;
    actions.add("run", &run);
    auto* bar = new MainWindowStatusBar(&window_, defines.resource.get());
    // The QPointer tells two moments apart: the bar forgets the tool bar at once, while the object
    // itself lives until the deferred deletes are sent.
    QPointer<QToolBar> dropped = bar->statusToolBar();
    // Nothing has called define() yet, so the resource has no status-bar define here.
    EXPECT_FALSE(bar->rebuildStatusToolBar(actions));
    EXPECT_EQ(bar->statusToolBar(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dropped.isNull());

    defines.action("run");
    ASSERT_TRUE(bar->rebuildStatusToolBar(actions));
    ASSERT_NE(bar->statusToolBar(), nullptr);
    EXPECT_EQ(bar->statusToolBar()->actions().size(), 1);
    window_.resize(600, 300);
    window_.show();
    ASSERT_TRUE(guitest::waitUntil([&] { return bar->statusToolBar()->isVisible(); }));
    EXPECT_LT(bar->statusToolBar()->mapTo(bar, QPoint()).x(),
              bar->taskIndicator()->mapTo(bar, QPoint()).x());

    // Taking the resource away counts as a missing define too, even though a tool bar had already
    // been built.
    bar->setResource(nullptr);
    EXPECT_FALSE(bar->rebuildStatusToolBar(actions));
    EXPECT_EQ(bar->statusToolBar(), nullptr);
}

}  // namespace
