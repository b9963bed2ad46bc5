// Enabling of the designer's save and simulation actions over the project and editor state.

#include <gtest/gtest.h>

#include <string>

#include "kiv.pxl/app/designeractions.h"

namespace {

using kiv::pxl::actionStates;

TEST(DesignerActionsTest, SaveActionsFollowTheProjectAndTheEditors) {
    struct Case {
        bool open, currentChanged, anyChanged;
        bool save, saveAll;
    };
    const Case cases[] = {
        // No project: nothing to save even with unsaved editors.
        {false, false, false, false, false},
        {false, true, true, false, false},
        {false, false, true, false, false},
        // A project open: save follows the current editor, save all any editor.
        {true, false, false, false, false},
        {true, false, true, false, true},
        {true, true, true, true, true},
    };
    for (const Case& c : cases) {
        const auto states = actionStates(c.open, c.currentChanged, c.anyChanged);
        SCOPED_TRACE(std::to_string(c.open) + std::to_string(c.currentChanged) +
                     std::to_string(c.anyChanged));
        EXPECT_TRUE(states.projectManager);
        EXPECT_EQ(states.save, c.save);
        EXPECT_EQ(states.saveAll, c.saveAll);
    }
}

// Start only with a project open and nothing running; stop only while the simulation runs.
TEST(DesignerActionsTest, SimulationActionsFollowTheProjectAndTheRunningSimulation) {
    struct Case {
        bool open, simulating;
        bool start, stop;
    };
    const Case cases[] = {
        {false, false, false, false},
        {true, false, true, false},
        {true, true, false, true},
    };
    for (const Case& c : cases) {
        const auto states = actionStates(c.open, false, false, c.simulating);
        SCOPED_TRACE(std::to_string(c.open) + std::to_string(c.simulating));
        EXPECT_EQ(states.simulateStart, c.start);
        EXPECT_EQ(states.simulateStop, c.stop);
    }
}

}  // namespace
