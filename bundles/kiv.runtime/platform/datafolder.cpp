/*
 * Computes per-user folder paths from environment variables, falling back step by step to the
 * password database and finally to a relative path. The environment is read anew on each call, so
 * a result can change when the variables do.
 */
#include "platform/datafolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace kiv::platform {

namespace {

// An environment value that names an absolute path; empty otherwise.
std::string absoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // A relative value counts as unset, so XDG_DATA_HOME=data falls through to the home folder.
    if (value == nullptr || value[0] != '/') return std::string();
    return value;
}

std::string homeFolder() {
    std::string home = absoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no size to suggest; 16384 bytes then serve.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return std::string();
}

}  // namespace

std::string dataFolder() {
    const char* own = std::getenv("KIV_DATA_DIR");
    // Taken as it stands, so unlike the XDG variables it may be relative.
    if (own != nullptr && own[0] != '\0') return own;
    std::string xdg = absoluteFromEnvironment("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg + "/kiv";
    std::string home = homeFolder();
    // Without any home the folder is taken relative to the current folder.
    return home.empty() ? std::string(".local/share/kiv") : home + "/.local/share/kiv";
}

std::string runtimeFolder() {
    std::string runtime = absoluteFromEnvironment("XDG_RUNTIME_DIR");
    if (!runtime.empty() && ::access(runtime.c_str(), W_OK | X_OK) == 0) return runtime + "/kiv";
    return dataFolder();
}

}  // namespace kiv::platform
