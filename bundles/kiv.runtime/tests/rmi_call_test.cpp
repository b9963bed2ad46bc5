// Remote calls between two sessions of one process: calls and answers, run-later calls,
// failures answered with their code, refusals, expiry and malformed input.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/component/business.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/corecomponent.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/rmi/rmi.h"
#include "kiv/rmi/rmimessage.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "kiv/tasks/taskinfo.h"
#include "kivtest/loglistener.h"
#include "rmi_testkit.h"

using namespace kivtest;

namespace {

// What a response message says.
struct Answer {
    int kind = -1;
    uint64_t customer = 0;
    int code = -1;
    std::vector<int> values;
};

Answer readAnswer(const kiv::ByteArray& message) {
    Answer answer;
    kiv::rmi::MessageStart start;
    bool serviceRead = false;
    if (!kiv::rmi::readMessageStart(message, start, serviceRead) || !serviceRead) return answer;
    answer.kind = start.kind;
    unsigned char code = 0;
    if (!kiv::rmi::readCustomer(message, answer.customer, false) || message.read(&code) == 0) {
        return answer;
    }
    answer.code = code;
    std::vector<std::unique_ptr<kiv::VariantIO>> values;
    if (kiv::rmi::readValueLists(message, values)) {
        for (const auto& value : values) {
            int v = 0;
            if (value->get(v)) answer.values.push_back(v);
        }
    }
    return answer;
}

// Weak handles of the sessions, as a run-later call to each takes them.
std::vector<kiv::ComponentWeakHandle> handlesOf(std::initializer_list<kiv::IComponent*> sessions) {
    std::vector<kiv::ComponentWeakHandle> handles;
    for (kiv::IComponent* session : sessions) handles.emplace_back(session);
    return handles;
}

// The customer id of a call message.
uint64_t customerOf(const kiv::ByteArray& message) {
    kiv::rmi::MessageStart start;
    bool serviceRead = false;
    uint64_t customer = 0;
    kiv::rmi::readMessageStart(message, start, serviceRead);
    kiv::rmi::readCustomer(message, customer, false);
    return customer;
}

// Stands in for the run-later queue's entry while it lives: its first item throws, or waits
// (`entered` set) until `release` and is refused; later items go to the queue.
class QueueEntryHook {
public:
    enum class First { Throws, WaitsThenIsRefused };
    explicit QueueEntryHook(First first) : saved_(kiv::componentServices().queueRunLater) {
        original = saved_;
        throws = first == First::Throws;
        entered = false;
        release = false;
        pending = true;
        kiv::componentServices().queueRunLater = &QueueEntryHook::queue;
    }
    ~QueueEntryHook() {
        release = true;
        kiv::componentServices().queueRunLater = saved_;
    }
    QueueEntryHook(const QueueEntryHook&) = delete;
    QueueEntryHook& operator=(const QueueEntryHook&) = delete;

    static inline std::atomic<bool> entered{false};
    static inline std::atomic<bool> release{false};

private:
    using Entry = bool (*)(kiv::IComponent*, const kiv::data::Variant&);
    static bool queue(kiv::IComponent* component, const kiv::data::Variant& value) {
        if (!pending.exchange(false)) return original(component, value);
        if (throws) throw std::bad_alloc();
        entered = true;
        while (!release) std::this_thread::yield();
        return false;
    }
    static inline Entry original = nullptr;
    static inline std::atomic<bool> throws{false};
    static inline std::atomic<bool> pending{false};
    Entry saved_;
};

class RmiCallTest : public ::testing::Test {
protected:
    RmiCallTest() {
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        caller->peer = server.get();
        server->peer = caller.get();
        EXPECT_EQ(kiv::registerSharedServiceToRMI("calc.add", calc.get(), "add"), kiv::RESULT_OK);
        EXPECT_EQ(kiv::registerSharedServiceToRMI("calc.twice", calc.get(), "twice"),
                  kiv::RESULT_OK);
        EXPECT_EQ(kiv::registerSharedServiceToRMI("calc.fail", calc.get(), "fail"), kiv::RESULT_OK);
    }
    ~RmiCallTest() override {
        calc->openGate();
        kiv::unregisterServiceFromRMI(calc.get());
        kiv::stopTaskManage();  // waits for calls still running
        kiv::startTaskManage();
        caller->peer = nullptr;
        server->peer = nullptr;
    }

    kiv::RMITask task(const std::string& service, bool immediate = false, uint32_t timeout = 0) {
        return kiv::RMITask(caller.get(), service, receiver.get(), "onResult", immediate,
                            std::string(), timeout);
    }
    size_t pending() { return kiv::rmi::RMI::instance().pendingCount(caller.get()); }
    // A run-later call of calc.twice through the caller's session; answers the sessions that
    // took it.
    size_t sendTwiceLater(int input) {
        const std::vector<kiv::ComponentWeakHandle> sessions = handlesOf({caller.get()});
        const kiv::VariantIO value(input);
        const kiv::VariantIO* args[] = {&value};
        return kiv::rmi::RMI::instance().sendRunLaterCallToEach(sessions, "calc.twice", args, 1);
    }
    bool waitSent(Session& session, size_t n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (session.sentCount() < n) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    RemoteClasses classes;
    Journal journal;
    RunLaterHost host;
    Held<Session> caller{new Session(classes.session.meta)};
    Held<Session> server{new Session(classes.session.meta)};
    Held<Calculator> calc{new Calculator(classes.calculator.meta)};
    Held<Receiver> receiver{new Receiver(classes.receiver.meta, journal, "receiver")};
};

TEST_F(RmiCallTest, CallIsServedOnThePoolAndAnsweredOnTheOwnerThread) {
    ASSERT_EQ(kiv::asyncall(task("calc.add"), 2, 3), kiv::RESULT_OK);
    ASSERT_TRUE(host.serveUntil([&] { return !journal.of("receiver").empty(); }));
    EXPECT_EQ(journal.of("receiver"), (std::vector<std::string>{"5"}));
    EXPECT_EQ(journal.lines()[0].thread, std::this_thread::get_id());
    ASSERT_EQ(calc->calls().size(), 1u);
    EXPECT_NE(calc->calls()[0].thread, std::this_thread::get_id());
    EXPECT_EQ(calc->calls()[0].session, server.get());
    EXPECT_TRUE(calc->calls()[0].remote);
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(kiv::getCurrentRMISession(), nullptr);
    EXPECT_FALSE(kiv::isServingRemoteCall());
}

TEST_F(RmiCallTest, ImmediateCallbackRunsOnTheReceivingThread) {
    ASSERT_EQ(kiv::asyncall(task("calc.twice", true), 21), kiv::RESULT_OK);
    ASSERT_TRUE(journal.waitForCount("receiver", 1));  // nobody serves the run-later queue
    EXPECT_EQ(journal.of("receiver"), (std::vector<std::string>{"42"}));
    EXPECT_NE(journal.lines()[0].thread, std::this_thread::get_id());
}

TEST_F(RmiCallTest, RunLaterCallIsServedOnTheOwnerThread) {
    kiv::RMITaskRunLater later(caller.get(), "calc.twice", receiver.get(), "onResult");
    ASSERT_EQ(kiv::asyncall(later, 4), kiv::RESULT_OK);
    ASSERT_TRUE(host.serveUntil([&] { return !journal.of("receiver").empty(); }));
    EXPECT_EQ(journal.of("receiver"), (std::vector<std::string>{"8"}));
    ASSERT_EQ(calc->calls().size(), 1u);
    EXPECT_EQ(calc->calls()[0].thread, std::this_thread::get_id());
    EXPECT_EQ(calc->calls()[0].session, server.get());
    EXPECT_TRUE(calc->calls()[0].remote);
    EXPECT_FALSE(kiv::isServingRemoteCall());  // the same thread, once the call is over
}

TEST_F(RmiCallTest, EachAnswerFindsItsOwnPendingCall) {
    server->hold = true;  // answers wait until the test hands them over
    ASSERT_EQ(kiv::asyncall(task("calc.twice"), 1), kiv::RESULT_OK);
    ASSERT_EQ(kiv::asyncall(task("calc.twice"), 2), kiv::RESULT_OK);
    ASSERT_TRUE(waitSent(*server, 2));
    EXPECT_EQ(pending(), 2u);
    const std::vector<kiv::ByteArray> answers = server->sent();
    const bool firstIsOne = readAnswer(answers[0]).values == std::vector<int>{2};
    const kiv::ByteArray& toFirst = answers[firstIsOne ? 0 : 1];
    const kiv::ByteArray& toSecond = answers[firstIsOne ? 1 : 0];
    EXPECT_NE(customerOf(caller->sent()[0]), customerOf(caller->sent()[1]));

    EXPECT_EQ(kiv::setResponseDataToRMI(caller.get(), toSecond), kiv::RESULT_OK);
    EXPECT_EQ(pending(), 1u);
    EXPECT_EQ(kiv::setResponseDataToRMI(caller.get(), toFirst), kiv::RESULT_OK);
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(kiv::setResponseDataToRMI(caller.get(), toFirst), kiv::RESULT_NONE);  // taken
    ASSERT_TRUE(host.serveUntil([&] { return journal.of("receiver").size() == 2; }));
    EXPECT_EQ(journal.of("receiver"), (std::vector<std::string>{"4", "2"}));
}

TEST_F(RmiCallTest, RunLaterCallToAnUnknownServiceIsTakenThenAnsweredWithItsCode) {
    server->hold = true;
    kiv::RMITaskRunLater later(caller.get(), "calc.none", receiver.get(), "onResult");
    const kiv::VariantIO one(1);
    std::vector<const kiv::VariantIO*> list = {&one};
    ASSERT_EQ(later.asyncallList(list), kiv::RESULT_OK);
    EXPECT_TRUE(list.empty());
    kiv::rmi::MessageStart start;
    bool serviceRead = false;
    ASSERT_TRUE(kiv::rmi::readMessageStart(caller->sent().at(0), start, serviceRead));
    EXPECT_EQ(start.kind, kiv::rmi::RunLaterCall);
    EXPECT_EQ(caller->delivered, 1);     // the receiver queued it
    EXPECT_EQ(server->sentCount(), 0u);  // and did not look at it on its thread
    kiv_runlater_run();
    ASSERT_EQ(server->sentCount(), 1u);
    EXPECT_EQ(readAnswer(server->sent()[0]).code, kiv::RESULT_NO_SERVICE);
    EXPECT_EQ(kiv::setResponseDataToRMI(caller.get(), server->sent()[0]), kiv::RESULT_NONE);
    EXPECT_EQ(pending(), 0u);
    kiv_runlater_run();
    EXPECT_TRUE(journal.of("receiver").empty());
}

TEST_F(RmiCallTest, AnswerForAGoneCallbackObjectFindsNoPendingCall) {
    server->hold = true;
    Held<Receiver> gone(new Receiver(classes.receiver.meta, journal, "gone"));
    kiv::RMITask toGone(caller.get(), "calc.twice", gone.get(), "onResult");
    ASSERT_EQ(kiv::asyncall(toGone, 5), kiv::RESULT_OK);
    ASSERT_TRUE(waitSent(*server, 1));
    gone.reset();
    EXPECT_EQ(kiv::setResponseDataToRMI(caller.get(), server->sent()[0]), kiv::RESULT_NONE);
    EXPECT_EQ(pending(), 0u);
    kiv_runlater_run();
    EXPECT_TRUE(journal.lines().empty());
}

TEST_F(RmiCallTest, FailedCallIsAnsweredWithItsCode) {
    ASSERT_EQ(kiv::asyncall(task("calc.fail"), 1), kiv::RESULT_OK);
    ASSERT_TRUE(waitSent(*server, 1));
    const Answer answer = readAnswer(server->sent()[0]);
    EXPECT_EQ(answer.kind, kiv::rmi::Response);
    EXPECT_EQ(answer.code, kiv::RESULT_NONE);
    EXPECT_EQ(answer.customer, customerOf(caller->sent()[0]));
    EXPECT_EQ(pending(), 0u);
    kiv_runlater_run();
    EXPECT_TRUE(journal.of("receiver").empty());
}

TEST_F(RmiCallTest, OnlyPublishedServicesAreReachable) {
    // "secret" is a procedure of the service component, but nobody published it.
    ASSERT_EQ(kiv::asyncall(task("secret"), 1), kiv::RESULT_OK);
    ASSERT_TRUE(waitSent(*server, 1));
    EXPECT_EQ(readAnswer(server->sent()[0]).code, kiv::RESULT_NO_SERVICE);
    EXPECT_EQ(caller->delivered, 0);
    EXPECT_TRUE(calc->calls().empty());
    EXPECT_EQ(pending(), 0u);
}

TEST_F(RmiCallTest, ArgumentsThatDoNotFitTheServiceAreRefused) {
    kiv::data::Record record;
    const kiv::VariantIO one(1), two(2), three(3), four(4), aRecord(record);
    const std::vector<std::vector<const kiv::VariantIO*>> cases = {
        {&one, &two, &three, &four},  // more lists than parameters
        {&one, &aRecord},             // a record for an int32
        {&one},                       // an input missing
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<const kiv::VariantIO*> list = cases[i];
        ASSERT_EQ(task("calc.add").asyncallList(list), kiv::RESULT_OK);
        EXPECT_TRUE(list.empty());
        ASSERT_TRUE(waitSent(*server, i + 1)) << "case " << i;
        EXPECT_EQ(readAnswer(server->sent()[i]).code, kiv::RESULT_NONE) << "case " << i;
    }
    EXPECT_EQ(caller->delivered, 0);
    EXPECT_TRUE(calc->calls().empty());
    EXPECT_EQ(pending(), 0u);
}

TEST_F(RmiCallTest, ExpiredCallTakesNoAnswer) {
    server->hold = true;
    ASSERT_EQ(kiv::asyncall(task("calc.twice", false, 30), 1), kiv::RESULT_OK);
    ASSERT_TRUE(waitSent(*server, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(kiv::setResponseDataToRMI(caller.get(), server->sent()[0]), kiv::RESULT_NONE);
    EXPECT_EQ(pending(), 0u);
    kiv_runlater_run();
    EXPECT_TRUE(journal.of("receiver").empty());
}

TEST_F(RmiCallTest, CallWithoutCallbackObjectCarriesNoCustomerAndLeavesNothingPending) {
    caller->hold = true;
    kiv::RMITask bare(caller.get(), "calc.twice", kiv::BusinessObject(), "onResult");
    ASSERT_EQ(kiv::asyncall(bare, 3), kiv::RESULT_OK);
    const kiv::ByteArray call = caller->sent().at(0);
    EXPECT_EQ(customerOf(call), 0u);
    EXPECT_EQ(call.size(), 4u + 4u + 15u + 8u + 2u + 5u);  // no marker bytes
    EXPECT_EQ(pending(), 0u);
}

TEST_F(RmiCallTest, OneRunLaterCallWrittenOnceGoesToEverySessionThatCanSend) {
    Held<Session> second{new Session(classes.session.meta)};
    Held<Session> notReady{new Session(classes.session.meta)};
    Held<Session> gone{new Session(classes.session.meta)};
    for (Session* session : {caller.get(), second.get(), notReady.get(), gone.get()}) {
        session->hold = true;
    }
    notReady->ready = false;
    const kiv::RMITaskRunLater single(caller.get(), "calc.twice", kiv::BusinessObject::nil(),
                                      std::string());
    ASSERT_EQ(kiv::asyncall(single, 4), kiv::RESULT_OK);
    const kiv::ByteArray expected = caller->sent().at(0);

    const kiv::VariantIO four(4);
    const kiv::VariantIO* args[] = {&four};
    const std::vector<kiv::ComponentWeakHandle> sessions = handlesOf(
        {caller.get(), nullptr, notReady.get(), receiver.get(), gone.get(), second.get()});
    gone.reset();  // closed after its handle was taken
    EXPECT_EQ(kiv::rmi::RMI::instance().sendRunLaterCallToEach(sessions, "calc.twice", args, 1),
              2u);
    auto same = [&](const kiv::ByteArray& message) {
        return message.size() == expected.size() &&
               std::memcmp(message.getBuffer(), expected.getBuffer(), expected.size()) == 0;
    };
    ASSERT_EQ(caller->sentCount(), 2u);
    EXPECT_TRUE(same(caller->sent()[1]));
    ASSERT_EQ(second->sentCount(), 1u);
    EXPECT_TRUE(same(second->sent()[0]));
    EXPECT_EQ(notReady->sentCount(), 0u);
    EXPECT_EQ(pending(), 0u);
}

// The server's connection is released while an answer goes out through it: the release waits
// for the send, and an answer for the connection gone is dropped.
TEST_F(RmiCallTest, ConnectionReleasedWhileAnAnswerGoesOutWaitsForItAndLaterAnswersAreDropped) {
    auto* far = new Session(classes.session.meta);
    caller->peer = far;
    far->peer = caller.get();
    far->hold = true;
    far->stall = true;
    ASSERT_EQ(kiv::asyncall(task("calc.add"), 2, 3), kiv::RESULT_OK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!far->stalled && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(far->stalled.load());
    kiv::TaskInfoCoreObject late;
    late.bind = far;
    late.boMethod = "calc.add";
    late.rmiCustomer = 7;
    late.kind = kiv::TASK_KIND_REMOTE;
    const std::vector<kiv::ComponentWeakHandle> sessions = handlesOf({far});

    std::atomic<bool> released{false};
    std::thread releaser([&] {
        far->release();
        released = true;
    });
    while (late.bind.isValid()) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(released.load());
    far->stall = false;  // still whole: the answer goes on and ends
    releaser.join();
    EXPECT_TRUE(released.load());

    const kiv::VariantIO five(5);
    const kiv::VariantIO* values[] = {&five};
    EXPECT_NE(kiv::rmi::RMI::instance().sendResponse(late, kiv::RESULT_OK, values, 1),
              kiv::RESULT_OK);
    EXPECT_EQ(kiv::rmi::RMI::instance().sendRunLaterCallToEach(sessions, "calc.add", values, 1),
              0u);
    caller->peer = server.get();
}

TEST_F(RmiCallTest, RunLaterCallsQueuedBeforeTheOwnerServesAreAllServedInOrder) {
    constexpr int kCalls = 50;
    std::vector<int> expected;
    auto send = [&](int input) {
        expected.push_back(input);
        return sendTwiceLater(input);
    };
    for (int i = 0; i < kCalls; ++i) ASSERT_EQ(send(i), 1u);
    EXPECT_EQ(caller->delivered, kCalls);
    EXPECT_TRUE(calc->calls().empty());  // nothing runs before the owner thread serves
    ASSERT_TRUE(host.serveUntil([&] { return calc->calls().size() >= kCalls; }));
    // Served, the queue takes calls again.
    ASSERT_EQ(send(kCalls), 1u);
    ASSERT_TRUE(host.serveUntil([&] { return calc->calls().size() > kCalls; }));
    EXPECT_EQ(calc->inputs(), expected);
    for (const auto& call : calc->calls()) EXPECT_EQ(call.thread, std::this_thread::get_id());
}

TEST_F(RmiCallTest, RunLaterCallTheQueueRefusesIsDroppedAndTheNextOneIsServed) {
    // No host to wake: the run-later queue refuses the item.
    const kiv::RunLaterCallback wake = kiv::RunLaterManager::instance().callback();
    kiv_runlater_set_callback(nullptr);
    ASSERT_EQ(sendTwiceLater(1), 1u);
    kiv_runlater_set_callback(wake);
    EXPECT_EQ(caller->delivered, 0);
    ASSERT_EQ(sendTwiceLater(2), 1u);
    EXPECT_EQ(caller->delivered, 1);
    ASSERT_TRUE(host.serveUntil([&] { return calc->calls().size() >= 1; }));
    kiv_runlater_run();
    EXPECT_EQ(calc->inputs(), (std::vector<int>{2}));
}

TEST_F(RmiCallTest, RunLaterCallsOfSeveralThreadsAreEachServedOnceInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kCalls = 500;  // all of them fit the queue
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) sendTwiceLater(t * 10000 + i);
        });
    }
    const bool served =
        host.serveUntil([&] { return calc->calls().size() >= size_t{kThreads * kCalls}; });
    for (std::thread& sender : senders) sender.join();
    ASSERT_TRUE(served);
    kiv_runlater_run();
    EXPECT_EQ(caller->delivered, kThreads * kCalls);
    const std::vector<int> inputs = calc->inputs();
    ASSERT_EQ(inputs.size(), size_t{kThreads * kCalls});
    std::vector<int> next(kThreads, 0);
    for (int input : inputs) {
        const int t = input / 10000;
        ASSERT_EQ(input % 10000, next[t]) << "thread " << t;
        ++next[t];
    }
}

TEST_F(RmiCallTest, RunLaterCallWhoseItemTheQueueFailsToTakeLeavesLaterCallsServed) {
    QueueEntryHook hook(QueueEntryHook::First::Throws);
    ASSERT_EQ(sendTwiceLater(1), 1u);
    EXPECT_EQ(caller->delivered, 0);
    ASSERT_EQ(sendTwiceLater(2), 1u);
    EXPECT_EQ(caller->delivered, 1);
    // The first call may go with its item or be served with the second.
    ASSERT_TRUE(
        host.serveUntil([&] { return !calc->calls().empty() && calc->inputs().back() == 2; }));
    kiv_runlater_run();
    EXPECT_LE(calc->inputs().size(), 2u);
}

TEST_F(RmiCallTest, RunLaterCallTakenWhileAnEarlierOnesItemIsRefusedIsServed) {
    QueueEntryHook hook(QueueEntryHook::First::WaitsThenIsRefused);
    std::thread first([&] { sendTwiceLater(1); });
    while (!QueueEntryHook::entered) std::this_thread::yield();
    std::thread second([&] { sendTwiceLater(2); });
    // The second call is taken while the first one's item is being refused (where taking it
    // waits for the refusal, it is taken after it).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (caller->delivered == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    QueueEntryHook::release = true;
    first.join();
    second.join();
    EXPECT_EQ(caller->delivered, 1);
    ASSERT_TRUE(host.serveUntil([&] { return calc->calls().size() >= 1; }));
    kiv_runlater_run();
    EXPECT_EQ(calc->inputs(), (std::vector<int>{2}));
}

TEST_F(RmiCallTest, RunLaterCallRefusedAfterAResetDroppedItsListLeavesTheNextListWhole) {
    QueueEntryHook hook(QueueEntryHook::First::WaitsThenIsRefused);
    std::thread first([&] { sendTwiceLater(1); });
    while (!QueueEntryHook::entered) std::this_thread::yield();
    kiv::rmi::RMI::instance().reset();
    kiv::rmi::RMI::instance().start();
    ASSERT_EQ(kiv::registerSharedServiceToRMI("calc.twice", calc.get(), "twice"), kiv::RESULT_OK);
    ASSERT_EQ(sendTwiceLater(2), 1u);  // the new list, its item queued
    QueueEntryHook::release = true;
    first.join();
    ASSERT_EQ(sendTwiceLater(3), 1u);
    ASSERT_TRUE(host.serveUntil([&] { return calc->calls().size() >= 2; }));
    kiv_runlater_run();
    EXPECT_EQ(calc->inputs(), (std::vector<int>{2, 3}));
}

TEST_F(RmiCallTest, RunLaterCallsStillRunAfterAnEarlierItemOfTheirBatchThrows) {
    // Stays registered for the whole process: it takes only this test's code.
    constexpr int kThrowingCode = 8101;
    kiv::registerCoreRunLaterCallback([](const kiv::data::Variant& item) -> bool {
        if (item.toInt32() != kThrowingCode) return false;
        throw std::runtime_error("item fails");
    });
    // The throwing item and the calls item go to the core component in one batch.
    ASSERT_TRUE(kiv::componentServices().queueRunLater(&kiv::CoreComponentForRunlater::instance(),
                                                       kiv::data::Variant(kThrowingCode)));
    ASSERT_EQ(sendTwiceLater(1), 1u);
    ASSERT_TRUE(host.serveUntil([&] { return calc->calls().size() >= 1; }));
    ASSERT_EQ(sendTwiceLater(2), 1u);
    ASSERT_TRUE(host.serveUntil([&] { return calc->calls().size() >= 2; }));
    EXPECT_EQ(calc->inputs(), (std::vector<int>{1, 2}));
}

TEST_F(RmiCallTest, ResetDropsQueuedRunLaterCallsAndLaterOnesRun) {
    ASSERT_EQ(sendTwiceLater(1), 1u);  // queued, not served
    kiv::rmi::RMI::instance().reset();
    kiv::rmi::RMI::instance().start();
    ASSERT_EQ(kiv::registerSharedServiceToRMI("calc.twice", calc.get(), "twice"), kiv::RESULT_OK);
    ASSERT_EQ(sendTwiceLater(2), 1u);
    ASSERT_TRUE(host.serveUntil([&] { return calc->calls().size() >= 1; }));
    kiv_runlater_run();
    EXPECT_EQ(calc->inputs(), (std::vector<int>{2}));
}

TEST_F(RmiCallTest, RunLaterCallNameEndsAtAZeroBytePastItsFirst) {
    struct NameCase {
        const char* name;
        std::string stored;
        bool served;
    };
    const NameCase cases[] = {
        {"plain", std::string("calc.twice"), true},
        {"tail after a zero byte", std::string("calc.twice\0tail", 15), true},
        {"lone leading zero byte kept", std::string("\0calc.twice", 11), false},
        {"leading zero byte then another", std::string("\0calc.twice\0", 12), false},
    };
    int served = 0;
    for (const NameCase& c : cases) {
        kiv::ByteArray message;
        message.write(kiv::rmi::kMagic);
        message.write(static_cast<int32_t>(kiv::rmi::RunLaterCall));
        message.writeString(c.stored.data(), static_cast<unsigned>(c.stored.size()));
        message.write(static_cast<unsigned long long>(0));
        message.write(static_cast<unsigned short>(1));
        ASSERT_TRUE(kiv::VariantIO(3).writeToByteArray(message)) << c.name;
        ASSERT_EQ(kiv::setResponseDataToRMI(server.get(), message), kiv::RESULT_OK) << c.name;
        kiv_runlater_run();
        if (c.served) ++served;
        EXPECT_EQ(calc->inputs().size(), static_cast<size_t>(served)) << c.name;
    }
    EXPECT_EQ(calc->inputs(), (std::vector<int>{3, 3}));
}

TEST_F(RmiCallTest, SessionThatCannotSendIsRefused) {
    caller->ready = false;
    EXPECT_EQ(kiv::asyncall(task("calc.twice"), 1), kiv::RESULT_NONE);
    kiv::RMITask noTransport(receiver.get(), "calc.twice", receiver.get(), "onResult");
    EXPECT_EQ(kiv::asyncall(noTransport, 1), kiv::RESULT_NONE);
    EXPECT_EQ(kiv::asyncall(kiv::RMITask(), 1), kiv::RESULT_NONE);
    EXPECT_EQ(caller->sentCount(), 0u);
    EXPECT_EQ(pending(), 0u);
}

TEST_F(RmiCallTest, WrongMagicAndEveryTruncationAreRefused) {
    caller->hold = true;
    server->hold = true;
    ASSERT_EQ(kiv::asyncall(task("calc.add"), 1, 2), kiv::RESULT_OK);
    const kiv::ByteArray call = caller->sent().at(0);

    kiv::ByteArray wrongMagic(call);
    wrongMagic[0] = static_cast<unsigned char>(wrongMagic[0] ^ 0xFF);
    EXPECT_EQ(kiv::setResponseDataToRMI(server.get(), wrongMagic), kiv::RESULT_NONE);
    for (unsigned length = 0; length < call.size(); ++length) {
        kiv::ByteArray cut;
        cut.create(call.getBuffer(), length);
        EXPECT_EQ(kiv::setResponseDataToRMI(server.get(), cut), kiv::RESULT_NONE)
            << "length " << length;
    }
    EXPECT_EQ(kiv::setResponseDataToRMI(server.get(), call), kiv::RESULT_OK);
    ASSERT_TRUE(calc->waitCalls(1));
    kiv::stopTaskManage();
    kiv::startTaskManage();
    EXPECT_EQ(calc->inputs(), (std::vector<int>{1}));
}

TEST_F(RmiCallTest, MessagesAreRefusedAfterReset) {
    caller->hold = true;
    ASSERT_EQ(kiv::asyncall(task("calc.twice"), 1), kiv::RESULT_OK);
    kiv::rmi::RMI::instance().reset();
    EXPECT_EQ(kiv::setResponseDataToRMI(server.get(), caller->sent().at(0)), kiv::RESULT_NONE);
    EXPECT_EQ(pending(), 0u);
    kiv::rmi::RMI::instance().start();
    // The service table was emptied.
    EXPECT_EQ(kiv::getComponentByRMIService(server.get(), "calc.twice"), nullptr);
}

TEST_F(RmiCallTest, FuzzedMessagesAreHandledSafely) {
    calc->openGate();  // fuzzed inputs may be negative
    caller->hold = true;
    ASSERT_EQ(kiv::asyncall(task("calc.add"), 1, 2), kiv::RESULT_OK);
    kiv::RMITaskRunLater later(caller.get(), "calc.twice", receiver.get(), "onResult");
    ASSERT_EQ(kiv::asyncall(later, 3), kiv::RESULT_OK);
    server->hold = true;
    ASSERT_EQ(kiv::setResponseDataToRMI(server.get(), caller->sent().at(0)), kiv::RESULT_OK);
    ASSERT_TRUE(waitSent(*server, 1));
    const std::vector<kiv::ByteArray> seeds = {caller->sent().at(0), caller->sent().at(1),
                                               server->sent().at(0)};

    std::mt19937 random(20261216);
    for (int round = 0; round < 3000; ++round) {
        const kiv::ByteArray& seed = seeds[random() % seeds.size()];
        std::vector<unsigned char> bytes(seed.getBuffer(), seed.getBuffer() + seed.size());
        switch (random() % 4) {
            case 0:  // flip a few bytes
                for (int n = 1 + random() % 4; n > 0; --n)
                    bytes[random() % bytes.size()] ^= random();
                break;
            case 1:  // cut
                bytes.resize(random() % bytes.size());
                break;
            case 2:  // grow with noise
                for (int n = random() % 16; n > 0; --n) bytes.push_back(random());
                break;
            default:  // noise after the magic
                for (size_t i = 8; i < bytes.size(); ++i) bytes[i] = random();
                break;
        }
        kiv::ByteArray message;
        if (!bytes.empty()) message.create(bytes.data(), static_cast<unsigned>(bytes.size()));
        Session& target = round % 2 == 0 ? *server : *caller;
        kiv::setResponseDataToRMI(&target, message);
        if (round % 100 == 0) kiv_runlater_run();
    }
    kiv_runlater_run();
    kiv::stopTaskManage();
    kiv::startTaskManage();
    SUCCEED();
}

}  // namespace

namespace resolvedcalltest {

using Bytes = std::vector<unsigned char>;

// "keep" ("#l") takes a handle on the session it serves, waits until the gate opens, then notes
// what that handle and a handle taken then reach.
class SessionKeeper : public kiv::BasicComponent {
public:
    explicit SessionKeeper(kiv::MetaObject* meta) {
        runtimeData().create(meta, this, nullptr, true);
    }
    static void define(kiv::MetaObject& meta) { meta.registerKpcCallBack("keep", "#l", keep); }

    void openGate() {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            gateOpen_ = true;
        }
        changed_.notify_all();
    }
    bool waitState(int state) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return state_ >= state; });
    }

    kiv::IComponent* reachedFirst = nullptr;
    kiv::IComponent* reachedLater = nullptr;
    kiv::IComponent* reachedAfresh = nullptr;

private:
    static kiv::RESULT keep(kiv::IComponent* c, void**) {
        auto& self = *static_cast<SessionKeeper*>(c);
        const kiv::ComponentWeakHandle first = kiv::getCurrentRMISessionHandle();
        std::unique_lock<std::mutex> hold(self.mutex_);
        self.reachedFirst = first.get();
        self.state_ = 1;
        self.changed_.notify_all();
        self.changed_.wait(hold, [&] { return self.gateOpen_; });
        self.reachedLater = first.get();
        const kiv::ComponentWeakHandle afresh = kiv::getCurrentRMISessionHandle();
        self.reachedAfresh = afresh.get();
        self.state_ = 2;
        self.changed_.notify_all();
        return kiv::RESULT_OK;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool gateOpen_ = false;
    int state_ = 0;
};

// The connection a call came in through is released by its own thread while the call still runs
// on the pool: both the handle the service took before the release and one it takes after read
// the released session as gone.
TEST_F(RmiCallTest, HandlesOnTheCallingSessionReadItReleasedOnceItsThreadReleasesIt) {
    TestClass keeperClass{"kiv.test.SessionKeeper"};
    SessionKeeper::define(*keeperClass.meta);
    Held<SessionKeeper> keeper{new SessionKeeper(keeperClass.meta)};
    ASSERT_EQ(kiv::registerSharedServiceToRMI("keeper.keep", keeper.get(), "keep"), kiv::RESULT_OK);
    auto* far = new Session(classes.session.meta);
    caller->peer = far;
    far->peer = caller.get();
    // Never answered: a short time-out lets the pending call go.
    ASSERT_EQ(kiv::asyncall(task("keeper.keep", false, 1), 1), kiv::RESULT_OK);
    // The gate opens whatever happens, so the job never outlives the keeper.
    EXPECT_TRUE(keeper->waitState(1));
    caller->peer = nullptr;
    far->release();
    keeper->openGate();
    ASSERT_TRUE(keeper->waitState(2));
    kiv::unregisterServiceFromRMI(keeper.get());

    EXPECT_EQ(keeper->reachedFirst, far);
    EXPECT_EQ(keeper->reachedLater, nullptr);
    EXPECT_EQ(keeper->reachedAfresh, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(pending(), 0u);
}

// "take" ("!A #l") notes the bytes and the number it gets, with the session it serves and its
// thread.
class Taker : public kiv::BasicComponent {
public:
    struct Taken {
        Bytes bytes;
        int number;
        kiv::IComponent* session;
        std::thread::id thread;
        bool remote;
    };

    explicit Taker(kiv::MetaObject* meta) { runtimeData().create(meta, this, nullptr, true); }

    static void define(kiv::MetaObject& meta) { meta.registerKpcCallBack("take", "!A #l", take); }

    std::vector<Taken> taken() {
        std::lock_guard<std::mutex> hold(mutex_);
        return taken_;
    }

private:
    static kiv::RESULT take(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<Taker*>(c);
        const auto& bytes = *static_cast<const kiv::ByteArray*>(args[1]);
        const unsigned char* data = bytes.getBuffer();
        std::lock_guard<std::mutex> hold(self.mutex_);
        self.taken_.push_back({Bytes(data, data + bytes.size()), *static_cast<int*>(args[2]),
                               kiv::getCurrentRMISession(), std::this_thread::get_id(),
                               kiv::isServingRemoteCall()});
        return kiv::RESULT_OK;
    }

    std::mutex mutex_;
    std::vector<Taken> taken_;
};

class RmiResolvedCallTest : public ::testing::Test {
protected:
    RmiResolvedCallTest() {
        kiv::rmi::RMI::instance().start();
        Taker::define(*takerClass.meta);
        caller->peer = server.get();
        server->peer = caller.get();
        otherCaller->peer = otherServer.get();
        otherServer->peer = otherCaller.get();
        EXPECT_EQ(kiv::registerSharedServiceToRMI("taker.take", first.get(), "take"),
                  kiv::RESULT_OK);
    }
    ~RmiResolvedCallTest() override {
        for (Taker* taker : {first.get(), second.get()}) kiv::unregisterServiceFromRMI(taker);
        kiv::rmi::RMI::instance().serviceTable().unregisterSession(otherServer.get());
        for (Session* session : {caller.get(), server.get(), otherCaller.get(), otherServer.get()})
            session->peer = nullptr;
    }

    // Sends "taker.take" from the session; true when it was handed over.
    bool send(Session* from, const kiv::VariantIO& bytes, const kiv::VariantIO& number) {
        const kiv::VariantIO* args[] = {&bytes, &number};
        std::vector<kiv::ComponentWeakHandle> sessions;
        sessions.emplace_back(from);
        return kiv::rmi::RMI::instance().sendRunLaterCallToEach(sessions, "taker.take", args, 2) ==
               1;
    }
    bool serveUntilTaken(Taker& taker, size_t n) {
        return host.serveUntil([&] { return taker.taken().size() >= n; });
    }

    RemoteClasses classes;
    TestClass takerClass{"kiv.test.Taker"};
    RunLaterHost host;
    Held<Session> caller{new Session(classes.session.meta)};
    Held<Session> server{new Session(classes.session.meta)};
    Held<Session> otherCaller{new Session(classes.session.meta)};
    Held<Session> otherServer{new Session(classes.session.meta)};
    Held<Taker> first{new Taker(takerClass.meta)};
    Held<Taker> second{new Taker(takerClass.meta)};
};

TEST_F(RmiResolvedCallTest, ArgumentsReachTheServiceAsTheyWereSent) {
    struct Case {
        Bytes bytes;
        int number;
    };
    const std::vector<Case> cases = {
        {{}, 0}, {{7}, -1}, {Bytes(300, 0xab), 123456789}, {{0, 0, 1}, 2}, {{}, 5}};
    for (const Case& c : cases) {
        kiv::ByteArray bytes;
        if (!c.bytes.empty()) bytes.create(c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
        ASSERT_TRUE(send(caller.get(), kiv::VariantIO(bytes), kiv::VariantIO(c.number)));
    }
    ASSERT_TRUE(serveUntilTaken(*first, cases.size()));
    const auto taken = first->taken();
    ASSERT_EQ(taken.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(taken[i].bytes, cases[i].bytes) << i;
        EXPECT_EQ(taken[i].number, cases[i].number) << i;
        EXPECT_EQ(taken[i].session, server.get());
        EXPECT_EQ(taken[i].thread, std::this_thread::get_id());
        EXPECT_TRUE(taken[i].remote);
    }
    EXPECT_EQ(kiv::getCurrentRMISession(), nullptr);
    EXPECT_TRUE(second->taken().empty());
}

TEST_F(RmiResolvedCallTest, TheServiceTableAsItIsNowDecidesWhoServes) {
    const kiv::ByteArray bytes;
    ASSERT_TRUE(send(caller.get(), kiv::VariantIO(bytes), kiv::VariantIO(1)));
    ASSERT_TRUE(serveUntilTaken(*first, 1));

    // Published again by another component: the next call goes there.
    kiv::unregisterServiceFromRMI(first.get());
    ASSERT_EQ(kiv::registerSharedServiceToRMI("taker.take", second.get(), "take"), kiv::RESULT_OK);
    ASSERT_TRUE(send(caller.get(), kiv::VariantIO(bytes), kiv::VariantIO(2)));
    ASSERT_TRUE(serveUntilTaken(*second, 1));

    // One session's own entry serves that session only.
    ASSERT_EQ(kiv::rmi::RMI::instance().serviceTable().registerByIo(otherServer.get(), "taker.take",
                                                                    first.get(), "take"),
              kiv::RESULT_OK);
    ASSERT_TRUE(send(otherCaller.get(), kiv::VariantIO(bytes), kiv::VariantIO(3)));
    ASSERT_TRUE(send(caller.get(), kiv::VariantIO(bytes), kiv::VariantIO(4)));
    ASSERT_TRUE(serveUntilTaken(*second, 2));
    ASSERT_EQ(first->taken().size(), 2u);
    EXPECT_EQ(first->taken()[1].number, 3);
    EXPECT_EQ(first->taken()[1].session, otherServer.get());
    EXPECT_EQ(second->taken()[1].number, 4);

    // A component gone leaves the name served by nobody.
    kiv::unregisterServiceFromRMI(first.get());
    second.reset();
    ASSERT_TRUE(send(caller.get(), kiv::VariantIO(bytes), kiv::VariantIO(5)));
    ASSERT_TRUE(send(otherCaller.get(), kiv::VariantIO(bytes), kiv::VariantIO(6)));
    kiv_runlater_run();
    EXPECT_EQ(first->taken().size(), 2u);
}

TEST_F(RmiResolvedCallTest, ArgumentsOfAnotherKindAreConvertedAndBrokenOnesRefused) {
    const kiv::ByteArray bytes;
    // A number of another kind is converted to the parameter's.
    ASSERT_TRUE(send(caller.get(), kiv::VariantIO(bytes), kiv::VariantIO(static_cast<short>(-7))));
    ASSERT_TRUE(serveUntilTaken(*first, 1));
    EXPECT_EQ(first->taken()[0].number, -7);

    // A byte array announcing more bytes than there are, and too few lists.
    kiv::ByteArray truncated;
    kiv::rmi::writeCallHeader(truncated, kiv::rmi::RunLaterCall, "taker.take", 0, false, false);
    truncated.write(static_cast<unsigned short>(2));
    truncated.write(static_cast<unsigned char>(kiv::type::TYPE_BYTEARRAY));
    truncated.write(100u);
    truncated.write(1);
    kiv::ByteArray short1;
    kiv::rmi::writeCallHeader(short1, kiv::rmi::RunLaterCall, "taker.take", 0, false, false);
    const kiv::VariantIO only(bytes);
    const kiv::VariantIO* args[] = {&only};
    ASSERT_TRUE(kiv::rmi::writeArgumentLists(short1, args, 1));
    EXPECT_EQ(kiv::setResponseDataToRMI(server.get(), truncated), kiv::RESULT_OK);
    EXPECT_EQ(kiv::setResponseDataToRMI(server.get(), short1), kiv::RESULT_OK);
    ASSERT_TRUE(send(caller.get(), kiv::VariantIO(bytes), kiv::VariantIO(8)));
    ASSERT_TRUE(serveUntilTaken(*first, 2));
    ASSERT_EQ(first->taken().size(), 2u);
    EXPECT_EQ(first->taken()[1].number, 8);
}

// "serveQueuedCallsAgain" ("!A #l"): the first call points its service at "serveUnderNewName",
// sends itself the next number, serves the queued calls on this thread and then fails; the
// calls after it are noted.
class Reentrant : public kiv::BasicComponent {
public:
    Reentrant(kiv::MetaObject* meta, Session* from) : from_(from) {
        runtimeData().create(meta, this, nullptr, true);
    }

    static void define(kiv::MetaObject& meta) {
        meta.registerKpcCallBack("serveQueuedCallsAgain", "!A #l", serve);
        meta.registerKpcCallBack("serveUnderNewName", "!A #l", serve);
    }

    std::vector<int> numbers;

private:
    static kiv::RESULT serve(kiv::IComponent* c, void** args) {
        auto& self = *static_cast<Reentrant*>(c);
        const int number = *static_cast<int*>(args[2]);
        self.numbers.push_back(number);
        if (number != 1) return kiv::RESULT_OK;
        kiv::unregisterServiceFromRMI(&self);
        kiv::registerSharedServiceToRMI("again.serve", &self, "serveUnderNewName");
        const kiv::ByteArray bytes;
        const kiv::VariantIO first(bytes);
        const kiv::VariantIO next(number + 1);
        const kiv::VariantIO* values[] = {&first, &next};
        kiv::rmi::RMI::instance().sendRunLaterCallToEach(handlesOf({self.from_}), "again.serve",
                                                         values, 2);
        kiv::rmi::RMI::instance().runQueuedRequests();
        throw std::runtime_error("served again");
    }

    Session* from_;
};

TEST_F(RmiResolvedCallTest, ACallServedWhileAnotherIsUnderWayLeavesTheOuterCallAsItWas) {
    kivtest::LogListener log(kiv::Log::instance());
    ASSERT_TRUE(log.connectAll());
    TestClass reentrantClass("kiv.test.Reentrant");
    Reentrant::define(*reentrantClass.meta);
    Held<Reentrant> reentrant{new Reentrant(reentrantClass.meta, caller.get())};
    ASSERT_EQ(
        kiv::registerSharedServiceToRMI("again.serve", reentrant.get(), "serveQueuedCallsAgain"),
        kiv::RESULT_OK);
    // Resolved by a call that returns, then the call that serves again.
    const kiv::ByteArray bytes;
    const kiv::VariantIO empty(bytes);
    const kiv::VariantIO zero(0);
    const kiv::VariantIO one(1);
    const kiv::VariantIO* first[] = {&empty, &zero};
    const kiv::VariantIO* second[] = {&empty, &one};
    auto& rmi = kiv::rmi::RMI::instance();
    ASSERT_EQ(rmi.sendRunLaterCallToEach(handlesOf({caller.get()}), "again.serve", first, 2), 1u);
    ASSERT_EQ(rmi.sendRunLaterCallToEach(handlesOf({caller.get()}), "again.serve", second, 2), 1u);
    ASSERT_TRUE(host.serveUntil([&] { return reentrant->numbers.size() >= 3; }));
    EXPECT_EQ(reentrant->numbers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(kiv::getCurrentRMISession(), nullptr);
    // The outer call's failure names the procedure it called.
    std::vector<std::wstring> failures;
    for (const auto& event : log.events) {
        if (event.kind == "add" && event.channel == L"kpc") failures.push_back(event.text);
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(L"Reentrant::serveQueuedCallsAgain"), std::wstring::npos);
    kiv::unregisterServiceFromRMI(reentrant.get());
}

}  // namespace resolvedcalltest
