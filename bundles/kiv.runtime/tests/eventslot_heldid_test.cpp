/*
 * Keeps one EventId object through a whole test and checks that each send with it reaches exactly
 * the listeners connected at that moment. Between sends the tests connect, disconnect and release
 * probes, alternate between events or between two senders, and change the table during a delivery.
 * The journal then shows by value which send reached which slot, so a target left over from an
 * earlier state would appear as an extra line. The last test shares one id between threads that
 * each own their sender and listeners.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "eventslot_testkit.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/icomponent.h"

namespace {

using kiv::EventId;
using kiv::RESULT;
using kivtest::Journal;
using kivtest::Probe;
using kivtest::ProbeClass;

// Every send, connect and disconnect uses one id kept for the whole test, as components do.
using HeldIdTest = kivtest::ProbeTest;

using V = std::vector<std::string>;

// Each send carries the next number, so the lists at the end can be read against the steps. Value
// 3, for example, comes right after a gained onOther and shows up twice for a and once for b.
TEST_F(HeldIdTest, EveryChangeShowsInTheNextSend) {
    const EventId ping = ProbeClass::ping();
    Probe* s = make("s");
    Probe* a = make("a");
    Probe* b = make("b");
    EXPECT_EQ(send(s, ping, 0), kiv::RESULT_NO_LISTENER);
    connect(s, ping, a, "onInt");
    send(s, ping, 1);
    connect(s, ping, b, "onInt");
    send(s, ping, 2);
    connect(s, ping, a, "onOther");
    send(s, ping, 3);
    s->runtimeData().disconnectEventListener(ping, a, "onInt");
    send(s, ping, 4);
    s->runtimeData().disconnectEventListener(b);
    send(s, ping, 5);
    s->runtimeData().disconnectEventListener(ping, a, "onOther");  // event erased
    EXPECT_EQ(send(s, ping, 6), kiv::RESULT_NO_LISTENER);
    // Another event's list may take the freed memory.
    const EventId tick = ProbeClass::tick();
    connect(s, tick, a, "onNothing");
    s->runtimeData().sendEvent(tick, nullptr);
    // The event returns with another listener and another slot than it had before it was erased. A
    // target remembered from then would put a 7 into the list of a.
    connect(s, ping, b, "onOther");
    send(s, ping, 7);
    EXPECT_EQ(heard("a"), (V{"onInt:1", "onInt:2", "onInt:3", "onOther:3", "onOther:4", "onOther:5",
                             "onNothing:0"}));
    EXPECT_EQ(heard("b"), (V{"onInt:2", "onInt:3", "onInt:4", "onOther:7"}));
}

TEST_F(HeldIdTest, ReleasedListenersAndANewOne) {
    const EventId ping = ProbeClass::ping();
    Probe* s = make("s");
    Probe* a = make("a");
    Probe* b = make("b");
    connect(s, ping, a, "onInt");
    connect(s, ping, b, "onInt");
    EXPECT_EQ(send(s, ping, 1), kiv::RESULT_OK);
    b->release();
    // Two sends follow the release: the first one meets the dead listener, the second one meets
    // the table as the first left it. The same pair follows the release of a.
    EXPECT_EQ(send(s, ping, 2), kiv::RESULT_OK);
    EXPECT_EQ(send(s, ping, 3), kiv::RESULT_OK);
    a->release();
    EXPECT_EQ(send(s, ping, 4), kiv::RESULT_NO_LISTENER);
    EXPECT_EQ(send(s, ping, 5), kiv::RESULT_NO_LISTENER);
    Probe* c = make("c");
    // Connecting has to work again after the signal has twice answered that nobody listens.
    connect(s, ping, c, "onInt");
    EXPECT_EQ(send(s, ping, 6), kiv::RESULT_OK);
    EXPECT_EQ(heard("a"), (V{"onInt:1", "onInt:2", "onInt:3"}));
    EXPECT_EQ(heard("b"), (V{"onInt:1"}));
    EXPECT_EQ(heard("c"), (V{"onInt:6"}));
}

TEST_F(HeldIdTest, ChangesAndSendsInsideADelivery) {
    const EventId ping = ProbeClass::ping();
    Probe* s = make("s");
    Probe* a = make("a");
    Probe* b = make("b");
    Probe* late = make("late");
    connect(s, ping, a, "onInt");
    connect(s, ping, b, "onInt");
    int round = 0;
    a->onSlot = [&](const std::string&, void**) {
        // The counter limits the changes to the first delivery. In the second, a only records its
        // call.
        if (++round == 1) {
            s->runtimeData().disconnectEventListener(ping, b, "onInt");
            connect(s, ping, late, "onInt");
            send(s, ping, 10);  // a is busy: only late
            s->runtimeData().disconnectEventListener(late);
            send(s, ping, 11);  // nobody
        }
        return kiv::RESULT_OK;
    };
    send(s, ping, 1);
    send(s, ping, 2);
    EXPECT_EQ(heard("a"), (V{"onInt:1", "onInt:2"}));
    // Value 11 was sent after late had been disconnected, and value 2 after the whole delivery, so
    // 10 is the only one it may hear.
    EXPECT_EQ(heard("late"), (V{"onInt:10"}));
    // b was disconnected during delivery 1: skipped there or called before a, never after.
    for (const auto& line : heard("b")) EXPECT_EQ(line, "onInt:1");
}

TEST_F(HeldIdTest, TwoTablesOneId) {
    const EventId ping = ProbeClass::ping();
    Probe* s1 = make("s1");
    Probe* s2 = make("s2");
    Probe* a = make("a");
    Probe* b = make("b");
    connect(s1, ping, a, "onInt");
    connect(s2, ping, b, "onInt");
    // Switching the sender on each send makes the id alternate between two tables. Values from 0
    // belong to s1 and values from 10 to s2, so a mix-up shows in the journal.
    for (int i = 0; i < 3; ++i) {
        send(s1, ping, i);
        send(s2, ping, 10 + i);
    }
    // Empties the table of s2 only. The next send through s1 must still reach a with value 5.
    s2->runtimeData().disconnectEventListener(b);
    send(s1, ping, 5);
    EXPECT_EQ(send(s2, ping, 15), kiv::RESULT_NO_LISTENER);
    EXPECT_EQ(heard("a"), (V{"onInt:0", "onInt:1", "onInt:2", "onInt:5"}));
    EXPECT_EQ(heard("b"), (V{"onInt:10", "onInt:11", "onInt:12"}));
}

TEST_F(HeldIdTest, ASingleListenerEventKeepsTheNewest) {
    const EventId pong = ProbeClass::pong();
    Probe* s = make("s");
    Probe* a = make("a");
    Probe* b = make("b");
    connect(s, pong, a, "onInt");
    send(s, pong, 1);
    // Replaces a after a send has already gone to it, so the second send must not follow the
    // earlier target.
    connect(s, pong, b, "onInt");
    send(s, pong, 2);
    EXPECT_EQ(heard("a"), (V{"onInt:1"}));
    EXPECT_EQ(heard("b"), (V{"onInt:2"}));
}

TEST_F(HeldIdTest, AlternatingEventsAndIsSignalConnected) {
    const EventId ping = ProbeClass::ping();
    const EventId tick = ProbeClass::tick();
    Probe* s = make("s");
    Probe* a = make("a");
    Probe* b = make("b");
    connect(s, ping, a, "onInt");
    connect(s, tick, b, "onNothing");
    send(s, ping, 1);
    s->runtimeData().sendEvent(tick, nullptr);
    send(s, ping, 2);
    a->release();
    // No send happens between the release and this question, so the query itself is the first to
    // meet the dead listener.
    EXPECT_FALSE(s->runtimeData().isSignalConnected(ping));  // erases ping
    EXPECT_EQ(send(s, ping, 3), kiv::RESULT_NO_LISTENER);
    Probe* c = make("c");
    connect(s, ping, c, "onInt");
    send(s, ping, 4);
    // Value 3 was sent while nobody was connected and isn't kept for a listener that comes later.
    EXPECT_EQ(heard("c"), (V{"onInt:4"}));
    EXPECT_EQ(heard("b"), (V{"onNothing:0"}));
}

}  // namespace

namespace {

// Each worker uses its own tables, all with one id shared by every thread.
TEST(HeldIdThreadsTest, TablesOnTheirOwnThreadsShareOneId) {
    // These three objects are used by all workers. They are declared in the test body, and the
    // joins below come before their end.
    kivtest::ProbeClass probeClass;
    kivtest::Journal journal;
    const kiv::EventId ping = kivtest::ProbeClass::ping();
    std::vector<std::thread> workers;
    // Workers count wrong answers here, and the test thread checks the sum once after the joins.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            const std::string me = "w" + std::to_string(t);
            auto* s = new kivtest::Probe(probeClass.meta, me + "s", journal);
            for (int i = 0; i < 200; ++i) {
                auto* a = new kivtest::Probe(probeClass.meta, me + "a", journal);
                s->runtimeData().connectEventListener(ping, a, "onInt", false);
                int v = i;
                auto args = kivtest::argsOf(&v);
                if (s->runtimeData().sendEvent(ping, args.data()) != kiv::RESULT_OK) ++wrong;
                // Odd rounds lose the listener by releasing it, even rounds by disconnecting it.
                // Either way the next send must find nobody.
                if (i % 2)
                    a->release();
                else
                    s->runtimeData().disconnectEventListener(ping, a, "onInt");
                if (s->runtimeData().sendEvent(ping, args.data()) != kiv::RESULT_NO_LISTENER)
                    ++wrong;
                // In even rounds the listener was only disconnected and is still alive, so it's
                // released here. In odd rounds that has already happened.
                if (i % 2 == 0) a->release();
            }
            s->release();
        });
    }
    for (auto& w : workers) w.join();
    EXPECT_EQ(wrong.load(), 0);
    // The listeners of one worker share a name, so their lines add up: 200 rounds with one
    // delivered send each, and nothing from the second sends.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(journal.of("w" + std::to_string(t) + "a").size(), 200u);
}

}  // namespace
