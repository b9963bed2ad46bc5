/*
 * Answers two questions about files on Linux: whether one is private, and where the running
 * program lies.
 */
#include "launcher/platform/privatefile.h"

#include "kivcommon/privatefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace kiv::launcher::platform {

bool isPrivateFile(const std::string& path) {
    return kivcommon::isPrivateFile(path);
}

std::string executableFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) return std::string();
    // readlink writes no terminating null, so the length bounds the text; "/opt/kiv/bin/runner"
    // gives "/opt/kiv/bin/".
    const std::string path(buffer, static_cast<std::size_t>(length));
    return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace kiv::launcher::platform
