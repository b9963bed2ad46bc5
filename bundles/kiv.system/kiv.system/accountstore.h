#pragma once
// The accounts of the local context manager: a record file holding, per user, a salt, an
// iteration count and a PBKDF2-HMAC-SHA256 hash of the password. No account is built in, so an
// empty or missing store refuses every login. Checks take the same work for unknown users, and
// five failures in a row hold a user for 30 seconds. Safe to use from several threads.

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace kiv::system {

class AccountStore {
public:
    static constexpr int kIterations = 600000;
    static constexpr int kFailuresBeforeHold = 5;
    static constexpr std::chrono::seconds kHold{30};

    using Clock = std::chrono::steady_clock;

    // `path` names the record file (UTF-8); `iterations` is the count new accounts get and the
    // work a check of an unknown user takes.
    explicit AccountStore(std::string path, int iterations = kIterations);

    // True when the password is the user's; false for a wrong password, an unknown user, an
    // unreadable store and a user who is held.
    bool check(const std::wstring& user, const std::wstring& password,
               Clock::time_point now = Clock::now());
    // Adds or replaces the user's account with a new salt; false when the store cannot be
    // written (the file is owner-only).
    bool setAccount(const std::wstring& user, const std::wstring& password);

    const std::string& path() const { return path_; }

private:
    struct Failures {
        int count = 0;
        Clock::time_point heldUntil{};
    };

    std::string path_;
    int iterations_;
    std::mutex lock_;  // the failure table and the file
    std::map<std::wstring, Failures> failures_;
};

}  // namespace kiv::system
