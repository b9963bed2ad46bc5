#pragma once
// Start and stop of the graphics library, its configuration and small global services.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"
#include "kx/base/systemevent.h"

namespace kx {

class ClassDefine;
class Data;
class IVM;

// The script machines kx::createVM can make.
enum VMType { VM_LUA = 0 };

// Starts the library; call once before making any drawing, view or data source. Always true.
KIV_API bool init(const std::string& applicationName, const std::wstring& applicationTitle,
                  const std::wstring& resourceRoot, const std::wstring& configFolder,
                  const std::wstring& logFileName, bool appendLog, SystemEventHandler* handler,
                  bool runMode);
// Stops the timer thread, the data sources, the translation table and the editor registry.
KIV_API void stop();

// The configuration tree, read from config.dat by kx::init; changed in place.
KIV_API Data& config();
// Writes the configuration to config.dat; nothing while kx::init has named no such file.
KIV_API void saveConfig();

KIV_API const std::string& applicationName();
KIV_API const std::wstring& getConfigFolder();

// Whether the process runs a GUI application: fonts, their metrics and screens need one, and a
// console application's instance is not one.
KIV_API bool guiApplication();

int getCurrentDpi();
// Reads the DPI from the primary screen again.
void updateCurrentDpi();
// pixels × current DPI / 96, truncated toward zero.
KIV_API int adjustByDpi(int pixels);

// Milliseconds since the system started; wraps after about 49.7 days.
KIV_API uint32_t getTickCount();

// A new script machine of the given type bound to the class, owned by the caller; null for an
// unknown type or when binding fails.
KIV_API IVM* createVM(VMType type, ClassDefine* classDefine);

}  // namespace kx
