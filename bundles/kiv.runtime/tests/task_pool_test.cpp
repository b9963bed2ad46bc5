// Task pools: concurrency, FIFO order, delivery on the owner thread, refusals and stop.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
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
