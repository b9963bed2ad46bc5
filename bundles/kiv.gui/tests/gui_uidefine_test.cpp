// Resources and UI definitions: defines by name, the status-bar define kept by clearAll, named
// icons that do not resolve, merging plugged definitions (cycles end, a definition without
// actions contributes nothing) and the rebuild after an unplug, which keeps the definition's
// own entries and drops only the actions the removed definition brought.

#include <gtest/gtest.h>

#include <string>

#include "guitestsupport.h"
#include "kiv/component/action.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::data::Record;

kiv::IComponent* define(kiv::IComponent* resource, const char* procedure, std::string name) {
    kiv::IComponent* out = nullptr;
    call(resource, procedure, {&name, &out});
    return out;
}

kiv::IComponent* menuOf(kiv::IComponent* ui, const std::string& name) {
    return define(ui->getPlug("resource"), "menuDefine", name);
}

kiv::IComponent* newMenu(kiv::IComponent* ui, const std::string& name) {
    return define(ui->getPlug("resource"), "createMenuDefine", name);
}

kiv::IComponent* newToolBar(kiv::IComponent* ui, const std::string& name) {
    return define(ui->getPlug("resource"), "createToolBarDefine", name);
}

void addMenuAction(kiv::IComponent* menu, std::string path, std::string id) {
    ASSERT_EQ(call(menu, "appendAction", {&path, &id}), kiv::RESULT_OK);
}

std::string render(const Record& level) {
    std::string text;
    for (unsigned i = 0; i < level.count(); ++i) {
        if (!text.empty()) text += ",";
        text += level.const_at(i).keyword();
    }
    return text;
}

std::string menuEntries(kiv::IComponent* ui, const std::string& name) {
    kiv::IComponent* menu = menuOf(ui, name);
    if (menu == nullptr) return "<none>";
    Record out;
    call(menu, "build", {&out});
    return render(out);
}

std::string toolBarItems(kiv::IComponent* ui, const std::string& name) {
    kiv::IComponent* toolBar = define(ui->getPlug("resource"), "toolBarDefine", name);
    if (toolBar == nullptr) return "<none>";
    Record out;
    call(toolBar, "items", {&out});
    return render(out);
}

kiv::Action* found(kiv::IComponent* ui, std::string id) {
    kiv::Action* out = nullptr;
    call(ui, "findAction", {&id, &out});
    return out;
}

void addAction(kiv::IComponent* ui, kiv::Action& action) {
    kiv::Action* handle = &action;
    ASSERT_EQ(call(ui, "addAction", {&handle}), kiv::RESULT_OK);
}

kiv::Action made(const std::string& id) {
    kiv::Action action;
    action.create(id, std::wstring(id.begin(), id.end()), nullptr, "");
    return action;
}

TEST(GuiUiDefine, TheResourceKeepsDefinesByNameAndTheStatusBarThroughClearAll) {
    guitest::application();
    Made resource("kiv.gui.Resource");
    EXPECT_EQ(define(resource.get(), "menuDefine", "m"), nullptr);
    kiv::IComponent* menu = define(resource.get(), "createMenuDefine", "m");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(define(resource.get(), "createMenuDefine", "m"), menu);
    EXPECT_EQ(define(resource.get(), "menuDefine", "m"), menu);
    EXPECT_EQ(menu->getPlug("resource"), resource.get());

    kiv::IComponent* toolBar = define(resource.get(), "createToolBarDefine", "t");
    ASSERT_NE(toolBar, nullptr);
    toolBar->release();
    std::string t = "t";
    EXPECT_EQ(call(resource.get(), "removeToolBarDefine", {&t}), kiv::RESULT_NONE);
    EXPECT_EQ(define(resource.get(), "toolBarDefine", "t"), nullptr);

    kiv::IComponent* statusBar = nullptr;
    ASSERT_EQ(call(resource.get(), "createStatusBarDefine", {&statusBar}), kiv::RESULT_OK);
    ASSERT_NE(statusBar, nullptr);
    EXPECT_EQ(statusBar->parent(), resource.get());  // released with the resource
    EXPECT_EQ(call(resource.get(), "clear"), kiv::RESULT_OK);
    EXPECT_EQ(define(resource.get(), "menuDefine", "m"), nullptr);
    kiv::IComponent* still = nullptr;
    call(resource.get(), "statusBarDefine", {&still});
    EXPECT_EQ(still, statusBar);

    std::string unknown = "kiv.gui.icon.no_such_icon";
    kiv::IComponent* icon = reinterpret_cast<kiv::IComponent*>(1);
    EXPECT_EQ(call(resource.get(), "getIcon", {&unknown, &icon}), kiv::RESULT_NONE);
    EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(call(resource.get(), "clearIcons"), kiv::RESULT_NONE);  // no entry was made
}

TEST(GuiUiDefine, APluggedDefinitionMergesOnlyWithActionsAndDefines) {
    guitest::application();
    kiv::Action b = made("b.run");
    Made target("kiv.gui.UiDefine");
    Made withAll("kiv.gui.UiDefine");
    addAction(withAll.get(), b);
    std::string id = "b.run", title = "";
    std::wstring label = L"B";
    std::string icon = "i";
    kiv::IComponent* toolBar = newToolBar(withAll.get(), "main");
    ASSERT_EQ(call(toolBar, "addActionItem", {&id, &label, &icon}), kiv::RESULT_OK);

    Made noActions("kiv.gui.UiDefine");
    addMenuAction(newMenu(noActions.get(), ""), "", "x");
    Made noDefines("kiv.gui.UiDefine");
    kiv::Action lone = made("lone");
    addAction(noDefines.get(), lone);

    ASSERT_TRUE(target->installPlugToSlot("UIDefines", noActions.get()));
    ASSERT_TRUE(target->installPlugToSlot("UIDefines", noDefines.get()));
    EXPECT_EQ(menuEntries(target.get(), ""), "<none>");
    EXPECT_EQ(found(target.get(), "lone"), nullptr);
    EXPECT_EQ(found(target.get(), "b.run"), nullptr);

    ASSERT_TRUE(target->installPlugToSlot("UIDefines", withAll.get()));
    EXPECT_FALSE(target->installPlugToSlot("UIDefines", withAll.get()));  // plugged once
    EXPECT_FALSE(target->installPlugToSlot("UIDefines", target.get()));   // never itself
    EXPECT_EQ(toolBarItems(target.get(), "main"), "b.run");
    kiv::Action* copy = found(target.get(), "b.run");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->is(&b));
}

TEST(GuiUiDefine, DefinitionsPluggedIntoEachOtherMergeOnce) {
    guitest::application();
    Made first("kiv.gui.UiDefine");
    Made second("kiv.gui.UiDefine");
    kiv::Action one = made("one"), two = made("two");
    addAction(first.get(), one);
    addAction(second.get(), two);
    addMenuAction(newMenu(first.get(), ""), "", "one");
    addMenuAction(newMenu(second.get(), ""), "", "two");
    ASSERT_TRUE(first->installPlugToSlot("UIDefines", second.get()));
    ASSERT_TRUE(second->installPlugToSlot("UIDefines", first.get()));
    Made third("kiv.gui.UiDefine");
    kiv::IComponent* source = first.get();
    ASSERT_EQ(call(third.get(), "merge", {&source}), kiv::RESULT_OK);
    EXPECT_EQ(menuEntries(third.get(), ""), "one,two");
    EXPECT_NE(found(third.get(), "two"), nullptr);
}

TEST(GuiUiDefine, UnpluggingKeepsOwnEntriesAndDropsOnlyTheRemovedActions) {
    guitest::application();
    Made window("kiv.gui.UiDefine");
    kiv::Action own = made("own"), shared = made("shared");
    addAction(window.get(), own);
    addMenuAction(newMenu(window.get(), ""), "", "own");

    Made removed("kiv.gui.UiDefine");
    kiv::Action gone = made("gone");
    addAction(removed.get(), gone);
    addAction(removed.get(), shared);
    kiv::IComponent* removedMenu = newMenu(removed.get(), "");
    addMenuAction(removedMenu, "", "gone");
    addMenuAction(removedMenu, "", "shared");

    Made kept("kiv.gui.UiDefine");
    addAction(kept.get(), shared);
    addMenuAction(newMenu(kept.get(), ""), "", "shared");

    ASSERT_TRUE(window->installPlugToSlot("UIDefines", removed.get()));
    ASSERT_TRUE(window->installPlugToSlot("UIDefines", kept.get()));
    EXPECT_EQ(menuEntries(window.get(), ""), "own,gone,shared");

    window->uninstallPlugFromSlot("UIDefines", removed.get());
    EXPECT_EQ(menuEntries(window.get(), ""), "own,shared");
    EXPECT_NE(found(window.get(), "own"), nullptr);
    EXPECT_NE(found(window.get(), "shared"), nullptr);
    EXPECT_EQ(found(window.get(), "gone"), nullptr);
    std::vector<kiv::IComponent*> plugged;
    ASSERT_TRUE(window->getPlugs("uidefines", plugged));
    EXPECT_EQ(plugged, (std::vector<kiv::IComponent*>{kept.get()}));
}

TEST(GuiUiDefine, AnActionOfTheSameIdIsReplacedOnlyByAnotherTarget) {
    guitest::application();
    Made ui("kiv.gui.UiDefine");
    kiv::Action first = made("a");
    addAction(ui.get(), first);
    kiv::Action* stored = found(ui.get(), "a");
    kiv::Action sameTarget(first);
    addAction(ui.get(), sameTarget);
    EXPECT_EQ(found(ui.get(), "a"), stored);
    kiv::Action other = made("a");
    addAction(ui.get(), other);
    ASSERT_NE(found(ui.get(), "a"), nullptr);
    EXPECT_TRUE(found(ui.get(), "a")->is(&other));
}

TEST(GuiUiDefine, TheFacadeFillsItsDefinitionByName) {
    guitest::application();
    Made facade("kiv.gui.UiDefineF");
    kiv::IComponent* ui = facade->getPlug("uidefine");
    ASSERT_NE(ui, nullptr);
    std::string bar = "main", id = "x", icon = "i";
    std::wstring title = L"X";
    EXPECT_EQ(call(facade.get(), "addToolBarActionItem", {&bar, &id, &title, &icon}),
              kiv::RESULT_NONE);  // no such tool bar yet
    bool floatable = true, moveable = false;
    ASSERT_EQ(call(facade.get(), "setToolBarOptions", {&bar, &floatable, &moveable}),
              kiv::RESULT_OK);
    EXPECT_EQ(call(facade.get(), "addToolBarActionItem", {&bar, &id, &title, &icon}),
              kiv::RESULT_OK);
    EXPECT_EQ(toolBarItems(ui, "main"), "x");
    std::string menu = "", path = "file";
    EXPECT_EQ(call(facade.get(), "addMenuItem", {&menu, &path, &title}), kiv::RESULT_NONE);
    ASSERT_EQ(call(facade.get(), "createMenuDefine", {&menu}), kiv::RESULT_OK);
    EXPECT_EQ(call(facade.get(), "addMenuItem", {&menu, &path, &title}), kiv::RESULT_OK);
    EXPECT_EQ(call(facade.get(), "addMenuActionItem", {&menu, &path, &id}), kiv::RESULT_OK);
    EXPECT_EQ(menuEntries(ui, ""), "file");
    std::string sep = "s";
    EXPECT_EQ(call(facade.get(), "addStatusBarSeparator", {&sep}), kiv::RESULT_OK);
    EXPECT_EQ(call(facade.get(), "addStatusBarSeparator", {&sep}), kiv::RESULT(6));
}

}  // namespace
