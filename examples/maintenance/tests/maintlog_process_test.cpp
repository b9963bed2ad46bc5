// kivmaint started as scripts/run-maintenance.sh starts it, from the run tree with a fresh HOME
// and data folder, offscreen: it waits at the first-start dialog in its event loop, and SIGTERM
// ends it within 5 s with status 0, its log's end marker written and no fatal log.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "kivtest/childprocess.h"
#include "kivtest/tempdir.h"

namespace {

// An environment variable set for one test and put back after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_.has_value()) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(MaintenanceLogProgram, AFreshStartWaitsForTheFirstAccountAndEndsOnSigterm) {
    kivtest::TempDir home;
    std::filesystem::create_directories(home.file("data"));
    const ScopedVariable freshHome("HOME", home.path());
    const ScopedVariable freshConfig("XDG_CONFIG_HOME", home.file("config"));
    const ScopedVariable freshData("XDG_DATA_HOME", home.file("share"));
    kivtest::ChildProcess program(std::string(KIV_RUN_DIR) + "/bin/kivmaint", home.file("data"),
                                  {});
    ASSERT_TRUE(program.started());
    const bool waiting = program.waitUntil(
        [&] { return program.catchesSignal(SIGTERM) && program.waitsInEventLoop(); });
    ASSERT_TRUE(waiting);
    ASSERT_FALSE(program.ended()) << "the first start waits for an account";
    program.terminate(SIGTERM);
    ASSERT_TRUE(program.endsWithin(std::chrono::seconds(5)));
    EXPECT_EQ(program.exitCode(), 0);
    const std::string log = kivtest::readWholeFile(home.file("data/kivmaint/kivmaint.log"));
    EXPECT_NE(log.find("[KIV LOG FILE END]"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(home.file("data/accounts.rec"))) << "no built-in account";
    // A clean start and end write nothing into the fatal log.
    const std::string fatal = home.file("data/kivmaint/kivmaint_fatal.log");
    EXPECT_FALSE(std::filesystem::exists(fatal)) << kivtest::readWholeFile(fatal);
}

}  // namespace
