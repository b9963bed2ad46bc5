#include "kiv/runtime/runtime.h"

#include <exception>
#include <utility>

#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/notifymq.h"
#include "kiv/log/log.h"
#include "kiv/log/logfile.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/runtime/autocomplete.h"
#include "kiv/runtime/componentmanager.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/language.h"
#include "kiv/store/btreestatistics.h"
#include "kiv/support/folderutils.h"
#include "kiv/support/format.h"
#include "kiv/tasks/task.h"
#include "platform/datafolder.h"

namespace kiv {

namespace {

template <typename Step, typename... Args>
void runStep(const Step& step, Args&&... args) {
    if (step) step(std::forward<Args>(args)...);
}

}  // namespace

Runtime::Runtime(std::string dataFolder, RuntimeSteps steps)
    : steps_(std::move(steps)), dataFolder_(std::move(dataFolder)) {}

Runtime& Runtime::instance() {
    static Runtime* runtime = new Runtime(platform::dataFolder(), defaultSteps());
    return *runtime;
}

RuntimeSteps Runtime::defaultSteps() {
    RuntimeSteps steps;
    steps.startTaskManager = [] {
        startTaskManage();
        rmi::RMI::instance().start();
    };
    steps.setProgramFolder = [](const std::string& folder) {
        BundleManager::instance().setProgramFolder(folder);
    };
    steps.setResourceBase = [](const std::wstring& folder) {
        ResourcePathSet::instance().setBaseFolder(folder);
    };
    steps.loadConfig = [](const std::string& name) { loadConfig(name); };
    steps.openLogFile = [](const std::string& path, bool append) {
        LogFile::instance().open(path.c_str(), append);
    };
    steps.addAlias = [](const std::wstring& alias, const std::wstring& folder) {
        appendResourceAlias(alias, folder);
    };
    steps.stopTaskManager = [] { stopTaskManage(); };
    steps.remoteMethodsActive = [] { return rmi::RMI::instance().isRunning(); };
    steps.resetRemoteMethods = [] { rmi::RMI::instance().reset(); };
    steps.eventSlotsActive = [] { return runningNotifyTable() != nullptr; };
    steps.stopNotifyQueue = [] { stopNotifyMessageQueue(); };
    steps.endFreshCreation = [] { BundleManager::instance().setFreshCreation(false); };
    steps.unloadBundles = [] { BundleManager::instance().unloadAll(); };
    steps.reportComponents = [] { ComponentManager::instance().report(); };
    steps.clearFeatureDefines = [] { FeatureDefineRegistry::instance().clear(); };
    steps.clearAutoComplete = [] { clearScriptAutoCompleteInfo(); };
    steps.clearTranslations = [] { clearLanguage(); };
    steps.logStoreStatistics = [] { logBTreeStatistics(); };
    steps.logRecordCount = [] {
        const int count = logRecordCount();  // -1 when the log is gone
        return static_cast<std::size_t>(count > 0 ? count : 0);
    };
    steps.log = [](const std::wstring& channel, const std::wstring& text, float level) {
        logWriteRecord(channel, text, level);
    };
    return steps;
}

bool Runtime::start(const char* programPath, const char* applicationName, bool createRoot,
                    const char* logFileName, bool append) {
    if (applicationName == nullptr) return false;
    flags_.started = true;
    // A runtime started again after a stop unloads its bundles at its next stop too.
    flags_.bundlesLoaded = true;
    runStep(steps_.startTaskManager);

    if (programPath != nullptr) {
        const std::string path(programPath);
        const std::size_t separator = path.find_last_of("/\\");
        programFolder_ =
            separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
        wideProgramFolder_.clear();
        quickAnsiToUnicode(programFolder_, wideProgramFolder_);
        std::wstring base = wideProgramFolder_;
        for (wchar_t& c : base) {
            if (c == L'\\') c = L'/';
        }
        runStep(steps_.setProgramFolder, programFolder_);
        runStep(steps_.setResourceBase, base);
    }

    applicationName_ = applicationName;
    runStep(steps_.loadConfig, applicationName_);

    if (logFileName != nullptr) {
        createFolder(applicationFolder());
        runStep(steps_.openLogFile, applicationFolder() + "/" + logFileName, append);
    }
    if (createRoot) createFolder(rootFolder());
    runStep(steps_.addAlias, std::wstring(L"kiv"), toWString(rootFolder()));
    runStep(steps_.addAlias, std::wstring(L"cfg"), toWString(applicationFolder()));
    return true;
}

void Runtime::stop() {
    try {
        runStopSteps();
    } catch (...) {
        // The stop never throws: a failing step ends the sequence there.
    }
}

void Runtime::stopAtUnload() {
    if (flags_.exitPending) stop();
}

void Runtime::runStopSteps() {
    runStep(steps_.stopTaskManager);
    if (steps_.remoteMethodsActive && steps_.remoteMethodsActive()) {
        runStep(steps_.resetRemoteMethods);
    }
    if (steps_.eventSlotsActive && steps_.eventSlotsActive()) runStep(steps_.stopNotifyQueue);
    flags_.exitPending = false;
    runStep(steps_.endFreshCreation);
    if (flags_.bundlesLoaded.exchange(false)) runStep(steps_.unloadBundles);
    runStep(steps_.reportComponents);
    runStep(steps_.clearFeatureDefines);
    runStep(steps_.clearAutoComplete);
    runStep(steps_.clearTranslations);
    runStep(steps_.logStoreStatistics);
    if (steps_.logRecordCount && steps_.log) {
        const std::size_t count = steps_.logRecordCount();
        const std::string text = formatString("[%s , %d] ", "bundles/kiv.runtime/kiv_c", 75) +
                                 formatString("Log Count = %d", static_cast<int>(count));
        steps_.log(L"LOG", toWString(text), 3.0f);
    }
}

}  // namespace kiv

extern "C" {

void kiv_runtime_init(const char* programPath, const char* applicationName, char createRoot,
                      const char* logFileName, char append) {
    try {
        if (!kiv::Runtime::instance().start(programPath, applicationName, createRoot != 0,
                                            logFileName, append != 0)) {
            kiv::logWriteRecord(L"Runtime", L"kiv_runtime_init: no application name", 1);
        }
    } catch (const std::exception& error) {
        kiv::logWriteRecord(L"Runtime",
                            L"kiv_runtime_init: " + kiv::toWString(std::string(error.what())), 0);
    } catch (...) {
        kiv::logWriteRecord(L"Runtime", L"kiv_runtime_init: unknown exception", 0);
    }
}

void kiv_runtime_exit() {
    try {
        kiv::Runtime::instance().stop();
    } catch (...) {
    }
}

const wchar_t* kiv_runtime_exepath_get() {
    return kiv::Runtime::instance().wideProgramFolder().c_str();
}

void kiv_debuglog_open(const char* path, int append) {
    try {
        kiv::LogFile::instance().open(path, (append & 0xFF) != 0);
    } catch (...) {
    }
}

}  // extern "C"
