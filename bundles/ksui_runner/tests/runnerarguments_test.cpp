/*
 * Checks the reading of the command line alone, without starting the runtime: which missing switch
 * is reported, when antialiasing is on and how the type is matched. Each case passes through
 * argumentsOf, which puts the program name in front as in main's argv. The usage texts are
 * compared literally, so a change of wording must be made here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksui_runner/runnerarguments.h"

namespace {

using kiv::runner::AppType;
using kiv::runner::RunnerArguments;

const char kNoP[] = "ksui_runner 缺少参数 -p（工程名）";
const char kNoR[] = "ksui_runner 缺少参数 -r（工程根目录）";
// For "qel" and "pxl" only; "pxlt" asks for a full path and has its own text for -f in the table.
const char kNoF[] = "ksui_runner 缺少参数 -f（工程内的画面文件）";

RunnerArguments argumentsOf(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "ksui_runner");
    return RunnerArguments(
        kiv::launcher::CommandLine(static_cast<int>(arguments.size()), arguments.data()));
}

TEST(RunnerArguments, EachMissingSwitchGivesItsUsageTextInTheFixedOrder) {
    struct Case {
        std::vector<const char*> arguments;
        std::string usage;  // empty: complete
    };
    // Where several switches are missing, only the first is named: the second case lacks -pxllib,
    // -t and -a, and its text speaks of -pxllib. The last case gives the switches in reverse,
    // which must not matter.
    const std::vector<Case> cases = {
        {{"-t", "qel"}, "ksui_runner 缺少参数 -kivlib（界面模块目录）"},
        {{"-kivlib", "k", "-pxlsys", "s"}, "ksui_runner 缺少参数 -pxllib（图元库目录）"},
        {{"-kivlib", "k", "-pxllib", "l"}, "ksui_runner 缺少参数 -pxlsys（图元系统目录）"},
        {{"-kivlib", "k", "-pxllib", "l", "-pxlsys", "s", "-a", "1"},
         "ksui_runner 缺少参数 -t（应用类型：qel、pxl 或 pxlt）"},
        {{"-kivlib", "k", "-pxllib", "l", "-pxlsys", "s", "-t", "qel"},
         "ksui_runner 缺少参数 -a（反走样：0 或 1）"},
        {{"-kivlib", "k", "-pxllib", "l", "-pxlsys", "s", "-t", "qel", "-a", "1", "-r", "r", "-f",
          "f"},
         kNoP},
        {{"-kivlib", "k", "-pxllib", "l", "-pxlsys", "s", "-t", "pxl", "-a", "1", "-p", "p", "-f",
          "f"},
         kNoR},
        {{"-kivlib", "k", "-pxllib", "l", "-pxlsys", "s", "-t", "pxl", "-a", "1", "-p", "p", "-r",
          "r"},
         kNoF},
        // A switch at the end without a value counts as missing.
        {{"-kivlib", "k", "-pxllib", "l", "-pxlsys", "s", "-t", "pxl", "-a", "1", "-p", "p", "-r",
          "r", "-f"},
         kNoF},
        {{"-kivlib", "k", "-pxllib", "l", "-pxlsys", "s", "-t", "pxlt", "-a", "1"},
         "ksui_runner 缺少参数 -f（画面文件的完整路径）"},
        // "pxlt" needs neither -p nor -r; another type needs nothing more.
        {{"-kivlib", "k", "-pxllib", "l", "-pxlsys", "s", "-t", "pxlt", "-a", "1", "-f", "/a.pxl"},
         ""},
        {{"-kivlib", "k", "-pxllib", "l", "-pxlsys", "s", "-t", "other", "-a", "1"}, ""},
        {{"-f", "f", "-r", "r", "-p", "p", "-a", "0", "-t", "qel", "-pxlsys", "s", "-pxllib", "l",
          "-kivlib", "k"},
         ""},
    };
    for (const Case& c : cases) {
        const auto usage = argumentsOf(c.arguments).firstMissing();
        // A complete command line gives no text at all, which value_or turns into the table's
        // empty usage.
        EXPECT_EQ(usage.value_or(""), c.usage) << ::testing::PrintToString(c.arguments);
    }
}

TEST(RunnerArguments, AntialiasingIsOffOnlyForExactlyZero) {
    // The value is compared as text, not as a number: "00" and " 0" leave antialiasing on, and so
    // does an empty value.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"0", false}, {"1", true}, {"", true}, {"00", true}, {" 0", true}, {"false", true}};
    for (const auto& [value, on] : cases) {
        EXPECT_EQ(argumentsOf({"-a", value}).antialias(), on) << '"' << value << '"';
    }
}

TEST(RunnerArguments, TypesAreComparedExactly) {
    EXPECT_EQ(argumentsOf({"-t", "qel"}).type(), AppType::Qel);
    EXPECT_EQ(argumentsOf({"-t", "pxl"}).type(), AppType::Pxl);
    EXPECT_EQ(argumentsOf({"-t", "pxlt"}).type(), AppType::Pxlt);
    // Case matters, and an unknown type gives the same answer as no -t at all; only firstMissing()
    // tells the two apart.
    EXPECT_EQ(argumentsOf({"-t", "QEL"}).type(), AppType::Other);
    EXPECT_EQ(argumentsOf({}).type(), AppType::Other);
}

}  // namespace
