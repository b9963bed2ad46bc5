// Which procedure a delivery calls and which connections an event id reaches, where a table
// could keep an answer found earlier: listeners replaced at the same address, classes that
// answer kpc themselves, procedure tables changed after connecting, ids reused for another event.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "eventslot_testkit.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"

namespace {

using kiv::EventId;
using kiv::RESULT;
using kivtest::Journal;
using kivtest::Probe;
using kivtest::ProbeClass;

// A probe whose class answers every procedure call itself, as script components do.
class ScriptedProbe : public Probe {
public:
    using Probe::Probe;
    RESULT kpc(const std::string& name, void**) override {
        journal.write(this->name, "kpc:" + name);
        return kiv::RESULT_OK;
    }
};

// A class of its own with virtual members, laid out before the probe in the classes below.
struct Leading {
    virtual ~Leading() = default;
    virtual int lead() { return value; }
    int value = 0;
};

// A probe that is not the first base: calls through its component part reach an override of kpc
// by a thunk that adjusts `this`.
class SecondBaseScriptedProbe : public Leading, public Probe {
public:
    using Probe::Probe;
    RESULT kpc(const std::string& name, void**) override {
        journal.write(this->name, "second.kpc:" + name);
        return kiv::RESULT_OK;
    }
};

// A probe that is not the first base and leaves kpc to its meta object.
class SecondBaseProbe : public Leading, public Probe {
public:
    using Probe::Probe;
};

// A class below the scripted probe that keeps its kpc.
class ScriptedGrandchild : public ScriptedProbe {
public:
    using ScriptedProbe::ScriptedProbe;
};

std::string slotIntArg(void** args) {
    return std::to_string(*static_cast<int*>(args[1]));
}

RESULT otherOnInt(kiv::IComponent* c, void** args) {
    return static_cast<Probe*>(c)->slotCalled("other.onInt", slotIntArg(args), args);
}

RESULT hidingOnInt(kiv::IComponent* c, void** args) {
    return static_cast<Probe*>(c)->slotCalled("hiding.onInt", slotIntArg(args), args);
}

RESULT throwingOnInt(kiv::IComponent*, void**) {
    throw 7;
}

// A second probe class: its "onInt" writes "other.onInt", and "onThrow" (key "#l") throws.
kiv::MetaObject* makeOtherClass() {
    auto* meta =
        new kiv::MetaObject(nullptr, "kiv.test.OtherProbe", "kiv.test.IOtherProbe", nullptr, false);
    meta->incRef();
    meta->registerKpcCallBack("onInt", "#l", otherOnInt);
    meta->registerKpcCallBack("onThrow", "#l", throwingOnInt);
    return meta;
}

class EventSlotCallTest : public ::testing::Test {
protected:
    EventSlotCallTest() : otherClass_(makeOtherClass()) {}
    ~EventSlotCallTest() override {
        sender_->release();
        otherClass_->decRef();
    }

    bool connect(const EventId& id, Probe* listener, const char* slot) {
        return sender_->runtimeData().connectEventListener(id, listener, slot, false);
    }
    RESULT send(const EventId& id, int value) {
        auto args = kivtest::argsOf(&value);
        return sender_->runtimeData().sendEvent(id, args.data());
    }
    // Destroys a probe built in place, the way release() would without freeing its storage.
    static void destroyInPlace(Probe* probe) {
        probe->runtimeData().prepareToRelease();
        probe->~Probe();
    }

    Journal journal;
    ProbeClass probeClass_;
    kiv::MetaObject* otherClass_;
    Probe* sender_ = new Probe(probeClass_.meta, "sender", journal);
};

TEST_F(EventSlotCallTest, AListenerBuiltAgainAtTheSameAddressIsCalledThroughItsOwnClass) {
    struct Case {
        const char* what;
        std::function<Probe*(void* storage, const std::string& name)> build;
        std::string heard;
    };
    const std::vector<Case> cases = {
        {"the same class",
         [&](void* at, const std::string& name) {
             return new (at) Probe(probeClass_.meta, name, journal);
         },
         "onInt:3"},
        {"another class with a slot of the same name",
         [&](void* at, const std::string& name) {
             return new (at) Probe(otherClass_, name, journal);
         },
         "other.onInt:3"},
        {"a class answering kpc itself",
         [&](void* at, const std::string& name) {
             return new (at) ScriptedProbe(probeClass_.meta, name, journal);
         },
         "kpc:onInt"},
    };
    const EventId ping = ProbeClass::ping();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = c.what;
        alignas(ScriptedProbe) unsigned char storage[sizeof(ScriptedProbe)];
        Probe* first = new (storage) Probe(probeClass_.meta, name, journal);
        ASSERT_TRUE(connect(ping, first, "onInt"));
        EXPECT_EQ(send(ping, 1), kiv::RESULT_OK);
        destroyInPlace(first);

        Probe* second = c.build(storage, name);
        ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(storage));
        EXPECT_EQ(send(ping, 2), kiv::RESULT_NO_LISTENER);
        ASSERT_TRUE(connect(ping, second, "onInt"));
        EXPECT_EQ(send(ping, 3), kiv::RESULT_OK);
        destroyInPlace(second);
        EXPECT_EQ(journal.of(name), (std::vector<std::string>{"onInt:1", c.heard}));
    }
}

TEST_F(EventSlotCallTest, AClassAnsweringKpcItselfIsAskedOnEveryDelivery) {
    auto* scripted = new ScriptedProbe(probeClass_.meta, "scripted", journal);
    auto* plain = new Probe(probeClass_.meta, "plain", journal);
    const EventId ping = ProbeClass::ping();
    ASSERT_TRUE(connect(ping, scripted, "onInt"));
    ASSERT_TRUE(connect(ping, plain, "onInt"));
    send(ping, 1);
    send(ping, 2);
    EXPECT_EQ(journal.of("scripted"), (std::vector<std::string>{"kpc:onInt", "kpc:onInt"}));
    EXPECT_EQ(journal.of("plain"), (std::vector<std::string>{"onInt:1", "onInt:2"}));
    scripted->release();
    plain->release();
}

TEST_F(EventSlotCallTest, EachListenerClassIsCalledTheWayItsKpcWould) {
    struct Case {
        const char* what;
        std::function<Probe*(const std::string& name)> build;
        bool probeAfterAnotherBase;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"a class leaving kpc to its meta object",
         [&](const std::string& name) { return new Probe(probeClass_.meta, name, journal); },
         false,
         {"onInt:1", "onInt:2"}},
        {"a class answering kpc itself",
         [&](const std::string& name) {
             return new ScriptedProbe(probeClass_.meta, name, journal);
         },
         false,
         {"kpc:onInt", "kpc:onInt"}},
        {"a class below one answering kpc, without an override of its own",
         [&](const std::string& name) {
             return new ScriptedGrandchild(probeClass_.meta, name, journal);
         },
         false,
         {"kpc:onInt", "kpc:onInt"}},
        {"a class answering kpc itself, the component not its first base",
         [&](const std::string& name) {
             return new SecondBaseScriptedProbe(probeClass_.meta, name, journal);
         },
         true,
         {"second.kpc:onInt", "second.kpc:onInt"}},
        {"a class leaving kpc to its meta object, the component not its first base",
         [&](const std::string& name) {
             return new SecondBaseProbe(probeClass_.meta, name, journal);
         },
         true,
         {"onInt:1", "onInt:2"}},
    };
    const EventId ping = ProbeClass::ping();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = c.what;
        Probe* listener = c.build(name);
        ASSERT_EQ(dynamic_cast<void*>(listener) != static_cast<void*>(listener),
                  c.probeAfterAnotherBase);
        ASSERT_TRUE(connect(ping, listener, "onInt"));
        EXPECT_EQ(send(ping, 1), kiv::RESULT_OK);
        EXPECT_EQ(send(ping, 2), kiv::RESULT_OK);
        EXPECT_EQ(journal.of(name), c.heard);
        listener->release();
    }
}

TEST_F(EventSlotCallTest, AProcedureReplacedAfterConnectingIsTheOneCalled) {
    auto* listener = new Probe(probeClass_.meta, "listener", journal);
    const EventId ping = ProbeClass::ping();
    ASSERT_TRUE(connect(ping, listener, "onInt"));
    send(ping, 1);
    ASSERT_TRUE(probeClass_.meta->registerHidingKpcCallBack("onInt", "#l", hidingOnInt));
    send(ping, 2);
    EXPECT_EQ(journal.of("listener"), (std::vector<std::string>{"onInt:1", "hiding.onInt:2"}));
    listener->release();
}

TEST_F(EventSlotCallTest, ASlotReconnectedUnderAnotherNameCallsOnlyTheNewOne) {
    auto* listener = new Probe(probeClass_.meta, "listener", journal);
    const EventId ping = ProbeClass::ping();
    ASSERT_TRUE(connect(ping, listener, "onInt"));
    send(ping, 1);
    sender_->runtimeData().disconnectEventListener(ping, listener, "onInt");
    EXPECT_EQ(send(ping, 2), kiv::RESULT_NO_LISTENER);
    ASSERT_TRUE(connect(ping, listener, "onOther"));
    send(ping, 3);
    EXPECT_EQ(journal.of("listener"), (std::vector<std::string>{"onInt:1", "onOther:3"}));
    listener->release();
}

TEST_F(EventSlotCallTest, AThrowingProcedureAnswersExceptionAndTheOthersStillRun) {
    auto* thrower = new Probe(otherClass_, "thrower", journal);
    const EventId ping = ProbeClass::ping();
    ASSERT_TRUE(connect(ping, thrower, "onThrow"));
    EXPECT_EQ(send(ping, 1), kiv::RESULT_EXCEPTION);

    auto* listener = new Probe(probeClass_.meta, "listener", journal);
    ASSERT_TRUE(connect(ping, listener, "onInt"));
    send(ping, 2);
    EXPECT_EQ(journal.of("listener"), (std::vector<std::string>{"onInt:2"}));
    thrower->release();
    listener->release();
}

TEST_F(EventSlotCallTest, AnIdReachesTheConnectionsOfItsCurrentNameOnly) {
    auto* pinged = new Probe(probeClass_.meta, "pinged", journal);
    auto* ticked = new Probe(probeClass_.meta, "ticked", journal);
    EventId id = ProbeClass::ping();
    ASSERT_TRUE(connect(id, pinged, "onInt"));
    ASSERT_TRUE(connect(EventId(ProbeClass::kTick, "#l"), ticked, "onInt"));
    send(id, 1);
    const EventId copy = id;
    send(copy, 2);
    id = EventId(ProbeClass::kTick, "#l");
    send(id, 3);
    sender_->runtimeData().disconnectEventListener(pinged);
    EXPECT_EQ(send(copy, 4), kiv::RESULT_NO_LISTENER);
    ASSERT_TRUE(connect(copy, ticked, "onOther"));
    send(copy, 5);
    EXPECT_EQ(journal.of("pinged"), (std::vector<std::string>{"onInt:1", "onInt:2"}));
    EXPECT_EQ(journal.of("ticked"), (std::vector<std::string>{"onInt:3", "onOther:5"}));
    pinged->release();
    ticked->release();
}

TEST_F(EventSlotCallTest, ChangesBetweenAndDuringDeliveriesOfOneIdShowInTheNextDelivery) {
    const EventId ping = ProbeClass::ping();
    auto* a = new Probe(probeClass_.meta, "a", journal);
    auto* b = new Probe(probeClass_.meta, "b", journal);
    struct Step {
        const char* what;
        std::function<void()> change;
        RESULT result;
        std::vector<std::string> heardByA;  // in total, after the step's delivery
        std::vector<std::string> heardByB;
    };
    const std::vector<Step> steps = {
        {"a connected", [&] { connect(ping, a, "onInt"); }, kiv::RESULT_OK, {"onInt:0"}, {}},
        {"b connected",
         [&] { connect(ping, b, "onInt"); },
         kiv::RESULT_OK,
         {"onInt:0", "onInt:1"},
         {"onInt:1"}},
        {"b disconnects itself in its slot",
         [&] {
             b->onSlot = [&](const std::string&, void**) {
                 sender_->runtimeData().disconnectEventListener(ping, b, "onInt");
                 return kiv::RESULT_OK;
             };
         },
         kiv::RESULT_OK,
         {"onInt:0", "onInt:1", "onInt:2"},
         {"onInt:1", "onInt:2"}},
        {"b gone",
         [] {},
         kiv::RESULT_OK,
         {"onInt:0", "onInt:1", "onInt:2", "onInt:3"},
         {"onInt:1", "onInt:2"}},
        {"a released",
         [&] { a->release(); },
         kiv::RESULT_NO_LISTENER,
         {"onInt:0", "onInt:1", "onInt:2", "onInt:3"},
         {"onInt:1", "onInt:2"}},
        {"nobody left",
         [] {},
         kiv::RESULT_NO_LISTENER,
         {"onInt:0", "onInt:1", "onInt:2", "onInt:3"},
         {"onInt:1", "onInt:2"}},
        {"b connected again under another slot",
         [&] { connect(ping, b, "onOther"); },
         kiv::RESULT_OK,
         {"onInt:0", "onInt:1", "onInt:2", "onInt:3"},
         {"onInt:1", "onInt:2", "onOther:6"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].what);
        steps[i].change();
        EXPECT_EQ(send(ping, static_cast<int>(i)), steps[i].result);
        EXPECT_EQ(journal.of("a"), steps[i].heardByA);
        EXPECT_EQ(journal.of("b"), steps[i].heardByB);
    }
    b->release();
}

}  // namespace
