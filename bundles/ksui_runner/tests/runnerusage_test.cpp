// The runner's whole sequence in this process up to each usage message, with the message box
// replaced by a recording hook.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "ksui_runner/screenrunner.h"
#include "launcher/messagebox.h"

namespace {

// Answers one "caption|text|button" entry for each box the run asked for, in their order.
std::vector<std::string> run(std::vector<std::string> arguments) {
    std::vector<std::string> shown;
    kiv::launcher::setMessageBoxHook([&](const std::string& caption, const std::string& text) {
        // The box's own button as Qt labels it.
        const QString ok = QCoreApplication::translate("QPlatformTheme", "OK");
        // The label is looked up while the run is under way, so a translated button text shows
        // that the translations were installed before the box came.
        shown.push_back(caption + "|" + text + "|" + ok.toStdString());
    });
    // Inserted before the pointers are taken, since the insertion moves the strings that argv
    // points into.
    arguments.insert(arguments.begin(), "ksui_runner");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // EXPECT rather than ASSERT: the function returns a value, and the hook must still be removed,
    // as it refers to the local `shown`.
    EXPECT_EQ(kiv::runner::runScreenRunner(static_cast<int>(arguments.size()), argv.data()), 0);
    kiv::launcher::setMessageBoxHook({});
    return shown;
}

TEST(RunnerUsage, EachMissingSwitchShowsItsTextCaptionedAndEndsWithZero) {
    // The application the GUI bundle would make (an earlier test's may still be there), for the
    // translations the runner installs.
    int argc = 1;
    char name[] = "ksui_runner";
    char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so one is made only when none exists. It keeps
    // referring to argc and argv, which are declared first and so outlive it.
    std::optional<QApplication> application;
    if (QCoreApplication::instance() == nullptr) application.emplace(argc, argv);
    const std::string loss = "提示|ksui_runner 缺少参数 ";
    struct Case {
        std::vector<std::string> arguments;
        std::string shown;
    };
    // Most cases lack several switches and expect only the first one's text. The second ends in
    // "-pxllib" without a value, which counts as missing.
    const std::vector<Case> cases = {
        {{"-t", "qel"}, loss + "-kivlib（界面模块目录）"},
        {{"-kivlib", "/k", "-pxlsys", "/s", "-pxllib"}, loss + "-pxllib（图元库目录）"},
        {{"-kivlib", "/k", "-pxllib", "/l"}, loss + "-pxlsys（图元系统目录）"},
        {{"-kivlib", "/k", "-pxllib", "/l", "-pxlsys", "/s"},
         loss + "-t（应用类型：qel、pxl 或 pxlt）"},
        {{"-t", "pxl", "-kivlib", "/k", "-pxllib", "/l", "-pxlsys", "/s"},
         loss + "-a（反走样：0 或 1）"},
        {{"-a", "0", "-t", "pxl", "-kivlib", "/k", "-pxllib", "/l", "-pxlsys", "/s"},
         loss + "-p（工程名）"},
        {{"-p", "x", "-a", "0", "-t", "qel", "-kivlib", "/k", "-pxllib", "/l", "-pxlsys", "/s"},
         loss + "-r（工程根目录）"},
        {{"-r", "/r", "-p", "x", "-a", "0", "-t", "qel", "-kivlib", "/k", "-pxllib", "/l",
          "-pxlsys", "/s"},
         loss + "-f（工程内的画面文件）"},
        {{"-a", "0", "-t", "pxlt", "-kivlib", "/k", "-pxllib", "/l", "-pxlsys", "/s"},
         loss + "-f（画面文件的完整路径）"},
    };
    for (const Case& c : cases) {
        // The expected vector has a single entry, so a run that showed a second box would fail
        // too.
        EXPECT_EQ(run(c.arguments), std::vector<std::string>{c.shown + "|确定"})
            << ::testing::PrintToString(c.arguments);
    }
}

}  // namespace
