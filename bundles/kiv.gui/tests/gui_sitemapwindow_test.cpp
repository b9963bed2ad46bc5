// The site-map main window through its component: loading (cache scopes, a refused close),
// closing the window (from one of its own bar items too), the command dispatch by keyword,
// pop-ups queued for deletion, a module item reloaded keeping its new module.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/navigation/isitemapmainwindow.h"
#include "kiv.gui/navigation/uinavbackstagemenu.h"
#include "kiv.gui/navigation/uinavbar.h"
#include "kiv.gui/navigation/uisitemapmainwindow.h"
#include "kiv.gui/navigation/uisitemapslots.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "sitemap_testsupport.h"

namespace {

using guitest::item;

using guitest::call;
using guitest::Made;
using guitest::waitUntil;
namespace gui = kiv::gui;
using kiv::data::Record;

// A site map named `name`: a top bar with one item of each kind the tests click, the modules
// "a" (A, kept until the next site map) and "b" (B, kept until the window goes), both made in
// advance.
void fillSiteMap(const char* name, Record& map) {
    map.setValueByName("name", std::string(name));
    Record& top = map.push("top");
    Record& client = item(top, "command", "client");
    client.setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleB"));
    client.setValueByName("client_module", true);
    item(top, "command", "embed")
        .setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleA"));
    Record& popup = item(top, "command", "pop");
    popup.setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleB"));
    popup.setValueByName("popup", true);
    Record param("param");
    param.setValueByName("name", std::string("p1"));
    item(top, "command", "nodef").setValueByName("param", param);
    item(top, "command", "novie")
        .setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleNoView"));
    Record& modules = map.push("modules");
    Record& a = item(modules, "module", "a");
    a.setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleA"));
    a.setValueByName("cached", std::string("sitemap"));
    Record& b = item(modules, "module", "b");
    b.setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleB"));
    b.setValueByName("cached", std::string("global"));
    Record& init = map.push("init_module");
    item(init, "item", "a");
    item(init, "item", "b");
    item(init, "item", "missing");
}

bool contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

long countOf(const std::vector<std::string>& calls, const std::string& call) {
    return std::count(calls.begin(), calls.end(), call);
}

class GuiSiteMapWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window(), nullptr);
        ASSERT_TRUE(window()->setSitemapEventCallback(callback_.get()));
        answer(kiv::RESULT_OK, kiv::RESULT_OK, kiv::RESULT_OK);
        ui()->show();
        calls();
    }
    // Whatever a test left (a pop-up still queued or open, a view still shown) goes here, so
    // that the next test starts without windows of this one and with an empty journal.
    void TearDown() override {
        answer(kiv::RESULT_OK, kiv::RESULT_OK, kiv::RESULT_OK);
        const kiv::IComponent* released = window_.get();
        window_.release();
        EXPECT_TRUE(guitest::waitForRunLaterOf(released));
        EXPECT_TRUE(waitUntil([] {
            return moduleViews().empty() && QApplication::activePopupWidget() == nullptr;
        })) << "module views or a pop-up left";
        for (QWidget* view : moduleViews()) view->hide();
        // An open pop-up would take the next tests' input.
        for (int left = 8; left > 0 && QApplication::activePopupWidget() != nullptr; --left) {
            QApplication::activePopupWidget()->close();
        }
        calls();
    }

    gui::ISiteMapMainWindow* window() { return gui::ISiteMapMainWindow::cast(window_.get()); }
    QMainWindow* ui() { return static_cast<QMainWindow*>(guitest::qtWidget(window_.get())); }
    gui::UiSiteMapMainWindow* siteMap() { return static_cast<gui::UiSiteMapMainWindow*>(ui()); }
    // The views the test modules made that are still there.
    static std::vector<QWidget*> moduleViews() {
        std::vector<QWidget*> found;
        for (QWidget* widget : QApplication::allWidgets()) {
            const QString name = widget->objectName();
            if (name == QLatin1String("A") || name == QLatin1String("B") ||
                name == QLatin1String("NoView")) {
                found.push_back(widget);
            }
        }
        return found;
    }
    // The pop-up's view hides (an outside click): the window queues the pop-up.
    static void hidePopup(const char* name) {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String(name) && widget->isVisible()) {
                widget->hide();
                return;
            }
        }
        ADD_FAILURE() << "no visible " << name;
    }
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        call(callback_.get(), "calls", {&out});
        return out;
    }
    void answer(int exit, int callbackClose, int moduleClose) {
        call(callback_.get(), "setAnswers", {&exit, &callbackClose, &moduleClose});
    }
    kiv::RESULT load(const char* name) {
        Record map("sitemap");
        fillSiteMap(name, map);
        return window()->setSiteMap(map);
    }
    std::vector<std::string> modules() {
        std::vector<std::string> names;
        window()->listModules(names);
        return names;
    }
    // Runs the event loop until the window's run-later turns and its delayed pop-up deletions
    // have run.
    void settle() { ASSERT_TRUE(guitest::waitForRunLaterOf(window_.get())); }
    // Clicks a top-bar item and lets the dispatch run.
    void click(const char* id) {
        ASSERT_EQ(window()->activateItem(id), kiv::RESULT_OK) << id;
        settle();
    }

    kiv::IComponent* application_ = guitest::application();
    Made callback_{"kiv.guitest.SiteCallback"};
    Made window_{"kiv.gui.SiteMapMainWindow"};
};

TEST_F(GuiSiteMapWindow, LoadingAgainDropsTheSiteMapsModulesAndKeepsTheGlobalOnes) {
    ASSERT_EQ(load("one"), kiv::RESULT_OK);
    std::vector<std::string> first = calls();
    EXPECT_TRUE(contains(first, "onLoadSitemap one"));
    EXPECT_TRUE(contains(first, "init A a  window"));
    EXPECT_EQ(countOf(first, "onShowModule a 1"), 1);  // once per creation in advance
    EXPECT_EQ(modules(), (std::vector<std::string>{"a", "b"}));

    ASSERT_EQ(load("two"), kiv::RESULT_OK);
    std::vector<std::string> second = calls();
    EXPECT_TRUE(contains(second, "release A"));
    EXPECT_FALSE(contains(second, "release B"));
    EXPECT_FALSE(contains(second, "init B b  window"));  // "b" is still there
    EXPECT_EQ(modules(), (std::vector<std::string>{"a", "b"}));
    Record shown;
    window()->siteMap(shown);
    std::string name;
    shown.getValueByName("name", name);
    EXPECT_EQ(name, "two");
}

TEST_F(GuiSiteMapWindow, AModuleThatRefusesToCloseKeepsTheOldSiteMap) {
    ASSERT_EQ(load("one"), kiv::RESULT_OK);
    click("embed");
    ASSERT_TRUE(contains(calls(), "show A"));
    answer(kiv::RESULT_OK, kiv::RESULT_OK, kiv::RESULT_NONE);
    EXPECT_EQ(load("two"), kiv::RESULT_NONE);
    Record shown;
    window()->siteMap(shown);
    std::string name;
    shown.getValueByName("name", name);
    EXPECT_EQ(name, "one");
    // The callback's refusal counts the same.
    answer(kiv::RESULT_OK, kiv::RESULT_NONE, kiv::RESULT_OK);
    EXPECT_EQ(load("two"), kiv::RESULT_NONE);
    answer(kiv::RESULT_OK, kiv::RESULT_OK, kiv::RESULT_OK);
    EXPECT_EQ(load("two"), kiv::RESULT_OK);
}

TEST_F(GuiSiteMapWindow, TheCallbackDecidesWhetherTheWindowCloses) {
    ASSERT_EQ(load("one"), kiv::RESULT_OK);
    calls();
    answer(kiv::RESULT_NONE, kiv::RESULT_OK, kiv::RESULT_OK);
    ui()->close();
    EXPECT_TRUE(ui()->isVisible());
    EXPECT_EQ(calls(), std::vector<std::string>{"onRequestExit"});
    EXPECT_EQ(modules(), (std::vector<std::string>{"a", "b"}));

    answer(kiv::RESULT_OK, kiv::RESULT_OK, kiv::RESULT_OK);
    ui()->close();
    EXPECT_FALSE(ui()->isVisible());
    const std::vector<std::string> after = calls();
    EXPECT_TRUE(contains(after, "release A"));
    EXPECT_TRUE(contains(after, "release B"));
    EXPECT_TRUE(modules().empty());
    // The bars are gone; later calls find nothing and a new load builds them again.
    EXPECT_EQ(window()->activateItem("embed"), kiv::RESULT_NONE);
    EXPECT_EQ(load("again"), kiv::RESULT_OK);
    EXPECT_EQ(window()->activateItem("embed"), kiv::RESULT_OK);
}

TEST_F(GuiSiteMapWindow, WithoutCallbackTheWindowClosesWithoutAsking) {
    ASSERT_TRUE(window()->removeSitemapEventCallback());
    ASSERT_EQ(load("one"), kiv::RESULT_OK);
    answer(kiv::RESULT_NONE, kiv::RESULT_OK, kiv::RESULT_OK);
    ui()->close();
    EXPECT_FALSE(ui()->isVisible());
    EXPECT_FALSE(contains(calls(), "onRequestExit"));
}

TEST_F(GuiSiteMapWindow, AClickIsDispatchedByTheItemsKeyword) {
    ASSERT_EQ(load("one"), kiv::RESULT_OK);
    calls();
    struct Case {
        const char* id;
        std::vector<std::string> expected;  // calls that must be among those the click makes
    };
    const Case cases[] = {
        {"client",
         {"onRequestShowModule client 1", "onShowModule client 1", "init B client  window",
          "show B"}},
        {"embed", {"onRequestShowModule embed 1", "onShowModule embed 1", "show A"}},
        // A second click on the same item closes its region.
        {"embed", {"close A", "onCloseModule embed 1", "release A"}},
        // No module and no definition in "modules": a command without "param".
        {"nodef", {"onCommand nodef"}},
        // A module without view shows nothing: the click becomes a command, the module goes.
        {"novie", {"release NoView", "onCommand novie"}},
    };
    for (const Case& test : cases) {
        click(test.id);
        const std::vector<std::string> made = calls();
        for (const std::string& expected : test.expected) {
            EXPECT_TRUE(contains(made, expected)) << test.id << ": " << expected;
        }
    }
    std::string id;
    kiv::Feature module;
    ASSERT_EQ(window()->currentModule(id, module), kiv::RESULT_OK);
    EXPECT_EQ(id, "client");
    EXPECT_TRUE(module.isValid());
    EXPECT_EQ(window()->activateItem("unknown"), kiv::RESULT_NONE);
}

TEST_F(GuiSiteMapWindow, TwoHidesOfAPopupWithinTheDelayDeleteItOnce) {
    ASSERT_EQ(load("one"), kiv::RESULT_OK);
    click("pop");
    ASSERT_TRUE(contains(calls(), "show B"));
    kiv::Feature found;
    ASSERT_EQ(window()->findModule("pop", found), kiv::RESULT_OK);
    hidePopup("B");
    QWidget* view = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("B")) view = widget;
    }
    ASSERT_NE(view, nullptr);
    view->show();
    view->hide();
    settle();
    const std::vector<std::string> made = calls();
    EXPECT_EQ(countOf(made, "close B"), 1);
    EXPECT_EQ(countOf(made, "release B"), 1);
    EXPECT_EQ(window()->findModule("pop", found), kiv::RESULT_NONE);
}

TEST_F(GuiSiteMapWindow, APopupQueuedJustBeforeALoadIsDeletedOnce) {
    ASSERT_EQ(load("one"), kiv::RESULT_OK);
    click("pop");
    calls();
    hidePopup("B");
    ASSERT_EQ(load("two"), kiv::RESULT_OK);
    settle();
    EXPECT_EQ(countOf(calls(), "release B"), 1);
}

TEST_F(GuiSiteMapWindow, GeometryIsRestoredOnlyFromAStoredValue) {
    EXPECT_EQ(window()->restoreGeometry("kiv-test-none", "sitemap-none"), kiv::RESULT_NONE);
    EXPECT_EQ(window()->showStatusMessage(L"x"), kiv::RESULT_OK);
    bool hasBar = true;
    window()->supportStatusBar(hasBar);
    EXPECT_FALSE(hasBar);
}

// A pop-up window named like one listed before it in "windows".
Record& addWindow(Record& map, const char* id, const wchar_t* module, const char* cached) {
    Record& windows = map.at("windows").isValid() ? map.at("windows") : map.push("windows");
    Record& window = item(windows, "module", id);
    window.setValueByName("module", std::wstring(module));
    window.setValueByName("popup", true);
    window.setValueByName("style", std::string("window"));
    if (cached != nullptr) window.setValueByName("cached", std::string(cached));
    return window;
}

TEST_F(GuiSiteMapWindow, APopupWindowQueuedWhileItsTwinOpensIsDeletedOnce) {
    Record map("sitemap");
    addWindow(map, "w", L"kiv.guitest.SiteModuleA", nullptr);
    addWindow(map, "w", L"kiv.guitest.SiteModuleA", nullptr);
    // The callback closes "w" when the second opens, so the first is queued meanwhile.
    kiv::IComponent* component = window_.get();
    std::string id = "w";
    ASSERT_EQ(call(callback_.get(), "closeOnShow", {&component, &id}), kiv::RESULT_OK);
    ASSERT_EQ(window()->setSiteMap(map), kiv::RESULT_OK);
    settle();
    const std::vector<std::string> made = calls();
    EXPECT_EQ(countOf(made, "request close A"), 1);
    EXPECT_EQ(countOf(made, "close A"), 1);
}

TEST_F(GuiSiteMapWindow, AHiddenPopupWindowGoesUnlessItsModuleIsKept) {
    Record map("sitemap");
    addWindow(map, "kept", L"kiv.guitest.SiteModuleA", "sitemap");
    addWindow(map, "plain", L"kiv.guitest.SiteModuleB", nullptr);
    ASSERT_EQ(window()->setSiteMap(map), kiv::RESULT_OK);
    settle();
    ASSERT_TRUE(contains(calls(), "show B"));
    hidePopup("A");
    hidePopup("B");
    settle();
    const std::vector<std::string> made = calls();
    EXPECT_EQ(countOf(made, "close B"), 1);
    EXPECT_EQ(countOf(made, "close A"), 0);
    kiv::Feature found;
    EXPECT_EQ(window()->findModule("kept", found), kiv::RESULT_OK);
    EXPECT_EQ(window()->findModule("plain", found), kiv::RESULT_NONE);
}

TEST_F(GuiSiteMapWindow, ACustomMenuTakesItsDefineFromTheCustomisation) {
    Record map("sitemap");
    Record& top = map.push("top");
    for (const char* id : {"mine", "none"}) {
        Record& menu = item(top, "custommenu", id);
        menu.setValueByName("popup", true);
        Record param("param");
        param.setValueByName("name", std::string("p1"));
        menu.setValueByName("param", param);
    }
    ASSERT_EQ(window()->setSiteMap(map), kiv::RESULT_OK);
    // Without customisation nothing opens.
    click("mine");
    EXPECT_EQ(siteMap()->currentPopup(), nullptr);
    EXPECT_FALSE(contains(calls(), "onGetCustomDefineById mine p1"));

    ASSERT_TRUE(window()->setSitemapCustom(callback_.get()));
    click("none");
    EXPECT_EQ(calls(), std::vector<std::string>{"onGetCustomDefineById none p1"});
    EXPECT_EQ(siteMap()->currentPopup(), nullptr);

    click("mine");
    EXPECT_EQ(calls(), std::vector<std::string>{"onGetCustomDefineById mine p1"});
    gui::UiSiteMapMainWindow::PopupModule* popup = siteMap()->currentPopup();
    ASSERT_NE(popup, nullptr);
    auto* menu = dynamic_cast<gui::UiNavBackstageGroupMenu*>(popup->widget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->groups().size(), 1u);
    ASSERT_EQ(menu->groups()[0]->items().size(), 1u);
    EXPECT_EQ(menu->groups()[0]->items()[0]->itemId(), "mine.p1");
    ASSERT_TRUE(window()->removeSitemapCustom());
}

TEST_F(GuiSiteMapWindow, ItemsSwitchBetweenTwoSiteMapFilesOnDisk) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::wstring one = folder.filePath(QStringLiteral("one.sitemap")).toStdWString();
    const std::wstring two = folder.filePath(QStringLiteral("two.sitemap")).toStdWString();
    {
        Record map("sitemap");
        map.setValueByName("name", std::string("one"));
        item(map.push("top"), "command", "go").setValueByName("sitemap", two);
        Record& a = item(map.push("modules"), "module", "a");
        a.setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleA"));
        a.setValueByName("cached", std::string("sitemap"));
        item(map.push("init_module"), "item", "a");
        ASSERT_TRUE(map.writeToRecordFile(one));
    }
    {
        Record map("sitemap");
        map.setValueByName("name", std::string("two"));
        // Beside this file.
        item(map.push("top"), "command", "back")
            .setValueByName("sitemap", std::wstring(L"one.sitemap"));
        addWindow(map, "w", L"kiv.guitest.SiteModuleB", nullptr);
        ASSERT_TRUE(map.writeToRecordFile(two));
    }
    Record first;
    ASSERT_TRUE(first.loadFromRecordFile(one));
    Record property;
    property.setValueByName("_sitemap", first);
    ASSERT_EQ(window_->setProperty("SiteMap", property, kiv::Order::nil()), kiv::RESULT_OK);
    EXPECT_EQ(calls(), (std::vector<std::string>{"onLoadSitemap one", "onRequestShowModule a 1",
                                                 "active A", "run A", "init A a  window",
                                                 "onShowModule a 1", "show A"}));
    EXPECT_EQ(modules(), std::vector<std::string>{"a"});

    click("go");
    std::vector<std::string> made = calls();
    EXPECT_TRUE(contains(made, "release A"));
    EXPECT_TRUE(contains(made, "onLoadSitemap two"));
    EXPECT_TRUE(contains(made, "onShowModule w 1"));
    EXPECT_TRUE(contains(made, "init B w  window"));
    EXPECT_EQ(modules(), std::vector<std::string>{"w"});

    click("back");
    made = calls();
    // The window of "two" is told it closes before its module goes.
    EXPECT_EQ(countOf(made, "close B"), 1);
    EXPECT_EQ(countOf(made, "onCloseModule w 1"), 1);
    EXPECT_EQ(countOf(made, "release B"), 1);
    EXPECT_TRUE(contains(made, "onLoadSitemap one"));
    EXPECT_TRUE(contains(made, "init A a  window"));
    EXPECT_EQ(modules(), std::vector<std::string>{"a"});
    Record shown;
    window()->siteMap(shown);
    std::string name;
    shown.getValueByName("name", name);
    EXPECT_EQ(name, "one");
}

}  // namespace

namespace {

// A module item on a bar, loaded again with the same site map: the items the reload let go are
// deleted afterwards, and must neither take the new item's module with them nor tell a module
// kept across the reload that it closes once the new item has shown it.
TEST_F(GuiSiteMapWindow, AReloadedModuleItemKeepsItsNewModule) {
    const struct {
        const char* name;
        const char* cached;
    } cases[] = {{"not cached", ""}, {"kept until the window goes", "global"}};
    for (const auto& c : cases) {
        Record map("sitemap");
        map.setValueByName("name", std::string("m"));
        Record& inbar = item(map.push("top"), "module", "inbar");
        inbar.setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleA"));
        if (*c.cached != 0) inbar.setValueByName("cached", std::string(c.cached));
        for (int load = 0; load < 2; ++load) {
            ASSERT_EQ(window()->setSiteMap(map), kiv::RESULT_OK) << c.name << " " << load;
            settle();
            const std::vector<std::string> seen = calls();
            EXPECT_EQ(modules(), std::vector<std::string>{"inbar"}) << c.name << " " << load;
            const auto shown = std::find(seen.begin(), seen.end(), std::string("show A"));
            ASSERT_NE(shown, seen.end()) << c.name << " " << load;
            EXPECT_EQ(std::find(shown, seen.end(), std::string("close A")), seen.end())
                << c.name << " " << load;
        }
    }
}

}  // namespace

namespace {

// A bar item's action closes the window, or lets its component go, from a nested event loop:
// the bars go at once from the window, the bar and the item pressed only once the press has
// returned.
TEST_F(GuiSiteMapWindow, ABarItemThatClosesTheWindowGoesOnlyAfterItsPress) {
    const struct {
        const char* name;
        bool release;  // the component goes, not only the window closes
    } cases[] = {{"window closed", false}, {"component released", true}};
    for (const auto& c : cases) {
        Record map("sitemap");
        map.setValueByName("name", std::string("q"));
        item(map.push("top"), "command", "quit").setValueByName("fit_width", 40);
        ASSERT_EQ(window()->setSiteMap(map), kiv::RESULT_OK) << c.name;
        guitest::NestedLoopAction quit("quit");
        gui::UiSiteMapMainWindow* shown = siteMap();
        shown->show();
        shown->registerAction(&quit);
        QPointer<gui::UiNavBar> bar = shown->bar(gui::kNavTop);
        ASSERT_NE(bar, nullptr) << c.name;
        bar->build(map.const_at("top"));  // the item binds the action now registered
        QPointer<QWidget> fired = bar->findItem("quit");
        ASSERT_NE(fired, nullptr) << c.name;
        bool keptInside = false;
        quit.rebuild = [&] {
            shown->close();
            if (c.release) window_.release();
        };
        quit.inside = [&] {
            keptInside = !bar.isNull() && !fired.isNull() &&
                         (c.release || shown->bar(gui::kNavTop) == nullptr);
        };
        QTest::mousePress(fired, Qt::LeftButton);
        EXPECT_EQ(quit.runs, 1) << c.name;
        EXPECT_TRUE(keptInside) << c.name;
        if (!c.release) EXPECT_FALSE(shown->isVisible()) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(bar.isNull()) << c.name;
        EXPECT_TRUE(fired.isNull()) << c.name;
    }
}

}  // namespace
