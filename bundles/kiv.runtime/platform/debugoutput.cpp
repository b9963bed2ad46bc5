/*
 * Writes trace texts to stderr if an environment switch, read once on first use, allows it.
 */
#include "platform/debugoutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kiv::platform {

bool debugOutputEnabled() {
    static const bool enabled = [] {
        const char* v = std::getenv("KIV_DEBUG_OUTPUT");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return enabled;
}

void debugOutput(const std::string& utf8Text) {
    if (!debugOutputEnabled()) return;
    std::fwrite(utf8Text.data(), 1, utf8Text.size(), stderr);
    // An empty text still yields a line; back() must not be called on it.
    if (utf8Text.empty() || utf8Text.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace kiv::platform
