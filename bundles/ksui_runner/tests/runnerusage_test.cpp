// The runner's whole sequence in this process up to each usage message, with the message box
// replaced by a recording hook.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksui_runner/screenrunner.h"
#include "launcher/messagebox.h"

namespace {

std::vector<std::string> run(std::vector<std::string> arguments) {
    std::vector<std::string> shown;
    kiv::launcher::setMessageBoxHook([&](const std::string& caption, const std::string& text) {
        shown.push_back(caption + "|" + text);
    });
    arguments.insert(arguments.begin(), "ksui_runner");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    EXPECT_EQ(kiv::runner::runScreenRunner(static_cast<int>(arguments.size()), argv.data()), 0);
    kiv::launcher::setMessageBoxHook({});
    return shown;
}

TEST(RunnerUsage, EachMissingSwitchShowsItsTextCaptionedAndEndsWithZero) {
    const std::string loss = "提示|using command arguments: ksui_runner command loss ";
    const std::string project =
        "提示|using command arguments: ksui_runner -r prjectroot -p projectname -f "
        "fullpathtomodule -t apptype,loss ";
    struct Case {
        std::vector<std::string> arguments;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {{"-t", "qel"}, loss + "-kivlib"},
        {{"-kivlib", "/k", "-pxlsys", "/s", "-pxllib"}, loss + "-pxllib"},
        {{"-kivlib", "/k", "-pxllib", "/l"}, loss + "-pxlSys"},
        {{"-kivlib", "/k", "-pxllib", "/l", "-pxlsys", "/s"}, loss + "-t"},
        {{"-t", "pxl", "-kivlib", "/k", "-pxllib", "/l", "-pxlsys", "/s"}, loss + "-a"},
        {{"-a", "0", "-t", "pxl", "-kivlib", "/k", "-pxllib", "/l", "-pxlsys", "/s"},
         project + "-p"},
        {{"-p", "x", "-a", "0", "-t", "qel", "-kivlib", "/k", "-pxllib", "/l", "-pxlsys", "/s"},
         project + "-r"},
        {{"-r", "/r", "-p", "x", "-a", "0", "-t", "qel", "-kivlib", "/k", "-pxllib", "/l",
          "-pxlsys", "/s"},
         project + "-f"},
        {{"-a", "0", "-t", "pxlt", "-kivlib", "/k", "-pxllib", "/l", "-pxlsys", "/s"},
         "提示|using command arguments: ksui_runner -f fullpathtomodule -t apptype,loss -f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.arguments), std::vector<std::string>{c.shown})
            << ::testing::PrintToString(c.arguments);
    }
}

}  // namespace
