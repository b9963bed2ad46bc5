// The menu bar and menu widget components: the menu bar's action registry, and a menu that
// pops up only under a parent widget and with a visible entry, filled from a UI definition.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/menu/uimenubar.h"
#include "kiv/component/action.h"

namespace {

using guitest::call;
using guitest::Made;

class NamedAction : public kiv::Action {
public:
    NamedAction(const std::string& id, bool visible) {
        create(id, std::wstring(id.begin(), id.end()), nullptr, "");
        setVisible(visible);
    }
    ~NamedAction() override {
        if (actionValid()) destroy();
    }
    void onRun() override { ++runs; }
    int runs = 0;
};

TEST(GuiMenuWidgets, TheMenuBarKeepsTheFirstActionOfAnId) {
    guitest::application();
    Made bar("kiv.gui.MenuBar");
    EXPECT_NE(qobject_cast<QMenuBar*>(guitest::qtWidget(bar.get())), nullptr);
    NamedAction first("a", true), second("a", true), other("b", true);
    kiv::Action* handle = &first;
    EXPECT_EQ(call(bar.get(), "addAction", {&handle}), kiv::RESULT_OK);
    handle = &second;
    EXPECT_EQ(call(bar.get(), "addAction", {&handle}), kiv::RESULT_NONE);
    handle = &other;
    EXPECT_EQ(call(bar.get(), "removeAction", {&handle}), kiv::RESULT_NONE);
    handle = &second;
    EXPECT_EQ(call(bar.get(), "removeAction", {&handle}), kiv::RESULT_OK);  // by id
}

class RecordingContentMenu : public kiv::gui::ContentMenuExtend {
public:
    void showContentMenu(const QPoint& global) override { shownAt.push_back(global); }
    std::vector<QPoint> shownAt;
};

// The bar's context menu goes to the window's handler at the event's position mapped to global
// coordinates (not at whatever global position the event carries); without a handler nothing
// is asked.
TEST(GuiMenuWidgets, TheMenuBarHandsItsContextMenuToTheHandler) {
    guitest::application();
    QWidget window;
    window.setGeometry(100, 50, 300, 200);
    auto* bar = new kiv::gui::UiMenuBar(&window);
    bar->setGeometry(7, 9, 200, 24);
    window.show();
    RecordingContentMenu handler;
    bar->setContentMenuExtend(&handler);
    QPoint local(5, 6);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, QPoint(-1000, -1000));
    QApplication::sendEvent(bar, &event);
    ASSERT_EQ(handler.shownAt.size(), 1u);
    EXPECT_EQ(handler.shownAt.front(), bar->mapToGlobal(local));
    EXPECT_TRUE(event.isAccepted());

    bar->setContentMenuExtend(nullptr);
    QContextMenuEvent again(QContextMenuEvent::Mouse, local, bar->mapToGlobal(local));
    QApplication::sendEvent(bar, &again);
    EXPECT_EQ(handler.shownAt.size(), 1u);
}

// A UI definition whose menu define "m" holds the actions.
struct Definition {
    Made ui{"kiv.gui.UiDefine"};
    explicit Definition(std::initializer_list<kiv::Action*> actions) {
        kiv::IComponent* resource = ui->getPlug("resource");
        std::string name = "m";
        kiv::IComponent* menu = nullptr;
        call(resource, "createMenuDefine", {&name, &menu});
        for (kiv::Action* action : actions) {
            call(ui.get(), "addAction", {&action});
            std::string path, id = action->id();
            call(menu, "appendAction", {&path, &id});
        }
    }
};

kiv::RESULT popup(kiv::IComponent* menu, kiv::IComponent* ui) {
    int x = 3, y = 4;
    std::string name = "m";
    return call(menu, "popup", {&x, &y, &name, &ui});
}

TEST(GuiMenuWidgets, AMenuPopsUpUnderItsParentWithAVisibleEntry) {
    guitest::application();
    NamedAction shown("shown", true), hidden("hidden", false);
    Definition visible({&shown}), invisible({&hidden});

    Made orphan("kiv.gui.Menu");
    EXPECT_EQ(popup(orphan.get(), visible.ui.get()), kiv::RESULT_NONE);  // no parent widget

    Made window("kiv.gui.Widget");
    kiv::IComponent* none = nullptr;
    ASSERT_EQ(call(window.get(), "create", {&none}), kiv::RESULT_OK);
    Made holder("kiv.gui.MenuBarBlock", window.get());  // not a widget: the window is found
    Made menu("kiv.gui.Menu", holder.get());
    EXPECT_EQ(popup(menu.get(), invisible.ui.get()), kiv::RESULT_NONE);
    QWidget* qtMenu = guitest::qtWidget(menu.get());
    ASSERT_NE(qtMenu, nullptr);
    EXPECT_EQ(qtMenu->parentWidget(), guitest::qtWidget(window.get()));

    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (open == nullptr || open->actions().isEmpty()) return;
        open->actions().first()->trigger();
        open->close();
    });
    EXPECT_EQ(popup(menu.get(), visible.ui.get()), kiv::RESULT_OK);
    EXPECT_EQ(shown.runs, 1);

    Made loaded("kiv.gui.Menu");
    kiv::IComponent* ui = visible.ui.get();
    EXPECT_EQ(call(loaded.get(), "load", {&ui}), kiv::RESULT_OK);
    auto* filled = qobject_cast<QMenu*>(guitest::qtWidget(loaded.get()));
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->actions().size(), 1);
}

}  // namespace
