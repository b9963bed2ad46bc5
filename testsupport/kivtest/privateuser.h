#pragma once
// HOME, the per-user lock folder (XDG_RUNTIME_DIR) and settings folder (XDG_CONFIG_HOME) inside
// a temporary folder for the life of the object, so that a program started by a test has a user
// of its own.

#include <cstdlib>
#include <optional>
#include <string>

#include "kivtest/tempdir.h"

namespace kivtest {

class PrivateUser {
public:
    PrivateUser()
        : home_(valueOf("HOME")),
          runtime_(valueOf("XDG_RUNTIME_DIR")),
          config_(valueOf("XDG_CONFIG_HOME")) {
        ::setenv("HOME", data_.path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", data_.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", data_.file(".config").c_str(), 1);
    }
    ~PrivateUser() {
        restore("HOME", home_);
        restore("XDG_RUNTIME_DIR", runtime_);
        restore("XDG_CONFIG_HOME", config_);
    }
    PrivateUser(const PrivateUser&) = delete;
    PrivateUser& operator=(const PrivateUser&) = delete;

    const TempDir& data() const { return data_; }

private:
    static std::optional<std::string> valueOf(const char* name) {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    TempDir data_;
    std::optional<std::string> home_;
    std::optional<std::string> runtime_;
    std::optional<std::string> config_;
};

}  // namespace kivtest
