#pragma once
// Start of the graphics and entity libraries for a launcher, with the bridge that passes the
// graphics library's log records on to the runtime log.

#include <string>

#include "kx/base/systemevent.h"

namespace kiv::launcher {

// Hands each log record of the graphics library to the runtime log; handles no events.
class KivKxSystemEventHandle : public kx::SystemEventHandler {
public:
    bool onLog(const std::wstring& channel, const std::wstring& text, int level,
               bool flag) override;
    bool onEvent(const std::string& source, const kx::Data& event) override;

    // The one instance of the process, handed to kx::init.
    static KivKxSystemEventHandle& instance();
};

// The program's name in the graphics library and whether its drawings run (the runner and the
// deployment tool) or are being designed (the designers).
struct GraphicsLibraryMode {
    std::string name = "pxl";
    bool runMode = true;
};

// Registers the graphics library aliases "lib" and "sys", logs both folders on `channel`, and
// starts the graphics library (log "pxllib.log" appended, in the data folder + the runtime's
// application name) and then the entity library.
void startGraphicsLibrary(const std::wstring& libraryFolder, const std::wstring& systemFolder,
                          const std::wstring& channel, const GraphicsLibraryMode& mode = {});

// Makes the runtime's kiv::tr the graphics library's translation function.
void installRuntimeTranslation();

// Stops the graphics library once; later calls do nothing.
void stopGraphicsLibrary();

}  // namespace kiv::launcher
