/*
 * Brings the library's process-wide services up and down and answers a few global queries. init
 * sets the DPI and the run mode, starts the application info, whose success decides whether the
 * configuration file is opened, and then creates the language table, the timer manager and the
 * drawing file services. stop takes the timers down before the language table. Hooks in the shared
 * LibraryServices record let other code supply parts of this work.
 */
#include "kx/init.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

#include "kx/base/appinfo.h"
#include "kx/base/language.h"
#include "kx/base/runmode.h"
#include "kx/base/services.h"
#include "kx/data/configfile.h"
#include "kx/file/pxlfile.h"
#include "kx/timer/timerman.h"
#include "lua/luavm.h"
#include "platform/clock.h"

namespace kx {

namespace {
int currentDpi = 96;
}  // namespace

LibraryServices& libraryServices() {
    static LibraryServices services;
    return services;
}

bool init(const std::string& applicationName, const std::wstring& applicationTitle,
          const std::wstring& resourceRoot, const std::wstring& configFolder,
          const std::wstring& logFileName, bool appendLog, SystemEventHandler* handler,
          bool runMode) {
    updateCurrentDpi();
    setRunMode(runMode);
    // A failed start closes the configuration file but does not end init, so the steps below run
    // in either case.
    if (appInfo().start(applicationName, applicationTitle, resourceRoot, configFolder, logFileName,
                        appendLog, handler))
        configFile().open(configFolder);
    else
        configFile().close();
    createLanguageTable();
    createTimerManager();
    installPxlFileServices();
    return true;
}

void stop() {
    setRunMode(false);
    LibraryServices& services = libraryServices();
    if (services.clearDataSources) services.clearDataSources();
    destroyTimerManager();
    destroyLanguageTable();
    if (services.releaseEditors) services.releaseEditors();
}

Data& config() {
    return configFile().tree;
}

void saveConfig() {
    configFile().save();
}

const std::string& applicationName() {
    return appInfo().applicationName;
}

const std::wstring& getConfigFolder() {
    return appInfo().configFolder;
}

bool guiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

int getCurrentDpi() {
    return currentDpi;
}

// Without a GUI application or a screen the last value stays, which is 96 at first.
void updateCurrentDpi() {
    if (!guiApplication()) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        currentDpi = qRound(screen->logicalDotsPerInchX());
}

int adjustByDpi(int pixels) {
    // The product is taken in 64 bits so that it cannot overflow: 10 pixels at 120 DPI give 1200 /
    // 96 = 12, and -5 pixels give -600 / 96 = -6.
    return static_cast<int>(static_cast<long long>(pixels) * currentDpi / 96);
}

uint32_t getTickCount() {
    return platform::tickCount();
}

IVM* createVM(VMType type, ClassDefine* classDefine) {
    if (type != VM_LUA) return nullptr;
    // A factory set in the services stands in for the Lua machine.
    if (libraryServices().createLuaVM) return libraryServices().createLuaVM(classDefine);
    auto vm = std::make_unique<lua::PxlVM>();
    // A machine that fails to bind is freed here by the unique_ptr.
    if (!vm->init(classDefine)) return nullptr;
    return vm.release();
}

}  // namespace kx
