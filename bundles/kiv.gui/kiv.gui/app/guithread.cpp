/*
 * Remembers one thread in an atomic, at first the one that initialises this variable, and compares
 * callers with it.
 */
#include "kiv.gui/app/guithread.h"

#include <atomic>
#include <thread>

namespace kiv::gui {

namespace {

std::atomic<std::thread::id> guiThread{std::this_thread::get_id()};

}  // namespace

void setGuiThread() {
    guiThread.store(std::this_thread::get_id(), std::memory_order_release);
}

bool onGuiThread() {
    return guiThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

}  // namespace kiv::gui
