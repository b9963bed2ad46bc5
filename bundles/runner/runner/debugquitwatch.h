#pragma once
// DebugQuitWatch: SIGTERM and SIGINT end a run whose script the remote debugger holds. The
// stopped script keeps the GUI thread, where the launcher's quit handling runs, so a thread of
// its own removes the debugging front end (which lets the script go on) when such a signal
// comes; the launcher's handler still runs first and ends the event loop as always.

#include <thread>

namespace kiv::modulerunner {

class DebugQuitWatch {
public:
    DebugQuitWatch() = default;
    ~DebugQuitWatch();
    DebugQuitWatch(const DebugQuitWatch&) = delete;
    DebugQuitWatch& operator=(const DebugQuitWatch&) = delete;

    // Chains the handlers after those installed (the launcher's); false when it cannot.
    bool start();
    void stop();

private:
    std::thread watcher_;
};

}  // namespace kiv::modulerunner
