#pragma once
// The command line handed to the Qt application: Qt keeps the references for the application's
// life, so they live in static storage. The program's own command line is not passed.

namespace kiv::gui::platform {

// One argument, the program name; never changes.
int& qtArgumentCount();
char** qtArguments();

}  // namespace kiv::gui::platform
