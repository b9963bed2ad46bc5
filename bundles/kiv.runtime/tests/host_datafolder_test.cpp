/*
 * Checks which folders are chosen for data and runtime files from environment variables. The
 * fixture saves the variables before a test and puts them back afterwards, because the environment
 * belongs to the whole process and would leak into later tests. The folders must be worked out
 * anew on each call, since one test changes the variables several times.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/datafolder.h"

namespace {

// Sets environment variables for one test and restores them afterwards.
class HostDataFolderTest : public ::testing::Test {
protected:
    static constexpr const char* kNames[] = {"KIV_DATA_DIR", "XDG_DATA_HOME", "HOME",
                                             "XDG_RUNTIME_DIR"};

    void SetUp() override {
        for (const char* name : kNames) {
            // Copied into a string because a later setenv may invalidate the pointer. A variable
            // that is unset gets no entry, which keeps it apart from one that is set but empty.
            if (const char* value = std::getenv(name)) saved_[name] = value;
        }
    }
    void TearDown() override {
        for (const char* name : kNames) {
            auto it = saved_.find(name);
            if (it == saved_.end()) {
                unsetenv(name);
            } else {
                setenv(name, it->second.c_str(), 1);
            }
        }
    }
    void set(const char* name, const char* value) {
        // Null stands for an unset variable, while "" sets an empty one.
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }

    std::map<std::string, std::string> saved_;
};

TEST_F(HostDataFolderTest, DataFolderFollowsTheEnvironmentInOrder) {
    struct Case {
        const char* own;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The first usable variable wins. An empty KIV_DATA_DIR counts as unset, and a relative
    // XDG_DATA_HOME is passed over in favour of HOME.
    const Case cases[] = {
        {"/srv/kiv", "/xdg", "/home/u", "/srv/kiv"},
        {nullptr, "/xdg", "/home/u", "/xdg/kiv"},
        {"", "/xdg", "/home/u", "/xdg/kiv"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/kiv"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/kiv"},
    };
    for (const Case& c : cases) {
        set("KIV_DATA_DIR", c.own);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(kiv::platform::dataFolder(), c.expected);
    }
}

TEST_F(HostDataFolderTest, RuntimeFolderFallsBackToTheDataFolder) {
    set("KIV_DATA_DIR", "/srv/kiv");
    set("XDG_RUNTIME_DIR", "/tmp");
    EXPECT_EQ(kiv::platform::runtimeFolder(), "/tmp/kiv");
    set("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(kiv::platform::runtimeFolder(), "/srv/kiv");
    set("XDG_RUNTIME_DIR", "/no/such/folder");
    // A runtime folder that does not exist is treated like an unset one.
    EXPECT_EQ(kiv::platform::runtimeFolder(), "/srv/kiv");
}

}  // namespace
