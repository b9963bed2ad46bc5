#include <gtest/gtest.h>

#include <memory>

#include "kx/base/runmode.h"
#include "kx/object/eventslot.h"
#include "object_testsupport.h"
#include "source_testsupport.h"

namespace {

using objecttest::TestObject;

// Records the offered it is offered and answers as told.
class RecordingHandler : public kx::ISignalEventHandler {
public:
    explicit RecordingHandler(bool takes) : takes_(takes) {}
    bool onSignalEvent(const std::string& signal, const std::vector<kx::Variable*>&) override {
        offered.push_back(signal);
        return takes_;
    }
    std::vector<std::string> offered;

private:
    bool takes_;
};

kx::RESULT answer(kx::RESULT result) {
    return result;
}

class EventSlotTest : public ::testing::Test {
protected:
    void SetUp() override { kx::setRunMode(true); }
    void TearDown() override { kx::setRunMode(false); }

    kx::EventSlot eventSlot;
};

TEST_F(EventSlotTest, DesignModeDeliversNothing) {
    TestObject target;
    RecordingHandler handler(true);
    eventSlot.connect("click", &target, "onClick");
    eventSlot.setSignalEventSlot(&handler);
    kx::setRunMode(false);
    EXPECT_EQ(eventSlot.send("click", {}), kx::RES_EDIT_MODE);
    EXPECT_EQ(eventSlot.send("other", {}), kx::RES_EDIT_MODE);
    EXPECT_TRUE(target.ran.empty());
    EXPECT_TRUE(handler.offered.empty());
}

TEST_F(EventSlotTest, UnconnectedSignalsGoToTheHandler) {
    EXPECT_EQ(eventSlot.send("click", {}), kx::RES_EDIT_MODE);
    RecordingHandler declines(false);
    eventSlot.setSignalEventSlot(&declines);
    EXPECT_EQ(eventSlot.send("click", {}), kx::RES_ERROR);
    RecordingHandler takes(true);
    eventSlot.setSignalEventSlot(&takes);
    EXPECT_EQ(eventSlot.send("click", {}), kx::RES_SUCCESS);
    EXPECT_EQ(takes.offered, std::vector<std::string>{"click"});
}

TEST_F(EventSlotTest, TheLastAnsweringSlotGivesTheResultAndTheHandlerCanOverrule) {
    TestObject first, second, silent;
    first.handlers["s"] = [](const std::vector<kx::Variable*>&) { return answer(kx::RES_SUCCESS); };
    second.handlers["s"] = [](const std::vector<kx::Variable*>&) {
        return answer(kx::RES_PARAM_ERROR);
    };
    eventSlot.connect("click", &first, "s");
    eventSlot.connect("click", &second, "s");
    eventSlot.connect("click", &silent, "s");
    EXPECT_EQ(eventSlot.send("click", {}), kx::RES_PARAM_ERROR);
    EXPECT_EQ(silent.ran.size(), 1u);

    RecordingHandler takes(true);
    eventSlot.setSignalEventSlot(&takes);
    EXPECT_EQ(eventSlot.send("click", {}), kx::RES_SUCCESS);
    EXPECT_EQ(takes.offered.size(), 1u);

    kx::EventSlot nobodyAnswers;
    nobodyAnswers.connect("click", &silent, "s");
    EXPECT_EQ(nobodyAnswers.send("click", {}), kx::RES_UNDEFINE_COMMAND);
}

TEST_F(EventSlotTest, OneTargetHoldsOneSlotPerSignal) {
    TestObject target;
    eventSlot.connect("click", &target, "first");
    eventSlot.connect("click", &target, "second");
    eventSlot.send("click", {});
    EXPECT_EQ(target.ran, std::vector<std::string>{"first"});
}

TEST_F(EventSlotTest, SlotsRunInConnectionOrder) {
    std::vector<std::string> order;
    TestObject a, b, c;
    for (TestObject* t : {&c, &a, &b}) {
        t->handlers["s"] = [&order, t, &a, &b](const std::vector<kx::Variable*>&) {
            order.push_back(t == &a ? "a" : t == &b ? "b" : "c");
            return kx::RES_SUCCESS;
        };
        eventSlot.connect("click", t, "s");
    }
    eventSlot.send("click", {});
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(EventSlotTest, ASlotThatEmitsItsOwnSignalIsNotReentered) {
    TestObject looping, other;
    int depth = 0;
    looping.handlers["s"] = [this, &depth](const std::vector<kx::Variable*>&) {
        if (++depth < 5) eventSlot.send("click", {});
        return kx::RES_SUCCESS;
    };
    eventSlot.connect("click", &looping, "s");
    eventSlot.connect("click", &other, "s");
    eventSlot.send("click", {});
    EXPECT_EQ(looping.ran.size(), 1u);
    // The other connection runs for the nested emission and for the outer one.
    EXPECT_EQ(other.ran.size(), 2u);
}

TEST_F(EventSlotTest, DeadTargetsAreSkippedAndPruned) {
    auto dying = std::make_unique<TestObject>();
    eventSlot.connect("click", dying.get(), "s");
    dying.reset();
    EXPECT_TRUE(eventSlot.hasConnection("click"));
    EXPECT_EQ(eventSlot.send("click", {}), kx::RES_UNDEFINE_COMMAND);
    EXPECT_FALSE(eventSlot.hasConnection("click"));
}

TEST_F(EventSlotTest, ATargetDestroyedDuringDeliveryIsNotCalled) {
    auto victim = std::make_unique<TestObject>();
    TestObject killer;
    killer.handlers["s"] = [&victim](const std::vector<kx::Variable*>&) {
        victim.reset();
        return kx::RES_SUCCESS;
    };
    eventSlot.connect("click", &killer, "s");
    eventSlot.connect("click", victim.get(), "s");
    EXPECT_EQ(eventSlot.send("click", {}), kx::RES_SUCCESS);
    EXPECT_EQ(victim, nullptr);
}

TEST_F(EventSlotTest, ASlotThatDestroysTheSenderEndsTheDelivery) {
    auto sender = std::make_unique<kx::EventSlot>();
    RecordingHandler handler(true);
    TestObject killer, after;
    killer.handlers["s"] = [&sender](const std::vector<kx::Variable*>&) {
        sender.reset();
        return kx::RES_SUCCESS;
    };
    sender->connect("click", &killer, "s");
    sender->connect("click", &after, "s");
    sender->setSignalEventSlot(&handler);
    EXPECT_EQ(sender->send("click", {}), kx::RES_SUCCESS);
    EXPECT_EQ(sender, nullptr);
    EXPECT_TRUE(after.ran.empty());
    EXPECT_TRUE(handler.offered.empty());
}

TEST_F(EventSlotTest, ASlotMayDisconnectItselfWhileItRuns) {
    TestObject self, after;
    self.handlers["s"] = [this, &self](const std::vector<kx::Variable*>&) {
        EXPECT_TRUE(eventSlot.disconnect("click", &self));
        return kx::RES_SUCCESS;
    };
    eventSlot.connect("click", &self, "s");
    eventSlot.connect("click", &after, "s");
    eventSlot.send("click", {});
    EXPECT_EQ(self.ran.size(), 1u);
    EXPECT_EQ(after.ran.size(), 1u);
    eventSlot.send("click", {});
    EXPECT_EQ(self.ran.size(), 1u);
    EXPECT_EQ(after.ran.size(), 2u);
}

TEST_F(EventSlotTest, AThrowingSlotIsLoggedAndTheNextOneStillRuns) {
    sourcetest::LogCatcher log;
    TestObject thrower, next;
    thrower.handlers["s"] = [](const std::vector<kx::Variable*>&) -> kx::RESULT {
        throw std::runtime_error("slot failed");
    };
    next.handlers["s"] = [](const std::vector<kx::Variable*>&) { return kx::RES_SUCCESS; };
    eventSlot.connect("click", &thrower, "s");
    eventSlot.connect("click", &next, "s");
    EXPECT_EQ(eventSlot.send("click", {}), kx::RES_SUCCESS);
    EXPECT_EQ(next.ran.size(), 1u);
    EXPECT_EQ(log.find(L"Command", L"run command s error.").size(), 1u);
    // A second delivery still reaches the slot: its busy mark was cleared.
    eventSlot.send("click", {});
    EXPECT_EQ(thrower.ran.size(), 2u);
}

TEST_F(EventSlotTest, DisconnectByTargetNameOrEverything) {
    TestObject a, b;
    eventSlot.connect("click", &a, "s");
    eventSlot.connect("press", &a, "s");
    eventSlot.connect("press", &b, "s");
    EXPECT_FALSE(eventSlot.disconnect("unknown", &a));
    EXPECT_FALSE(eventSlot.disconnect("click", &b));

    EXPECT_TRUE(eventSlot.disconnect("", &a));
    EXPECT_FALSE(eventSlot.hasConnection("click"));
    EXPECT_TRUE(eventSlot.hasConnection("press"));

    EXPECT_TRUE(eventSlot.disconnect("", nullptr));
    EXPECT_FALSE(eventSlot.hasConnection("press"));
    EXPECT_FALSE(eventSlot.disconnect("", nullptr));
}

TEST_F(EventSlotTest, DisconnectWithoutTargetRemovesTheDead) {
    TestObject live;
    auto dead = std::make_unique<TestObject>();
    eventSlot.connect("click", &live, "s");
    eventSlot.connect("click", dead.get(), "s");
    dead.reset();
    EXPECT_TRUE(eventSlot.disconnect("click", nullptr));
    EXPECT_TRUE(eventSlot.hasConnection("click"));
    EXPECT_FALSE(eventSlot.disconnect("click", nullptr));
}

TEST(RunMode, SwitchingModeTurnsUndoRecordingTheOtherWay) {
    kx::setRunMode(true);
    EXPECT_TRUE(kx::runMode());
    EXPECT_FALSE(kx::undoRecording());
    kx::setUndoRecording(true);
    EXPECT_TRUE(kx::undoRecording());
    kx::setRunMode(false);
    EXPECT_FALSE(kx::runMode());
    EXPECT_TRUE(kx::undoRecording());
}

}  // namespace
