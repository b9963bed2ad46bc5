// Tool bars from tool-bar defines: nothing shown for separators and hidden actions, a menu
// button that keeps its chosen item across rebuilds, and docking options applied once.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <memory>
#include <string>

#include "guitestsupport.h"
#include "kiv.gui/menu/menubuilders.h"
#include "kiv.gui/menu/uimenu.h"
#include "kiv.gui/menu/uitoolbar.h"
#include "kiv/component/action.h"
#include "kiv/component/actionmap.h"

namespace {

using guitest::call;
using guitest::Made;

class CountingAction : public kiv::Action {
public:
    CountingAction(const std::string& id, bool visible = true) {
        create(id, std::wstring(id.begin(), id.end()), nullptr, "");
        setVisible(visible);
    }
    ~CountingAction() override {
        if (actionValid()) destroy();
    }
    void onRun() override { ++runs; }
    int runs = 0;
};

// A resource with the tool bar "bar" and the menu define "tools".
struct Defines {
    Made resource{"kiv.gui.Resource"};
    kiv::IComponent* toolBar = nullptr;
    kiv::IComponent* menu = nullptr;
    Defines() {
        std::string bar = "bar", tools = "tools";
        call(resource.get(), "createToolBarDefine", {&bar, &toolBar});
        call(resource.get(), "createMenuDefine", {&tools, &menu});
    }
    void action(std::string id) {
        std::wstring title;
        std::string icon;
        call(toolBar, "addActionItem", {&id, &title, &icon});
    }
    void separator(std::string id) { call(toolBar, "addSeparator", {&id}); }
    void menuButton(std::string id, std::string own) {
        std::wstring title = L"Tools";
        std::string icon;
        call(toolBar, "addItem", {&id, &own, &title, &icon});
    }
    void menuEntry(std::string id) {
        std::string path;
        call(menu, "appendAction", {&path, &id});
    }
};

TEST(GuiToolBar, SeparatorsAndHiddenActionsShowNothing) {
    guitest::application();
    Defines defines;
    CountingAction hidden("hidden", false);
    kiv::ActionMap actions;
    actions.add("hidden", &hidden);
    defines.separator("s1");
    defines.action("hidden");
    defines.separator("s2");
    kiv::gui::UiToolBar toolBar(QStringLiteral("bar"), nullptr);
    EXPECT_FALSE(kiv::gui::fillToolBar(&toolBar, "bar", actions));  // no resource yet
    toolBar.setResource(defines.resource.get());
    EXPECT_FALSE(kiv::gui::fillToolBar(&toolBar, "bar", actions));
    EXPECT_TRUE(toolBar.actions().isEmpty());
}

TEST(GuiToolBar, AMenuButtonKeepsItsChosenItemAcrossRebuilds) {
    guitest::application();
    Defines defines;
    CountingAction first("first"), second("second"), third("third"), own("own");
    kiv::ActionMap actions;
    for (CountingAction* action : {&first, &second, &third, &own}) {
        actions.add(action->id(), action);
        if (action != &own) defines.menuEntry(action->id());
    }
    defines.menuButton("tools", "own");
    kiv::gui::UiToolBar toolBar(QStringLiteral("bar"), nullptr);
    toolBar.setResource(defines.resource.get());
    ASSERT_TRUE(kiv::gui::fillToolBar(&toolBar, "bar", actions));
    auto button = [&toolBar]() { return toolBar.findChild<kiv::gui::UiToolButton*>(); };
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(button()->text(), QStringLiteral("  first  "));
    QAction* chosen = button()->menu()->actions().at(2);
    // As a choice from the popped-up menu: the entry runs, the button hears of it.
    chosen->trigger();
    Q_EMIT button()->triggered(chosen);
    EXPECT_EQ(third.runs, 1);
    EXPECT_EQ(button()->text(), QStringLiteral("  third  "));

    ASSERT_TRUE(kiv::gui::fillToolBar(&toolBar, "bar", actions));  // a rebuild
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kiv::gui::UiToolButton* rebuilt = nullptr;
    for (auto* candidate : toolBar.findChildren<kiv::gui::UiToolButton*>()) {
        if (candidate->menu() != nullptr && !candidate->menu()->actions().isEmpty()) {
            rebuilt = candidate;
        }
    }
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->text(), QStringLiteral("  third  "));
    rebuilt->click();
    EXPECT_EQ(third.runs, 2);
}

// The own action keeps its button in a widget agent: every rebuild shows that one object again,
// with the new menu, and clearing the tool bar leaves it alive, hidden and without a parent.
TEST(GuiToolBar, AMenuButtonIsOneObjectAcrossRebuildsThroughItsAgent) {
    guitest::application();
    Defines defines;
    CountingAction first("first"), second("second"), own("own");
    kiv::ActionMap actions;
    for (CountingAction* action : {&first, &second, &own}) {
        actions.add(action->id(), action);
        if (action != &own) defines.menuEntry(action->id());
    }
    defines.menuButton("tools", "own");
    QPointer<kiv::gui::UiToolButton> built;
    {
        kiv::gui::UiToolBar toolBar(QStringLiteral("bar"), nullptr);
        toolBar.setResource(defines.resource.get());
        ASSERT_TRUE(kiv::gui::fillToolBar(&toolBar, "bar", actions));
        built = toolBar.findChild<kiv::gui::UiToolButton*>();
        ASSERT_FALSE(built.isNull());
        kiv::IComponent* agent = own.component();
        ASSERT_NE(agent, nullptr);
        EXPECT_NE(agent->as("kiv.gui.IWidgetAgent"), nullptr);
        EXPECT_EQ(agent->owner(), reinterpret_cast<uintptr_t>(built.data()));
        QMenu* firstMenu = built->menu();

        for (int rebuild = 0; rebuild < 2; ++rebuild) {
            ASSERT_TRUE(kiv::gui::fillToolBar(&toolBar, "bar", actions));
            QList<kiv::gui::UiToolButton*> shown = toolBar.findChildren<kiv::gui::UiToolButton*>(
                QString(), Qt::FindDirectChildrenOnly);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.front(), built.data());
            EXPECT_EQ(own.component(), agent);
        }
        EXPECT_NE(built->menu(), firstMenu);
        EXPECT_EQ(built->menu()->actions().size(), 2);
        built->click();
        EXPECT_EQ(first.runs, 1);

        toolBar.clearItems();
        ASSERT_FALSE(built.isNull());
        EXPECT_EQ(built->parent(), nullptr);
        EXPECT_TRUE(built->isHidden());
    }
    ASSERT_FALSE(built.isNull());  // the tool bar is gone, the agent's button is not
    delete built.data();
    EXPECT_EQ(own.component()->owner(), 0u);  // the agent heard of it
}

TEST(GuiToolBar, DockingOptionsAreAppliedByTheFirstFillOnly) {
    guitest::application();
    Defines defines;
    CountingAction shown("shown");
    kiv::ActionMap actions;
    actions.add("shown", &shown);
    defines.action("shown");
    kiv::gui::UiToolBar toolBar(QStringLiteral("bar"), nullptr);
    toolBar.setResource(defines.resource.get());
    ASSERT_TRUE(kiv::gui::fillToolBar(&toolBar, "bar", actions));
    EXPECT_EQ(toolBar.allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_FALSE(toolBar.isFloatable());
    EXPECT_TRUE(toolBar.isMovable());
    bool floatable = true;
    int areas = 4;
    call(defines.toolBar, "setFloatable", {&floatable});
    call(defines.toolBar, "setAllowedAreas", {&areas});
    ASSERT_TRUE(kiv::gui::fillToolBar(&toolBar, "bar", actions));
    EXPECT_FALSE(toolBar.isFloatable());
    EXPECT_EQ(toolBar.allowedAreas(), Qt::AllToolBarAreas);
    ASSERT_EQ(toolBar.actions().size(), 1);
    EXPECT_EQ(toolBar.actions().first()->text(), QStringLiteral(" shown "));
}

}  // namespace
