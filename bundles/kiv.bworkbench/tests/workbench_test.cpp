// The runtime workbench offscreen: login decides whether a window shows, each server gets one
// start and one stop per run whichever end comes first, the window state is saved and restored
// on the first run only, run-later items load and rebuild, a UI-definition block joins every
// rebuild, dock views.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "bworkbench_testsupport.h"
#include "kiv.bworkbench/iworkbench.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/config.h"
#include "kivtest/kpccall.h"

namespace {

using kiv::IComponent;
using kivtest::call;
using Journal = std::vector<std::wstring>;

// The tests drive one workbench with a scripted application and judge it by the journal that the
// test components write. Most of them call script() first, as the application isn't plugged until
// then.
class WorkbenchRunTest : public bworkbenchtesting::GuiBundleTest {
protected:
    // The saved position goes before the workbench is made, so that a run here starts with none in
    // the configuration. The journal read at the end discards what was noted up to this point.
    void SetUp() override {
        GuiBundleTest::SetUp();
        kiv::deleteConfig("mainwindow_pos");
        component = kiv::createComponent(std::string("kiv.bworkbench.Workbench"), nullptr);
        workbench = kiv::bworkbench::IWorkbench::cast(component);
        ASSERT_NE(workbench, nullptr);
        application = make("kiv.bworkbenchtest.Application");
        ASSERT_NE(application, nullptr);
        journal();
    }
    void TearDown() override {
        // The test bundle's journal is one for the process: what a test left goes with it.
        journal();
        // The journal is read through the application, so that comes before the base class tears
        // down. The configuration entry goes afterwards, because the runs of a test save it.
        GuiBundleTest::TearDown();
        kiv::deleteConfig("mainwindow_pos");
    }
    // An answer of 0 refuses the login and 3 lets the run go on; exitFirst puts the exit
    // notification before the end of the loop. The application is plugged anew at each call, so
    // plugging the same one again has to succeed. A failed ASSERT leaves this method but not the
    // test that called it.
    void script(int loginAnswer, bool exitFirst) {
        ASSERT_EQ(call(application, "setScript", loginAnswer, exitFirst), kiv::RESULT_OK);
        ASSERT_TRUE(component->installPlugToSlot("application", application));
    }
    // The entries noted since the last call, those in `only` when given.
    Journal journal(std::initializer_list<const wchar_t*> only = {}) {
        // The whole journal is taken before the filter is applied, so entries filtered out are
        // gone too. With {start, stop} wanted from login, start, stop, the next call won't bring
        // login back. Kept entries stay in the order they were noted.
        Journal all;
        call(application, "journal", all);
        if (only.size() == 0) return all;
        Journal kept;
        for (const std::wstring& entry : all) {
            for (const wchar_t* wanted : only) {
                if (entry == wanted) kept.push_back(entry);
            }
        }
        return kept;
    }
    bool windowVisible() {
        // Starts as true so that a call which writes nothing can't pass for a hidden window.
        bool visible = true;
        kiv::gui::IWidget::cast(workbench->mainWindow())->isVisible(visible);
        return visible;
    }

    // The slots, properties and run-later items are reached through component, the run and its
    // window through workbench; the second is cast from the first.
    IComponent* component = nullptr;
    kiv::bworkbench::IWorkbench* workbench = nullptr;
    IComponent* application = nullptr;
};

// The journal is compared unfiltered: a start of the plugged server, or a loaded module, would
// show up beside the login and fail the test.
TEST_F(WorkbenchRunTest, ARefusedLoginShowsNoWindow) {
    IComponent* server = make("kiv.bworkbenchtest.Server");
    ASSERT_TRUE(workbench->installServer(server));
    script(0, false);
    EXPECT_EQ(workbench->run(), kiv::RESULT_NONE);
    EXPECT_FALSE(windowVisible());
    EXPECT_EQ(journal(), Journal{L"login"});
}

// The frameless login has no title of its own: the desktop shows it under the program's title.
TEST_F(WorkbenchRunTest, TheTitleNamesTheProgramForWindowsWithoutOne) {
    // The display name belongs to the process, not to the workbench, so it is kept here and put
    // back at the end for the tests that follow.
    const QString before = QGuiApplication::applicationDisplayName();
    ASSERT_EQ(workbench->setTitle(L"设备维护日志"), kiv::RESULT_OK);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString::fromUtf8("设备维护日志"));
    // owner() gives the address of the Qt object as a number. The cast back goes through QObject,
    // and qobject_cast then answers null if the object isn't a main window.
    auto* window = qobject_cast<QMainWindow*>(
        reinterpret_cast<QObject*>(static_cast<uintptr_t>(workbench->mainWindow()->owner())));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("设备维护日志"));
    QGuiApplication::setApplicationDisplayName(before);
}

TEST_F(WorkbenchRunTest, EachServerStartsAndStopsOncePerRunWhicheverEndComesFirst) {
    IComponent* server = make("kiv.bworkbenchtest.Server");
    ASSERT_TRUE(workbench->installServer(server));
    EXPECT_FALSE(workbench->installServer(server)) << "a server is in the slot once";
    // Both passes use the same workbench and server, so the second also shows that a server
    // stopped in one run is started again in the next. The orders differ in one place: with the
    // exit first, stop comes before refreshUiDefine, otherwise after it.
    for (bool exitFirst : {true, false}) {
        script(3, exitFirst);
        EXPECT_EQ(workbench->run(), kiv::RESULT_OK);
        const Journal expected =
            exitFirst ? Journal{L"login", L"start", L"loadMainModule", L"stop", L"refreshUiDefine"}
                      : Journal{L"login", L"start", L"loadMainModule", L"refreshUiDefine", L"stop"};
        EXPECT_EQ(journal({L"login", L"start", L"stop", L"loadMainModule", L"refreshUiDefine"}),
                  expected)
            << (exitFirst ? "exit notification first" : "loop end first");
    }
    // The runs have saved the window's position by now; a width above 0 tells a real geometry from
    // a record left at its defaults.
    kiv::data::Record position;
    ASSERT_TRUE(kiv::readConfig("mainwindow_pos", position));
    int width = 0;
    EXPECT_TRUE(position.getValueByName("width", width));
    EXPECT_GT(width, 0);
}

// Item 1 loads the main module once an application is plugged. Without one, the queued item must
// pass without harm, and the direct call shows the answer given: RESULT_NONE.
TEST_F(WorkbenchRunTest, WithoutApplicationRunLaterItemsAreDropped) {
    const kiv::data::Variant load(1u);
    add_runlater(component, &load);
    kiv_runlater_run();
    EXPECT_EQ(component->onRunLater({kiv::data::Variant(1u)}), kiv::RESULT_NONE);
}

// No run takes place: a plugged application is enough for the items to work. Item 2 rebuilds the
// UI definition, item 1 loads the main module and then rebuilds, and item 3 does nothing yet still
// answers RESULT_OK.
TEST_F(WorkbenchRunTest, ItemsLoadAndRebuildOthersAreIgnored) {
    script(3, false);
    struct Case {
        std::vector<unsigned> items;
        Journal expected;
    };
    const Case cases[] = {
        {{2u}, {L"refreshUiDefine", L"getUiDefine"}},
        {{3u}, {}},
        {{1u}, {L"loadMainModule", L"refreshUiDefine", L"getUiDefine"}},
    };
    for (const Case& c : cases) {
        std::list<kiv::data::Variant> items;
        for (unsigned item : c.items) items.emplace_back(item);
        EXPECT_EQ(component->onRunLater(items), kiv::RESULT_OK);
        EXPECT_EQ(journal({L"loadMainModule", L"refreshUiDefine", L"getUiDefine"}), c.expected);
    }
}

TEST_F(WorkbenchRunTest, SlotsByName) {
    IComponent* server = make("kiv.bworkbenchtest.Server");
    EXPECT_TRUE(component->installPlugToSlot("Server", server));
    std::vector<IComponent*> plugged;
    EXPECT_TRUE(component->getPlugs("SERVER", plugged));
    EXPECT_EQ(plugged, std::vector<IComponent*>{server});
    // getPlug takes the name exactly, while getPlugs above finds the slot in any case.
    EXPECT_EQ(component->getPlug("MainWindow"), nullptr);
    EXPECT_NE(component->getPlug("mainWindow"), nullptr);
    EXPECT_FALSE(component->installPlugToSlot("application", server)) << "not an application";
    // Null stands for no particular server and empties the slot.
    EXPECT_TRUE(workbench->uninstallServer(nullptr));
    plugged.clear();
    component->getPlugs("Server", plugged);
    EXPECT_TRUE(plugged.empty());
    // A dock view without a component is accepted.
    EXPECT_EQ(workbench->addDockView(L"日志", nullptr, 8), kiv::RESULT_OK);
    kiv::data::Record values;
    EXPECT_EQ(component->setProperty("ToolButtonStyle", values, kiv::Order::nil()),
              kiv::RESULT_NO_PROPERTY);
}

// The window is resized between two runs and the size saved by the second is read. Had the second
// run restored the first one's position, the saved width would not be the 500 set here.
TEST_F(WorkbenchRunTest, ASecondRunRestoresNothing) {
    script(3, false);
    ASSERT_EQ(workbench->run(), kiv::RESULT_OK) << "the first run saves its position";
    QMainWindow* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(widget)) window = main;
    }
    ASSERT_NE(window, nullptr);
    // A first run with nothing saved leaves the window maximized. That state has to go first, so
    // that the geometry set next is the one the window really has.
    window->setWindowState(Qt::WindowNoState);
    window->setGeometry(120, 130, 500, 400);
    ASSERT_EQ(workbench->run(), kiv::RESULT_OK);
    kiv::data::Record position;
    ASSERT_TRUE(kiv::readConfig("mainwindow_pos", position));
    int width = 0;
    int height = 0;
    position.getValueByName("width", width);
    position.getValueByName("height", height);
    EXPECT_EQ(width, 500) << "the geometry of the first run was not restored";
    EXPECT_EQ(height, 400);
}

// With nothing saved the window is maximized, and its own geometry is the screen's free area
// already, so that it fills the screen also where no window manager maximizes it.
TEST_F(WorkbenchRunTest, AFirstRunFillsTheScreen) {
    // Qt keeps one settings folder a process: what an earlier test saved goes.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "kiv", "app").clear();
    script(3, false);
    ASSERT_EQ(workbench->run(), kiv::RESULT_OK);
    IComponent* main = component->getPlug("mainWindow");
    ASSERT_NE(main, nullptr);
    auto* window = qobject_cast<QMainWindow*>(
        reinterpret_cast<QObject*>(static_cast<uintptr_t>(main->owner())));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    // normalGeometry() is the geometry the window has when not maximized, so the state and the
    // fallback size are checked apart.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->normalGeometry(), area);
}

TEST_F(WorkbenchRunTest, APluggedBlockFillsEveryRebuildUntilItIsTakenOut) {
    script(3, false);
    IComponent* block = make("kiv.bworkbenchtest.UiDefineBlock");
    EXPECT_FALSE(component->installPlugToSlot("UiDefineBlock", application)) << "not a block";
    ASSERT_TRUE(component->installPlugToSlot("UiDefineBlock", block));
    std::vector<IComponent*> plugged;
    ASSERT_TRUE(component->getPlugs("uidefineblock", plugged));
    EXPECT_EQ(plugged, std::vector<IComponent*>{block});
    // The last entry is in none of the expected journals. It is listed so that a block called
    // without a definition shows up and fails the comparison.
    const std::initializer_list<const wchar_t*> rebuild = {L"refreshUiDefine", L"getUiDefine",
                                                           L"buildUiDefine",
                                                           L"buildUiDefine without a definition"};
    kiv_runlater_run();
    EXPECT_EQ(journal(rebuild), (Journal{L"refreshUiDefine", L"getUiDefine", L"buildUiDefine"}))
        << "plugging asks for a rebuild";
    // Asks for the rebuild directly this time: the block must be called again, not just in the
    // rebuild that plugging it caused.
    EXPECT_EQ(component->onRunLater({kiv::data::Variant(2u)}), kiv::RESULT_OK);
    EXPECT_EQ(journal(rebuild), (Journal{L"refreshUiDefine", L"getUiDefine", L"buildUiDefine"}));
    EXPECT_TRUE(workbench->uninstallUiDefineBlock());
    kiv_runlater_run();
    EXPECT_EQ(journal(rebuild), (Journal{L"refreshUiDefine", L"getUiDefine"}))
        << "taking it out rebuilds without it";
}

// Here the block is released while still plugged, without any call to take it out of the slot.
TEST_F(WorkbenchRunTest, AReleasedBlockLeavesAndTheRebuildGoesWithoutIt) {
    script(3, false);
    IComponent* block = make("kiv.bworkbenchtest.UiDefineBlock");
    ASSERT_TRUE(component->installPlugToSlot("UiDefineBlock", block));
    const std::initializer_list<const wchar_t*> rebuild = {L"refreshUiDefine", L"getUiDefine",
                                                           L"buildUiDefine"};
    kiv_runlater_run();
    // Drops the entries of the rebuild that plugging caused, so that the last comparison sees what
    // follows the release.
    journal(rebuild);
    release(block);
    std::vector<IComponent*> plugged;
    ASSERT_TRUE(component->getPlugs("UiDefineBlock", plugged));
    // The emptied slot lists one null entry, not an empty list, so a caller of getPlugs has to
    // check each entry.
    EXPECT_EQ(plugged, std::vector<IComponent*>{nullptr});
    // Nothing was queued by the test since the release, so the rebuild seen here was asked for by
    // the release itself.
    kiv_runlater_run();
    EXPECT_EQ(journal(rebuild), (Journal{L"refreshUiDefine", L"getUiDefine"}));
}

}  // namespace
