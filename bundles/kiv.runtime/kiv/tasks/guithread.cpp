#include "kiv/tasks/guithread.h"

#include <atomic>
#include <thread>

namespace kiv {

namespace {

// A default-made id stands for no thread.
std::atomic<std::thread::id> guiThread{};

}  // namespace

void setGuiThread() {
    guiThread.store(std::this_thread::get_id(), std::memory_order_release);
}

void claimGuiThread() {
    std::thread::id none{};
    guiThread.compare_exchange_strong(none, std::this_thread::get_id(), std::memory_order_acq_rel);
}

bool onGuiThread() {
    const std::thread::id gui = guiThread.load(std::memory_order_acquire);
    return gui != std::thread::id{} && gui == std::this_thread::get_id();
}

}  // namespace kiv
