#pragma once
// Start and stop of the runtime: the program and data folders, the application, its log file
// and aliases, and the ordered stop of the services.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "kiv/capi/kiv_c.h"
#include "kivcommon/api.h"

namespace kiv {

// Lifetime flags that the services starting and stopping with the runtime read.
struct RuntimeFlags {
    std::atomic<bool> started{false};       // a start was made
    std::atomic<bool> exitPending{true};    // the unload still has to run the stop
    std::atomic<bool> bundlesLoaded{true};  // the stop still has to unload the bundles
};

// The services that start and stop call, in the order they call them. An empty step is
// skipped. The process-wide runtime uses defaultSteps().
struct RuntimeSteps {
    // Start.
    std::function<void()> startTaskManager;
    std::function<void(const std::string& folder)> setProgramFolder;
    std::function<void(const std::wstring& folder)> setResourceBase;
    std::function<void(const std::string& applicationName)> loadConfig;
    std::function<void(const std::string& path, bool append)> openLogFile;
    std::function<void(const std::wstring& alias, const std::wstring& folder)> addAlias;
    // Stop.
    std::function<void()> stopTaskManager;
    std::function<bool()> remoteMethodsActive;
    std::function<void()> resetRemoteMethods;
    std::function<bool()> eventSlotsActive;
    std::function<void()> stopNotifyQueue;
    std::function<void()> endFreshCreation;  // from now on live singletons are reused
    std::function<void()> unloadBundles;
    std::function<void()> reportComponents;
    std::function<void()> clearFeatureDefines;
    std::function<void()> clearAutoComplete;
    std::function<void()> clearTranslations;
    std::function<void()> logStoreStatistics;
    std::function<std::size_t()> logRecordCount;
    std::function<void(const std::wstring& channel, const std::wstring& text, float level)> log;
};

// The runtime's folders, application and lifetime flags with the start and stop sequences.
// Start and stop belong to the host's main thread.
class KIV_API Runtime {
public:
    // `dataFolder` holds the application folders and the "__kiv__" root.
    Runtime(std::string dataFolder, RuntimeSteps steps);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The process-wide runtime, on the platform's data folder with the real services.
    static Runtime& instance();
    static RuntimeSteps defaultSteps();

    // Fixes the folders, loads the configuration, opens the log file when a name is given and
    // registers the aliases "kiv" and "cfg". A null application name is refused (false).
    bool start(const char* programPath, const char* applicationName, bool createRoot,
               const char* logFileName, bool append);
    // Stops the services in order; never throws. Safe without start and when repeated.
    void stop();
    // The library's unload: stops once more only when no stop has completed its early steps.
    void stopAtUnload();

    RuntimeFlags& flags() { return flags_; }
    // Up to and including the last separator of the program path; empty before start.
    const std::string& programFolder() const { return programFolder_; }
    const std::wstring& wideProgramFolder() const { return wideProgramFolder_; }
    const std::string& dataFolder() const { return dataFolder_; }
    const std::string& applicationName() const { return applicationName_; }
    std::string rootFolder() const { return dataFolder_ + "/__kiv__"; }
    std::string applicationFolder() const { return dataFolder_ + "/" + applicationName_; }

private:
    void runStopSteps();

    RuntimeSteps steps_;
    RuntimeFlags flags_;
    std::string dataFolder_;
    std::string programFolder_;
    std::wstring wideProgramFolder_;
    std::string applicationName_;
};

}  // namespace kiv
