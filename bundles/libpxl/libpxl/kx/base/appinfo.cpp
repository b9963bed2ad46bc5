#include "kx/base/appinfo.h"

#include "kx/base/folder.h"
#include "kx/base/text.h"

namespace kx {

bool AppInfo::start(const std::string& name, const std::wstring& title, const std::wstring& root,
                    const std::wstring& folder, const std::wstring& logFileName, bool append,
                    SystemEventHandler* handler) {
    if (logFile.isOpen()) return false;

    eventHandler = handler;
    applicationName = name;
    applicationTitle = title;
    configFolder = folder;
    resourceRoot = replaceWString(root, L'\\', L'/');
    if (logFileName.empty()) return false;

    const std::wstring applicationFolder = folder + L"/" + toWString(name);
    createFolder(applicationFolder);
    logFile.open(nativePath(applicationFolder + L"/" + logFileName), append);
    return true;
}

namespace {

// Closes the log files when the library is unloaded; the record itself stays reachable for
// anything that still logs during teardown.
struct UnloadGuard {
    ~UnloadGuard() { appInfo().logFile.close(); }
} unloadGuard;

}  // namespace

AppInfo& appInfo() {
    static AppInfo* record = new AppInfo;
    return *record;
}

}  // namespace kx
