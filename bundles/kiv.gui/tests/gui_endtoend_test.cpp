// A whole program's life with the GUI bundle, in a fresh process: the bundle from the run tree,
// the application and a widget made by id and set up by name, the widget's action heard by a
// listener, workers feeding the run-later queue while the event loop runs, a timer that quits
// it, and the bundle's stop announcing the exit and leaving nothing behind (the process ends
// under the leak checker).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "guitestsupport.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/order.h"
#include "kiv/component/signaldefine.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/tasks/runlater.h"

namespace {

using guitest::call;
using kiv::Order;
using kiv::data::Record;

// 4 * 10000 = 40000 items in all. Each producer's values start at its number times 1000000, so
// kItemsEach must stay below that or the ranges would overlap.
constexpr int kProducers = 4;
constexpr int kItemsEach = 10000;

// A scenario reports through its process's exit status, so failures are counted and printed to
// stderr instead of using gtest's checks. A failed check does not stop the run, and later ones
// still report.
class Checks {
public:
    void operator()(bool ok, const char* what) {
        if (ok) return;
        ++failures_;
        std::fprintf(stderr, "failed: %s\n", what);
    }
    int status() const { return failures_ == 0 ? 0 : 1; }

private:
    int failures_ = 0;
};

// Looks for a part of a record, so a caller can leave out text that varies, as with the log lines.
bool hasRecord(kiv::IComponent* spy, const std::wstring& text) {
    for (const std::wstring& record : guitest::records(spy)) {
        if (record.find(text) != std::wstring::npos) return true;
    }
    return false;
}

int endToEnd() {
    Checks check;
    // Set before the application is made, so the Chinese locale checked later cannot have come
    // from the environment.
    setenv("LC_ALL", "en_US.UTF-8", 1);  // an English environment
    // The runtime runs no notification table of its own yet: the exit notification needs one.
    static kiv::EventSlot notifications(false);
    // The slot is static so that the lambda can name it without a capture, and so that it outlives
    // this function. It is installed before the bundles are loaded.
    kiv::componentServices().notifyTable = [] { return &notifications; };
    guitest::loadBundles();
    kiv::IComponent* spy = kiv::createComponent(std::string("kiv.guitest.Spy"), nullptr);
    check(spy != nullptr, "the spy is made");
    if (spy == nullptr) return 1;
    check(kiv::connectNotify(kiv::EventId("kiv.gui.feature.notify.application.exit", ""), spy,
                             "onApplicationExit", false),
          "the spy listens to the exit");
    // The bundle defines the exit for its features: a listener's subscription finds it.
    std::string key = "unread";
    std::string ps;
    std::string topic;
    check(kiv::findNotifyDefine("kiv.gui.feature.notify.application.exit", key, ps, topic) &&
              key.empty() && topic.empty(),
          "the exit notification is defined, without arguments or topic");
    // So is the previewers' loaded signal, with the key its senders and listeners use.
    bool response = true;
    check(kiv::findSignalDefine("kiv.gui.feature.signal.preview.loaded", key, ps, response) &&
              key == "#C !7" && !response,
          "the previewers' loaded signal is defined with its key");
    // Connected before the application exists and kept until after the unloading, because the last
    // checks read lines logged when the bundle stops.
    check(kiv::logConnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, spy, "onLogRecord"),
          "the spy reads the log");

    kiv::IComponent* app = guitest::application();
    check(app != nullptr && app->isReady(), "the application is made by id");
    check(QLocale().language() == QLocale::Chinese && QLocale().country() == QLocale::China,
          "Qt's default locale is Chinese in an English environment");
    kiv::IComponent* widget = kiv::createComponent(std::string("kiv.gui.Widget"), nullptr);
    check(widget != nullptr && widget->isReady(), "the widget is made by id");
    // Everything below uses both components, so the scenario gives up here with a failing status.
    if (app == nullptr || widget == nullptr) return 1;

    Record label;
    label.setValueByName("_label", std::wstring(L"端到端"));
    check(widget->setProperty("Label", label, Order::nil()) == kiv::RESULT_OK, "Label set");
    Record geometry;
    geometry.setValueByName("_left", 30);
    geometry.setValueByName("_top", 40);
    geometry.setValueByName("_width", 200);
    geometry.setValueByName("_height", 100);
    check(widget->setProperty("geometry", geometry, Order::nil()) == kiv::RESULT_OK,
          "Geometry set");
    Record style;
    style.setValueByName("_style", "QWidget { background: white; }");
    check(widget->setProperty("StyleSheet", style, Order::nil()) == kiv::RESULT_OK,
          "StyleSheet set");
    check(call(widget, "show") == kiv::RESULT_OK, "show called by name");
    QWidget* ui = guitest::qtWidget(widget);
    check(ui->isVisible() && ui->size() == QSize(200, 100), "the widget is shown at its size");
    std::wstring shown;
    check(call(widget, "getLabel", {&shown}) == kiv::RESULT_OK && shown == L"端到端",
          "getLabel called by name");

    check(kiv::connectSignal(
              widget,
              kiv::EventId("kiv.common.feature.signal.action.exec", "~ZCkiv.common.feature.Action"),
              spy, "onActionExec", false),
          "the spy listens to the widget's action");
    Record handle;
    Order order;
    unsigned long long number = 0;
    check(widget->getProperty("ActionHandle", handle, order) == kiv::RESULT_OK &&
              handle.getValueByName("_handle", number),
          "ActionHandle read by name");
    // The property gives a number, and the lookup turns it back into the action. Running that
    // directly stands in for a click.
    kiv::Action* action = kiv::findActionHandle(number);
    check(action != nullptr, "the handle names the widget's action");
    if (action != nullptr) action->runAction();
    check(hasRecord(spy, L"exec kiv.gui.Widget"), "the action's run reached the spy");

    // Workers feed the queue while the loop runs; a timer quits once all arrived.
    kiv::IComponent* sink = kiv::createComponent(std::string("kiv.guitest.Sink"), nullptr);
    std::vector<std::thread> workers;
    // A zero timer fires only once the event loop runs, so the workers start inside exec and
    // compete with a live loop.
    QTimer::singleShot(0, [&] {
        for (int p = 0; p < kProducers; ++p) {
            // The lambda copies p, because the loop variable changes and ends while the thread is
            // still running.
            workers.emplace_back([sink, p] {
                for (int i = 0; i < kItemsEach; ++i) {
                    // The value holds both the producer and the item's place: producer 2, item 5
                    // gives 2000005. That makes it possible to judge the order for each producer
                    // separately.
                    const kiv::data::Variant value(p * 1000000 + i);
                    add_runlater(sink, &value);
                }
            });
        }
    });
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        int items = 0, runs = 0, outOfOrder = 0;
        call(sink, "summary", {&items, &runs, &outOfOrder});
        // Quits when all 40000 have arrived. Otherwise it gives up after 6000 polls of 10 ms,
        // about a minute, so a lost item becomes a failed check and not a hang.
        if (items == kProducers * kItemsEach || ++polls > 6000) call(app, "quit");
    });
    poll.start(10);
    check(call(app, "exec") == kiv::RESULT_OK, "exec answers 3");
    // The poll's handler uses the sink, so the timer must be stopped before the sink is released.
    poll.stop();
    // After a timeout the workers may still be adding items for the sink, so they are joined
    // before it is released.
    for (std::thread& worker : workers) worker.join();
    int items = 0, runs = 0, outOfOrder = 0;
    call(sink, "summary", {&items, &runs, &outOfOrder});
    check(items == kProducers * kItemsEach, "every item arrived");
    check(outOfOrder == 0, "each producer's items came in order");

    // Sink and widget go before the bundles are unloaded. The spy stays, since it must still hear
    // the exit and the final log lines.
    sink->release();
    widget->release();
    guitest::unloadBundles();
    check(QCoreApplication::instance() == nullptr, "the stop deleted the Qt application");
    check(hasRecord(spy, L"exit with application"), "the exit was announced before the end");
    check(hasRecord(spy, L"log Timer|[bundles/kiv.gui/kiv.gui/ApplicationImpl , "),
          "the timer tasks were counted");
    check(hasRecord(spy, L"Timer count = 0"), "no timer task was left");
    // The log must stop calling the spy before the spy is released.
    kiv::logDisconnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, spy, "onLogRecord");
    spy->release();
    return check.status();
}

// Work queued while another host's callback was installed (one that never runs the queue) is
// run once the application's bridge takes over.
int queuedBeforeTheApplication() {
    Checks check;
    guitest::loadBundles();
    // The empty callback ignores the wake-up for the item below, so it stays in the queue.
    kiv_runlater_set_callback([] {});
    kiv::IComponent* spy = kiv::createComponent(std::string("kiv.guitest.Spy"), nullptr);
    const kiv::data::Variant value(42);
    // The item is added only if the spy was made, and both parts must succeed for the check to
    // pass.
    check(spy != nullptr && add_runlater(spy, &value), "the item is queued");
    check(guitest::application() != nullptr, "the application is made");
    // Nothing more is added to the queue, so the item can only be run because the application
    // picks up what was already waiting.
    check(guitest::waitUntil([&] { return hasRecord(spy, L"runlater 42"); }),
          "the item was run without a new wake-up");
    if (spy != nullptr) spy->release();
    guitest::unloadBundles();
    return check.status();
}

// Runs while the program's globals are set up, before main, so a process started for a scenario
// can already find it by name. If the first registration fails the second is skipped, and both
// tests stop at their first line.
const bool endToEndScenariosRegistered =
    guitest::registerScenario("end-to-end", &endToEnd) &&
    guitest::registerScenario("queued-before", &queuedBeforeTheApplication);

TEST(GuiEndToEnd, AProgramsWholeLife) {
    ASSERT_TRUE(endToEndScenariosRegistered);
    std::string output;
    // The exit status is 0 only if every check passed. The captured output is printed on failure
    // and holds the "failed:" lines.
    EXPECT_EQ(guitest::runScenarioProcess("end-to-end", output), 0) << output;
}

TEST(GuiEndToEnd, WorkQueuedBeforeTheApplicationIsRun) {
    ASSERT_TRUE(endToEndScenariosRegistered);
    std::string output;
    EXPECT_EQ(guitest::runScenarioProcess("queued-before", output), 0) << output;
}

}  // namespace
