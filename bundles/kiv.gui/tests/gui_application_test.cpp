// The application component: one per program, its properties by name, its event loop, and the
// bridge that runs the runtime's run-later queue and timers on that loop.

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "guitestsupport.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::Order;
using kiv::RESULT;
using kiv::data::Record;

constexpr int kProducers = 4;
constexpr int kItemsEach = 50000;
// The span must exceed kItemsEach, or the numbers of two producers would overlap. Item 7 of
// producer 2 is 2000007, and the largest value, 3049999, fits an int.
constexpr int kSpan = 1000000;  // the sink's value = producer * kSpan + sequence number

struct Summary {
    int items = 0;
    int runs = 0;
    int outOfOrder = 0;
};

Summary summaryOf(kiv::IComponent* sink) {
    Summary summary;
    // The sink writes through these addresses, so their order is part of the call. The zeros
    // remain if nothing is written.
    call(sink, "summary", {&summary.items, &summary.runs, &summary.outOfOrder});
    return summary;
}

void produce(kiv::IComponent* sink, int producer, int count) {
    for (int i = 0; i < count; ++i) {
        const kiv::data::Variant value(producer * kSpan + i);
        add_runlater(sink, &value);
    }
}

TEST(GuiApplication, OneApplicationServesEveryRequest) {
    kiv::IComponent* first = guitest::application();
    ASSERT_NE(first, nullptr);
    Made parent("kiv.guitest.Probe");
    // Asking with a parent yields the same object, and the next check shows that it was not put
    // under that parent.
    EXPECT_EQ(kiv::createComponent(std::string("kiv.gui.Application"), parent.get()), first);
    EXPECT_EQ(first->parent(), nullptr);
    first->release();  // a singleton stays
    EXPECT_EQ(guitest::application(), first);
    EXPECT_TRUE(first->isReady());
    EXPECT_EQ(reinterpret_cast<QCoreApplication*>(first->owner()), QCoreApplication::instance());
}

TEST(GuiApplication, PropertiesByName) {
    kiv::IComponent* app = guitest::application();
    Record css;
    css.setValueByName("css", "QWidget { color: red; }");
    css.setValueByName("_style", "ignored");
    // The record holds two candidate keys; the order names "css", so that value has to win over
    // "_style". It is read back under "_style", and with the property name in another case.
    EXPECT_EQ(app->setProperty("StyleSheet", css, Order("css")), kiv::RESULT_OK);
    Record out;
    EXPECT_EQ(app->getProperty("STYLESHEET", out, Order::nil()), kiv::RESULT_OK);
    std::string style;
    EXPECT_TRUE(out.getValueByName("_style", style));
    EXPECT_EQ(style, "QWidget { color: red; }");
    // The shared nil order was passed where getProperty takes its order argument, so this checks
    // that the call left nothing in it.
    EXPECT_EQ(Order::nil().count(), 0);

    Made widget("kiv.gui.Widget");
    Made icon("kiv.gui.Icon");
    // Ordinary memory whose address is passed as if it were a component; the setter has to
    // recognise that it is none.
    long long storage = 0;
    // The icon travels as a number holding a component's address, so the setter must sort out
    // zero, a component of the wrong kind, an address of something else, and a real icon.
    struct Case {
        const char* name;
        unsigned long long icon;
        RESULT expected;
    };
    const Case cases[] = {
        {"windowicon", 0, kiv::RESULT_NONE},  // no component
        {"WindowIcon", reinterpret_cast<uintptr_t>(widget.get()), kiv::RESULT_NONE},  // no icon
        {"WindowIcon", reinterpret_cast<uintptr_t>(&storage), kiv::RESULT_NONE},      // forged
        {"WindowIcon", reinterpret_cast<uintptr_t>(icon.get()), kiv::RESULT_OK},
    };
    for (const Case& c : cases) {
        Record values;
        values.setValueByName("_icon", c.icon);
        EXPECT_EQ(app->setProperty(c.name, values, Order::nil()), c.expected) << c.icon;
    }
    Record untouched;
    Order order;
    // The icon can be set but not read: the answer is RESULT_NO_PROPERTY, and neither the record
    // nor the order gains anything.
    EXPECT_EQ(app->getProperty("WindowIcon", untouched, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(untouched.propertyCount(), 0u);
    EXPECT_EQ(order.count(), 0);
    // These names are not properties of the application, so both directions must refuse them.
    for (const char* widgetName : {"Geometry", "Id", "Label"}) {
        EXPECT_EQ(app->setProperty(widgetName, css, Order::nil()), kiv::RESULT_NO_PROPERTY);
        EXPECT_EQ(app->getProperty(widgetName, untouched, order), kiv::RESULT_NO_PROPERTY);
    }
    Record empty;
    // A record carrying no value is answered with RESULT_NONE, whereas the one below, which has a
    // "_style" value, is accepted.
    EXPECT_EQ(app->setProperty("StyleSheet", empty, Order::nil()), kiv::RESULT_NONE);
    Record none;
    none.setValueByName("_style", "");
    EXPECT_EQ(app->setProperty("StyleSheet", none, Order::nil()), kiv::RESULT_OK);
}

TEST(GuiApplication, ExecAnswers3WhateverTheLoopsExitCode) {
    kiv::IComponent* app = guitest::application();
    // Queued before exec and run by the loop itself, since an exit called before the loop starts
    // would not end it. The 5 must not show up as the result of the call.
    QTimer::singleShot(0, [] { QCoreApplication::exit(5); });
    EXPECT_EQ(call(app, "exec"), kiv::RESULT_OK);
    EXPECT_EQ(call(app, "beep"), kiv::RESULT_OK);
}

// A widget that counts the context-menu requests reaching it.
class MenuCounter : public QWidget {
public:
    int requests = 0;

protected:
    // The base class is not called, so a request is counted and goes no further.
    void contextMenuEvent(QContextMenuEvent*) override { ++requests; }
};

TEST(GuiApplication, ContextMenusAtANegativePositionAreSwallowed) {
    guitest::application();
    MenuCounter widget;
    struct Case {
        QPoint at;
        int reached;
    };
    // The middle case shows that one negative coordinate is enough, and the last that zero still
    // counts as a valid position.
    const Case cases[] = {{QPoint(-1, -1), 0}, {QPoint(-1, 5), 0}, {QPoint(0, 0), 1}};
    for (const Case& c : cases) {
        widget.requests = 0;
        QContextMenuEvent event(QContextMenuEvent::Mouse, c.at);
        // sendEvent delivers before it returns and passes through the application object, so the
        // count can be checked at once without turning the loop.
        QCoreApplication::sendEvent(&widget, &event);
        EXPECT_EQ(widget.requests, c.reached) << c.at.x() << "," << c.at.y();
    }
}

// Items queued from several threads before the loop turns come in one run, each once and in
// the order of its producer.
TEST(GuiRunLater, ABurstFromSeveralThreadsIsOneRun) {
    guitest::application();
    guitest::spin(10);  // earlier wake-ups are served
    Made sink("kiv.guitest.Sink");
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) producers.emplace_back(produce, sink.get(), p, kItemsEach);
    // Joining before the loop turns means that all 200000 items are waiting when the first run
    // starts. The check for exactly one run depends on this.
    for (std::thread& producer : producers) producer.join();
    EXPECT_TRUE(guitest::waitUntil(
        [&] { return summaryOf(sink.get()).items == kProducers * kItemsEach; }, 60000));
    const Summary summary = summaryOf(sink.get());
    EXPECT_EQ(summary.items, kProducers * kItemsEach);
    EXPECT_EQ(summary.runs, 1);
    EXPECT_EQ(summary.outOfOrder, 0);
}

TEST(GuiRunLater, ItemsProducedWhileTheLoopRunsArriveOnceInOrder) {
    kiv::IComponent* app = guitest::application();
    Made sink("kiv.guitest.Sink");
    // The total of 200000 is told to the sink beforehand, as the sink is what ends the loop below.
    int quitAt = kProducers * kItemsEach;
    ASSERT_EQ(call(sink.get(), "quitAfter", {&quitAt}), kiv::RESULT_OK);
    std::vector<std::thread> producers;
    // The threads start from inside the running loop, so producing and delivering overlap. The
    // vector is filled on this thread during exec and joined after it, hence the capture by
    // reference.
    QTimer::singleShot(0, [&] {
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back(produce, sink.get(), p, kItemsEach);
        }
    });
    // Should items get lost, the loop still ends and the counts below fail, instead of the test
    // hanging.
    QTimer::singleShot(120000, [] { QCoreApplication::quit(); });  // a bound, never reached
    EXPECT_EQ(call(app, "exec"), kiv::RESULT_OK);
    for (std::thread& producer : producers) producer.join();
    const Summary summary = summaryOf(sink.get());
    EXPECT_EQ(summary.items, kProducers * kItemsEach);
    EXPECT_EQ(summary.outOfOrder, 0);
    // How many runs are needed depends on thread scheduling, so only a lower bound can be checked.
    EXPECT_GE(summary.runs, 1);
}

TEST(GuiRunLater, ItemsQueuedDuringARunArriveInALaterRun) {
    guitest::application();
    Made sink("kiv.guitest.Sink");
    const kiv::data::Variant ask(-1);  // the sink queues -2 for itself when it gets -1
    ASSERT_TRUE(add_runlater(sink.get(), &ask));
    int first = 0;
    int second = 0;
    // Run numbers start above 0, so 0 stands for a value that has not arrived. Waiting for -2 is
    // enough, because it is queued only after -1 has been delivered.
    EXPECT_TRUE(guitest::waitUntil([&] {
        int minusTwo = -2;
        call(sink.get(), "runOfValue", {&minusTwo, &second});
        return second != 0;
    }));
    int minusOne = -1;
    call(sink.get(), "runOfValue", {&minusOne, &first});
    EXPECT_GT(first, 0);
    // Strictly greater: an equal number would mean that the run had also taken in the item queued
    // while it was going on.
    EXPECT_GT(second, first);
}

class GuiTimers : public ::testing::Test {
protected:
    void SetUp() override {
        guitest::application();
        // Timers left by an earlier test may need a few turns of the loop to go. The tests then
        // compare with the baseline, so they check differences and not absolute counts.
        guitest::waitUntil([] { return guitest::timerTasks() == 0; });
        baseline_ = guitest::timerTasks();
    }
    // The text selects the records: "runlater 7" counts one payload, while plain "runlater" counts
    // deliveries of any payload.
    int runlaterRecords(kiv::IComponent* spy, const wchar_t* text) {
        return guitest::countRecords(spy, text);
    }
    int baseline_ = 0;
};

TEST_F(GuiTimers, RequestsWithoutIntervalComponentOrPayloadAreRefused) {
    Made spy("kiv.guitest.Spy");
    const kiv::data::Variant value(1);
    long long storage = 0;
    auto* forged = reinterpret_cast<kiv::IComponent*>(&storage);
    struct Case {
        const char* name;
        int interval;
        kiv::IComponent* component;
        const kiv::data::Variant* payload;
    };
    // Each row spoils a single argument and keeps the others usable, so a refusal can be put down
    // to that one.
    const Case cases[] = {
        {"no interval", 0, spy.get(), &value},
        {"no component", 10, nullptr, &value},
        {"no payload", 10, spy.get(), nullptr},
        {"a dead component", 10, forged, &value},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(add_timer_runlater(c.interval, c.component, c.payload)) << c.name;
        EXPECT_FALSE(add_persistent_timer_runlater(c.interval, c.component, c.payload)) << c.name;
    }
    // A refusal must also leave no timer behind, for either kind of request.
    EXPECT_EQ(guitest::timerTasks(), baseline_);
}

TEST_F(GuiTimers, AOneShotTimerDeliversOnceAndGoes) {
    Made spy("kiv.guitest.Spy");
    const kiv::data::Variant value(7);
    ASSERT_TRUE(add_timer_runlater(10, spy.get(), &value));
    // Checked before the loop turns: the timer is registered by the time the request returns.
    EXPECT_EQ(guitest::timerTasks(), baseline_ + 1);
    EXPECT_TRUE(guitest::waitUntil([&] { return runlaterRecords(spy.get(), L"runlater 7") == 1; }));
    // The delivery and the removal of the timer are awaited separately, so the test does not rely
    // on both being visible at the same moment.
    EXPECT_TRUE(guitest::waitUntil([&] { return guitest::timerTasks() == baseline_; }));
    // Further turns of the loop would let a second delivery show itself.
    guitest::spin(40);
    EXPECT_EQ(runlaterRecords(spy.get(), L"runlater"), 1);
}

TEST_F(GuiTimers, AOneShotTimerWhoseTargetWentDeliversNothing) {
    Made spy("kiv.guitest.Spy");
    const kiv::data::Variant value(8);
    ASSERT_TRUE(add_timer_runlater(20, spy.get(), &value));
    // The loop has not turned since the request, so the target goes before the timer can fire. The
    // sign of success is the timer count returning to the baseline.
    spy.release();
    EXPECT_TRUE(guitest::waitUntil([&] { return guitest::timerTasks() == baseline_; }));
}

TEST_F(GuiTimers, ARepeatingTimerKeepsItsFirstRequestUntilRemoved) {
    Made spy("kiv.guitest.Spy");
    const kiv::data::Variant first(1);
    const kiv::data::Variant second(2);
    ASSERT_TRUE(add_persistent_timer_runlater(10, spy.get(), &first));
    // The request is answered with true although it changes nothing: the count stays one above the
    // baseline, and neither the interval 5 nor the payload 2 takes effect.
    ASSERT_TRUE(add_persistent_timer_runlater(5, spy.get(), &second));  // already has one
    EXPECT_EQ(guitest::timerTasks(), baseline_ + 1);
    // Three deliveries rule out a timer that fires only once.
    EXPECT_TRUE(guitest::waitUntil([&] { return runlaterRecords(spy.get(), L"runlater 1") >= 3; }));
    EXPECT_EQ(runlaterRecords(spy.get(), L"runlater 2"), 0);

    remove_persistent_timer_runlater(spy.get());
    EXPECT_TRUE(guitest::waitUntil([&] { return guitest::timerTasks() == baseline_; }));
    // Read only after the timer has gone, so a delivery made while waiting is not mistaken for a
    // late one.
    const int delivered = runlaterRecords(spy.get(), L"runlater");
    guitest::spin(40);
    EXPECT_EQ(runlaterRecords(spy.get(), L"runlater"), delivered);
    // Removed, the component may ask again.
    EXPECT_TRUE(add_persistent_timer_runlater(10, spy.get(), &second));
    EXPECT_TRUE(guitest::waitUntil([&] { return runlaterRecords(spy.get(), L"runlater 2") >= 1; }));
    // A repeating timer does not end by itself while its target lives, so the test takes it down.
    remove_persistent_timer_runlater(spy.get());
}

TEST_F(GuiTimers, ARepeatingTimerWhoseTargetWentLeavesAtItsNextFiring) {
    Made spy("kiv.guitest.Spy");
    const kiv::data::Variant value(3);
    ASSERT_TRUE(add_persistent_timer_runlater(10, spy.get(), &value));
    EXPECT_TRUE(guitest::waitUntil([&] { return runlaterRecords(spy.get(), L"runlater 3") >= 1; }));
    // The target goes without removing its timer, which therefore still exists here and has to
    // drop out by itself; hence the wait.
    spy.release();
    EXPECT_TRUE(guitest::waitUntil([&] { return guitest::timerTasks() == baseline_; }));
}

TEST_F(GuiTimers, RequestsFromAnotherThreadAreServedOnTheGuiThread) {
    Made spy("kiv.guitest.Spy");
    const kiv::data::Variant value(9);
    bool accepted = false;
    // The thread runs no event loop of its own, so the delivery has to come from the loop that
    // waitUntil turns on this thread.
    std::thread requester([&] { accepted = add_timer_runlater(10, spy.get(), &value); });
    // The join orders the write to accepted before the read below, so a plain bool will do. It
    // also keeps the captured locals alive for as long as the thread uses them.
    requester.join();
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(guitest::waitUntil([&] { return runlaterRecords(spy.get(), L"runlater 9") == 1; }));
    EXPECT_TRUE(guitest::waitUntil([&] { return guitest::timerTasks() == baseline_; }));
}

}  // namespace
