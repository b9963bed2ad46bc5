#pragma once
// What the table module does when the runtime library unloads.

namespace kiv {

// Writes "Quit Runtime" to the log channel "table debug" at level 3.
void logTableModuleQuit();

}  // namespace kiv
