// The main window's menus and tool bars: built from its resource's defines, pruned when an action
// is destroyed (separators tidied, emptied menus and tool bars gone), rebuilt once for a burst of
// visibility changes, tool bars kept, dropped or refused by name, and an entry whose run rebuilds
// them in a nested event loop kept with its menu or tool bar until its trigger has returned.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/window/imainwindow.h"
#include "kiv/component/action.h"
#include "mainwindow_testsupport.h"

namespace {

using guitest::uiOf;

using guitest::Made;
using guitest::NestedLoopAction;
namespace gui = kiv::gui;

// Looks among the descendants of the window's menuWidget(), which therefore has to exist; the
// result is null until a menu bar has been built below it.
QMenuBar* menuBarOf(const Made& made) {
    return uiOf(made)->menuWidget()->findChild<QMenuBar*>();
}

// "-" a separator, "title[...]" a sub-menu, else the entry's text.
std::string render(const QList<QAction*>& actions) {
    // Recursive, so nested menus come out as nested brackets: a File menu holding open, a
    // separator and save gives "File[open - save]". A sub-menu left without entries would show as
    // "sub[]", and a leftover separator as a stray "-", so an untidy menu fails a plain string
    // comparison.
    std::string text;
    for (QAction* action : actions) {
        if (!text.empty()) text += " ";
        if (action->isSeparator()) {
            text += "-";
        } else if (action->menu() != nullptr) {
            text += action->text().trimmed().toStdString() + "[" +
                    render(action->menu()->actions()) + "]";
        } else {
            text += action->text().trimmed().toStdString();
        }
    }
    return text;
}

std::string renderBar(const Made& window) {
    QMenuBar* bar = menuBarOf(window);
    return bar != nullptr ? render(bar->actions()) : "<none>";
}

// A "File" menu define holding the actions `ids`, in order.
bool defineFileMenu(gui::IResource& resource, std::initializer_list<const char*> ids) {
    // The define records only ids, so callers may add the matching actions to the window
    // afterwards, as long as that happens before updateMenuBar().
    kiv::IComponent* found = nullptr;
    if (resource.createMenuDefine("", found) != kiv::RESULT_OK) return false;
    gui::IMenuDefine* menu = gui::IMenuDefine::cast(found);
    menu->addMenu("file", L"File");
    for (const char* id : ids) menu->addAction("file", id);
    return true;
}

// Counts rebuilds when installed on a menu bar: Qt sends the bar one ActionAdded event for each
// top-level entry inserted, so with a single top-level menu each rebuild adds exactly one.
// Returning false lets the bar still handle the event itself.
class CountedAdds : public QObject {
public:
    int adds = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ActionAdded) ++adds;
        return false;
    }
};

// Gives each test a window with an empty main menu define. Members are initialised in declaration
// order, so guitest::application() has been called and the temporary directory exists before the
// window is made; they are destroyed in reverse, so actions_ goes before made_.
class GuiMainWindowMenus : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = gui::IMainWindow::cast(made_.get());
        ASSERT_NE(window_, nullptr);
        resource_ = gui::IResource::cast(window_->resource());
        ASSERT_NE(resource_, nullptr);
        kiv::IComponent* define = nullptr;
        ASSERT_EQ(resource_->createMenuDefine("", define), kiv::RESULT_OK);
        menu_ = gui::IMenuDefine::cast(define);
        ASSERT_NE(menu_, nullptr);
    }
    // Runs before the members are destroyed, so made_ still exists here. Actions a test has
    // already destroyed fail actionValid() and are not destroyed a second time.
    void TearDown() override {
        for (auto& [id, action] : actions_) {
            if (action->actionValid()) action->destroy();
        }
    }

    // Creates the action on the first request for an id and hands back the same object afterwards.
    // A destroyed action stays in the map, so asking for its id again returns that one and not a
    // fresh one.
    kiv::Action* action(const std::string& id) {
        auto& held = actions_[id];
        if (!held) {
            held = std::make_unique<kiv::Action>();
            // The id doubles as the text, which is why rendered bars show ids. Widening it char by
            // char is enough for the plain ASCII ids used here.
            held->create(id, std::wstring(id.begin(), id.end()), nullptr, "");
            window_->addAction(held.get());
        }
        return held.get();
    }
    // Entries of a short form into the menu at `path`: "-" a separator, "name[...]" a sub-menu.
    void define(const std::string& path, const std::string& text) {
        size_t at = 0;
        fill(path, text, at);
    }

    kiv::IComponent* application_ = guitest::application();
    QTemporaryDir settings_;
    Made made_{"kiv.gui.MainWindow"};
    gui::IMainWindow* window_ = nullptr;
    gui::IResource* resource_ = nullptr;
    gui::IMenuDefine* menu_ = nullptr;
    std::map<std::string, std::unique_ptr<kiv::Action>> actions_;
    // Never reset, so separator names stay distinct over several define() calls in one test.
    int separators_ = 0;

private:
    // Recursive descent over the short form, with `at` shared by reference so that the outer call
    // resumes right after the "]" its inner call consumed. For "open - save sub[ recent ]" at
    // "file" it adds open, a separator and save, makes the menu "file/sub", and the inner call
    // adds recent there and returns at the bracket.
    void fill(const std::string& path, const std::string& text, size_t& at) {
        while (at < text.size()) {
            if (text[at] == ' ') {
                ++at;
                continue;
            }
            if (text[at] == ']') {
                ++at;
                return;
            }
            const size_t end = text.find_first_of(" []", at);
            // Without a delimiter the word runs to the end of the text: substr() then gets npos as
            // its length, and `at` moves to the end, which stops the loop.
            const std::string word = text.substr(at, end == std::string::npos ? end : end - at);
            at = end == std::string::npos ? text.size() : end;
            if (word == "-") {
                // A "[" has to touch the name before it; after a space, the name would already
                // have been added as an action.
                menu_->addSeparator(path, "sep" + std::to_string(++separators_));
            } else if (at < text.size() && text[at] == '[') {
                ++at;
                const std::string sub = path + "/" + word;
                menu_->addMenu(sub, std::wstring(word.begin(), word.end()));
                fill(sub, text, at);
            } else {
                action(word);
                menu_->addAction(path, word);
            }
        }
    }
};

TEST_F(GuiMainWindowMenus, WithoutAMainMenuDefineTheBarIsLeftAlone) {
    // A second window is needed because SetUp() has already given the fixture's own window a main
    // define.
    Made bare("kiv.gui.MainWindow");
    gui::IMainWindow* window = gui::IMainWindow::cast(bare.get());
    EXPECT_EQ(window->updateMenuBar(), kiv::RESULT_NONE);
    EXPECT_EQ(menuBarOf(bare), nullptr);
    EXPECT_EQ(window->getPlug("customedAreaLayout"), nullptr);
}

TEST_F(GuiMainWindowMenus, TheBarShowsTheTopLevelMenusOfTheMainDefine) {
    menu_->addMenu("file", L"File");
    define("file", "open - save sub[ recent ]");
    menu_->addAction("", "stray");  // no menu of its own at the top
    // The action does exist, so its absence from the bar comes from its place in the define and
    // not from an unknown id.
    action("stray");
    ASSERT_EQ(window_->updateMenuBar(), kiv::RESULT_OK);
    EXPECT_EQ(renderBar(made_), "File[open - save sub[recent]]");
    EXPECT_NE(made_->getPlug("customedAreaLayout"), nullptr);
    // Rebuilt, not appended.
    ASSERT_EQ(window_->updateMenuBar(), kiv::RESULT_OK);
    EXPECT_EQ(renderBar(made_), "File[open - save sub[recent]]");
    // Cleared: no main menu define is left and the bar keeps nothing.
    EXPECT_EQ(window_->clearMenus(), kiv::RESULT_NONE);
    EXPECT_EQ(renderBar(made_), "");
}

TEST_F(GuiMainWindowMenus, ADestroyedActionLeavesItsMenusTidy) {
    struct Case {
        const char* define;
        const char* destroyed;
        const char* shown;
    };
    const Case cases[] = {
        {"a - b - c", "b", "File[a - c]"},
        {"a - b", "a", "File[b]"},
        {"a - b", "b", "File[a]"},
        {"sub[ x ] - a", "x", "File[a]"},
        {"outer[ inner[ x ] ] a", "x", "File[a]"},
        {"a", "a", ""},
    };
    for (const Case& c : cases) {
        Made made("kiv.gui.MainWindow");
        // The fixture's pointers are moved to this case's window, since define() and action() work
        // through window_ and menu_.
        window_ = gui::IMainWindow::cast(made.get());
        resource_ = gui::IResource::cast(window_->resource());
        kiv::IComponent* found = nullptr;
        ASSERT_EQ(resource_->createMenuDefine("", found), kiv::RESULT_OK);
        menu_ = gui::IMenuDefine::cast(found);
        // Drops the previous case's actions. Otherwise action("a") would return the old object,
        // which was never added to this window.
        actions_.clear();
        menu_->addMenu("file", L"File");
        define("file", c.define);
        ASSERT_EQ(window_->updateMenuBar(), kiv::RESULT_OK) << c.define;
        kiv::Action* destroyed = action(c.destroyed);
        destroyed->destroy();
        EXPECT_EQ(renderBar(made), c.shown) << c.define << " without " << c.destroyed;
        // The kiv::Action object is still owned by actions_ after destroy(), so its pointer can be
        // used for the lookup.
        EXPECT_EQ(window_->hasAction(destroyed), kiv::RESULT_NONE);
    }
}

TEST_F(GuiMainWindowMenus, ABurstOfVisibilityChangesRebuildsOnce) {
    menu_->addMenu("file", L"File");
    define("file", "a b c");
    ASSERT_EQ(window_->updateMenuBar(), kiv::RESULT_OK);
    CountedAdds counter;
    // Installed after the first updateMenuBar(), so that build is not counted. The count also
    // depends on later rebuilds filling this same bar and not a new one.
    menuBarOf(made_)->installEventFilter(&counter);
    action("a")->setVisible(false);
    action("b")->setVisible(false);
    action("b")->setVisible(true);
    EXPECT_EQ(renderBar(made_), "File[a b c]");  // nothing before the loop turns
    ASSERT_TRUE(guitest::waitUntil([&] { return counter.adds > 0; }));
    // The wait above ends at the first rebuild; the extra turns of the loop give a second one the
    // chance to show up in the count.
    guitest::spin(50);
    EXPECT_EQ(counter.adds, 1);
    EXPECT_EQ(renderBar(made_), "File[b c]");
}

TEST_F(GuiMainWindowMenus, ToolBarsFollowTheirDefines) {
    kiv::IComponent* found = nullptr;
    ASSERT_EQ(resource_->createToolBarDefine("main", found), kiv::RESULT_OK);
    gui::IToolBarDefine* main = gui::IToolBarDefine::cast(found);
    ASSERT_EQ(resource_->createToolBarDefine("extra", found), kiv::RESULT_OK);
    gui::IToolBarDefine* extra = gui::IToolBarDefine::cast(found);
    action("a");
    action("b");
    action("c");
    main->addActionItem("a", L"A", "");
    main->addSeparator("s");
    main->addActionItem("b", L"B", "");
    extra->addActionItem("c", L"C", "");

    // An unknown name must not leave an empty tool bar behind, hence the look at the widgets as
    // well as at the result. The empty name further down covers every define.
    EXPECT_EQ(window_->updateToolBars("absent"), kiv::RESULT_NONE);
    EXPECT_TRUE(uiOf(made_)->findChildren<QToolBar*>("absent").isEmpty());
    ASSERT_EQ(window_->updateToolBars(""), kiv::RESULT_OK);
    QToolBar* mainBar = uiOf(made_)->findChild<QToolBar*>("main");
    ASSERT_NE(mainBar, nullptr);
    EXPECT_EQ(render(mainBar->actions()), "a - b");
    ASSERT_NE(uiOf(made_)->findChild<QToolBar*>("extra"), nullptr);

    // One rebuild keeps the same tool bar; a destroyed action's entry leaves it tidy.
    ASSERT_EQ(window_->updateToolBars(""), kiv::RESULT_OK);
    EXPECT_EQ(uiOf(made_)->findChild<QToolBar*>("main"), mainBar);
    action("b")->destroy();
    // Removing b from "a - b" would leave "a -", so the trailing separator has to go too.
    EXPECT_EQ(render(mainBar->actions()), "a");
    // A tool bar left without entries goes.
    action("c")->destroy();
    // RESULT_NONE tells that no tool bar of that name was left to remove.
    EXPECT_EQ(window_->removeToolBar("extra"), kiv::RESULT_NONE);

    // Without the define its tool bar goes; the define left has nothing to show: a failure.
    resource_->removeToolBarDefine("main");
    EXPECT_EQ(window_->updateToolBars(""), kiv::RESULT_NONE);
    EXPECT_EQ(window_->removeToolBar("main"), kiv::RESULT_NONE);
    EXPECT_EQ(window_->removeToolBar("extra"), kiv::RESULT_NONE);
    EXPECT_EQ(window_->clearToolBars(), kiv::RESULT_OK);
}

TEST_F(GuiMainWindowMenus, ARestoredStateHidesNoToolBar) {
    // Points user-scope INI settings at the temporary directory. The path is a process-wide
    // setting in Qt and is not tied to this window.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    kiv::IComponent* found = nullptr;
    ASSERT_EQ(resource_->createToolBarDefine("main", found), kiv::RESULT_OK);
    action("a");
    gui::IToolBarDefine::cast(found)->addActionItem("a", L"A", "");
    ASSERT_EQ(window_->updateToolBars(""), kiv::RESULT_OK);
    // isVisible() is true only when the parents are shown as well, so the last check needs a
    // visible window.
    window_->show();
    QToolBar* main = uiOf(made_)->findChild<QToolBar*>("main");
    ASSERT_NE(main, nullptr);
    // Hidden before saving, so that the saved state itself records a hidden tool bar for the
    // restore to bring back.
    main->hide();
    ASSERT_EQ(window_->saveState("kiv", "probe", "layout", "main"), kiv::RESULT_OK);
    ASSERT_EQ(window_->restoreState("kiv", "probe", "layout", "main"), kiv::RESULT_OK);
    EXPECT_TRUE(main->isVisible());
}

// Each case starts the same action by one path and undoes its menu or tool bar while it runs. The
// old widgets must outlive the trigger, then be deleted, and the bar must end up as listed; the
// tool-bar case leaves the menus untouched, so File stays.
TEST_F(GuiMainWindowMenus, AnEntryRebuiltUnderItsOwnTriggerGoesOnlyAfterIt) {
    enum class Path { MenuTrigger, MenuShortcut, ToolBarClick };
    enum class Undo { RebuildMenus, ClearMenus, DestroyAction, DropToolBar, CloseWindow };
    struct Case {
        const char* name;
        Path path;
        Undo undo;
        const char* barAfter;  // null: no menu bar left to look at
    };
    const Case cases[] = {
        {"menu entry, menus rebuilt", Path::MenuTrigger, Undo::RebuildMenus, "File[run]"},
        {"menu entry, menus cleared", Path::MenuTrigger, Undo::ClearMenus, ""},
        {"menu entry, its action destroyed", Path::MenuTrigger, Undo::DestroyAction, ""},
        {"menu entry, window closed", Path::MenuTrigger, Undo::CloseWindow, nullptr},
        {"menu entry by a key press", Path::MenuShortcut, Undo::RebuildMenus, "File[run]"},
        {"tool-bar button", Path::ToolBarClick, Undo::DropToolBar, "File[run]"},
    };
    for (const Case& c : cases) {
        Made made("kiv.gui.MainWindow");
        gui::IMainWindow* window = gui::IMainWindow::cast(made.get());
        gui::IResource* resource = gui::IResource::cast(window->resource());
        ASSERT_TRUE(defineFileMenu(*resource, {"run"}));
        kiv::IComponent* found = nullptr;
        ASSERT_EQ(resource->createToolBarDefine("main", found), kiv::RESULT_OK);
        gui::IToolBarDefine::cast(found)->addActionItem("run", L"run", "");
        NestedLoopAction action;
        window->addAction(&action);
        ASSERT_EQ(window->updateMenuBar(), kiv::RESULT_OK);
        ASSERT_EQ(window->updateToolBars(""), kiv::RESULT_OK);
        window->show();

        // QPointer turns null when its object is deleted, so these show both the survival during
        // the trigger and the deletion after it without touching freed memory.
        QPointer<QWidget> holder;
        QPointer<QAction> entry;
        if (c.path == Path::ToolBarClick) {
            holder = uiOf(made)->findChild<QToolBar*>("main");
            ASSERT_NE(holder, nullptr) << c.name;
            entry = holder->actions().value(0);
        } else {
            holder = menuBarOf(made)->actions().value(0)->menu();
            ASSERT_NE(holder, nullptr) << c.name;
            entry = holder->actions().value(0);
        }
        ASSERT_NE(entry, nullptr) << c.name;
        action.rebuild = [&] {
            switch (c.undo) {
                case Undo::RebuildMenus:
                    window->updateMenuBar();
                    break;
                case Undo::ClearMenus:
                    window->clearMenus();
                    break;
                case Undo::DestroyAction:
                    action.destroy();
                    break;
                case Undo::DropToolBar:
                    // The define goes first; updateToolBars("") then drops the tool bar that no
                    // longer has one.
                    resource->removeToolBarDefine("main");
                    window->updateToolBars("");
                    break;
                case Undo::CloseWindow:
                    uiOf(made)->close();
                    break;
            }
        };
        bool keptInside = false;
        // Kept, but no longer shown.
        action.inside = [&] {
            // The visibility part matters mostly for the tool bar, which was on screen; a menu
            // whose entry is triggered directly was never popped up.
            keptInside = !holder.isNull() && !entry.isNull() && !holder->isVisible();
        };

        if (c.path == Path::MenuTrigger) {
            entry->trigger();
        } else if (c.path == Path::MenuShortcut) {
            const QKeySequence keys(Qt::CTRL | Qt::Key_R);
            entry->setShortcut(keys);
            QWidget* main = uiOf(made);
            main->activateWindow();
            // Qt matches a window shortcut only in the active window, so the key press has to wait
            // for activation.
            ASSERT_TRUE(QTest::qWaitForWindowActive(main)) << c.name;
            QTest::keyClick(main, Qt::Key_R, Qt::ControlModifier);
        } else {
            QWidget* button = qobject_cast<QToolBar*>(holder.data())->widgetForAction(entry);
            ASSERT_NE(button, nullptr) << c.name;
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_EQ(action.runs, 1) << c.name;
        EXPECT_TRUE(keptInside) << c.name;
        // deleteLater() only posts an event, and no event loop is running here to deliver it, so
        // the pending deletions are carried out by hand before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(holder.isNull()) << c.name;
        EXPECT_TRUE(entry.isNull()) << c.name;
        if (c.barAfter != nullptr) {
            EXPECT_EQ(renderBar(made), c.barAfter) << c.name;
        }
        // The action is a local declared after the window, so it is taken down while the window
        // still exists.
        action.destroy();
    }
}

// Two triggers are nested on entries of one menu: outer's run triggers inner, and inner's run
// rebuilds the bar. The end of the inner trigger must not release the old menu, because the outer
// entry in it is still running.
TEST_F(GuiMainWindowMenus, AnOuterEntryOutlivesAnInnerTriggerThatRebuilt) {
    Made made("kiv.gui.MainWindow");
    gui::IMainWindow* window = gui::IMainWindow::cast(made.get());
    gui::IResource* resource = gui::IResource::cast(window->resource());
    ASSERT_TRUE(defineFileMenu(*resource, {"run", "again"}));
    NestedLoopAction outer("run");
    NestedLoopAction inner("again");
    window->addAction(&outer);
    window->addAction(&inner);
    ASSERT_EQ(window->updateMenuBar(), kiv::RESULT_OK);
    window->show();

    QPointer<QWidget> holder = menuBarOf(made)->actions().value(0)->menu();
    ASSERT_NE(holder, nullptr);
    QPointer<QAction> outerEntry = holder->actions().value(0);
    QPointer<QAction> innerEntry = holder->actions().value(1);
    ASSERT_NE(outerEntry, nullptr);
    ASSERT_NE(innerEntry, nullptr);
    inner.rebuild = [&] { window->updateMenuBar(); };
    inner.inside = [] {};
    outer.rebuild = [&] { innerEntry->trigger(); };
    bool keptAfterInner = false;
    // The inner trigger has returned and the deferred deletes are through; the outer still runs.
    outer.inside = [&] { keptAfterInner = !holder.isNull() && !outerEntry.isNull(); };

    outerEntry->trigger();
    EXPECT_EQ(inner.runs, 1);
    EXPECT_EQ(outer.runs, 1);
    EXPECT_TRUE(keptAfterInner);
    // Only now have both triggers returned, so the old menu and its entries may go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(holder.isNull());
    EXPECT_TRUE(outerEntry.isNull());
    // Both actions are still alive, so the menu built during the inner run lists them both.
    EXPECT_EQ(renderBar(made), "File[run again]");
    outer.destroy();
    inner.destroy();
}

}  // namespace
