/*
 * Connects probes to a sender's signals, sends events and compares the journal of slot calls with
 * what was expected. Slots are ordinary probe callbacks, so a test can disconnect, send again or
 * release a component from inside a running delivery. The order among several listeners is not
 * assumed: such tests give both listeners the same behaviour or look up at run time who was
 * called. The last two tests work on the table itself, once as a notification table standing alone
 * and once with a hook installed on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "eventslot_testkit.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/icomponent.h"

namespace {

using kiv::EventId;
using kiv::RESULT;
using kivtest::Journal;
using kivtest::Probe;
using kivtest::ProbeClass;

// The ids are kept for the whole test, as components keep theirs, so that sends meet the
// targets the table remembers.
class EventSlotTest : public kivtest::ProbeTest {
protected:
    RESULT sendPing(Probe* sender, int value) { return send(sender, ping_, value); }
    RESULT sendPong(Probe* sender, int value) { return send(sender, pong_, value); }

    // GoogleTest builds a new fixture object for each TEST_F, so both ids are obtained anew for
    // every test and stay the same objects within it.
    const EventId ping_ = ProbeClass::ping();
    const EventId pong_ = ProbeClass::pong();
};

// Covers three ways of having nobody to call: nothing was ever connected, the only listener has
// been released, and the signal is asked again after that.
TEST_F(EventSlotTest, SendingWithoutLiveListenersAnswersNoListener) {
    Probe* sender = make("sender");
    EXPECT_EQ(sendPing(sender, 1), kiv::RESULT_NO_LISTENER);

    Probe* listener = make("listener");
    ASSERT_TRUE(connect(sender, ping_, listener, "onInt"));
    EXPECT_TRUE(sender->runtimeData().isSignalConnected(ping_));
    listener->release();

    // The listener was released without a disconnect, so the table still has to find out by itself
    // that nobody is left.
    EXPECT_EQ(sendPing(sender, 2), kiv::RESULT_NO_LISTENER);
    EXPECT_FALSE(sender->runtimeData().isSignalConnected(ping_));
    EXPECT_EQ(sendPing(sender, 3), kiv::RESULT_NO_LISTENER);
}

// Losing one of two listeners must not disturb the other: the send still answers OK. Only when the
// last one is gone does the answer become RESULT_NO_LISTENER.
TEST_F(EventSlotTest, AListenerReleasedBetweenDeliveriesIsSkippedAndDropped) {
    Probe* sender = make("sender");
    Probe* kept = make("kept");
    Probe* gone = make("gone");
    ASSERT_TRUE(connect(sender, ping_, kept, "onInt"));
    ASSERT_TRUE(connect(sender, ping_, gone, "onInt"));
    EXPECT_EQ(sendPing(sender, 1), kiv::RESULT_OK);
    gone->release();

    EXPECT_EQ(sendPing(sender, 2), kiv::RESULT_OK);
    EXPECT_EQ(heard("kept"), (std::vector<std::string>{"onInt:1", "onInt:2"}));
    EXPECT_EQ(heard("gone"), (std::vector<std::string>{"onInt:1"}));
    kept->release();
    EXPECT_EQ(sendPing(sender, 3), kiv::RESULT_NO_LISTENER);
    EXPECT_FALSE(sender->runtimeData().isSignalConnected(ping_));
}

// The steps build on one another and can't be reordered. Each one changes the connections and then
// sends its own index, so "onOther:3" means that step 3 reached the slot onOther.
TEST_F(EventSlotTest, EveryChangeOfTheConnectionsShowsInTheNextDelivery) {
    Probe* sender = make("sender");
    Probe* a = make("a");
    Probe* b = make("b");
    struct Step {
        std::function<void()> change;
        std::vector<std::string> heardByA;  // in total, after the step's delivery
        std::vector<std::string> heardByB;
    };
    // Step 2 gives a second slot to a, so value 2 arrives there twice, as onInt:2 and onOther:2.
    // Step 3 takes away onInt alone, which leaves onOther:3. Step 4 drops b from the table, so its
    // list ends with onInt:3 while a goes on to onOther:4.
    const std::vector<Step> steps = {
        {[&] { connect(sender, ping_, a, "onInt"); }, {"onInt:0"}, {}},
        {[&] { connect(sender, ping_, b, "onInt"); }, {"onInt:0", "onInt:1"}, {"onInt:1"}},
        {[&] { connect(sender, ping_, a, "onOther"); },
         {"onInt:0", "onInt:1", "onInt:2", "onOther:2"},
         {"onInt:1", "onInt:2"}},
        {[&] { sender->runtimeData().disconnectEventListener(ping_, a, "onInt"); },
         {"onInt:0", "onInt:1", "onInt:2", "onOther:2", "onOther:3"},
         {"onInt:1", "onInt:2", "onInt:3"}},
        {[&] { sender->runtimeData().disconnectEventListener(b); },
         {"onInt:0", "onInt:1", "onInt:2", "onOther:2", "onOther:3", "onOther:4"},
         {"onInt:1", "onInt:2", "onInt:3"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Adds the step index to the message of a failing expectation, which would otherwise look
        // the same for all steps.
        SCOPED_TRACE(i);
        steps[i].change();
        sendPing(sender, static_cast<int>(i));
        EXPECT_EQ(heard("a"), steps[i].heardByA);
        EXPECT_EQ(heard("b"), steps[i].heardByB);
    }
}

TEST_F(EventSlotTest, ConnectNeedsAProcedureWhoseKeyIsTheMask) {
    Probe* sender = make("sender");
    Probe* listener = make("listener");
    // A connect is refused for a null slot name, for a name the listener doesn't have, and for a
    // slot whose key differs from the mask. The mask "#l #l" fails against onInt because that slot
    // takes a single "#l".
    const struct {
        EventId id;
        const char* slot;
        bool connected;
    } cases[] = {
        {ping_, "onInt", true},
        {ping_, nullptr, false},
        {ping_, "onMissing", false},
        {ping_, "onText", false},  // key "#B" against mask "#l"
        {EventId(ProbeClass::kPing, "#l #l"), "onInt", false},
        {ProbeClass::tick(), "onNothing", true},
    };
    for (const auto& c : cases) {
        // Streaming a null char pointer is undefined, so the message replaces it with a text.
        EXPECT_EQ(connect(sender, c.id, listener, c.slot), c.connected)
            << c.id.name() << " " << c.id.mask() << " " << (c.slot ? c.slot : "(null)");
    }
}

// Connecting onInt a second time succeeds but adds no second call. onOther was connected before
// onInt and still runs after it, so the order of connecting doesn't decide.
TEST_F(EventSlotTest, ASlotConnectedTwiceIsCalledOnceAndSlotsRunInNameOrder) {
    Probe* sender = make("sender");
    Probe* listener = make("listener");
    ASSERT_TRUE(connect(sender, ping_, listener, "onOther"));
    ASSERT_TRUE(connect(sender, ping_, listener, "onInt"));
    ASSERT_TRUE(connect(sender, ping_, listener, "onInt"));

    EXPECT_EQ(sendPing(sender, 7), kiv::RESULT_OK);
    EXPECT_EQ(heard("listener"), (std::vector<std::string>{"onInt:7", "onOther:7"}));
}

TEST_F(EventSlotTest, DisconnectRemovesOneSlotOrTheWholeListener) {
    Probe* sender = make("sender");
    Probe* a = make("a");
    Probe* b = make("b");
    ASSERT_TRUE(connect(sender, ping_, a, "onInt"));
    ASSERT_TRUE(connect(sender, ping_, a, "onOther"));
    ASSERT_TRUE(connect(sender, ping_, b, "onInt"));
    ASSERT_TRUE(connect(sender, ProbeClass::tick(), a, "onNothing"));

    // Names event, listener and slot, so only onOther goes and a still hears value 1 through
    // onInt.
    sender->runtimeData().disconnectEventListener(ping_, a, "onOther");
    sendPing(sender, 1);
    EXPECT_EQ(heard("a"), (std::vector<std::string>{"onInt:1"}));

    // Without a slot name every connection of the listener goes, on every event.
    sender->runtimeData().disconnectEventListener(ping_, a, nullptr);
    sendPing(sender, 2);
    // The count stays at the one line from the first send, so value 2 did not reach a, while b
    // received it.
    EXPECT_EQ(heard("a").size(), 1u);
    EXPECT_EQ(heard("b"), (std::vector<std::string>{"onInt:1", "onInt:2"}));
    // The call above named ping_, yet the connection of a on the tick event went as well.
    EXPECT_FALSE(sender->runtimeData().isSignalConnected(ProbeClass::tick()));

    // A component that never connected changes nothing.
    Probe* stranger = make("stranger");
    sender->runtimeData().disconnectEventListener(stranger);
    sendPing(sender, 3);
    EXPECT_EQ(heard("b").back(), "onInt:3");
}

// The second connect replaces the first listener without any disconnect. It also asks for queued
// delivery, which this kind of signal does not follow.
TEST_F(EventSlotTest, ASingleListenerSignalKeepsTheNewestListenerAndCallsItDirectly) {
    kivtest::RunLaterHost host;
    Probe* sender = make("sender");
    Probe* first = make("first");
    Probe* second = make("second");
    ASSERT_TRUE(connect(sender, pong_, first, "onInt"));
    ASSERT_TRUE(connect(sender, pong_, second, "onInt", /*queued=*/true));

    // The test never runs the queue, so finding onInt:5 in the journal right after the send shows
    // that the slot was called directly.
    EXPECT_EQ(sendPong(sender, 5), kiv::RESULT_OK);
    EXPECT_TRUE(heard("first").empty());
    EXPECT_EQ(heard("second"), (std::vector<std::string>{"onInt:5"}));
}

TEST_F(EventSlotTest, TheResultIsThatOfTheLastListenerCalled) {
    Probe* sender = make("sender");
    std::vector<Probe*> listeners = {make("a"), make("b")};
    for (Probe* listener : listeners) {
        ASSERT_TRUE(connect(sender, ping_, listener, "onInt"));
    }
    // Listeners are visited in a stable order of their own; find which one comes last.
    sendPing(sender, 0);
    // The send of 0 exists only to learn the order: the last journal line names the listener that
    // was called last.
    const std::string last = journal.lines().back().who;
    for (Probe* listener : listeners) {
        // The two listeners answer differently, and only the last one reports RESULT_NO_PROPERTY.
        // If the first answer were kept, the send would return RESULT_OK.
        const RESULT result = listener->name == last ? kiv::RESULT_NO_PROPERTY : kiv::RESULT_OK;
        // The result is captured by value because the local variable ends with each pass of the
        // loop, long before the slot runs.
        listener->onSlot = [result](const std::string&, void**) { return result; };
    }
    EXPECT_EQ(sendPing(sender, 1), kiv::RESULT_NO_PROPERTY);
}

TEST_F(EventSlotTest, ASlotThatSendsTheSameEventAgainIsNotReentered) {
    Probe* sender = make("sender");
    Probe* echo = make("echo");
    Probe* other = make("other");
    ASSERT_TRUE(connect(sender, ping_, echo, "onInt"));
    ASSERT_TRUE(connect(sender, ping_, other, "onInt"));
    echo->onSlot = [&](const std::string&, void** args) {
        // Element 0 of the argument list holds the count, so the first real argument is at index
        // 1.
        const int value = *static_cast<int*>(args[1]);
        // Only value 1 sends again. Should the slot be entered a second time, it would log onInt:2
        // and return, so the test would fail instead of recursing without end.
        if (value == 1) sendPing(sender, 2);
        return kiv::RESULT_OK;
    };

    sendPing(sender, 1);
    EXPECT_EQ(heard("echo"), (std::vector<std::string>{"onInt:1"}));
    // The other listener hears both sends, in an order that follows the listener order.
    const auto others = heard("other");
    // If other is visited after echo, it hears 2 before 1, otherwise 1 before 2. Hence the search
    // for each line instead of a comparison of the whole list.
    EXPECT_NE(std::find(others.begin(), others.end(), "onInt:2"), others.end());
    EXPECT_NE(std::find(others.begin(), others.end(), "onInt:1"), others.end());
}

TEST_F(EventSlotTest, ReleasingTheSenderInsideASlotEndsTheDeliveryAndFreesTheTableOnce) {
    Probe* sender = make("sender");
    Probe* a = make("a");
    Probe* b = make("b");
    ASSERT_TRUE(connect(sender, ping_, a, "onInt"));
    ASSERT_TRUE(connect(sender, ping_, b, "onInt"));
    // Both listeners get this callback because either may be called first. It must run only once,
    // since a second call would release a sender that no longer exists.
    auto killer = [&](const std::string&, void**) {
        sender->release();
        return kiv::RESULT_OK;
    };
    a->onSlot = killer;
    b->onSlot = killer;

    // One slot did run and returned RESULT_OK, but the sender died under the delivery, and that
    // decides the answer.
    EXPECT_EQ(sendPing(sender, 1), kiv::RESULT_NO_LISTENER);
    EXPECT_TRUE(destroyed("sender"));
    // The sum is used because it's unknown which of the two was called. Exactly one call means
    // that the delivery stopped after the release.
    EXPECT_EQ(heard("a").size() + heard("b").size(), 1u);
}

// Control goes from the ping delivery into outer or bystander, from there into the tick delivery
// and into inner, which releases the sender. Both deliveries then have to return through a table
// whose owner is gone.
TEST_F(EventSlotTest, ANestedDeliveryNeverDestroysTheTableTheOuterOneUses) {
    Probe* sender = make("sender");
    Probe* outer = make("outer");
    Probe* inner = make("inner");
    Probe* bystander = make("bystander");
    ASSERT_TRUE(connect(sender, ping_, outer, "onInt"));
    ASSERT_TRUE(connect(sender, ping_, bystander, "onInt"));
    ASSERT_TRUE(connect(sender, ProbeClass::tick(), inner, "onNothing"));
    // The outer delivery's slot sends another event of the same sender, whose slot releases
    // the sender while both deliveries run.
    outer->onSlot = [&](const std::string&, void**) {
        // An event without arguments still needs a list, made of the count slot alone.
        void* none[1] = {kiv::ProcArgs::countSlot(0)};
        EXPECT_EQ(sender->runtimeData().sendEvent(ProbeClass::tick(), none),
                  kiv::RESULT_NO_LISTENER);
        return kiv::RESULT_OK;
    };
    // Whichever of the two is visited first starts the nested send. The other must not be called
    // any more, as the sum at the end checks.
    bystander->onSlot = outer->onSlot;
    inner->onSlot = [&](const std::string&, void**) {
        sender->release();
        return kiv::RESULT_OK;
    };

    EXPECT_EQ(sendPing(sender, 1), kiv::RESULT_NO_LISTENER);
    EXPECT_TRUE(destroyed("sender"));
    EXPECT_EQ(heard("inner").size(), 1u);
    EXPECT_EQ(heard("outer").size() + heard("bystander").size(), 1u);
}

TEST_F(EventSlotTest, ListenersChangedDuringADeliveryAreHonouredFromTheNextOne) {
    Probe* sender = make("sender");
    Probe* a = make("a");
    Probe* b = make("b");
    Probe* late = make("late");
    ASSERT_TRUE(connect(sender, ping_, a, "onInt"));
    ASSERT_TRUE(connect(sender, ping_, b, "onInt"));
    // Whichever of a and b runs first disconnects the other and connects a newcomer.
    std::string firstCalled;
    // Builds the callback for one listener. self and peer are captured by value because they are
    // parameters that end when meddle returns, while the other variables belong to the test body
    // and outlive the sends.
    auto meddle = [&](Probe* self, Probe* peer) {
        return [&, self, peer](const std::string&, void**) {
            // Only the first call changes the connections, so the second send runs against a
            // settled table.
            if (firstCalled.empty()) {
                firstCalled = self->name;
                sender->runtimeData().disconnectEventListener(ping_, peer, "onInt");
                connect(sender, ping_, late, "onInt");
            }
            return kiv::RESULT_OK;
        };
    };
    a->onSlot = meddle(a, b);
    b->onSlot = meddle(b, a);

    sendPing(sender, 1);
    ASSERT_FALSE(firstCalled.empty());
    const std::string peer = firstCalled == "a" ? "b" : "a";
    // The two changes take effect at different times. The disconnected peer is already skipped in
    // the running delivery, while the newcomer has to wait for the next send.
    EXPECT_TRUE(heard(peer).empty());
    EXPECT_TRUE(heard("late").empty());

    sendPing(sender, 2);
    EXPECT_EQ(heard(firstCalled), (std::vector<std::string>{"onInt:1", "onInt:2"}));
    EXPECT_TRUE(heard(peer).empty());
    EXPECT_EQ(heard("late"), (std::vector<std::string>{"onInt:2"}));
}

TEST_F(EventSlotTest, AListenerReleasedDuringADeliveryIsSkipped) {
    Probe* sender = make("sender");
    Probe* a = make("a");
    Probe* b = make("b");
    ASSERT_TRUE(connect(sender, ping_, a, "onInt"));
    ASSERT_TRUE(connect(sender, ping_, b, "onInt"));
    std::string first;
    // The same pattern as a pair of mutual callbacks: the one called first releases the other, and
    // the check on first keeps a later call from releasing again.
    auto releasePeer = [&](Probe* self, Probe* peer) {
        return [&, self, peer](const std::string&, void**) {
            if (first.empty()) {
                first = self->name;
                peer->release();
            }
            return kiv::RESULT_OK;
        };
    };
    a->onSlot = releasePeer(a, b);
    b->onSlot = releasePeer(b, a);

    // The skipped listener does not spoil the answer, which comes from the one that was called.
    EXPECT_EQ(sendPing(sender, 1), kiv::RESULT_OK);
    EXPECT_EQ(heard("a").size() + heard("b").size(), 1u);
    EXPECT_TRUE(destroyed(first == "a" ? "b" : "a"));
}

TEST(EventSlotNotifyTableTest, AListenerHoldsOneConnectionPerNotification) {
    Journal journal;
    ProbeClass probeClass;
    auto* listener = new Probe(probeClass.meta, "listener", journal);
    // With multiSlot off, a listener can hold one connection per event, so the second connect
    // below is refused although it names another slot.
    kiv::EventSlot hub(/*multiSlot=*/false);
    const EventId theme("kiv.test.notify.theme", "#l");

    EXPECT_TRUE(hub.connect(theme, listener, "onInt", false, false));
    EXPECT_FALSE(hub.connect(theme, listener, "onOther", false, false));
    int value = 4;
    auto args = kivtest::argsOf(&value);
    EXPECT_TRUE(hub.dispatchDirect(theme, args.data()));
    EXPECT_EQ(journal.of("listener"), (std::vector<std::string>{"onInt:4"}));

    // Disconnecting by slot name on the notification table removes the whole connection.
    hub.disconnect(theme, listener, "onOther");
    EXPECT_FALSE(hub.isSignalConnected(theme));
    EXPECT_FALSE(hub.dispatchDirect(theme, args.data()));
    // There is no fixture here to look after the probe, so the test gives up its own reference.
    listener->release();
}

// Takes over every operation of the table it is installed on.
class RecordingHook : public kiv::EventHook {
public:
    // Returning true claims the operation: the caller gets that answer and the table neither
    // checks nor stores the connection.
    bool onConnect(const EventId&, const kiv::IComponent*, const char*) override {
        ++connects;
        return true;
    }
    bool onDisconnectComponent(const kiv::IComponent*) override { return true; }
    bool onDisconnect(const EventId&, const kiv::IComponent*, const char*) override { return true; }
    // RESULT_NO_LISTENER passes the send on to the table. The other value used below,
    // RESULT_NO_PROPERTY, ends the send and becomes its result.
    RESULT onSend(const EventId&, void**) override { return sendResult; }

    int connects = 0;
    RESULT sendResult = kiv::RESULT_NO_LISTENER;
};

TEST_F(EventSlotTest, AnInstalledHookIsAskedFirst) {
    Probe* sender = make("sender");
    Probe* listener = make("listener");
    ASSERT_TRUE(connect(sender, ping_, listener, "onInt"));
    RecordingHook hook;
    // Fetched after a connect has succeeded, and checked before the hook is installed through it.
    kiv::EventSlot* table = sender->runtimeData().eventSlot();
    ASSERT_NE(table, nullptr);
    table->setHook(&hook);

    // A hook that does not handle the send (10) lets the table deliver.
    EXPECT_EQ(sendPing(sender, 1), kiv::RESULT_OK);
    hook.sendResult = kiv::RESULT_NO_PROPERTY;
    EXPECT_EQ(sendPing(sender, 2), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(heard("listener"), (std::vector<std::string>{"onInt:1"}));

    // The table itself would refuse this slot name, so the answer true can only come from the
    // hook.
    EXPECT_TRUE(connect(sender, ping_, listener, "onMissing"));
    EXPECT_EQ(hook.connects, 1);
    sender->runtimeData().disconnectEventListener(listener);
    // The hook swallowed the disconnect, so once it is removed the table still shows the
    // connection. Removing it also matters because the hook is a local that ends before the
    // fixture does.
    table->setHook(nullptr);
    EXPECT_TRUE(sender->runtimeData().isSignalConnected(ping_));
}

}  // namespace
