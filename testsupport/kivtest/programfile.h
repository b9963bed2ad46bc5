#pragma once
// A program a test writes and then starts. Its start fails with "text file busy" (ETXTBSY)
// while any process holds a descriptor open for writing on it, and a child another thread
// starts meanwhile takes a copy of every descriptor of this process: one without close-on-exec
// for its whole life, one with it until its own program is loaded. So this process never opens
// the program for writing: the text goes to a side file, a child copies it to a temporary name
// and ends, and the copy is made executable and renamed into place.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "kivtest/boundedwait.h"
#include "kivtest/descriptorwrite.h"

extern char** environ;

namespace kivtest {

namespace programfile {

// Writes `text` to a new file named from `path` and its own suffix (close-on-exec); the name
// made, or empty.
inline std::string writeSideFile(const std::string& path, const std::string& text) {
    std::vector<char> name(path.begin(), path.end());
    const std::string suffix = ".textXXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return std::string();
    bool written = writeWholeText(fd, text);
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(name.data());
        return std::string();
    }
    return name.data();
}

// Copies `from` to the new file `to` in a child, which ends within ten seconds; true when it
// copied all.
inline bool copyInChild(const std::string& from, const std::string& to) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    bool ready = posix_spawn_file_actions_addopen(&actions, 0, from.c_str(), O_RDONLY, 0) == 0 &&
                 posix_spawn_file_actions_addopen(&actions, 1, to.c_str(),
                                                  O_WRONLY | O_CREAT | O_EXCL, 0700) == 0;
    pid_t child = 0;
    char program[] = "/bin/cat";
    char* argv[] = {program, nullptr};
    ready = ready && ::posix_spawn(&child, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!ready) return false;
    const std::optional<int> status = waitForExitWithin(child, std::chrono::seconds(10));
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

}  // namespace programfile

// Writes `text` as the program `path` (mode 0755); true when it is in place.
inline bool writeProgramFile(const std::string& path, const std::string& text) {
    const std::string side = programfile::writeSideFile(path, text);
    if (side.empty()) return false;
    const std::string copy = side + ".program";
    const bool placed = programfile::copyInChild(side, copy) && ::chmod(copy.c_str(), 0755) == 0 &&
                        ::rename(copy.c_str(), path.c_str()) == 0;
    ::unlink(side.c_str());
    if (!placed) ::unlink(copy.c_str());
    return placed;
}

}  // namespace kivtest
