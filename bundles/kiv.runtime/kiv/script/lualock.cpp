/*
 * Wraps one recursive mutex and counts the holds per thread, so that leaveAll can drop them all
 * and enterMany can restore the same number.
 */
#include "kiv/script/lualock.h"

#include <mutex>

namespace kiv::lua {

namespace {
std::recursive_mutex& section() {
    static std::recursive_mutex* mutex = new std::recursive_mutex;  // outlives every script
    return *mutex;
}
thread_local int holds = 0;
}  // namespace

ScriptLock& ScriptLock::instance() {
    static ScriptLock lock;
    return lock;
}

void ScriptLock::enter() {
    section().lock();
    ++holds;
}

void ScriptLock::leave() {
    // Unlocking a mutex the thread does not own is undefined, so a surplus leave does nothing.
    if (holds <= 0) return;
    --holds;
    section().unlock();
}

int ScriptLock::depth() const {
    return holds;
}

int ScriptLock::leaveAll() {
    int n = holds;
    while (holds > 0) leave();
    return n;
}

void ScriptLock::enterMany(int depth) {
    for (int i = 0; i < depth; ++i) enter();
}

}  // namespace kiv::lua
