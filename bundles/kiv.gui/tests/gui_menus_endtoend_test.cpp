// End to end: a UI-definition block made of a menu-bar block (actions, a sub-menu, a separator
// and a placeholder) and a tool-bar block, all created by id, set by name and plugged through
// their slots, writes a UI definition; a menu and a tool bar built from it in a window run the
// blocks' actions and show labels set on the blocks.

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QToolButton>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/menubuilders.h"
#include "kiv.gui/menu/uimenu.h"
#include "kiv.gui/menu/uitoolbar.h"
#include "kiv.gui/signals.h"
#include "kiv/component/action.h"
#include "kiv/component/actionmap.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::data::Record;

template <class T>
void setBlockProperty(kiv::IComponent* c, const char* property, const char* key, const T& value) {
    ASSERT_EQ(c->setProperty(property, guitest::Values(key, value).record, kiv::Order::nil()),
              kiv::RESULT_OK)
        << property;
}

void plugBlock(kiv::IComponent* into, const char* slot, kiv::IComponent* plugged) {
    ASSERT_TRUE(into->installPlugToSlot(slot, plugged)) << slot;
}

QAction* entryNamed(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) return action;
        if (action->menu() != nullptr) {
            if (QAction* inner = entryNamed(action->menu(), text)) return inner;
        }
    }
    return nullptr;
}

TEST(GuiMenusEndToEnd, BlocksFillADefinitionWhoseMenusRunTheBlocksActions) {
    guitest::application();
    Made open("kiv.gui.MenuBlock"), save("kiv.gui.MenuBlock"), recent("kiv.gui.MenuBlock");
    Made sub("kiv.gui.SubMenuBlock"), separator("kiv.gui.SeperatorBlock");
    Made placeholder("kiv.gui.MenuBlockPlaceholder"), shared("kiv.gui.MenuBlock");
    setBlockProperty(open.get(), "Id", "_id", std::string("file.open"));
    setBlockProperty(open.get(), "Label", "_label", std::wstring(L"Open"));
    setBlockProperty(save.get(), "Id", "_id", std::string("file.save"));
    setBlockProperty(save.get(), "Label", "_label", std::wstring(L"Save"));
    setBlockProperty(recent.get(), "Id", "_id", std::string("file.recent1"));
    setBlockProperty(recent.get(), "Label", "_label", std::wstring(L"Recent 1"));
    setBlockProperty(shared.get(), "Id", "_id", std::string("app.quit"));
    setBlockProperty(shared.get(), "Label", "_label", std::wstring(L"Quit"));
    setBlockProperty(sub.get(), "Label", "_label", std::wstring(L"Recent"));
    plugBlock(sub.get(), "ChildMenuBlock", recent.get());
    plugBlock(placeholder.get(), "MenuBlock", shared.get());
    plugBlock(open.get(), "SiblingMenuBlock", save.get());
    plugBlock(save.get(), "SiblingMenuBlock", sub.get());
    plugBlock(sub.get(), "SiblingMenuBlock", separator.get());
    plugBlock(separator.get(), "SiblingMenuBlock", placeholder.get());

    Made bar("kiv.gui.MenuBarBlock");
    setBlockProperty(bar.get(), "LabelKey", "_labelKey", std::wstring(L"File"));
    plugBlock(bar.get(), "MenuBlocks", open.get());
    Made tools("kiv.gui.MenuBlock");
    setBlockProperty(tools.get(), "Id", "_id", std::string("tool.run"));
    setBlockProperty(tools.get(), "Label", "_label", std::wstring(L"Run"));
    Made toolBarBlock("kiv.gui.ToolBarBlock");
    plugBlock(toolBarBlock.get(), "MenuBlocks", tools.get());
    Made block("kiv.gui.UiDefineBlock");
    plugBlock(block.get(), "MenuBarBlock", bar.get());
    plugBlock(block.get(), "ToolBarBlock", toolBarBlock.get());

    Made ui("kiv.gui.UiDefine");
    kiv::IComponent* target = ui.get();
    ASSERT_EQ(call(block.get(), "buildUiDefine", {&target}), kiv::RESULT_OK);

    kiv::ActionMap actions;
    for (std::string id : {"file.open", "file.save", "file.recent1", "app.quit", "tool.run"}) {
        kiv::Action* found = nullptr;
        call(ui.get(), "findAction", {&id, &found});
        ASSERT_NE(found, nullptr) << id;
        actions.add(id, found);
    }
    kiv::IComponent* resource = ui->getPlug("resource");
    std::string menuBarName;
    kiv::IComponent* menuBar = nullptr;
    ASSERT_EQ(call(resource, "menuDefine", {&menuBarName, &menuBar}), kiv::RESULT_OK);
    Record ordered, filtered;
    ASSERT_EQ(call(menuBar, "build", {&ordered}), kiv::RESULT_OK);
    ASSERT_TRUE(kiv::gui::filterMenuDefine(ordered, actions, filtered));

    QMainWindow window;
    auto* menu = new kiv::gui::UiMenu(&window, resource);
    kiv::gui::fillMenu(menu, filtered);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("File"));
    QMenu* file = menu->actions().first()->menu();
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (QAction* entry : file->actions()) texts << (entry->isSeparator() ? "-" : entry->text());
    EXPECT_EQ(texts, (QStringList{" Open ", " Save ", "Recent", "-", " Quit "}));

    auto* toolBar = new kiv::gui::UiToolBar(QStringLiteral("tools"), &window);
    toolBar->setResource(resource);
    window.addToolBar(toolBar);
    std::vector<kiv::IComponent*> toolBars;
    kiv::gui::IResource::cast(resource)->toolBarDefines(toolBars);
    ASSERT_EQ(toolBars.size(), 1u);
    std::string toolBarName;
    call(toolBars.front(), "id", {&toolBarName});
    ASSERT_TRUE(kiv::gui::fillToolBar(toolBar, toolBarName, actions));
    window.show();

    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(kiv::connectSignal(
        recent.get(), kiv::EventId(kiv::gui::kActionExecSignal.id, kiv::gui::kActionExecSignal.key),
        spy.get(), "onActionExec", false));
    QAction* recentEntry = entryNamed(file, QStringLiteral(" Recent 1 "));
    ASSERT_NE(recentEntry, nullptr);
    recentEntry->trigger();
    // Sent from the block, with the feature of the block's own checkable action.
    EXPECT_EQ(guitest::records(spy.get()),
              (std::vector<std::wstring>{L"exec kiv.common.CheckableAction"}));

    setBlockProperty(tools.get(), "Label", "_label", std::wstring(L"Run all"));
    ASSERT_EQ(toolBar->actions().size(), 1);
    EXPECT_EQ(toolBar->actions().first()->text(), QStringLiteral(" Run all "));
    setBlockProperty(open.get(), "Label", "_label", std::wstring(L"Open file"));
    EXPECT_NE(entryNamed(file, QStringLiteral(" Open file ")), nullptr);
}

}  // namespace
