/*
 * Starts child processes with posix_spawnp and splits the process's own argument list out of
 * /proc. openFile picks the command and hands it to startProcess, which goes through spawnProcess
 * and leaves the wait to a detached thread; a direct caller of spawnProcess has to reap the child
 * itself. With an empty directory or environment the child inherits the parent's.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace kiv::platform {

namespace {

// This process's environment with `environment` ("NAME=value") added or replacing the
// variables of the same name.
std::vector<std::string> childEnvironment(const std::vector<std::string>& environment) {
    // An entry without '=' counts as all name, since substr takes npos as "to the end".
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> out;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const std::string& added : environment) {
            // With PATH=/bin inherited and PATH=/opt added, the inherited entry is skipped here
            // and the added one is appended below.
            replaced = replaced || nameOf(added) == nameOf(text);
        }
        if (!replaced) out.push_back(text);
    }
    out.insert(out.end(), environment.begin(), environment.end());
    return out;
}

}  // namespace

bool spawnProcess(const std::vector<std::string>& argv, const std::string& directory,
                  const std::vector<std::string>& environment, pid_t& pid) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<std::string> variables;
    // Holds bare pointers into `variables`, so it is filled after that vector is complete, and
    // both must live until the spawn call. It stays empty when nothing is added, which selects
    // `environ` below.
    std::vector<char*> envp;
    if (!environment.empty()) {
        variables = childEnvironment(environment);
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
    }
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    // The spawn call finds the end of the argument list by this null pointer.
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (!directory.empty() &&
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    pid_t started = 0;
    const int failed = posix_spawnp(&started, pointers[0], &actions, nullptr, pointers.data(),
                                    envp.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself; `pid` is left untouched on failure.
    if (failed != 0) return false;
    pid = started;
    return true;
}

bool startProcess(const std::vector<std::string>& argv, const std::string& directory,
                  const std::vector<std::string>& environment) {
    pid_t pid = 0;
    if (!spawnProcess(argv, directory, environment, pid)) return false;
    // The pid is captured by value because this function returns before the child ends. Without
    // the waitpid an ended child would remain as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool openFile(const std::string& file, const std::string& directory) {
    if (file.empty()) return false;
    std::string path = file;
    if (file[0] != '/' && !directory.empty()) path = directory + "/" + file;
    struct stat info {};
    bool program =
        stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
    if (program) return startProcess({path}, directory);
    return startProcess({"xdg-open", path}, directory);
}

const std::vector<std::string>& commandLine() {
    static const std::vector<std::string> arguments = [] {
        std::vector<std::string> out;
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find('\0', start);
            if (end == std::string::npos) end = all.size();
            // Empty arguments are kept: "a\0\0b\0" gives "a", "" and "b", and the closing NUL adds
            // no fourth element.
            out.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }();
    return arguments;
}

}  // namespace kiv::platform
