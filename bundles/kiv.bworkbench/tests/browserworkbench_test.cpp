// The browser workbench offscreen: the window placed from "mainwindow_pos" and its state saved,
// the stored tool-button style applied, one server start and stop per run, slots by name.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "bworkbench_testsupport.h"
#include "kiv.bworkbench/ibrowserworkbench.h"
#include "kiv.gui/window/imainwindow.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/kpccall.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kivtest::call;

// Drives a freshly made browser workbench through short real runs and checks what they leave
// behind. The same object is held twice: `component` for properties and slots, `workbench` for
// servers and running. Settings, slots and servers are put in place before runOnce(), which blocks
// until its timer quits the event loop; results are then read from the config, the server double's
// journal and the window.
class BrowserWorkbenchTest : public bworkbenchtesting::GuiBundleTest {
protected:
    void SetUp() override {
        GuiBundleTest::SetUp();
        // Removed before the component is made, so a test that stores no position starts without
        // one; TearDown removes what a run has saved.
        kiv::deleteConfig("mainwindow_pos");
        // Qt keeps one settings folder a process: the window state an earlier test saved goes,
        // the browser's and the organisation's that it falls back on (a navigation workbench
        // without a settings name saves there).
        QSettings(QSettings::IniFormat, QSettings::UserScope, "kiv", "kbrowser").clear();
        QSettings(QSettings::IniFormat, QSettings::UserScope, "kiv").clear();
        component = kiv::createComponent(std::string("kiv.bworkbench.BrowserWorkbench"), nullptr);
        workbench = kiv::bworkbench::IBrowserWorkbench::cast(component);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use
        // `workbench` without checking it again.
        ASSERT_NE(workbench, nullptr);
    }
    void TearDown() override {
        GuiBundleTest::TearDown();
        kiv::deleteConfig("mainwindow_pos");
    }
    // Runs the workbench; the event loop ends as soon as it runs.
    kiv::RESULT runOnce() {
        // Armed before run() because run() blocks. A direct quit() here would be lost, since
        // quitting has no effect until an event loop is running.
        QTimer::singleShot(50, QCoreApplication::instance(), &QCoreApplication::quit);
        return workbench->run();
    }
    kiv::gui::IMainWindow* window() { return kiv::gui::IMainWindow::cast(workbench->mainWindow()); }

    IComponent* component = nullptr;
    kiv::bworkbench::IBrowserWorkbench* workbench = nullptr;
};

TEST_F(BrowserWorkbenchTest, ARunStartsAndStopsEachServerOnceAndSavesThePosition) {
    IComponent* server = make("kiv.bworkbenchtest.Server");
    std::vector<std::wstring> journal;
    call(server, "journal", journal);  // the doubles share it: what the tests before left
    ASSERT_TRUE(workbench->installServer(server));
    // The second install of the same server is refused, so the run below has one server to start
    // and to stop.
    EXPECT_FALSE(workbench->installServer(server));
    EXPECT_FALSE(workbench->installServer(make("kiv.bworkbenchtest.SiteMapApplication")))
        << "no network server";
    Record position;
    position.setValueByName("left", 10)
        .setValueByName("top", 20)
        .setValueByName("width", 640)
        .setValueByName("height", 480);
    kiv::writeConfig("mainwindow_pos", position);
    ASSERT_EQ(runOnce(), kiv::RESULT_OK);
    call(server, "journal", journal);
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"start", L"stop"}));
    Record saved;
    ASSERT_TRUE(kiv::readConfig("mainwindow_pos", saved));
    // Starting from 0 makes a saved record without these fields fail the comparisons with 640 and
    // 480.
    int width = 0;
    int height = 0;
    saved.getValueByName("width", width);
    saved.getValueByName("height", height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST_F(BrowserWorkbenchTest, AStoredToolButtonStyleIsAppliedElseTextUnderIcon) {
    ASSERT_EQ(runOnce(), kiv::RESULT_OK);
    // -1 is neither of the expected styles, so a call that writes nothing fails the check.
    int style = -1;
    window()->toolbarStyle(style);
    EXPECT_EQ(style, 3);
    Record values;
    values.setValueByName("_toolButtonStyle", 2);
    ASSERT_EQ(component->setProperty("toolbuttonstyle", values, kiv::Order::nil()), kiv::RESULT_OK);
    Record module;
    module.setValueByName("_module", std::wstring(L"main.jm"));
    ASSERT_EQ(component->setProperty("StartModule", module, kiv::Order::nil()), kiv::RESULT_OK);
    // The style stored between the runs is checked after a second run: 3 came from the run with
    // nothing stored, 2 comes from this one.
    ASSERT_EQ(runOnce(), kiv::RESULT_OK);
    window()->toolbarStyle(style);
    EXPECT_EQ(style, 2);
    Record out;
    ASSERT_EQ(component->getProperty("StartModule", out, kiv::Order::nil()), kiv::RESULT_OK);
    std::wstring start;
    out.getValueByName("_module", start);
    EXPECT_EQ(start, L"main.jm");
}

TEST_F(BrowserWorkbenchTest, SlotsAndPlugsByName) {
    IComponent* server = make("kiv.bworkbenchtest.Server");
    ASSERT_TRUE(component->installPlugToSlot("Server", server));
    std::vector<IComponent*> plugged;
    // Reading the plugs works with the lower-case name, while installing under that name is
    // refused two lines further down.
    EXPECT_TRUE(component->getPlugs("server", plugged));
    EXPECT_EQ(plugged, std::vector<IComponent*>{server});
    EXPECT_FALSE(component->installPlugToSlot("server", server)) << "slot names match exactly";
    EXPECT_NE(component->getPlug("mainWindow"), nullptr);
    EXPECT_EQ(component->getPlug("MainWindow"), nullptr);
    EXPECT_FALSE(component->installPlugToSlot("UiDefineBlock", server)) << "not a block";
    EXPECT_EQ(workbench->addDockView(L"日志", nullptr, 8), kiv::RESULT_OK);
    // No slot is named here, yet the server has to disappear from "Server", as the last check
    // shows.
    component->uninstallPlugFromSlot(std::string(), server);
    // The vector still holds the server from the first getPlugs, which would spoil the check for
    // emptiness.
    plugged.clear();
    component->getPlugs("Server", plugged);
    EXPECT_TRUE(plugged.empty());
}

}  // namespace
