#pragma once
// The screen-project designer's start-up: single instance, runtime, GUI application, language,
// graphics library, then the workbench desktop with the designer application until it closes.

namespace kiv::pxldesigner {

// The whole program; answers the exit code, 0 on every path.
int runDesigner(int argc, char** argv);

}  // namespace kiv::pxldesigner
