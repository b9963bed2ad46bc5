#pragma once
// Waiting in the project tool's tests for what the run-later queue and Qt's events bring.

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>

#include "kiv/tasks/runlater.h"

namespace projecttooltest {

// Runs the run-later queue and Qt's events until `done` holds; false after `seconds`.
inline bool pumpUntil(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        kiv_runlater_run();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace projecttooltest
