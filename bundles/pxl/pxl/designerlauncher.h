#pragma once
// The screen-project designer's start-up: single instance, runtime, GUI application, language,
// graphics library, then the workbench desktop with the designer application until it closes.

namespace kiv {
class Exception;
}

namespace kiv::pxldesigner {

// The whole program; answers the exit code, 0 on every path.
int runDesigner(int argc, char** argv);

// Shows an exception that escaped the desktop in the GUI bundle's "Dialog.about" box, captioned
// "Exception"; nothing when the GUI bundle cannot be found.
void showException(const Exception& failure);

// Assembles the workbench desktop and runs it until its event loop ends.
void buildDesktop();

}  // namespace kiv::pxldesigner
