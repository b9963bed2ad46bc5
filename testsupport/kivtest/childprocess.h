#pragma once
// A program of the run tree started as a child process with its own data folder and the
// offscreen platform, polled for its end, and ended with SIGTERM or, when a test gives up,
// SIGKILL. What /proc tells of it (the signals it catches, whether its main thread waits in an
// event loop) lets a test pick its moment.

#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kivtest/boundedwait.h"

extern char** environ;

namespace kivtest {

// The whole text of a file; empty when it cannot be read.
inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program started with arguments; ended with SIGKILL if it still runs when the object goes.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::string& dataFolder,
                 std::vector<std::string> arguments)
        : ChildProcess(program, dataFolder, std::move(arguments),
                       std::vector<std::string>(environ, environ + countOf(environ))) {}
    // With `inherited` (NAME=value entries) in place of this process's environment.
    ChildProcess(const std::string& program, const std::string& dataFolder,
                 std::vector<std::string> arguments, const std::vector<std::string>& inherited) {
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = {"KIV_DATA_DIR=" + dataFolder,
                                                "QT_QPA_PLATFORM=offscreen"};
        for (const std::string& text : inherited) {
            if (text.rfind("KIV_DATA_DIR=", 0) != 0 && text.rfind("QT_QPA_PLATFORM=", 0) != 0)
                environment.push_back(text);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    ~ChildProcess() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }
    // Polls until the process ended or `ready` holds; false when neither came within 30 s.
    template <typename Ready>
    bool waitUntil(Ready ready) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (ended() || ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Polls until the process ended; false when it still runs after `limit`.
    bool endsWithin(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!ended()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Whether a handler of `signal` is installed ("SigCgt" of its status).
    bool catchesSignal(int signal) const {
        std::istringstream status(readWholeFile(procFile("status")));
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("SigCgt:", 0) != 0) continue;
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return ((mask >> (signal - 1)) & 1U) != 0;
        }
        return false;
    }
    // Whether the main thread blocks in poll or ppoll, as an event loop with nothing to do.
    bool waitsInEventLoop() const {
        std::istringstream call(
            readWholeFile(procFile("task/" + std::to_string(pid_) + "/syscall")));
        long number = -1;
        call >> number;
#ifdef SYS_poll
        if (number == SYS_poll) return true;
#endif
        return number == SYS_ppoll;
    }
    bool ended() {
        if (pid_ <= 0 || ended_) return true;  // never a wait on or a kill of a group
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            status_ = status;
        }
        return ended_;
    }
    // Waits for the end, four minutes at most (it is killed then), and answers the exit status
    // (-1 when it ended by a signal or was killed).
    int exitCode() {
        if (!ended_) {
            const std::optional<int> status = waitForExitWithin(pid_, std::chrono::minutes(4));
            ended_ = true;
            status_ = status.value_or(SIGKILL);  // a wait status of "killed by SIGKILL"
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    void terminate(int signal = SIGTERM) {
        if (!ended()) ::kill(pid_, signal);
    }

private:
    static std::size_t countOf(char** entries) {
        std::size_t count = 0;
        while (entries[count] != nullptr) ++count;
        return count;
    }
    std::string procFile(const std::string& name) const {
        return "/proc/" + std::to_string(pid_) + "/" + name;
    }

    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace kivtest
