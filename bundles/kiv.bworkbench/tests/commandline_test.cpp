// The command line of a program on the runtime workbench.

#include <gtest/gtest.h>

#include "kiv.bworkbench/commandline.h"

namespace {

using kiv::bworkbench::parseCommandLine;

// Feeds one argument after another to parseCommandLine and compares the result with the expected
// user and server. Rows marked invalid must give an empty optional; their user and server texts
// are not looked at.
struct CommandLineCase {
    const wchar_t* argument;
    bool valid;
    const wchar_t* user;
    const wchar_t* server;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, GivesUserAndServerOrNothing) {
    const CommandLineCase& c = GetParam();
    const auto parsed = parseCommandLine(c.argument);
    ASSERT_EQ(parsed.has_value(), c.valid);
    // An empty optional must not be dereferenced, so invalid rows end here.
    if (!c.valid) return;
    EXPECT_EQ(parsed->user, c.user);
    EXPECT_EQ(parsed->server, c.server);
}

// Among the rules fixed here: the last "server" wins (s2 over s1), an empty part between "&&" is
// skipped, an unknown key is ignored, but "User" does not count as "user", and a part without "="
// spoils the whole line.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(CommandLineCase{L"x?user=u1&server=s1", true, L"u1", L"s1"},
                      CommandLineCase{L"x?user=u1&server=s1&server=s2", true, L"u1", L"s2"},
                      CommandLineCase{L"x?user=u1&&server=s1", true, L"u1", L"s1"},
                      CommandLineCase{L"x?user==u1&server=s1", true, L"u1", L"s1"},
                      CommandLineCase{L"x?user=u1", false, L"", L""},
                      CommandLineCase{L"?user=u1&server=s1", false, L"", L""},
                      CommandLineCase{L"x?y?user=u1&server=s1", false, L"", L""},
                      CommandLineCase{L"x?user=u1&server", false, L"", L""},
                      CommandLineCase{L"x?User=u1&server=s1", false, L"", L""},
                      CommandLineCase{L"x?user=u1&server=s1&mode=debug", true, L"u1", L"s1"},
                      CommandLineCase{L"", false, L"", L""}));

}  // namespace
