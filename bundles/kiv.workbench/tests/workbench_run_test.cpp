// The workbench's start in two steps through a hand-pumped run-later queue, its failure paths,
// the exit, and the plug slots and properties around them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/loglistener.h"
#include "workbenchtesting.h"

namespace {

using workbenchtesting::Journal;
using workbenchtesting::WorkbenchTest;

// A workbench is taken through preparing, starting, failing and exiting, and then through its
// slots, properties and calls to the desktop. The first run() only prepares and leaves the rest in
// the run-later queue, which moves when a test calls kiv_runlater_run, so the state between the
// two steps can be checked. Test components note their calls in the journal, whose order is the
// main evidence; `answers` scripts a returned code and `throwing` names the calls that raise an
// exception. Tests often clear the journal after preparing, so that the expected list begins with
// the queued part.
class WorkbenchRunTest : public WorkbenchTest {
protected:
    // The workbench channel's texts logged while `action` ran.
    template <class Action>
    std::vector<std::wstring> loggedBy(Action action) {
        // The listener must be connected before `action` runs, or the texts are missed. It
        // collects the events of all channels; the filter below keeps the added texts of
        // "workbench", so other logging does not disturb the exact comparisons.
        kivtest::LogListener listener(kiv::Log::instance());
        EXPECT_TRUE(listener.connectAll());
        action();
        std::vector<std::wstring> texts;
        for (const auto& event : listener.events) {
            if (event.kind == "add" && event.channel == L"workbench") texts.push_back(event.text);
        }
        return texts;
    }
};

// The missing desktop is noticed before the applications are touched: `a` is not loaded, and the
// state stays 0, so a later run() would again be a first one.
TEST_F(WorkbenchRunTest, RunWithoutUserInterfaceAnswersZeroAndStaysUnstarted) {
    plugApplication("a");
    EXPECT_EQ(workbench->run(), kiv::RESULT_NONE);
    EXPECT_EQ(workbench->runState(), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(WorkbenchRunTest, FirstRunOnlyPreparesAndTheQueuedItemStartsEverythingInOrder) {
    plugDesktop();
    plugApplication("a");
    plugApplication("b");
    auto* server = make<workbenchtest::TestServer>("kiv.workbenchtest.Server", "server");
    ASSERT_TRUE(workbench->installServer(server));
    // The same server cannot be plugged twice.
    EXPECT_FALSE(workbench->installServer(server));

    EXPECT_EQ(workbench->run(), kiv::RESULT_OK);
    EXPECT_EQ(journal, (Journal{"ui.prepare"}));
    EXPECT_EQ(workbench->runState(), 1);

    kiv_runlater_run();
    // A step is finished for all applications, in the order they were plugged, before the next
    // step begins: "b.load" comes before "a.createViews". The server starts after the
    // applications' steps, and the desktop's own run comes last.
    EXPECT_EQ(journal, (Journal{"ui.prepare", "a.load", "b.load", "a.createViews", "b.createViews",
                                "a.createActions", "b.createActions", "server.start", "ui.run"}));
    EXPECT_EQ(workbench->runState(), 2);
    journal.clear();
    // In state 2 a further run() answers RESULT_OK and does nothing.
    EXPECT_EQ(workbench->run(), kiv::RESULT_OK);
    EXPECT_TRUE(journal.empty());
}

TEST_F(WorkbenchRunTest, DirectSecondRunStartsAtOnceAndTheQueuedItemFindsItStarted) {
    plugDesktop();
    plugApplication("a");
    workbench->run();
    // The second run() does the whole start without waiting for the queue. The item queued by the
    // first run() is still there, and pumping it must not start anything twice.
    EXPECT_EQ(workbench->run(), kiv::RESULT_OK);
    journal.clear();
    kiv_runlater_run();
    EXPECT_TRUE(journal.empty());
}

TEST_F(WorkbenchRunTest, FailedLoadStillRunsEveryStepThenUnloadsAndClosesTheWindow) {
    plugDesktop();
    auto* a = plugApplication("a");
    plugApplication("b");
    auto* server = make<workbenchtest::TestServer>("kiv.workbenchtest.Server", "server");
    workbench->installServer(server);
    // A failed load is remembered, not acted on at once. Both applications and the server go
    // through the remaining steps; then, in place of "ui.run", the applications are unloaded and
    // the window is closed. The state still ends at 2.
    a->answers["load"] = kiv::RESULT_NONE;
    workbench->run();
    journal.clear();
    kiv_runlater_run();
    EXPECT_EQ(journal,
              (Journal{"a.load", "b.load", "a.createViews", "b.createViews", "a.createActions",
                       "b.createActions", "server.start", "a.unload", "b.unload", "window.close"}));
    EXPECT_EQ(workbench->runState(), 2);
}

TEST_F(WorkbenchRunTest, ThrowingRegistrationStopsTheWalkAndIsLogged) {
    plugDesktop();
    auto* a = plugApplication("a");
    plugApplication("b");
    // The exception ends the walk over the applications for this one step, so "b.createViews" is
    // missing. The next step begins a new walk, in which both `a` and `b` create their actions,
    // before the start is given up with unload and close.
    a->throwing = {"createViews"};
    workbench->run();
    journal.clear();
    const auto logged = loggedBy([] { kiv_runlater_run(); });
    EXPECT_EQ(journal, (Journal{"a.load", "b.load", "a.createViews", "a.createActions",
                                "b.createActions", "a.unload", "b.unload", "window.close"}));
    EXPECT_EQ(logged, (std::vector<std::wstring>{L"WorkbenchImpl::registerAppMethod异常"}));
}

TEST_F(WorkbenchRunTest, ThrowingUserInterfaceRunUnloadsAndIsLogged) {
    auto* ui = plugDesktop();
    plugApplication("a");
    // The call is noted before it throws, so "ui.run" appears in the journal. Unlike after a
    // failed load, the applications are unloaded but no "window.close" follows.
    ui->throwing = {"run"};
    workbench->run();
    journal.clear();
    const auto logged = loggedBy([] { kiv_runlater_run(); });
    EXPECT_EQ(journal,
              (Journal{"a.load", "a.createViews", "a.createActions", "ui.run", "a.unload"}));
    EXPECT_EQ(logged, (std::vector<std::wstring>{L"m_UiSlot->run()异常"}));
}

// An accepted exit answers before anything is shut down: the unloading and closing wait in the
// queue until it is pumped. The workbench does not have to be started for this.
TEST_F(WorkbenchRunTest, AcceptedExitQueuesTheShutdownThatUnloadsAndCloses) {
    plugDesktop();
    plugApplication("a");
    EXPECT_EQ(workbench->requestExit(), kiv::RESULT_OK);  // nothing changed: nothing asked
    EXPECT_TRUE(journal.empty());
    kiv_runlater_run();
    EXPECT_EQ(journal, (Journal{"a.unload", "window.close"}));
}

TEST_F(WorkbenchRunTest, ExitWithoutDesktopAnswersZero) {
    EXPECT_EQ(workbench->requestExit(), kiv::RESULT_NONE);
}

TEST_F(WorkbenchRunTest, CurrentApplicationFollowsIdsAndIsClearedOnUnplug) {
    auto* a = plugApplication("a");
    plugApplication("b");
    std::string current;
    EXPECT_EQ(workbench->getCurrentApplication(current), kiv::RESULT_NONE);
    EXPECT_EQ(workbench->setCurrentApplication("b"), kiv::RESULT_OK);
    // An unknown id is refused and leaves "b" current, as the read below shows.
    EXPECT_EQ(workbench->setCurrentApplication("nobody"), kiv::RESULT_NONE);
    EXPECT_EQ(workbench->getCurrentApplication(current), kiv::RESULT_OK);
    EXPECT_EQ(current, "b");
    EXPECT_EQ(workbench->setCurrentApplication("a"), kiv::RESULT_OK);
    // `a` is current when it is released. The place becomes empty instead of passing to `b`, which
    // remains as the one application counted.
    release(a);
    EXPECT_EQ(workbench->getCurrentApplication(current), kiv::RESULT_NONE);
    int count = 0;
    workbench->getApplicationCount(count);
    EXPECT_EQ(count, 1);
}

// The second application of the same id is plugged without displacing the first in the lookup, and
// unplugging it does not disturb the first one's entry either.
TEST_F(WorkbenchRunTest, TwoApplicationsOfOneIdKeepTheFirstUntilItGoes) {
    auto* first = plugApplication("same");
    auto* second = plugApplication("same");
    EXPECT_EQ(workbench->registry().applicationWithId("same"), first);
    workbench->uninstallApplication(second);
    EXPECT_EQ(workbench->registry().applicationWithId("same"), first);
    workbench->uninstallApplication(first);
    EXPECT_EQ(workbench->registry().applicationWithId("same"), nullptr);
}

TEST_F(WorkbenchRunTest, PropertiesByName) {
    kiv::data::Record record("p");
    kiv::Order order;
    // Property names ignore case: "editormodel" is read here and "EditorModel" set below. The
    // model is 1 until it is changed.
    EXPECT_EQ(workbench->getProperty("editormodel", record, order), kiv::RESULT_OK);
    EXPECT_EQ(record.getValueByName("_model").toInt32(), 1);
    kiv::data::Record set("p");
    set.setValueByName("_model", 0);
    auto* ui = plugDesktop();
    EXPECT_EQ(workbench->setProperty("EditorModel", set, kiv::Order()), kiv::RESULT_OK);
    // The first entry comes from plugging the desktop while the model is 1, the second from
    // setting the model to 0. The tabs follow the model at both moments.
    EXPECT_EQ(ui->tabVisibility, (std::vector<bool>{true, false}));
    set.setValueByName("_count", 4);
    // The record carries a "_count", but the application count can only be read; setting it is
    // answered like an unknown name.
    EXPECT_EQ(workbench->setProperty("ApplicationCount", set, kiv::Order()),
              kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(workbench->setProperty("Title", set, kiv::Order()), kiv::RESULT_NO_PROPERTY);
    // This name can be set, so the record without a value gives RESULT_NONE, not
    // RESULT_NO_PROPERTY. Reading it without a current application answers the same way.
    EXPECT_EQ(workbench->setProperty("CurrentApplication", kiv::data::Record("p"), kiv::Order()),
              kiv::RESULT_NONE);
    kiv::Order readOrder;
    EXPECT_EQ(workbench->getProperty("CurrentApplication", record, readOrder), kiv::RESULT_NONE);
    EXPECT_EQ(workbench->getProperty("Unknown", record, readOrder), kiv::RESULT_NO_PROPERTY);
}

TEST_F(WorkbenchRunTest, EmptySlotNameWithoutComponentEmptiesEverySlot) {
    plugDesktop();
    plugApplication("a");
    workbench->installServer(make<workbenchtest::TestServer>("kiv.workbenchtest.Server"));
    workbench->uninstallPlugFromSlot("", nullptr);
    std::vector<kiv::IComponent*> plugged;
    for (const char* slot : {"application", "UI", "server"}) {
        // getPlugs answers whether the slot is known, not whether it holds anything, so it is true
        // for emptied slots. It takes slot names in any case, as "UI" shows.
        EXPECT_TRUE(workbench->getPlugs(slot, plugged)) << slot;
    }
    EXPECT_TRUE(plugged.empty());
    EXPECT_FALSE(workbench->isReady());
}

// `operation` also serves as the key for `answers` and `throwing`, so it must match the desktop's
// note exactly; an empty Feature is noted as "closeEditor ?". `logged` is compared whole, and the
// text of the last row ends differently from the other three.
struct Forwarder {
    const char* operation;  // as the test desktop notes it
    const wchar_t* logged;
    std::function<kiv::RESULT(kiv::workbench::WorkbenchImpl&)> call;
};

TEST_F(WorkbenchRunTest, ForwardersAnswerThreeWithoutDesktopAndZeroAfterAnException) {
    const std::vector<Forwarder> forwarders = {
        {"closeEditor ?", L"WorkbenchImpl::requestCloseEditor异常",
         [](auto& w) { return w.requestCloseEditor(kiv::Feature(), false); }},
        {"closeCurrentEditor", L"WorkbenchImpl::requestCloseCurrentEditor异常",
         [](auto& w) { return w.requestCloseCurrentEditor(true); }},
        {"saveCurrentEditor", L"WorkbenchImpl::requestSaveCurrentEditor异常",
         [](auto& w) { return w.requestSaveCurrentEditor(true); }},
        {"saveAsCurrentEditor", L"WorkbenchImpl::requestSaveAsCurrentEditor",
         [](auto& w) { return w.requestSaveAsCurrentEditor(true); }},
    };
    for (const Forwarder& forwarder : forwarders) {
        // Without a desktop there is nothing to close or save, and these calls count as done.
        EXPECT_EQ(forwarder.call(*workbench), kiv::RESULT_OK) << forwarder.operation;
    }
    auto* ui = plugDesktop();
    for (const Forwarder& forwarder : forwarders) {
        SCOPED_TRACE(forwarder.operation);
        // The desktop's own code comes back unchanged; only an exception is turned into
        // RESULT_NONE.
        ui->answers[forwarder.operation] = kiv::RESULT_NO_SERVICE;
        EXPECT_EQ(forwarder.call(*workbench), kiv::RESULT_NO_SERVICE);
        ui->throwing = {forwarder.operation};
        // Preset to RESULT_OK, so the RESULT_NONE expected below has to come from the call.
        kiv::RESULT result = kiv::RESULT_OK;
        const auto logged = loggedBy([&] { result = forwarder.call(*workbench); });
        EXPECT_EQ(result, kiv::RESULT_NONE);
        EXPECT_EQ(logged, (std::vector<std::wstring>{forwarder.logged}));
    }
}

// A component has to be of the slot's kind: the plain one is refused as server, desktop and
// application alike. The refused servers leave "Server" empty but known, whereas "Other" is no
// slot, and getPlugs answers false.
TEST_F(WorkbenchRunTest, OnlyNetworkServersArePluggedAsServers) {
    EXPECT_FALSE(workbench->installServer(make<kiv::IComponent>("kiv.workbenchtest.Plain")));
    EXPECT_FALSE(workbench->installServer(nullptr));
    EXPECT_FALSE(
        workbench->installPlugToSlot("Ui", make<kiv::IComponent>("kiv.workbenchtest.Plain")));
    EXPECT_FALSE(workbench->installPlugToSlot("Application",
                                              make<kiv::IComponent>("kiv.workbenchtest.Plain")));
    std::vector<kiv::IComponent*> servers;
    EXPECT_TRUE(workbench->getPlugs("Server", servers));
    EXPECT_TRUE(servers.empty());
    EXPECT_FALSE(workbench->getPlugs("Other", servers));
}

// What a removal leaves in each slot ("Application", "Ui", "Server") of a workbench holding an
// application, a desktop and a server.
struct Removal {
    const char* slot;
    const char* component;  // "none", "app", "ui", "otherUi", "server", "plain"
    // Names are listed in the order in which the slots are read back: application, desktop,
    // server.
    std::vector<const char*> left;
};

// With an empty slot name the component decides, and it must be the one held: "otherUi" removes
// nothing. With a name, "Application" empties when no component is given and ignores one it does
// not hold, while "Ui" empties in either case. So {"Ui", "otherUi"} leaves the application and the
// server.
TEST_F(WorkbenchRunTest, RemovalsEmptyTheSlotsTheirNameAndComponentReach) {
    const std::vector<Removal> removals = {
        {"", "none", {}},
        {"", "app", {"ui", "server"}},
        {"", "ui", {"app", "server"}},
        {"", "otherUi", {"app", "ui", "server"}},  // only the desktop held is taken out
        {"", "server", {"app", "ui"}},
        {"", "plain", {"app", "ui", "server"}},
        {"Ui", "otherUi", {"app", "server"}},  // a named removal empties "Ui" whatever it gives
        {"Ui", "plain", {"app", "server"}},
        {"Application", "plain", {"app", "ui", "server"}},
        {"Application", "none", {"ui", "server"}},
        {"Server", "app", {"app", "ui", "server"}},
        {"ui", "none", {"app", "ui", "server"}},  // names match exactly
        {"Other", "none", {"app", "ui", "server"}},
    };
    for (const Removal& removal : removals) {
        SCOPED_TRACE(std::string(removal.slot) + " / " + removal.component);
        // New components for each row, under the names the table uses. Table names have to match
        // these keys, since operator[] yields null for an unknown key and the row would then act
        // like "none".
        std::map<std::string, kiv::IComponent*> parts = {
            {"none", nullptr},
            {"app", make<kiv::IComponent>("kiv.workbenchtest.Application")},
            {"ui", make<kiv::IComponent>("kiv.workbenchtest.Ui")},
            {"otherUi", make<kiv::IComponent>("kiv.workbenchtest.Ui")},
            {"server", make<kiv::IComponent>("kiv.workbenchtest.Server")},
            {"plain", make<kiv::IComponent>("kiv.workbenchtest.Plain")},
        };
        ASSERT_TRUE(workbench->installPlugToSlot("Application", parts["app"]));
        ASSERT_TRUE(workbench->installPlugToSlot("Ui", parts["ui"]));
        ASSERT_TRUE(workbench->installPlugToSlot("Server", parts["server"]));
        workbench->uninstallPlugFromSlot(removal.slot, parts[removal.component]);
        std::vector<kiv::IComponent*> left;
        // getPlugs appends to the vector instead of replacing its content, so `left` gathers the
        // three slots in order and can be compared in one go.
        for (const char* slot : {"Application", "Ui", "Server"}) {
            EXPECT_TRUE(workbench->getPlugs(slot, left)) << slot;
        }
        std::vector<kiv::IComponent*> expected;
        for (const char* name : removal.left) expected.push_back(parts[name]);
        EXPECT_EQ(left, expected);
        // Whatever the row left plugged is taken out, so that the next round starts with empty
        // slots.
        workbench->uninstallPlugFromSlot("", nullptr);
    }
}

TEST_F(WorkbenchRunTest, ADesktopReplacesTheOneBeforeAndSlotNamesAreExact) {
    auto* first = make<kiv::IComponent>("kiv.workbenchtest.Ui");
    auto* second = make<kiv::IComponent>("kiv.workbenchtest.Ui");
    // Installing matches the slot name exactly, so "ui" is refused here, although reading further
    // down accepts both "UI" and "ui".
    EXPECT_FALSE(workbench->installPlugToSlot("ui", first));
    EXPECT_FALSE(workbench->installPlugToSlot("Ui", nullptr));
    ASSERT_TRUE(workbench->installPlugToSlot("Ui", first));
    // No uninstalling is needed in between: the slot holds one desktop, and the second pushes out
    // the first.
    ASSERT_TRUE(workbench->installPlugToSlot("Ui", second));
    std::vector<kiv::IComponent*> plugged;
    EXPECT_TRUE(workbench->getPlugs("UI", plugged));
    EXPECT_EQ(plugged, (std::vector<kiv::IComponent*>{second}));
    EXPECT_EQ(workbench->getPlug("ui"), second);
}

}  // namespace
