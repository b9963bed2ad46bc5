/*
 * Starts and stops the shared engine and passes its value changes on to the registered controls.
 * The first control's init() sets up the engine, the folder aliases and the callback; from then on
 * each change enters through engineCallback() and goes to the handlers one by one. All of it rests
 * on a single state object whose recursive lock guards the flags and the handler set.
 */
#include "PxlView/PxlInit.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <exception>
#include <mutex>
#include <set>

#include "PxlView/pxllog.h"
#include "kx/base/resource.h"
#include "kx/init.h"
#include "kx/source/datasourcemanager.h"
#include "libpxlent/libpxlent.h"
#include "platform/datafolder.h"

namespace pxlview5 {
namespace PxlInit {

namespace {

constexpr const char* kInitUnit = "PxlInit";

struct LibraryState {
    // Recursive because a handler runs with the lock held and may, on the same thread, create or
    // destroy a control, which calls addHandler() or removeHandler(). A plain mutex would deadlock
    // there.
    std::recursive_mutex lock;
    bool initialised = false;
    bool running = true;
    std::set<IPxlDataEventHandle*> handlers;
};

// Never freed, so stop() can still use the lock and flags when unloadStop's destructor runs during
// static destruction.
LibraryState& state() {
    static LibraryState* instance = new LibraryState;
    return *instance;
}

bool engineCallback(const QString& dataName, const QString& fieldName, const kx::Variable& value,
                    long long time, bool byDrawing) {
    return dataSetCallback(dataName, fieldName, value, time, byDrawing);
}

// The designers' per-user settings "PxlSystem" that the component designer's utility writes.
void registerAliases(const QString& hostFolder, const QString& dataFolder) {
    QSettings settings(dataFolder + QStringLiteral("/PxlSystem.ini"), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");  // folders written by hand read back as written
    for (const char* name : {"lib", "sys", "prj"}) {
        const QString key = QLatin1String(name);
        // A name with no existing folder in either place gets no alias at all.
        if (auto folder = aliasFolder(key, hostFolder, settings.value(key).toString())) {
            kx::appendResourceAlias(key.toStdWString(), folder->toStdWString());
        }
    }
}

// Stops the engine when the library goes, after the factory's own stop.
struct UnloadStop {
    ~UnloadStop() { stop(); }
} unloadStop;

}  // namespace

std::optional<QString> aliasFolder(const QString& name, const QString& hostFolder,
                                   const QString& settingsValue) {
    // For host folder "C:/app" and name "lib" this is "C:/app/pxl/lib", which wins over the
    // settings. The empty-host test below keeps the lookup from falling to "/pxl/lib" at the root.
    const QString beside = hostFolder + QStringLiteral("/pxl/") + name;
    if (!hostFolder.isEmpty() && QFileInfo::exists(beside)) return beside;
    if (!settingsValue.isEmpty() && QFileInfo::exists(settingsValue)) return settingsValue;
    return std::nullopt;
}

void init() {
    LibraryState& library = state();
    {
        std::lock_guard<std::recursive_mutex> hold(library.lock);
        if (library.initialised) return;
        // Set before the work begins, so later calls return at once, whether or not the start
        // succeeds.
        library.initialised = true;
    }
    // A standard exception is logged and ends here, so it does not escape through the constructor
    // of the control that triggered the start.
    try {
        const QString program = QCoreApplication::applicationFilePath();
        const QString hostFolder = QCoreApplication::applicationDirPath();
        const QString data = QString::fromStdString(kiv::platform::dataFolder());
        kx::init("pxlocx64", L"PXL OCX", std::wstring(), data.toStdWString(), L"pxlocx.log", true,
                 nullptr, true);
        logLine(kInitUnit, __LINE__, program, L"PxlInit::init64");
        registerAliases(hostFolder, data);
        kx::initEntityLib();
        // Handed over last, once the aliases and the entity library are in place.
        kx::setDataSetCallback(&engineCallback);
    } catch (const std::exception&) {
        logLine(kInitUnit, __LINE__, QStringLiteral("PxlInit::init ERROR!"));
    }
    logLine(kInitUnit, __LINE__, QStringLiteral("PxlInit::init"));
}

void stop() {
    LibraryState& library = state();
    bool started = false;
    {
        std::lock_guard<std::recursive_mutex> hold(library.lock);
        // The old value is kept so that one caller alone gets past the test below: a second stop()
        // reads false here and returns.
        const bool wasRunning = library.running;
        library.running = false;
        started = library.initialised && wasRunning;
    }
    if (!started) return;
    logLine(kInitUnit, __LINE__, QStringLiteral("kx::stop()"));
    // Called with the lock released, since an engine thread inside dataSetCallback() may be
    // waiting for it.
    kx::stop();
    logLine(kInitUnit, __LINE__, QStringLiteral("kx::stop() OK"));
}

bool isRunning() {
    std::lock_guard<std::recursive_mutex> hold(state().lock);
    return state().running;
}

// The set holds plain pointers and owns none, so a handler must be removed before it is destroyed.
// Adding one twice still leaves one entry.
void addHandler(IPxlDataEventHandle* handler) {
    std::lock_guard<std::recursive_mutex> hold(state().lock);
    state().handlers.insert(handler);
}

void removeHandler(IPxlDataEventHandle* handler) {
    std::lock_guard<std::recursive_mutex> hold(state().lock);
    state().handlers.erase(handler);
}

bool dataSetCallback(const QString& dataName, const QString& fieldName, const kx::Variable& value,
                     long long time, bool byDrawing) {
    LibraryState& library = state();
    std::lock_guard<std::recursive_mutex> hold(library.lock);
    if (!library.running) return false;
    // A copy: a control made or destroyed by a host's slot changes the set meanwhile.
    const std::set<IPxlDataEventHandle*> handlers = library.handlers;
    for (IPxlDataEventHandle* handler : handlers) {
        // The live set is checked again before each call, because an earlier handler may have led
        // to this one's destruction; its pointer in the copy would then dangle. A handler added
        // meanwhile first hears the next change.
        if (library.handlers.count(handler) != 0) {
            handler->onDataSet(dataName, fieldName, value, time, byDrawing);
        }
    }
    return true;
}

}  // namespace PxlInit
}  // namespace pxlview5
