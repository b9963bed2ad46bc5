#pragma once
// The reference of the benchmarks that copy folder trees: `cp -r` as a child process.

#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace benchsupport {

// Runs `cp -r from to` and waits for it; false when it could not be started.
inline bool copyTreeWithCp(const std::string& from, const std::string& to) {
    char* argv[] = {const_cast<char*>("cp"), const_cast<char*>("-r"),
                    const_cast<char*>(from.c_str()), const_cast<char*>(to.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "cp", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}

}  // namespace benchsupport
