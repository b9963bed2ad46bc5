// The child's part of the tests that read what the runner's window shows
// (kivtest/runnerwindow.h): the runner's run with a poll that reads its labels.

#include <gtest/gtest.h>

#include "kivtest/runnerwindow.h"
#include "runner/modulerunner.h"

namespace {

TEST(RunnerWindow, ChildRunsTheModuleAndReadsItsLabels) {
    if (!kivtest::isDesignerScenarioChild()) GTEST_SKIP() << "the child's part of a window test";
    EXPECT_EQ(kivtest::runRunnerWithLabelPoll(&kiv::modulerunner::runModuleRunner), 0);
}

}  // namespace
