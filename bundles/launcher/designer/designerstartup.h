#pragma once
// The start-up both designers share: single instance, runtime, runtime configuration, GUI
// application, language, graphics library, then the workbench desktop with the designer's
// application until it closes. The designers differ only in their DesignerValues.

#include "launcher/designerconfig.h"

namespace kiv {
class Exception;
}

namespace kiv::launcher {

struct DesignerValues {
    const char* lockName;              // the single-instance lock, "<program>.exe"
    const char* applicationName;       // the runtime's and the graphics library's name
    const char* logFile;               // the runtime's log, appended
    RuntimeConfigSource configSource;  // where the runtime configuration record comes from
    const wchar_t* languageFile;
    int applicationType;               // "PxlAppType" of the designer utilities
    const wchar_t* iconImage;          // a Qt resource of the program
    bool iconStateOn;                  // the icon state the image is added for
    const wchar_t* title;              // the main window's title
    const char* applicationComponent;  // the designer's application, plugged into the workbench
    const char* applicationInterface;
    bool applicationOptional;  // the application's bundle may be missing: looked up quietly
    bool usesPxlUtil;          // sets "PxlAppType" of "kiv.pxlt.PxlUtil" first
    const char* optionRecord;  // kept in the IDE configuration's configuration file
};

// The whole program; answers the exit code, 0 on every path.
int runDesigner(const DesignerValues& values, int argc, char** argv);

// Shows an exception that escaped the desktop in the GUI bundle's "Dialog.about" box, captioned
// "Exception"; nothing when the GUI bundle cannot be found.
void showDesktopException(const Exception& failure);

}  // namespace kiv::launcher
