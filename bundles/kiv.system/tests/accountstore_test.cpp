// The account store: salted hashes, no clear text, the same refusal for every wrong case, and
// the hold after five failures in a row.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "kiv.system/accountstore.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::system::AccountStore;

// Few iterations: what is checked here does not depend on the count (the stored one is used).
constexpr int kFewIterations = 2000;

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CheckCase {
    const char* name;
    bool withAccount;
    const wchar_t* user;
    const wchar_t* password;
    bool accepted;
};

class AccountStoreCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AccountStoreCheck, AnswersOnlyTheRightPasswordOfAStoredUser) {
    const CheckCase& c = GetParam();
    kivtest::TempDir dir;
    AccountStore store(dir.file("accounts.rec"), kFewIterations);
    if (c.withAccount) {
        ASSERT_TRUE(store.setAccount(L"operator", L"s3cret-口令"));
    }
    EXPECT_EQ(store.check(c.user, c.password), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountStoreCheck,
    ::testing::Values(CheckCase{"right", true, L"operator", L"s3cret-口令", true},
                      CheckCase{"wrong", true, L"operator", L"s3cret", false},
                      CheckCase{"otherCase", true, L"Operator", L"s3cret-口令", false},
                      CheckCase{"unknownUser", true, L"guest", L"s3cret-口令", false},
                      CheckCase{"emptyStore", false, L"operator", L"s3cret-口令", false},
                      CheckCase{"emptyPasswordOnEmptyStore", false, L"", L"", false}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(AccountStore, KeepsNoClearTextAndIsOwnerOnly) {
    kivtest::TempDir dir;
    const std::string path = dir.file("accounts.rec");
    AccountStore store(path, kFewIterations);
    ASSERT_TRUE(store.setAccount(L"operator", L"visible-password"));
    ASSERT_TRUE(store.setAccount(L"second", L"another-password"));
    const std::string text = contentsOf(path);
    EXPECT_EQ(text.find("visible-password"), std::string::npos);
    EXPECT_EQ(text.find("another-password"), std::string::npos);
    EXPECT_NE(text.find("2000"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // An account made with another count is still checked with its own.
    AccountStore stronger(path, kFewIterations * 2);
    EXPECT_TRUE(stronger.check(L"operator", L"visible-password"));
    // Replacing a password keeps one account of that name.
    ASSERT_TRUE(store.setAccount(L"operator", L"changed"));
    EXPECT_FALSE(store.check(L"operator", L"visible-password"));
    EXPECT_TRUE(store.check(L"operator", L"changed"));
    EXPECT_TRUE(store.check(L"second", L"another-password"));
}

TEST(AccountStore, FiveFailuresInARowHoldTheUserForThirtySeconds) {
    kivtest::TempDir dir;
    AccountStore store(dir.file("accounts.rec"), kFewIterations);
    ASSERT_TRUE(store.setAccount(L"operator", L"right"));
    ASSERT_TRUE(store.setAccount(L"other", L"fine"));
    const auto start = AccountStore::Clock::now();
    for (int i = 0; i < AccountStore::kFailuresBeforeHold; ++i) {
        EXPECT_FALSE(store.check(L"operator", L"wrong", start));
    }
    EXPECT_FALSE(store.check(L"operator", L"right", start + std::chrono::seconds(29)))
        << "the sixth attempt is held, even with the right password";
    EXPECT_TRUE(store.check(L"other", L"fine", start)) << "the hold is per user";
    EXPECT_TRUE(store.check(L"operator", L"right", start + std::chrono::seconds(31)));
}

TEST(AccountStore, ASuccessEndsTheRunOfFailures) {
    kivtest::TempDir dir;
    AccountStore store(dir.file("accounts.rec"), kFewIterations);
    ASSERT_TRUE(store.setAccount(L"operator", L"right"));
    const auto now = AccountStore::Clock::now();
    for (int i = 0; i < AccountStore::kFailuresBeforeHold - 1; ++i) {
        EXPECT_FALSE(store.check(L"operator", L"wrong", now));
    }
    EXPECT_TRUE(store.check(L"operator", L"right", now));
    EXPECT_FALSE(store.check(L"operator", L"wrong", now));
    EXPECT_TRUE(store.check(L"operator", L"right", now)) << "one failure after a success";
}

TEST(AccountStore, AnUnreadableStoreIsNeverOverwritten) {
    kivtest::TempDir dir;
    const std::string path = dir.file("accounts.rec");
    std::ofstream(path) << "this is { not a record";
    AccountStore store(path, kFewIterations);
    EXPECT_FALSE(store.setAccount(L"operator", L"right"));
    EXPECT_EQ(contentsOf(path), "this is { not a record");
    EXPECT_FALSE(store.check(L"operator", L"right"));
}

}  // namespace
