#pragma once
// The library's application record: names, folders, resource aliases, log file.

#include <map>
#include <string>

#include "kivcommon/api.h"
#include "kx/base/encoding.h"
#include "kx/base/logfile.h"

namespace kx {

class SystemEventHandler;

// The record kx::init fills; one per process, see appInfo().
struct KIV_API AppInfo {
    std::string applicationName;
    std::wstring applicationTitle;
    std::wstring configFolder;
    std::map<std::wstring, std::wstring, Utf16Less> resourceAliases;
    std::wstring resourceRoot;
    LogFile logFile;
    SystemEventHandler* eventHandler = nullptr;

    // Names the application and, the first time (while no log file is open), sets the folders
    // and opens the log file below configFolder/applicationName. True when this call opened
    // the log file: only then does the configuration file belong to the process.
    bool start(const std::string& name, const std::wstring& title, const std::wstring& root,
               const std::wstring& folder, const std::wstring& logFileName, bool append,
               SystemEventHandler* handler);
};

// The process's record. It lives until the library is unloaded; then the log files get their
// end markers.
KIV_API AppInfo& appInfo();

}  // namespace kx
