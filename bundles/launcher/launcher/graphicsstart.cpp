/*
 * Brings the graphics and entity libraries up and down around a launcher's run and bridges them to
 * the runtime. Log records flow from kx through the one handler instance into the runtime log, and
 * translation requests flow through runtimeTranslation into tr. An atomic flag shared by start and
 * stop makes sure that kx is stopped once for a start, and not at all when it was never started.
 */
#include "launcher/graphicsstart.h"

#include <atomic>

#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/log/log.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/language.h"
#include "kx/base/language.h"
#include "kx/base/resource.h"
#include "kx/init.h"
#include "libpxlent/libpxlent.h"

namespace kiv::launcher {

namespace {

std::atomic<bool> graphicsStarted{false};

}  // namespace

bool KivKxSystemEventHandle::onLog(const std::wstring& channel, const std::wstring& text, int level,
                                   bool flag) {
    return logWriteRecord(channel, text, static_cast<float>(level), flag);
}

bool KivKxSystemEventHandle::onEvent(const std::string&, const kx::Data&) {
    return false;
}

KivKxSystemEventHandle& KivKxSystemEventHandle::instance() {
    // kx::init gets this object's address, so it is a function static that lives until the process
    // ends.
    static KivKxSystemEventHandle handle;
    return handle;
}

void startGraphicsLibrary(const std::wstring& libraryFolder, const std::wstring& systemFolder,
                          const std::wstring& channel, const GraphicsLibraryMode& mode) {
    std::wstring dataFolder = getSystemUserDataFolder();
    for (wchar_t& c : dataFolder) {
        if (c == L'\\') c = L'/';
    }
    kx::appendResourceAlias(L"lib", libraryFolder);
    kx::appendResourceAlias(L"sys", systemFolder);
    logWriteRecord(channel, L"main: pxl lib path: " + libraryFolder, 3);
    logWriteRecord(channel, L"main: pxl sys path: " + systemFolder, 3);
    // Appended: several runners share the file, and the library rotates it past its limit.
    kx::init(mode.name, toWString(mode.name), std::wstring(),
             dataFolder + L"/" + toWString(applicationName()), L"pxllib.log", true,
             &KivKxSystemEventHandle::instance(), mode.runMode);
    // Set only once kx::init has returned, so a stop before that point does nothing.
    graphicsStarted = true;
    kx::initEntityLib();
}

namespace {

// kx keeps a reference to the answer; each thread keeps its last one.
const std::wstring& runtimeTranslation(const std::string& context, const std::wstring& text) {
    // A plain local would dangle after the return; this one holds until the same thread translates
    // again.
    thread_local std::wstring translated;
    translated = tr(context, text);
    return translated;
}

}  // namespace

void installRuntimeTranslation() {
    kx::setTranslateFunc(&runtimeTranslation);
}

void stopGraphicsLibrary() {
    if (graphicsStarted.exchange(false)) kx::stop();
}

}  // namespace kiv::launcher
