// Task pools: concurrency, FIFO order, delivery on the owner thread, refusals and stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "kiv/component/business.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/tasks/task.h"
#include "kiv/tasks/taskinfo.h"
#include "kiv/tasks/taskmanager.h"
#include "rmi_testkit.h"

using namespace kivtest;

namespace {

// Service and callback in one class. "make" ("#l )l )B )x") answers 2n, the text of n and a
// record holding n; the other procedures are callbacks of different shapes that note what they
// got and on which thread. "explode" throws out of the component's kpc.
class Echo : public kiv::BasicComponent {
public:
    struct Got {
        std::string what;
        std::thread::id thread;
    };

    explicit Echo(kiv::MetaObject* meta) { runtimeData().create(meta, this, nullptr, true); }

    static void define(kiv::MetaObject& meta) {
        meta.registerKpcCallBack("make", "#l )l )B )x", make);
        meta.registerKpcCallBack("gotInt", "#l", gotInt);
        meta.registerKpcCallBack("gotDouble", "#r", gotDouble);
        meta.registerKpcCallBack("gotAll", "#l #B #x", gotAll);
        meta.registerKpcCallBack("gotTooMany", "#l #B #x #l", gotInt);
        meta.registerKpcCallBack("gotRecordFirst", "#x", gotInt);
        meta.registerKpcCallBack("gotBadKey", "#l !", gotInt);
        meta.registerKpcCallBack("explode", "#l", gotInt);
        meta.registerKpcCallBack("gotNested", "#l", gotNested);
    }

    // Run by "gotNested" before it notes its value (a modal loop inside a callback).
    std::function<void()> nested;

    kiv::RESULT kpc(const std::string& name, void** args) override {
        if (name == "explode") throw std::runtime_error("callback failed");
        return BasicComponent::kpc(name, args);
    }

    std::vector<Got> got() {
        std::lock_guard<std::mutex> hold(mutex_);
        return got_;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const Got& g : got()) out.push_back(g.what);
        return out;
    }
    size_t made() const { return made_.load(); }

private:
    static Echo& self(kiv::IComponent* c) { return *static_cast<Echo*>(c); }
    void note(std::string what) {
        std::lock_guard<std::mutex> hold(mutex_);
        got_.push_back({std::move(what), std::this_thread::get_id()});
    }
    static kiv::RESULT make(kiv::IComponent* c, void** args) {
        const int n = *static_cast<int*>(args[1]);
        *static_cast<int*>(args[2]) = 2 * n;
        *static_cast<std::string*>(args[3]) = std::to_string(n);
        static_cast<kiv::data::Record*>(args[4])->setValueByName("n", n);
        ++self(c).made_;
        return kiv::RESULT_OK;
    }
    static kiv::RESULT gotInt(kiv::IComponent* c, void** args) {
        self(c).note("int " + std::to_string(*static_cast<int*>(args[1])));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT gotNested(kiv::IComponent* c, void** args) {
        if (self(c).nested) self(c).nested();
        self(c).note("nested " + std::to_string(*static_cast<int*>(args[1])));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT gotDouble(kiv::IComponent* c, void** args) {
        self(c).note("double " + std::to_string(*static_cast<double*>(args[1])));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT gotAll(kiv::IComponent* c, void** args) {
        int n = -1;
        static_cast<kiv::data::Record*>(args[3])->getValueByName("n", n);
        self(c).note("all " + std::to_string(*static_cast<int*>(args[1])) + " " +
                     *static_cast<std::string*>(args[2]) + " " + std::to_string(n));
        return kiv::RESULT_OK;
    }

    std::mutex mutex_;
    std::vector<Got> got_;
    std::atomic<size_t> made_{0};
};

// Stops the task managers from inside a running task ("#l").
kiv::RESULT stopFromInside(kiv::IComponent*, void**) {
    kiv::stopTaskManage();
    return kiv::RESULT_OK;
}

class TaskPoolTest : public ::testing::Test {
protected:
    TaskPoolTest()
        : service(new Calculator(classes.calculator.meta)),
          receiver(new Receiver(classes.receiver.meta, journal, "receiver")) {
        kiv::startTaskManage();
    }
    ~TaskPoolTest() override {
        service->openGate();
        kiv::stopTaskManage();  // waits for what still runs
        kiv::startTaskManage();
    }

    kiv::Task twiceTask() { return kiv::Task(service.get(), "twice", receiver.get(), "onResult"); }

    RemoteClasses classes;
    Journal journal;
    RunLaterHost host;
    Held<Calculator> service;
    Held<Receiver> receiver;
};

TEST_F(TaskPoolTest, FourBackgroundTasksRunAtOnceAndTheRestWait) {
    for (int i = 1; i <= 6; ++i) ASSERT_EQ(kiv::asyncall(twiceTask(), -i), kiv::RESULT_OK);
    ASSERT_TRUE(service->waitRunning(4));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(service->running(), 4);
    EXPECT_EQ(service->calls().size(), 4u);
    service->openGate();
    ASSERT_TRUE(service->waitCalls(6));
    EXPECT_EQ(service->mostRunning(), 4);
}

TEST_F(TaskPoolTest, QueuedTasksStartInSubmissionOrder) {
    // Three threads wait at the gate; the fourth takes the queue one job after the other.
    for (int i = 1; i <= 3; ++i) ASSERT_EQ(kiv::asyncall(twiceTask(), -i), kiv::RESULT_OK);
    ASSERT_TRUE(service->waitRunning(3));
    for (int i = 10; i < 20; ++i) ASSERT_EQ(kiv::asyncall(twiceTask(), i), kiv::RESULT_OK);
    ASSERT_TRUE(service->waitCalls(13));
    std::vector<int> later = service->inputs();
    later.erase(later.begin(), later.begin() + 3);
    EXPECT_EQ(later, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST_F(TaskPoolTest, OutputsReachTheCallbackOnTheOwnerThread) {
    ASSERT_EQ(kiv::asyncall(twiceTask(), 21), kiv::RESULT_OK);
    kiv::UiTask ui(service.get(), "twice", receiver.get(), "onResult");
    ASSERT_EQ(kiv::asyncall(ui, 5), kiv::RESULT_OK);
    ASSERT_TRUE(host.serveUntil([&] { return journal.of("receiver").size() == 2; }));
    std::vector<std::string> values = journal.of("receiver");
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<std::string>{"10", "42"}));
    for (const auto& line : journal.lines()) EXPECT_EQ(line.thread, std::this_thread::get_id());
    for (const auto& call : service->calls()) {
        EXPECT_NE(call.thread, std::this_thread::get_id());
        EXPECT_EQ(call.session, nullptr);  // no remote session inside a local task
    }
}

TEST_F(TaskPoolTest, NothingIsDeliveredWithoutOutputsOrCallbackMethod) {
    ASSERT_EQ(kiv::asyncall(kiv::Task(service.get(), "fail", receiver.get(), "onResult"), 1),
              kiv::RESULT_OK);
    ASSERT_EQ(kiv::asyncall(kiv::Task(service.get(), "twice", receiver.get(), ""), 2),
              kiv::RESULT_OK);
    ASSERT_TRUE(service->waitCalls(2));
    ASSERT_EQ(kiv::asyncall(twiceTask(), 3), kiv::RESULT_OK);  // a marker that does answer
    ASSERT_TRUE(host.serveUntil([&] { return !journal.of("receiver").empty(); }));
    EXPECT_EQ(journal.of("receiver"), (std::vector<std::string>{"6"}));
}

TEST_F(TaskPoolTest, SubmissionsThatCannotRunAreRefused) {
    kiv::data::Record record;
    EXPECT_EQ(kiv::asyncall(kiv::Task(), 1), kiv::RESULT_NONE);
    EXPECT_EQ(kiv::asyncall(kiv::Task(service.get(), "", receiver.get(), "onResult"), 1),
              kiv::RESULT_NONE);
    EXPECT_EQ(kiv::asyncall(twiceTask(), kiv::VariantIO(record)), kiv::RESULT_NONE);
    // Lists beyond the declared parameters are dropped; the call still runs.
    EXPECT_EQ(kiv::asyncall(twiceTask(), 4, 0, 99), kiv::RESULT_OK);
    ASSERT_TRUE(host.serveUntil([&] { return !journal.of("receiver").empty(); }));
    EXPECT_EQ(service->inputs(), (std::vector<int>{4}));
    EXPECT_EQ(journal.of("receiver"), (std::vector<std::string>{"8"}));
}

TEST_F(TaskPoolTest, GoneServiceObjectIsRefused) {
    kiv::BusinessObject gone;
    {
        Held<Calculator> other(new Calculator(classes.calculator.meta));
        gone = other.get();
    }
    EXPECT_EQ(kiv::asyncall(kiv::Task(gone, "twice", receiver.get(), "onResult"), 1),
              kiv::RESULT_NONE);
}

TEST_F(TaskPoolTest, StopDropsQueuedJobsWaitsForRunningOnesAndRefusesUntilStart) {
    for (int i = 1; i <= 4; ++i) ASSERT_EQ(kiv::asyncall(twiceTask(), -i), kiv::RESULT_OK);
    ASSERT_TRUE(service->waitRunning(4));
    for (int i = 10; i < 13; ++i) ASSERT_EQ(kiv::asyncall(twiceTask(), i), kiv::RESULT_OK);

    auto stopped = std::async(std::launch::async, [] { kiv::stopTaskManage(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    service->openGate();
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(service->running(), 0);

    EXPECT_EQ(kiv::asyncall(twiceTask(), 50), kiv::RESULT_NONE);
    kiv::stopTaskManage();  // a second stop does nothing
    host.serveUntil([&] { return journal.of("receiver").size() >= 4; });
    EXPECT_EQ(service->calls().size(), 4u);  // the queued jobs never ran

    kiv::startTaskManage();
    ASSERT_EQ(kiv::asyncall(twiceTask(), 7), kiv::RESULT_OK);
    ASSERT_TRUE(service->waitCalls(5));
    EXPECT_EQ(service->inputs().back(), 7);
}

TEST_F(TaskPoolTest, ResultsOfThousandsOfTasksFromManyThreadsArriveOnceOnTheOwnerThread) {
    constexpr int kThreads = 4;
    constexpr int kEach = 1000;
    std::vector<std::thread> submitters;
    std::atomic<int> refused{0};
    for (int t = 0; t < kThreads; ++t) {
        submitters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                kiv::Task task(service.get(), "twice", receiver.get(), "onResult");
                if (kiv::asyncall(task, t * kEach + i) != kiv::RESULT_OK) ++refused;
            }
        });
    }
    // The owner serves while the submitters still queue.
    const bool all =
        host.serveUntil([&] { return journal.of("receiver").size() >= size_t(kThreads * kEach); });
    for (std::thread& thread : submitters) thread.join();
    ASSERT_TRUE(all);
    EXPECT_EQ(refused.load(), 0);
    kiv::stopTaskManage();  // nothing runs any more: whatever is still queued for delivery
    kiv::startTaskManage();
    kiv_runlater_run();
    std::map<int, int> seen;
    for (const auto& line : journal.lines()) {
        EXPECT_EQ(line.thread, std::this_thread::get_id());
        ++seen[std::stoi(line.what)];
    }
    ASSERT_EQ(seen.size(), size_t(kThreads * kEach));
    for (int v = 0; v < kThreads * kEach; ++v) EXPECT_EQ(seen[2 * v], 1) << v;
}

class TaskDeliveryTest : public TaskPoolTest {
protected:
    TaskDeliveryTest() : echo(new Echo(echoClass.meta)) { Echo::define(*echoClass.meta); }

    kiv::Task make(const std::string& callback) {
        return kiv::Task(echo.get(), "make", echo.get(), callback);
    }
    // Queues the tasks, waits until they all ran, then delivers their results in one batch.
    void runBatch(const std::vector<std::pair<std::string, int>>& calls) {
        const size_t before = echo->made();
        for (const auto& call : calls) ASSERT_EQ(kiv::asyncall(make(call.first), call.second), 3);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (echo->made() < before + calls.size() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(echo->made(), before + calls.size());
        kiv::stopTaskManage();  // waits until the last one has handed its outputs over
        kiv::startTaskManage();
        kiv_runlater_run();
    }

    TestClass echoClass{"kiv.test.Echo"};
    Held<Echo> echo;
};

TEST_F(TaskDeliveryTest, OutputsReachCallbacksOfEveryShapeAsTheCallByNameWould) {
    // Kinds that match go as they are, others are converted; a callback that needs more
    // values than there are outputs, or one that cannot take an output, is not called.
    const struct {
        const char* callback;
        const char* got;  // empty: not called
    } cases[] = {
        {"gotInt", "int 14"},     {"gotDouble", "double 14.000000"},
        {"gotAll", "all 14 7 7"}, {"gotTooMany", ""},
        {"gotRecordFirst", ""},   {"gotBadKey", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callback);
        const size_t before = echo->got().size();
        runBatch({{c.callback, 7}});
        const std::vector<std::string> texts = echo->texts();
        const std::vector<std::string> added(texts.begin() + long(before), texts.end());
        EXPECT_EQ(added, c.got[0] ? std::vector<std::string>{c.got} : std::vector<std::string>{});
    }
    for (const Echo::Got& g : echo->got()) EXPECT_EQ(g.thread, std::this_thread::get_id());
}

TEST_F(TaskDeliveryTest, ACallbackThatThrowsDoesNotCostTheRestOfItsBatch) {
    runBatch({{"explode", 1}, {"gotInt", 2}, {"explode", 3}, {"gotInt", 4}, {"gotAll", 5}});
    std::vector<std::string> texts = echo->texts();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"all 10 5 5", "int 4", "int 8"}));
}

TEST_F(TaskDeliveryTest, ACallbackThatServesTheQueueItselfGetsEachResultDeliveredOnce) {
    // The first callback of a batch finishes another task and runs the queue before it returns:
    // the new result comes now, the rest of the batch after it, nothing twice.
    echo->nested = [this] {
        echo->nested = nullptr;
        const size_t before = echo->made();
        ASSERT_EQ(kiv::asyncall(make("gotInt"), 50), 3);
        while (echo->made() == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        kiv::stopTaskManage();
        kiv::startTaskManage();
        kiv_runlater_run();
    };
    // The nested callback's result is the first of the batch, two more follow it.
    ASSERT_EQ(kiv::asyncall(make("gotNested"), 1), 3);
    while (echo->made() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kiv::stopTaskManage();
    kiv::startTaskManage();
    runBatch({{"gotInt", 2}, {"gotInt", 3}});
    std::vector<std::string> texts = echo->texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "int 100");
    EXPECT_EQ(texts[1], "nested 2");
    std::sort(texts.begin() + 2, texts.end());
    EXPECT_EQ(texts[2], "int 4");
    EXPECT_EQ(texts[3], "int 6");
    // The next batch brings its own result alone.
    runBatch({{"gotInt", 4}});
    texts = echo->texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 4, texts.end()),
              (std::vector<std::string>{"int 8"}));
}

TEST_F(TaskDeliveryTest, AServiceThatThrowsLeavesEveryWorkerServing) {
    // More failing jobs than the pool has threads: a worker lost to one would starve the rest.
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(kiv::asyncall(kiv::Task(echo.get(), "explode", echo.get(), "gotInt"), i), 3);
    }
    runBatch({{"gotInt", 1}, {"gotInt", 2}, {"gotInt", 3}, {"gotInt", 4}, {"gotInt", 5}});
    std::vector<std::string> texts = echo->texts();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"int 10", "int 2", "int 4", "int 6", "int 8"}));
}

TEST_F(TaskPoolTest, QueuedJobsKeepTheDescriptionTheyWereSubmittedWith) {
    for (int i = 1; i <= 4; ++i) ASSERT_EQ(kiv::asyncall(twiceTask(), -i), kiv::RESULT_OK);
    ASSERT_TRUE(service->waitRunning(4));
    {
        kiv::Task task = twiceTask();
        for (int i = 10; i < 13; ++i) ASSERT_EQ(kiv::asyncall(task, i), kiv::RESULT_OK);
        // Changed and gone while its jobs wait in the queue.
        task = kiv::Task(service.get(), "fail", kiv::BusinessObject(), "");
    }
    service->openGate();
    ASSERT_TRUE(host.serveUntil([&] { return journal.of("receiver").size() == 7; }));
    std::vector<std::string> values = journal.of("receiver");
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<std::string>{"-2", "-4", "-6", "-8", "20", "22", "24"}));
}

TEST_F(TaskPoolTest, AStopFromInsideARunningTaskWaitsOnlyForTheOthers) {
    TestClass stopperClass("kiv.test.Stopper");
    stopperClass.meta->registerKpcCallBack("stop", "#l", stopFromInside);
    stopperClass.meta->registerKpcCallBack("noop", "#l",
                                           [](kiv::IComponent*, void**) { return kiv::RESULT_OK; });
    Held<Calculator> stopper(new Calculator(stopperClass.meta));
    ASSERT_EQ(kiv::asyncall(twiceTask(), -1), kiv::RESULT_OK);  // held at the gate
    ASSERT_TRUE(service->waitRunning(1));
    ASSERT_EQ(kiv::asyncall(kiv::Task(stopper.get(), "stop", receiver.get(), ""), 0),
              kiv::RESULT_OK);
    // The stop inside the task waits for the gated one, not for itself.
    const kiv::Task probe(stopper.get(), "noop", receiver.get(), "");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (kiv::asyncall(probe, 0) == kiv::RESULT_OK &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(kiv::asyncall(twiceTask(), 5), kiv::RESULT_NONE);
    EXPECT_EQ(service->running(), 1);
    service->openGate();
    ASSERT_TRUE(host.serveUntil([&] { return journal.of("receiver").size() == 1; }));
    EXPECT_EQ(journal.of("receiver"), (std::vector<std::string>{"-2"}));
    kiv::startTaskManage();
    ASSERT_EQ(kiv::asyncall(twiceTask(), 6), kiv::RESULT_OK);
    ASSERT_TRUE(host.serveUntil([&] { return journal.of("receiver").size() == 2; }));
}

TEST(TaskObjectTest, CopiesOwnTheirFieldsAndPlaceholdersAnswerNothing) {
    kiv::RMITask task(nullptr, "svc", kiv::BusinessObject(), "onResult", true, "onError", 250, 9);
    kiv::RMITask copy(task);
    kiv::RMITask assigned;
    EXPECT_FALSE(assigned.isAsynCallback());  // answers go through the run-later queue
    assigned = task;
    for (const kiv::RMITask* t : {&copy, &assigned}) {
        EXPECT_NE(t->object(), task.object());
        EXPECT_EQ(t->boMethod(), "svc");
        EXPECT_EQ(t->errorBoMethod(), "onError");
        EXPECT_EQ(t->timeout(), 250u);
        EXPECT_EQ(t->rmiCustomer(), 9u);
        EXPECT_TRUE(t->isAsynCallback());
    }
    EXPECT_EQ(kiv::Task().object()->kind, kiv::TASK_KIND_BACKGROUND);
    EXPECT_EQ(kiv::UiTask().object()->kind, kiv::TASK_KIND_UI);
    EXPECT_EQ(task.object()->kind, kiv::TASK_KIND_REMOTE);
    EXPECT_EQ(kiv::call(kiv::BusinessObject(), "x", 1, 2, 3), kiv::RESULT_NONE);

    kiv::Job job{kiv::Task()};
    kiv::Job other(job);
    EXPECT_EQ(other.object(), job.object());
    job.detach();
    EXPECT_FALSE(job.isValid());
    EXPECT_TRUE(other.isValid());
    EXPECT_FALSE(other.isRunning());
}

}  // namespace
