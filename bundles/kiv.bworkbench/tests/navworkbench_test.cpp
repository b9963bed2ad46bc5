// The navigation workbench offscreen: events relayed to the site-map application, dirty client
// modules saved unless the close was vetoed, the site map applied later, "onRun" once per run,
// the agent handing out the running workbench, one server start and stop per run, a full-screen
// run saving its position only at exit, and no timing trace in the log.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "bworkbench_testsupport.h"
#include "kiv.bworkbench/inavworkbench.h"
#include "kiv.gui/navigation/isitemapmainwindow.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/kpccall.h"
#include "kivtest/loglistener.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kivtest::call;
using Journal = std::vector<std::wstring>;

// Puts the workbench between a scripted application and scripted client modules, then checks what
// it relays by comparing the application's journal with an expected list. Events are called
// directly on the workbench interface, whereas site-map loads and notifications take effect only
// once the run-later queue is served. Reading the journal is expected to empty it, so each
// comparison covers just the calls since the last read. The later tests run the real event loop
// and look at the server, the agent, the log and the saved window position.
class NavWorkbenchTest : public bworkbenchtesting::GuiBundleTest {
protected:
    void SetUp() override {
        GuiBundleTest::SetUp();
        component = make("kiv.bworkbench.NavWorkbench");
        workbench = kiv::bworkbench::INavWorkbench::cast(component);
        ASSERT_NE(workbench, nullptr);
        application = make("kiv.bworkbenchtest.SiteMapApplication");
        // The result is dropped on purpose: whatever was recorded during creation must not appear
        // in a test's first comparison.
        journal();
    }
    void TearDown() override { GuiBundleTest::TearDown(); }
    Journal journal() {
        Journal out;
        if (application != nullptr) call(application, "journal", out);
        return out;
    }
    // Tests call this themselves, because one of them needs the workbench without an application.
    // The plug is installed under "Application" and read back under "application", and it must be
    // the only one there.
    void plugApplication() {
        ASSERT_TRUE(component->installPlugToSlot("Application", application));
        std::vector<IComponent*> plugged;
        ASSERT_TRUE(component->getPlugs("application", plugged));
        ASSERT_EQ(plugged, std::vector<IComponent*>{application});
    }
    // Serves the event loop and the run-later queue until `done` holds or the wait is over.
    template <class Done>
    static void serveQueues(Done done, std::chrono::milliseconds wait = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        // The condition is tested before serving, so one that already holds serves nothing. One
        // that stays false keeps the queues running for the whole wait.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            kiv_runlater_run();
        }
    }
    // The script fixes what the module reports as its dirty state and what its save returns: 3 is
    // success, 0 is failure.
    IComponent* clientModule(bool dirty, int saveAnswer) {
        IComponent* module = make("kiv.bworkbenchtest.ClientModule");
        EXPECT_EQ(call(module, "setScript", dirty, saveAnswer), kiv::RESULT_OK);
        return module;
    }

    IComponent* component = nullptr;
    // The same object as component, seen through its workbench interface.
    kiv::bworkbench::INavWorkbench* workbench = nullptr;
    IComponent* application = nullptr;
};

TEST_F(NavWorkbenchTest, WithoutApplicationShowingAnswersZeroTheOtherEventsThree) {
    const kiv::Feature none;
    // An empty feature stands for no module. Without an application a show has nobody to take it
    // and gives RESULT_NONE, while a close, a command or an exit has nobody to object and gives
    // RESULT_OK.
    EXPECT_EQ(workbench->onShowModule("m", none, true), kiv::RESULT_NONE);
    EXPECT_EQ(workbench->onRequestCloseModule("m", none, false), kiv::RESULT_OK);
    EXPECT_EQ(workbench->onCommand("c", Record()), kiv::RESULT_OK);
    EXPECT_EQ(workbench->onRequestExit(), kiv::RESULT_OK);
}

TEST_F(NavWorkbenchTest, RelaysEveryEventInOrder) {
    plugApplication();
    IComponent* module = clientModule(false, 3);
    const kiv::Feature shown("kiv.common.feature.Module", module);
    EXPECT_EQ(workbench->onCommand("open", Record()), kiv::RESULT_OK);
    EXPECT_EQ(workbench->onRequestShowModule("m", L"m.jm", true), kiv::RESULT_OK);
    EXPECT_EQ(workbench->onShowModule("m", shown, true), kiv::RESULT_OK);
    // The second show of the same module adds only "onShowModule" to the journal; the plugging is
    // recorded once, ahead of the first show.
    EXPECT_EQ(workbench->onShowModule("m", shown, false), kiv::RESULT_OK);
    EXPECT_EQ(workbench->onCloseModule("m", false), kiv::RESULT_OK);
    EXPECT_EQ(workbench->onLoadSitemap(Record()), kiv::RESULT_OK);
    EXPECT_EQ(workbench->onRequestExit(), kiv::RESULT_OK);
    EXPECT_EQ(journal(), (Journal{L"onCommand open", L"onRequestShowModule",
                                  L"plugged NavWorkbench", L"onShowModule", L"onShowModule",
                                  L"onCloseModule", L"onLoadSitemap", L"onRequestExit"}))
        << "a module shown again is not plugged again";
}

TEST_F(NavWorkbenchTest, ClosingADirtyClientModuleSavesItUnlessVetoed) {
    plugApplication();
    // The application's answer comes first, then the module's dirty state, then the result of its
    // save. With 0 from the application the module is not even asked; with 3, dirty and a save
    // answering 0, the close is refused with RESULT_NONE, so unsaved work stays open.
    struct Case {
        const char* name;
        int closeAnswer;
        bool dirty;
        int saveAnswer;
        kiv::RESULT expected;
        Journal journal;
    };
    const Case cases[] = {
        {"vetoed", 0, true, 3, kiv::RESULT_NONE, {L"onRequestCloseModule"}},
        {"clean", 3, false, 3, kiv::RESULT_OK, {L"onRequestCloseModule", L"isDirty"}},
        {"saved", 3, true, 3, kiv::RESULT_OK, {L"onRequestCloseModule", L"isDirty", L"save"}},
        {"saveFails", 3, true, 0, kiv::RESULT_NONE, {L"onRequestCloseModule", L"isDirty", L"save"}},
    };
    for (const Case& c : cases) {
        int closeAnswer = c.closeAnswer;
        ASSERT_EQ(call(application, "setCloseAnswer", closeAnswer), kiv::RESULT_OK);
        // A new module for each case, so that no dirty state carries over from the one before.
        const kiv::Feature module("kiv.common.feature.Module", clientModule(c.dirty, c.saveAnswer));
        EXPECT_EQ(workbench->onRequestCloseModule("m", module, false), c.expected) << c.name;
        EXPECT_EQ(journal(), c.journal) << c.name;
    }
}

TEST_F(NavWorkbenchTest, TwoLoadsBeforeTheQueueRunsApplyTheLater) {
    Record first("sitemap");
    first.setValueByName("title", std::wstring(L"first"));
    Record second("sitemap");
    second.setValueByName("title", std::wstring(L"second"));
    EXPECT_EQ(workbench->loadSiteMap(first), kiv::RESULT_OK);
    EXPECT_EQ(workbench->loadSiteMap(second), kiv::RESULT_OK);
    // Both loads are already waiting when the queue runs, and the window must end up with the
    // later one, whatever was done with the first.
    kiv_runlater_run();
    Record applied;
    // The title is read back from the window rather than the workbench, so the test sees what was
    // really applied.
    auto* window = kiv::gui::ISiteMapMainWindow::cast(workbench->siteMapMainWindow());
    ASSERT_NE(window, nullptr);
    window->siteMap(applied);
    std::wstring title;
    applied.getValueByName("title", title);
    EXPECT_EQ(title, L"second");
}

TEST_F(NavWorkbenchTest, ARunCallsOnRunOnceAndTheAgentHandsOutTheRunningWorkbench) {
    plugApplication();
    IComponent* server = make("kiv.bworkbenchtest.Server");
    ASSERT_TRUE(workbench->installServer(server));
    // Installing the same server twice is refused, and the journal below accordingly holds a
    // single start and a single stop.
    EXPECT_FALSE(workbench->installServer(server));
    EXPECT_EQ(workbench->run(), kiv::RESULT_OK);
    // Hands the workbench a run-later item directly, after the run has ended; the journal must
    // still contain just one "onRun".
    component->onRunLater({kiv::data::Variant(1u)});
    // Closing the window asks the application through "onRequestExit".
    EXPECT_EQ(journal(), (Journal{L"onInit", L"start", L"onRun agent gives the running workbench",
                                  L"stop", L"onRequestExit"}));
    // Outside a run the agent hands out the workbench it made.
    IComponent* agent = make("kiv.bworkbench.NavWorkbenchAgent");
    // Plug names are matched exactly, including this spelling and the capital N: the lower-case
    // form below finds nothing.
    IComponent* own = agent->getPlug("Navwokbench");
    ASSERT_NE(own, nullptr);
    // The run is over, so the agent no longer gives out component but a workbench of its own.
    EXPECT_NE(own, component);
    EXPECT_NE(own->as("kiv.bworkbench.INavWorkbench"), nullptr);
    EXPECT_EQ(agent->getPlug("navwokbench"), nullptr);
}

// Even at the log's most detailed level a run writes no timing trace of its site map's load.
TEST_F(NavWorkbenchTest, ARunWritesNoTimingIntoTheLog) {
    plugApplication();
    // The log level is global, so the old value is kept and put back for the tests that follow.
    const float level = kiv::logLevel();
    kiv::logSetLevel(10);
    kivtest::LogListener log(kiv::Log::instance());
    ASSERT_TRUE(kiv::logConnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, &log, "onAdd"));
    EXPECT_EQ(workbench->run(), kiv::RESULT_OK);
    component->onRunLater({kiv::data::Variant(1u)});
    // Disconnected before the checks, because the listener is a local object and a failing ASSERT
    // leaves the function.
    kiv::logDisconnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, &log, "onAdd");
    kiv::logSetLevel(level);
    ASSERT_FALSE(log.events.empty());  // the run logs, so a timing line would be heard
    for (const kivtest::LogListener::Event& event : log.events) {
        EXPECT_EQ(event.text.find(L" ms."), std::wstring::npos)
            << std::string(event.text.begin(), event.text.end());
    }
}

TEST_F(NavWorkbenchTest, PropertiesAndPlugsByName) {
    Record values;
    values.setValueByName("_isFullScreen", true);
    // The property name is accepted in lower case, unlike the plug name below, which must match in
    // case.
    EXPECT_EQ(component->setProperty("fullscreenshow", values, kiv::Order::nil()), kiv::RESULT_OK);
    bool fullScreen = false;
    workbench->getFullScreenShow(fullScreen);
    EXPECT_TRUE(fullScreen);
    EXPECT_EQ(component->getPlug("sitemapmainwindow"), nullptr);
    EXPECT_NE(component->getPlug("SiteMapMainWindow"), nullptr);
}

TEST_F(NavWorkbenchTest, AFullScreenRunSavesItsPositionOnlyAtExit) {
    auto* window = kiv::gui::ISiteMapMainWindow::cast(component->getPlug("SiteMapMainWindow"));
    ASSERT_NE(window, nullptr);
    // The name of the temporary directory serves as the settings key, which keeps this geometry
    // apart from other saved positions. The workbench is given the same key, so both write to one
    // entry.
    const std::string name = std::filesystem::path(dir.path()).filename().string();
    std::string settings = name;
    ASSERT_EQ(call(component, "setSettingsName", settings), kiv::RESULT_OK);
    ASSERT_EQ(workbench->setFullScreenShow(true), kiv::RESULT_OK);
    auto place = [&](int width, int height) {
        // Leaves full screen first, so that the size applies to an ordinary window.
        window->showNormal();
        window->setGeometry(40, 40, width, height);
    };
    // What is saved under the name: the size a restore gives a window of another size.
    auto savedSize = [&] {
        // 200 by 150 is a size the test never saves, so getting it back would mean that nothing
        // was restored. The call also leaves the window hidden and resized, so a test must place
        // it again before the next step.
        place(200, 150);
        window->restoreGeometry("kiv", name);
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        window->geometry(left, top, width, height);
        window->setVisible(false);
        return std::pair{width, height};
    };
    place(400, 300);
    ASSERT_EQ(window->saveGeometry("kiv", name), kiv::RESULT_OK);
    ASSERT_EQ(savedSize(), std::pair(400, 300));
    // Notifications of earlier tests still queued go first.
    serveQueues([] { return false; }, std::chrono::milliseconds(300));
    // The window is resized in the loop, which then ends without the exit notification.
    QTimer::singleShot(50, QCoreApplication::instance(), [&] {
        // Runs inside run(), once the loop is serving timers. The 640 by 480 set here must not
        // turn up in the saved size, which stays at 400 by 300.
        place(640, 480);
        QCoreApplication::quit();
    });
    ASSERT_EQ(workbench->run(), kiv::RESULT_OK);
    EXPECT_EQ(savedSize(), std::pair(400, 300)) << "the loop's end saves nothing";
    // The lookup above has restored 400 by 300 and hidden the window, so a new size is needed to
    // recognise a save at exit.
    place(520, 390);
    // The first slot of the argument array carries the number of arguments, here none.
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    kiv::sendNotify(kiv::EventId("kiv.gui.feature.notify.application.exit", ""), none);
    // The notification is delivered by the queue.
    serveQueues([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(savedSize(), std::pair(520, 390)) << "the exit saves";
}

}  // namespace
