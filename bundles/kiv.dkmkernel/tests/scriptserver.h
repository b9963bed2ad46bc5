#pragma once
// A server script the tests run with Python on a free loopback port. Its output lines are
// collected by a thread of their own; the script names its port first ("port <n>"). The
// script is stopped when the object goes.

#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kivtest/childprocess.h"
#include "kivtest/peerprocess.h"

namespace kivtest {

// The first Python 3 (Debian's, then those on PATH) that imports every module of `modules`
// ("a, b"); empty when none does. `scratch` is a folder the probes may use as data folder.
inline std::string pythonWith(const std::string& modules, const std::string& scratch) {
    std::vector<std::string> candidates = {"/usr/bin/python3"};
    std::stringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');) {
        if (!folder.empty()) candidates.push_back(folder + "/python3");
    }
    for (const std::string& python : candidates) {
        if (::access(python.c_str(), X_OK) != 0) continue;
        // A missing module ends the probe quietly.
        ChildProcess probe(python, scratch,
                           {"-c", "import sys\ntry:\n    import " + modules +
                                      "\nexcept ImportError:\n    sys.exit(1)\n"});
        if (probe.started() && probe.exitCode() == 0) return python;
    }
    return {};
}

class ScriptServer {
public:
    static constexpr std::chrono::seconds kWait{30};

    ScriptServer(const std::string& python, const std::string& script,
                 std::vector<std::string> arguments)
        : peer_(withProgram(python, script, std::move(arguments))) {
        if (peer_.running()) reader_ = std::thread([this] { collect(); });
    }
    ~ScriptServer() {
        peer_.kill();
        if (reader_.joinable()) reader_.join();
    }
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    // The port the script listens on; 0 when it named none in time or ended first.
    int port() {
        std::string line;
        if (!waitFor([&](const std::vector<std::string>& lines) {
                if (lines.empty()) return false;
                line = lines.front();
                return true;
            })) {
            return 0;
        }
        return line.rfind("port ", 0) == 0 ? std::atoi(line.c_str() + 5) : 0;
    }
    // Waits until `done` holds for the lines so far; false when the script ended or kWait
    // passed first.
    bool waitFor(const std::function<bool(const std::vector<std::string>&)>& done) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, kWait, [&] { return done(lines_) || ended_; }) &&
               done(lines_);
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return lines_;
    }

private:
    static std::vector<std::string> withProgram(const std::string& python,
                                                const std::string& script,
                                                std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {python, "-B", script});  // no bytecode beside it
        return arguments;
    }

    // The scripts print no empty lines: an empty one is the end of the output.
    void collect() {
        for (std::string line = peer_.readLine(); !line.empty(); line = peer_.readLine()) {
            std::lock_guard<std::mutex> hold(mutex_);
            lines_.push_back(line);
            changed_.notify_all();
        }
        std::lock_guard<std::mutex> hold(mutex_);
        ended_ = true;
        changed_.notify_all();
    }

    PeerProcess peer_;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    bool ended_ = false;
};

}  // namespace kivtest
