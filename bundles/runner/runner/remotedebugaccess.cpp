/*
 * Moves three environment variables into a RemoteDebugAccess, unsetting each as it is read; an
 * empty host keeps the default.
 */
#include "runner/remotedebugaccess.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace kiv::modulerunner {

namespace {

std::string take(const char* name) {
    const char* value = std::getenv(name);
    // Copied before unsetenv, which may invalidate getenv's pointer.
    std::string text = value != nullptr ? value : "";
    ::unsetenv(name);
    return text;
}

}  // namespace

RemoteDebugAccess RemoteDebugAccess::takeFromEnvironment() {
    RemoteDebugAccess access;
    access.token = take("KIV_DEBUG_TOKEN");
    const std::string host = take("KIV_DEBUG_HOST");
    if (!host.empty()) access.host = host;
    const std::string port = take("KIV_DEBUG_PORT");
    int value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The whole text must be a number: "80x" stops early, "" is an error and 65536 is too large.
    if (error == std::errc() && end == port.data() + port.size() && value > 0 && value <= 65535) {
        access.port = value;
    }
    return access;
}

}  // namespace kiv::modulerunner
