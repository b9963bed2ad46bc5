#include "libpxlent/appdefine.h"

#include <utility>

namespace kx {

AppDefine::AppDefine(AppDefine&& other) noexcept
    : name(std::exchange(other.name, {})),
      wideName(std::exchange(other.wideName, {})),
      resourceFolder(std::exchange(other.resourceFolder, {})),
      libFolder(std::exchange(other.libFolder, {})),
      sysFolder(std::exchange(other.sysFolder, {})),
      projectsFolder(std::exchange(other.projectsFolder, {})),
      widgetsFolder(std::exchange(other.widgetsFolder, {})),
      configFolder(std::exchange(other.configFolder, {})),
      logFileName(std::exchange(other.logFileName, {})),
      appendLog(other.appendLog),
      eventHandler(other.eventHandler) {}

AppDefine& AppDefine::operator=(AppDefine&& other) noexcept {
    if (this == &other) return *this;
    name = std::exchange(other.name, {});
    wideName = std::exchange(other.wideName, {});
    resourceFolder = std::exchange(other.resourceFolder, {});
    libFolder = std::exchange(other.libFolder, {});
    sysFolder = std::exchange(other.sysFolder, {});
    projectsFolder = std::exchange(other.projectsFolder, {});
    widgetsFolder = std::exchange(other.widgetsFolder, {});
    configFolder = std::exchange(other.configFolder, {});
    logFileName = std::exchange(other.logFileName, {});
    appendLog = other.appendLog;
    eventHandler = other.eventHandler;
    return *this;
}

}  // namespace kx
