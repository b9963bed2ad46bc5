// The context manager through the runtime: accounts set by procedure, logins checked on the
// background pool and answered by one Login signal each, and logout.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/supportbundles.h"
#include "kivtest/tempdir.h"

namespace {

using kivtest::call;

constexpr const char* kLogin = "kiv.system.signal.contextmanager.Login";
constexpr const char* kLoginKey = "#C !ZAkiv.system.LoginStatue #C";

class ContextManagerTest : public kivtest::SupportBundleTest {
protected:
    void SetUp() override {
        SupportBundleTest::SetUp();
        storePath = dir.file("accounts.rec");
        kiv::data::Record section;
        section.setValueByName("file", std::filesystem::path(storePath).wstring());
        kiv::writeConfig("kiv.system.accounts", section);
        manager = make("kiv.system.ContextManager");
        journal = make("kiv.systemtest.SignalJournal");
        ASSERT_TRUE(manager != nullptr && journal != nullptr);
        ASSERT_TRUE(kiv::connectSignal(manager, kiv::EventId(kLogin, kLoginKey), journal, "onLogin",
                                       false));
        ASSERT_TRUE(kiv::connectSignal(
            manager, kiv::EventId("kiv.system.signal.contextmanager.Logout", "#C"), journal,
            "onLogout", false));
    }
    void TearDown() override {
        SupportBundleTest::TearDown();
        kiv::deleteConfig("kiv.system.accounts");
        kiv::deleteConfig("kiv.system.option");
    }

    void addAccount(std::wstring user, std::wstring password) {
        ASSERT_EQ(call(manager, "setAccount", user, password), kiv::RESULT_OK);
    }
    // Asks for a login and waits for its signal; the journal's entry, empty after 30 s.
    std::wstring login(std::string server, std::wstring user, std::wstring password) {
        const size_t before = entries().size();
        int ticket = 0;
        EXPECT_EQ(call(manager, "setServer", server), kiv::RESULT_OK);
        EXPECT_EQ(call(manager, "requestLogin", user, password, ticket), kiv::RESULT_OK);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            kiv_runlater_run();  // the answer comes on the owner thread
            std::vector<std::wstring> now = entries();
            if (now.size() > before) return now[before];
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::wstring();
    }
    std::vector<std::wstring> entries() {
        std::vector<std::wstring> out;
        call(journal, "journal", out);
        return out;
    }

    kivtest::RunLaterHost host;
    kivtest::TempDir dir;
    std::string storePath;
    kiv::IComponent* manager = nullptr;
    kiv::IComponent* journal = nullptr;
};

TEST_F(ContextManagerTest, AnswersEachRequestWithOneLoginSignal) {
    addAccount(L"operator", L"right");
    struct Case {
        const char* server;
        const wchar_t* user;
        const wchar_t* password;
        const wchar_t* entry;
    };
    const Case cases[] = {
        {"127.0.0.1", L"operator", L"right", L"login 1 operator "},
        {"localhost:7000", L"operator", L"wrong", L"login 2 operator 用户名或密码错误"},
        {"127.0.0.1", L"guest", L"right", L"login 2 guest 用户名或密码错误"},
        {"a b", L"operator", L"right", L"login 4 operator "},
        {"", L"operator", L"right", L"login 4 operator "},
        {"10.0.0.9", L"operator", L"right", L"login 3 operator "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(login(c.server, c.user, c.password), c.entry) << c.server << " " << c.password;
    }
    EXPECT_EQ(entries().size(), std::size(cases));
}

TEST_F(ContextManagerTest, AnEmptyStoreRefusesEveryLogin) {
    EXPECT_EQ(login("127.0.0.1", L"admin", L"admin"), L"login 2 admin 用户名或密码错误");
    EXPECT_EQ(login("127.0.0.1", L"", L""), L"login 2  用户名或密码错误");
}

TEST_F(ContextManagerTest, AccountsAreStoredWithTheFullIterationCountAndNoClearText) {
    addAccount(L"operator", L"clear-text-password");
    std::ifstream in(storePath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("600000"), std::string::npos);
    EXPECT_EQ(text.find("clear-text-password"), std::string::npos);
}

TEST_F(ContextManagerTest, LogoutSignalsAndMarksTheOptionRecord) {
    std::wstring user = L"operator";
    EXPECT_EQ(call(manager, "logout", user), kiv::RESULT_OK);
    EXPECT_EQ(entries(), std::vector<std::wstring>{L"logout operator"});
    kiv::data::Record option;
    ASSERT_TRUE(kiv::readConfig("kiv.system.option", option));
    bool flag = false;
    EXPECT_TRUE(option.getValueByName("logout", flag));
    EXPECT_TRUE(flag);
}

}  // namespace
