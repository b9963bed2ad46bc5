#pragma once
// What the in-process runner tests share: the command line of the runner on the example's
// overview (the run tree's bundles on the resource path) and the end of the run when a test
// leaves.

#include <cstdlib>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "ksui_runner/screenrunner.h"

namespace runnertest {

// The arguments stay alive with the object, for argv.
class ExampleCommandLine {
public:
    explicit ExampleCommandLine(const std::string& kivlib = std::string(KIV_RUN_DIR) +
                                                            "/share/kivlib") {
        const std::string run = KIV_RUN_DIR;
        kiv::appendResourcePath(kiv::toWString(run + "/bundles"), L"bundles");
        arguments_ = {"ksui_runner",
                      "-kivlib",
                      kivlib,
                      "-pxllib",
                      run + "/share/pxllib",
                      "-pxlsys",
                      run + "/share/pxlsys",
                      "-t",
                      "qel",
                      "-a",
                      "1",
                      "-r",
                      std::string(KIV_SOURCE_DIR) + "/examples",
                      "-p",
                      "demo",
                      "-f",
                      "画面/总览.pxl"};
        for (std::string& argument : arguments_) argv_.push_back(argument.data());
        argv_.push_back(nullptr);
    }
    int count() const { return static_cast<int>(arguments_.size()); }
    char** argv() { return argv_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
};

// Sets an environment variable for the scope and restores what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        const char* before = std::getenv(name);
        had_ = before != nullptr;
        if (had_) saved_ = before;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, saved_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string saved_;
};

// Ends the run when the test leaves, also on a failed assertion.
struct FinishesTheRun {
    kiv::runner::ScreenRunner& runner;
    ~FinishesTheRun() { runner.finish(); }
};

}  // namespace runnertest
