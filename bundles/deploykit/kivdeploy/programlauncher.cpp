#include "kivdeploy/programlauncher.h"

#include <unistd.h>

#include <mutex>

#include "kiv/runtime/runtime.h"
#include "platform/process.h"

namespace kiv::deploy::platform {

namespace {

struct Launcher {
    std::mutex lock;
    std::string programFolder;
    StartProgram start;
};

Launcher& launcher() {
    static Launcher instance;
    return instance;
}

}  // namespace

std::string programPath(const std::string& name) {
    std::string folder;
    {
        std::lock_guard<std::mutex> guard(launcher().lock);
        folder = launcher().programFolder;
    }
    if (folder.empty()) folder = Runtime::instance().programFolder();
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos) return {};
    if (folder.back() != '/') folder += '/';
    const std::string path = folder + name;
    return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

bool startProgram(const std::vector<std::string>& argv) {
    return startProgram(argv, std::vector<std::string>());
}

bool startProgram(const std::vector<std::string>& argv,
                  const std::vector<std::string>& environment) {
    if (argv.empty()) return false;
    StartProgram start;
    {
        std::lock_guard<std::mutex> guard(launcher().lock);
        start = launcher().start;
    }
    if (start) return start(argv);
    return kiv::platform::startProcess(argv, std::string(), environment);
}

void replaceLauncher(const std::string& programFolder, StartProgram start) {
    std::lock_guard<std::mutex> guard(launcher().lock);
    launcher().programFolder = programFolder;
    launcher().start = std::move(start);
}

}  // namespace kiv::deploy::platform
