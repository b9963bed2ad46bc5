/*
 * Checks how a command line is parsed into switch/value pairs and which missing switch is reported
 * first. lineOf puts a program path in front of each test's arguments, as a real argv has one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/commandline.h"

namespace {

using kiv::launcher::CommandLine;

// Taken by value, so the insert changes a copy. The arguments "-t" and "qel" become an argc of 3.
CommandLine lineOf(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "/opt/kiv/bin/program");
    return CommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, ReadsPairsWithTheLaterPairWinningAndADanglingSwitchDropped) {
    struct Case {
        std::vector<const char*> arguments;
        std::map<std::string, std::string> expected;
    };
    // In the last case -p takes -r as its value and x, left without a partner, is dropped.
    const std::vector<Case> cases = {
        {{}, {}},
        {{"-t", "qel", "-a", "0"}, {{"-t", "qel"}, {"-a", "0"}}},
        {{"-a", "0", "-t", "qel"}, {{"-t", "qel"}, {"-a", "0"}}},
        {{"-t", "pxl", "-t", "qel"}, {{"-t", "qel"}}},
        {{"-t", "qel", "-a"}, {{"-t", "qel"}}},
        {{"-a", ""}, {{"-a", ""}}},
        // Pairs are positional: a value that looks like a switch is still a value.
        {{"-p", "-r", "x"}, {{"-p", "-r"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineOf(c.arguments).values(), c.expected)
            << ::testing::PrintToString(c.arguments);
    }
}

TEST(CommandLine, FirstMissingFollowsTheOrderOfTheTable) {
    const std::vector<kiv::launcher::RequiredSwitch> required = {{"-x", "no x"}, {"-y", "no y"}};
    EXPECT_EQ(kiv::launcher::firstMissing(lineOf({"-y", "1"}), required), "no x");
    EXPECT_EQ(kiv::launcher::firstMissing(lineOf({"-x", "1"}), required), "no y");
    EXPECT_EQ(kiv::launcher::firstMissing(lineOf({"-y", "1", "-x", "2"}), required), std::nullopt);
    // -x comes last without a value, so it is dropped and counts as missing.
    EXPECT_EQ(kiv::launcher::firstMissing(lineOf({"-y", "1", "-x"}), required), "no x");
}

// The count of 3 must not be believed when the array is null.
TEST(CommandLine, NoArgumentArrayGivesAnEmptyLine) {
    EXPECT_TRUE(CommandLine(3, nullptr).values().empty());
}

}  // namespace
