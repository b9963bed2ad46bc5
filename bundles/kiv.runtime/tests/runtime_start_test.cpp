// Runtime start and stop: folders, the order in which the services are started and stopped,
// the log file and the aliases, repeated and missing calls.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/log/logfile.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/runtime.h"
#include "kiv/support/folderutils.h"
#include "kivtest/tempdir.h"
#include "platform/fileio.h"

using kiv::Runtime;
using kiv::RuntimeSteps;

namespace {

std::string narrow(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

// Steps that write what they are asked into a journal, one line a call.
RuntimeSteps journalSteps(std::vector<std::string>& journal) {
    RuntimeSteps steps;
    auto note = [&journal](std::string line) { journal.push_back(std::move(line)); };
    steps.startTaskManager = [note] { note("startTasks"); };
    steps.setProgramFolder = [note](const std::string& f) { note("program " + f); };
    steps.setResourceBase = [note](const std::wstring& f) { note("base " + narrow(f)); };
    steps.loadConfig = [note](const std::string& name) { note("config " + name); };
    steps.openLogFile = [note](const std::string& path, bool append) {
        note("log " + path + (append ? " append" : " new"));
    };
    steps.addAlias = [note](const std::wstring& alias, const std::wstring& folder) {
        note("alias " + narrow(alias) + " " + narrow(folder));
    };
    steps.stopTaskManager = [note] { note("stopTasks"); };
    steps.remoteMethodsActive = [] { return true; };
    steps.resetRemoteMethods = [note] { note("resetRmi"); };
    steps.eventSlotsActive = [] { return true; };
    steps.stopNotifyQueue = [note] { note("stopMq"); };
    steps.endFreshCreation = [note] { note("reuseSingletons"); };
    steps.unloadBundles = [note] { note("unloadBundles"); };
    steps.reportComponents = [note] { note("report"); };
    steps.clearFeatureDefines = [note] { note("features"); };
    steps.clearAutoComplete = [note] { note("autocomplete"); };
    steps.clearTranslations = [note] { note("translations"); };
    steps.logStoreStatistics = [note] { note("storeStatistics"); };
    steps.logRecordCount = [] { return std::size_t(42); };
    steps.log = [note](const std::wstring& channel, const std::wstring& text, float level) {
        note(narrow(channel) + " " + std::to_string(static_cast<int>(level)) + " " + narrow(text));
    };
    return steps;
}

class RuntimeStart : public ::testing::Test {
protected:
    kivtest::TempDir data_;
    std::vector<std::string> journal_;
    Runtime runtime_{data_.path(), journalSteps(journal_)};
};

TEST_F(RuntimeStart, StartRunsItsStepsInOrder) {
    ASSERT_TRUE(runtime_.start("/opt/kiv/bin/pxlt", "pxlt", true, "pxlt.log", true));
    const std::string data = data_.path();
    EXPECT_EQ(journal_, (std::vector<std::string>{
                            "startTasks",
                            "program /opt/kiv/bin/",
                            "base /opt/kiv/bin/",
                            "config pxlt",
                            "log " + data + "/pxlt/pxlt.log append",
                            "alias kiv " + data + "/__kiv__",
                            "alias cfg " + data + "/pxlt",
                        }));
    EXPECT_TRUE(kiv::platform::isDirectory(data + "/pxlt"));
    EXPECT_TRUE(kiv::platform::isDirectory(data + "/__kiv__"));
    EXPECT_EQ(runtime_.applicationName(), "pxlt");
}

TEST_F(RuntimeStart, TheProgramFolderEndsAtTheLastSeparator) {
    struct Case {
        const char* path;
        const char* folder;
        const char* base;
    };
    const Case cases[] = {
        {"C:\\prog\\app.exe", "C:\\prog\\", "C:/prog/"},
        {"/usr/lib/kiv\\mixed/app", "/usr/lib/kiv\\mixed/", "/usr/lib/kiv/mixed/"},
        {"/app", "/", "/"},
        {"app", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        journal_.clear();
        ASSERT_TRUE(runtime_.start(c.path, "app", false, nullptr, false));
        EXPECT_EQ(runtime_.programFolder(), c.folder);
        EXPECT_EQ(narrow(runtime_.wideProgramFolder()), c.folder);
        EXPECT_EQ(journal_.at(2), std::string("base ") + c.base);
    }
    // A null path keeps the folders of the earlier start and sets nothing.
    runtime_.start("/srv/app/run", "app", false, nullptr, false);
    journal_.clear();
    runtime_.start(nullptr, "app", false, nullptr, false);
    EXPECT_EQ(runtime_.programFolder(), "/srv/app/");
    EXPECT_EQ(journal_.at(1), "config app");
}

TEST_F(RuntimeStart, WithoutLogNameOrRootNothingIsCreatedButBothAliasesAreRegistered) {
    ASSERT_TRUE(runtime_.start("/bin/tool", "tool", false, nullptr, true));
    EXPECT_FALSE(kiv::platform::fileExists(data_.path() + "/tool"));
    EXPECT_FALSE(kiv::platform::fileExists(data_.path() + "/__kiv__"));
    EXPECT_EQ(journal_.at(journal_.size() - 2), "alias kiv " + data_.path() + "/__kiv__");
    EXPECT_EQ(journal_.back(), "alias cfg " + data_.path() + "/tool");
    for (const std::string& line : journal_) EXPECT_NE(line.rfind("log ", 0), 0u) << line;
}

TEST_F(RuntimeStart, AMissingApplicationNameIsRefused) {
    EXPECT_FALSE(runtime_.start("/bin/tool", nullptr, true, "tool.log", true));
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(runtime_.programFolder(), "");
    EXPECT_FALSE(runtime_.flags().started);
    kiv_runtime_init("/bin/tool", nullptr, 1, "tool.log", 1);  // the C entry refuses it too
}

TEST_F(RuntimeStart, CreatedFoldersAreNeverWritableByOthers) {
    const mode_t saved = ::umask(0);
    const bool started = runtime_.start("/bin/tool", "tool", true, "tool.log", false);
    ::umask(saved);
    ASSERT_TRUE(started);
    for (const std::string folder : {"/tool", "/__kiv__"}) {
        struct stat info {};
        ASSERT_EQ(::stat((data_.path() + folder).c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & S_IWOTH, 0u) << folder;
    }
}

TEST_F(RuntimeStart, StopRunsEveryStepInOrderAndUnloadsBundlesOnce) {
    runtime_.start("/bin/tool", "tool", false, nullptr, false);
    journal_.clear();
    runtime_.stop();
    const std::vector<std::string> first = {
        "stopTasks",
        "resetRmi",
        "stopMq",
        "reuseSingletons",
        "unloadBundles",
        "report",
        "features",
        "autocomplete",
        "translations",
        "storeStatistics",
        "LOG 3 [bundles/kiv.runtime/kiv_c , 75] Log Count = 42"};
    EXPECT_EQ(journal_, first);
    EXPECT_FALSE(runtime_.flags().exitPending);
    EXPECT_FALSE(runtime_.flags().bundlesLoaded);

    journal_.clear();
    runtime_.stop();
    std::vector<std::string> second = first;
    second.erase(second.begin() + 4);  // the bundles are unloaded once
    EXPECT_EQ(journal_, second);

    // Started again, the runtime unloads what it loaded since at its next stop.
    runtime_.start("/bin/tool", "tool", false, nullptr, false);
    journal_.clear();
    runtime_.stop();
    EXPECT_EQ(journal_, first);
}

TEST_F(RuntimeStart, StopWithoutStartIsSafeAndSkipsInactiveServices) {
    std::vector<std::string> journal;
    RuntimeSteps steps = journalSteps(journal);
    steps.remoteMethodsActive = [] { return false; };
    steps.eventSlotsActive = [] { return false; };
    Runtime runtime(data_.path(), steps);
    runtime.stop();
    EXPECT_EQ(journal.at(0), "stopTasks");
    EXPECT_EQ(journal.at(1), "reuseSingletons");

    Runtime bare(data_.path(), RuntimeSteps());  // no services at all
    bare.stop();
    bare.stop();
    EXPECT_FALSE(bare.flags().exitPending);
}

TEST_F(RuntimeStart, TheUnloadStopsOnlyAHostThatNeverStopped) {
    runtime_.start("/bin/tool", "tool", false, nullptr, false);
    journal_.clear();
    runtime_.stopAtUnload();  // never stopped: the whole sequence runs
    EXPECT_EQ(journal_.size(), 11u);
    EXPECT_EQ(journal_.at(4), "unloadBundles");
    journal_.clear();
    runtime_.stopAtUnload();
    EXPECT_TRUE(journal_.empty());

    std::vector<std::string> journal;
    Runtime stopped(data_.path(), journalSteps(journal));
    stopped.stop();
    journal.clear();
    stopped.stopAtUnload();
    EXPECT_TRUE(journal.empty());
}

TEST_F(RuntimeStart, AFailingStopStepEndsTheSequenceSilently) {
    std::vector<std::string> journal;
    RuntimeSteps steps = journalSteps(journal);
    steps.reportComponents = [] { throw std::runtime_error("report failed"); };
    Runtime runtime(data_.path(), steps);
    EXPECT_NO_THROW(runtime.stop());
    EXPECT_EQ(journal.back(), "unloadBundles");
    steps.reportComponents = [] { throw 7; };
    Runtime other(data_.path(), steps);
    EXPECT_NO_THROW(other.stop());
}

// The real services behind start: the configuration is read, the log file begins and the
// aliases resolve into the data folder.
TEST(RuntimeServices, StartLoadsTheConfigurationOpensTheLogAndRegistersTheAliases) {
    kivtest::TempDir data;
    kiv::Configuration config(data.path());
    {
        kiv::Configuration earlier(data.path());
        ASSERT_TRUE(kiv::createFolder(data.path() + "/rtapp"));
        earlier.load("rtapp");
        kiv::data::Record section("window");
        section.setValueByName("width", 640);
        earlier.write("window", section);
        ASSERT_TRUE(earlier.save());
    }
    kiv::LogFile logFile([] { return kiv::platform::LocalTime{}; }, data.path());
    std::vector<std::string> order;
    RuntimeSteps steps = Runtime::defaultSteps();
    auto realAlias = steps.addAlias;
    steps.loadConfig = [&](const std::string& name) {
        order.push_back("config");
        config.load(name);
    };
    steps.openLogFile = [&](const std::string& path, bool append) {
        order.push_back("log");
        logFile.open(path.c_str(), append);
    };
    steps.addAlias = [&](const std::wstring& alias, const std::wstring& folder) {
        order.push_back("alias " + narrow(alias));
        realAlias(alias, folder);
    };
    steps.setResourceBase = nullptr;  // keep the process's resource base
    Runtime runtime(data.path(), steps);
    ASSERT_TRUE(runtime.start("/opt/rt/bin/rtapp", "rtapp", true, "rtapp.log", false));

    EXPECT_EQ(order, (std::vector<std::string>{"config", "log", "alias kiv", "alias cfg"}));
    kiv::data::Record window;
    ASSERT_TRUE(config.read("window", window));
    int width = 0;
    EXPECT_TRUE(window.getValueByName("width", width));
    EXPECT_EQ(width, 640);

    EXPECT_TRUE(logFile.isOpen());
    EXPECT_EQ(logFile.path(), data.path() + "/rtapp/rtapp.log");
    std::string bytes;
    ASSERT_TRUE(kiv::platform::readFile(logFile.path(), bytes));
    EXPECT_EQ(bytes.rfind("[KIV LOG FILE BEGIN, ", 0), 0u);

    std::wstring resolved;
    ASSERT_TRUE(kiv::getResourceUrl(L":cfg/config.rec", resolved, true));
    EXPECT_EQ(narrow(resolved), data.path() + "/rtapp/config.rec");
    ASSERT_TRUE(kiv::getResourceUrl(L":kiv", resolved, true));
    EXPECT_EQ(narrow(resolved), data.path() + "/__kiv__");
}

TEST(RuntimeEntries, TheProgramFolderEntryNeverAnswersNull) {
    ASSERT_NE(kiv_runtime_exepath_get(), nullptr);
}

}  // namespace
