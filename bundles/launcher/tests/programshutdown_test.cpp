// Every program of the run tree started as a user starts it (fresh HOME and data folder,
// offscreen) and sent SIGTERM or SIGINT while its first dialog or its desktop is up: it ends
// within a bounded wait with status 0, its log closed with the end marker, its single-instance
// lock released, and nothing of what would have followed the dialog done.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kiv/support/singleinstance.h"
#include "kivtest/childprocess.h"
#include "kivtest/designerusers.h"
#include "kivtest/privateuser.h"

namespace {

const std::string kRun = KIV_RUN_DIR;
const std::string kExamples = std::string(KIV_SOURCE_DIR) + "/examples";
const std::string kFixtures = KIV_LAUNCHER_FIXTURES;
constexpr auto kEndBound = std::chrono::seconds(5);
constexpr char kLogEnd[] = "\r\n[KIV LOG FILE END]\r\n";

// What the user has saved, or the environment holds, before the start.
enum class Saved {
    Nothing,
    IdeConfiguration,          // the application designer's options are still missing
    ApplicationDesignerSetUp,  // IDE configuration and options
    LibraryFolders,            // the component designer's
    VanishedLibraryFolders,    // the component designer's, stored but gone since
    DeployServer,              // the token and the port of a listening loopback server
};

// What would follow the dialog: log lines and files of the data folder that must not appear.
struct AfterDialog {
    std::vector<std::string> lines;
    std::vector<std::string> files;
};

struct ShutdownCase {
    const char* name;
    const char* program;  // bin/<program>, logging to <data>/<program>/<program>.log
    std::vector<std::string> arguments;
    Saved saved;
    const char* readyLine;  // logged before the moment; empty when the idle loop alone tells it
    int signal;
    const char* lock;  // the single-instance name; null for none
    AfterDialog after;
};

// A failing row names itself.
void PrintTo(const ShutdownCase& row, std::ostream* out) {
    *out << row.name;
}

std::vector<std::string> screenRunnerArguments(bool complete) {
    std::vector<std::string> arguments = {
        "-kivlib", kRun + "/share/kivlib", "-pxllib", kRun + "/share/pxllib",
        "-pxlsys", kRun + "/share/pxlsys", "-t",      "qel"};
    if (complete) {
        for (const std::string more :
             {"-a", "1", "-r", kExamples.c_str(), "-p", "demo", "-f", "画面/总览.pxl"}) {
            arguments.push_back(more);
        }
    }
    return arguments;
}

std::vector<std::string> moduleRunnerArguments() {
    return {":lib/window.jm", "lib=" + kFixtures + ";atelix=" + kRun + "/share/kivlib/atelix;",
            "lib=" + kRun + "/share/pxllib;sys=" + kRun + "/share/pxlsys"};
}

std::vector<std::string> deployerArguments() {
    return {"-pxlsys", kRun + "/share/pxlsys", "-pxllib", kRun + "/share/pxllib"};
}

constexpr char kPxlPlugged[] = "main: 应用 kiv.pxl.Application 已装入工作台";
constexpr char kPxltPlugged[] = "main: 应用 kiv.pxlt.Application 已装入工作台";
constexpr char kDesignerPlugged[] = "main: 应用 kiv.designer.DesignerApplication 已装入工作台";
constexpr char kGraphicsStarted[] = "main: pxl sys path: ";

const AfterDialog kNothing;
// The component designer's desktop, and the deploy file its set-up writes.
const AfterDialog kComponentDesignerGoesOn = {{kPxltPlugged, "main: 桌面结束"},
                                              {"pxlt/deployConig.rec"}};
const AfterDialog kApplicationDesignerGoesOn = {{kDesignerPlugged, "main: 桌面结束"}, {}};

std::vector<ShutdownCase> shutdownCases() {
    // clang-format off
    return {
        {"PxlAtItsDesktop", "pxl", {}, Saved::Nothing, kPxlPlugged, SIGTERM, "pxl.exe", kNothing},
        {"PxlAtItsDesktopBySigint", "pxl", {}, Saved::Nothing, kPxlPlugged, SIGINT, "pxl.exe", kNothing},
        {"PxltAtItsVanishedLibraryQuestion", "pxlt", {}, Saved::VanishedLibraryFolders,
         kGraphicsStarted, SIGTERM, "pxlt.exe", kComponentDesignerGoesOn},
        {"PxltAtItsVanishedLibraryQuestionBySigint", "pxlt", {}, Saved::VanishedLibraryFolders,
         kGraphicsStarted, SIGINT, "pxlt.exe", kComponentDesignerGoesOn},
        {"PxltAtItsDesktop", "pxlt", {}, Saved::LibraryFolders, kPxltPlugged, SIGTERM, "pxlt.exe",
         kNothing},
        {"KivdesignerAtItsFirstStartOptions", "kivdesigner", {}, Saved::IdeConfiguration,
         kGraphicsStarted, SIGTERM, "kivdesigner", kApplicationDesignerGoesOn},
        {"KivdesignerAtItsDesktop", "kivdesigner", {}, Saved::ApplicationDesignerSetUp,
         kDesignerPlugged, SIGTERM, "kivdesigner", kNothing},
        {"KsuiRunnerAtItsUsageBox", "ksui_runner", screenRunnerArguments(false), Saved::Nothing,
         "应用类型appType: qel", SIGTERM, nullptr, kNothing},
        {"KsuiRunnerAtItsScreen", "ksui_runner", screenRunnerArguments(true), Saved::Nothing,
         "main: qel file path:", SIGTERM, nullptr, kNothing},
        {"RunnerAtItsModuleWindow", "runner", moduleRunnerArguments(), Saved::Nothing, "", SIGTERM,
         nullptr, kNothing},
        {"PxldeployerAtItsUsageBox", "pxldeployer", {}, Saved::Nothing, "", SIGTERM,
         "pxldeployer.exe", kNothing},
        {"PxldeployerInItsTray", "pxldeployer", deployerArguments(), Saved::DeployServer,
         kGraphicsStarted, SIGTERM, "pxldeployer.exe", kNothing},
    };
    // clang-format on
}

// A loopback port that takes connections (the kernel's backlog) and never answers; with it the
// deployment client stays connected in its tray.
class DeployServer {
public:
    DeployServer() {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        auto* any = reinterpret_cast<sockaddr*>(&address);
        if (socket_ < 0 || ::bind(socket_, any, size) != 0 || ::listen(socket_, 4) != 0 ||
            ::getsockname(socket_, any, &size) != 0) {
            return;
        }
        ::setenv("KIV_DEPLOY_TOKEN", "shutdown-test", 1);
        ::setenv("KIV_DEPLOY_PORT", std::to_string(ntohs(address.sin_port)).c_str(), 1);
    }
    ~DeployServer() {
        ::unsetenv("KIV_DEPLOY_TOKEN");
        ::unsetenv("KIV_DEPLOY_PORT");
        if (socket_ >= 0) ::close(socket_);
    }
    DeployServer(const DeployServer&) = delete;
    DeployServer& operator=(const DeployServer&) = delete;

private:
    int socket_ = -1;
};

void prepare(const kivtest::PrivateUser& user, Saved saved, std::optional<DeployServer>& server) {
    switch (saved) {
        case Saved::Nothing:
            break;
        case Saved::IdeConfiguration:
            kivtest::writeIdeConfiguration(user, kRun);
            break;
        case Saved::ApplicationDesignerSetUp:
            kivtest::writeIdeConfiguration(user, kRun);
            kivtest::writeApplicationDesignerOptions(user);
            break;
        case Saved::LibraryFolders:
            kivtest::writeComponentDesignerLibraryFolders(user);
            break;
        case Saved::VanishedLibraryFolders:
            kivtest::writeComponentDesignerLibraryFolders(user);
            std::filesystem::remove_all(user.data().file("library"));
            break;
        case Saved::DeployServer:
            server.emplace();
            break;
    }
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class ProgramShutdown : public ::testing::TestWithParam<ShutdownCase> {};

TEST_P(ProgramShutdown, EndsNormallyOnRequest) {
    const ShutdownCase& row = GetParam();
    kivtest::PrivateUser user;
    std::optional<DeployServer> server;
    prepare(user, row.saved, server);
    kivtest::ChildProcess program(kRun + "/bin/" + row.program, user.data().path(), row.arguments);
    ASSERT_TRUE(program.started());
    const std::string log = user.data().file(std::string(row.program) + "/" + row.program + ".log");
    const std::string ready = row.readyLine;

    // The moment: past the ready line, the handlers in place, the main thread idle in the event
    // loop of the dialog or the desktop.
    ASSERT_TRUE(program.waitUntil([&] {
        return (ready.empty() || kivtest::readWholeFile(log).find(ready) != std::string::npos) &&
               program.catchesSignal(row.signal) && program.waitsInEventLoop();
    }));
    ASSERT_FALSE(program.ended()) << kivtest::readWholeFile(log);
    program.terminate(row.signal);

    // A bound on the wait, not a measure of speed: a program that goes on past the request
    // would run until killed.
    const bool ended = program.endsWithin(kEndBound);
    ASSERT_TRUE(ended) << "still running 5 s after the signal:\n" << kivtest::readWholeFile(log);
    EXPECT_EQ(program.exitCode(), 0);
    const std::string text = kivtest::readWholeFile(log);
    EXPECT_TRUE(endsWith(text, kLogEnd)) << text;
    if (row.lock != nullptr) {
        EXPECT_FALSE(kiv::isProcessExist(row.lock)) << row.lock;
    }
    for (const std::string& line : row.after.lines) {
        EXPECT_EQ(text.find(line), std::string::npos) << line << " in:\n" << text;
    }
    for (const std::string& file : row.after.files) {
        EXPECT_FALSE(std::filesystem::exists(user.data().file(file))) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramShutdown, ::testing::ValuesIn(shutdownCases()),
                         [](const ::testing::TestParamInfo<ShutdownCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
