// The model server under fifty logged-in clients on loopback: every frame reaches every client
// exactly once.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fanoutrun.h"
#include "kerneltesting.h"
#include "kiv/rmi/rmi.h"
#include "kiv/tasks/task.h"

namespace {

class ModelServerLoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }
    ModelServerLoadTest() {
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
    }
    ~ModelServerLoadTest() override {
        kiv::stopTaskManage();
        kiv::startTaskManage();
    }
};

TEST_F(ModelServerLoadTest, FiftyClientsGetEveryFrameOnce) {
    kivtest::FanOutRun run(50);
    ASSERT_TRUE(run.ready()) << run.error;
    // Two seconds at the project's base rate of 50 ms, in bursts as the kernel sends them.
    for (int round = 0; round < 40; ++round) {
        run.send();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (int burst = 0; burst < 20; ++burst) run.send();
    ASSERT_TRUE(run.waitDelivered());
    EXPECT_EQ(run.receiver.completeFrames(), run.sent());
    EXPECT_TRUE(run.receiver.incompleteFrames().empty());
    EXPECT_EQ(run.receiver.delivered(), run.sent() * 50);
}

}  // namespace
