/*
 * Tests connections made with queued delivery: a send stores the call with its arguments, and the
 * slot runs later, when kiv_runlater_run or the test host serves the queue on the test's thread.
 * Until then the journal stays empty and pendingQueuedCalls counts what is waiting. The tests look
 * at what may happen in between, such as changed arguments, a released listener or sends from
 * several threads.
 */
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "eventslot_testkit.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/eventslotqueue.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"

namespace {

using kiv::EventId;
using kivtest::Journal;
using kivtest::Probe;
using kivtest::ProbeClass;

class QueuedSignalTest : public ::testing::Test {
protected:
    QueuedSignalTest() {
        kiv::installCommandDispatch();
        sender = new Probe(probeClass.meta, "sender", journal);
        listener = new Probe(probeClass.meta, "listener", journal, &listenerGone);
    }
    // A test may release the listener itself. The flag handed to the probe tells whether it is
    // gone, so it's not released twice.
    ~QueuedSignalTest() override {
        sender->release();
        if (!listenerGone) listener->release();
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void connectQueued(Probe* from, const EventId& id, const char* slot) {
        ASSERT_TRUE(from->runtimeData().connectEventListener(id, listener, slot, true));
    }
    // The argument list ends with this call, before a queued slot runs, so the slot can't depend
    // on it.
    kiv::RESULT send(Probe* from, const EventId& id, void* value) {
        auto args = kivtest::argsOf(value);
        return from->runtimeData().sendEvent(id, args.data());
    }

    kivtest::RunLaterHost host;
    Journal journal;
    ProbeClass probeClass;
    Probe* sender = nullptr;
    Probe* listener = nullptr;
    bool listenerGone = false;
};

TEST_F(QueuedSignalTest, DeliveriesWaitForTheRunAndShareOnePendingItem) {
    connectQueued(sender, ProbeClass::ping(), "onInt");
    int one = 1;
    int two = 2;
    EXPECT_EQ(send(sender, ProbeClass::ping(), &one), kiv::RESULT_OK);
    EXPECT_EQ(send(sender, ProbeClass::ping(), &two), kiv::RESULT_OK);
    EXPECT_TRUE(journal.of("listener").empty());
    // Two calls are pending, but the host was woken only for the first. One run then delivers both
    // in sending order.
    EXPECT_EQ(host.wakeCount(), 1);
    EXPECT_EQ(kiv::pendingQueuedCalls(), 2u);

    kiv_runlater_run();
    EXPECT_EQ(journal.of("listener"), (std::vector<std::string>{"onInt:1", "onInt:2"}));
    EXPECT_EQ(kiv::pendingQueuedCalls(), 0u);
}

TEST_F(QueuedSignalTest, ArgumentsAreCopiedAtSendTime) {
    connectQueued(sender, ProbeClass::text(), "onText");
    connectQueued(sender, ProbeClass::list(), "onList");
    connectQueued(sender, ProbeClass::record(), "onRecord");
    {
        // The originals are changed after the sends and then destroyed with this block, so the
        // slots can only show the sent values if the queue holds copies.
        std::string text = "sent";
        std::vector<int> list = {1, 2, 3};
        kiv::data::Record record("r");
        record.setValueByName("v", "kept");
        send(sender, ProbeClass::text(), &text);
        send(sender, ProbeClass::list(), &list);
        send(sender, ProbeClass::record(), &record);
        text = "changed";
        list.assign({9, 9, 9, 9});
        record.setValueByName("v", "changed");
    }

    kiv_runlater_run();
    EXPECT_EQ(journal.of("listener"),
              (std::vector<std::string>{"onText:sent", "onList:1,2,3,", "onRecord:kept"}));
}

TEST_F(QueuedSignalTest, AnEventWithoutArgumentsReachesTheSlotWithACountOfZero) {
    connectQueued(sender, ProbeClass::tick(), "onNothing");
    void* none[1] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(sender->runtimeData().sendEvent(ProbeClass::tick(), none), kiv::RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(journal.of("listener"), (std::vector<std::string>{"onNothing:0"}));
}

TEST_F(QueuedSignalTest, AnArgumentListShorterThanTheMaskIsNotDelivered) {
    connectQueued(sender, ProbeClass::ping(), "onInt");
    // The mask of the ping event asks for one argument, but this list announces none.
    void* shortList[1] = {kiv::ProcArgs::countSlot(0)};
    sender->runtimeData().sendEvent(ProbeClass::ping(), shortList);
    int three = 3;
    // A proper send follows, to show that the short list was dropped without blocking later calls.
    send(sender, ProbeClass::ping(), &three);
    kiv_runlater_run();
    EXPECT_EQ(journal.of("listener"), (std::vector<std::string>{"onInt:3"}));
}

TEST_F(QueuedSignalTest, AListenerReleasedBeforeTheRunGetsNothing) {
    connectQueued(sender, ProbeClass::ping(), "onInt");
    int value = 1;
    send(sender, ProbeClass::ping(), &value);
    listener->release();
    // The waiting call does not keep the listener alive: it is destroyed at the release, before
    // the queue runs.
    ASSERT_TRUE(listenerGone);
    kiv_runlater_run();
    EXPECT_TRUE(journal.of("listener").empty());
}

TEST_F(QueuedSignalTest, SendsFromWorkerThreadsAreDeliveredInOrderOnTheOwnerThread) {
    constexpr int kThreads = 4;
    constexpr int kSends = 200;
    std::vector<Probe*> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.push_back(new Probe(probeClass.meta, "sender" + std::to_string(t), journal));
        connectQueued(senders.back(), ProbeClass::ping(), "onInt");
    }
    // Each sender's table is used by its own worker only.
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kSends; ++i) {
                // Packs sender and position into one number: send 17 of sender 2 is 2017. This
                // works as long as kSends stays at or below 1000.
                int value = t * 1000 + i;
                send(senders[t], ProbeClass::ping(), &value);
            }
        });
    }
    const size_t expected = kThreads * kSends;
    // Serves the queue while the workers are still sending, until 4 * 200 = 800 calls have
    // arrived.
    EXPECT_TRUE(host.serveUntil([&] { return journal.of("listener").size() >= expected; }));
    for (auto& worker : workers) worker.join();
    host.serveUntil([&] { return kiv::pendingQueuedCalls() == 0; });

    std::map<int, int> next;  // per sender, the next value expected
    size_t delivered = 0;
    for (const auto& line : journal.lines()) {
        if (line.who != "listener") continue;
        ++delivered;
        EXPECT_EQ(line.thread, std::this_thread::get_id());
        const int value = std::stoi(line.what.substr(line.what.find(':') + 1));
        // For "onInt:2017" the value 17 must equal next[2], which then moves to 18. Counters start
        // at 0, so a lost, repeated or swapped call of one sender shows, while the mixing of
        // different senders is left open.
        EXPECT_EQ(value % 1000, next[value / 1000]++) << line.what;
    }
    EXPECT_EQ(delivered, expected);
    // The fixture knows only its own two probes, so these are released here.
    for (Probe* probe : senders) probe->release();
}

}  // namespace
