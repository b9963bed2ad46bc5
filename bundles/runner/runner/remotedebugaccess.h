#pragma once
// Where the designer's debugger waits for this runner: its host, port and one-time token, taken
// out of the environment ("KIV_DEBUG_HOST", "KIV_DEBUG_PORT", "KIV_DEBUG_TOKEN") so that no
// program the module starts inherits the token.

#include <string>

namespace kiv::modulerunner {

struct RemoteDebugAccess {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string token;

    // True when a token was given.
    bool present() const { return !token.empty(); }
    // Reads and removes the three variables; a bad port leaves port 0.
    static RemoteDebugAccess takeFromEnvironment();
};

}  // namespace kiv::modulerunner
