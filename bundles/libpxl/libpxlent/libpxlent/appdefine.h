#pragma once
// The start-up definition a host hands to kx::initPxlApp.

#include <string>

#include "kivcommon/api.h"

namespace kx {

class SystemEventHandler;

// Names, folders, a log flag and a handler (not owned). Empty root folders mean the defaults
// "/pxl/lib", "/pxl/sys", "/pxl/prj" and "/pxl/wgt" under the program's folder.
struct KIV_API AppDefine {
    AppDefine() = default;
    explicit AppDefine(SystemEventHandler* handler) : eventHandler(handler) {}
    AppDefine(const AppDefine&) = default;
    AppDefine& operator=(const AppDefine&) = default;
    // Takes the strings, leaving the source's empty; copies the flag and the handler.
    AppDefine(AppDefine&& other) noexcept;
    AppDefine& operator=(AppDefine&& other) noexcept;
    ~AppDefine() = default;

    std::string name;
    std::wstring wideName;
    std::wstring resourceFolder;
    std::wstring libFolder;
    std::wstring sysFolder;
    std::wstring projectsFolder;
    std::wstring widgetsFolder;
    std::wstring configFolder;
    std::wstring logFileName;
    bool appendLog = false;
    SystemEventHandler* eventHandler = nullptr;
};

}  // namespace kx
