#pragma once
// SIGINT and SIGTERM end a launcher the normal way: the quit request is recorded, the network
// transport stops and every running event loop of the Qt application returns.

namespace kiv::launcher::platform {

// Installs the handlers once; call after the Qt application exists. False without one or when
// the handlers cannot be installed.
bool installQuitSignals();

// What a caught signal triggers, on the GUI thread: the quit request (kiv::requestQuit), the
// transport's stop-all (when the network bundle is loaded), then the exit of every event loop.
void quitFromSignal();

}  // namespace kiv::launcher::platform
