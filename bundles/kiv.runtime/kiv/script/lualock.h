#pragma once
// The process-wide lock that serialises all Lua execution.
//
// Rule: the host holds this lock around every entry into Lua (a hook call, a stack walk, a
// collection, creating or closing a state or thread). Native code called from a script releases
// it around outbound work that may block or wait for another thread (component calls, dispatch,
// sleeping, runables) with ScriptUnlock, and takes it back before touching Lua again. A script
// thread stopped by the debugger keeps it, so every script halts until it is resumed.

#include "kivcommon/api.h"

namespace kiv::lua {

// Re-entrant; counts the holds of the calling thread so that they can all be let go at once.
class KIV_API ScriptLock {
public:
    static ScriptLock& instance();

    void enter();
    void leave();
    // The number of holds of the calling thread.
    int depth() const;
    // Lets go of every hold of the calling thread; answers how many there were.
    int leaveAll();
    // Takes the lock again `depth` times.
    void enterMany(int depth);

private:
    ScriptLock() = default;
};

// Holds the script lock for the lifetime of the scope.
class ScriptLockGuard {
public:
    ScriptLockGuard() { ScriptLock::instance().enter(); }
    ~ScriptLockGuard() { ScriptLock::instance().leave(); }
    ScriptLockGuard(const ScriptLockGuard&) = delete;
    ScriptLockGuard& operator=(const ScriptLockGuard&) = delete;
};

// Lets go of every hold of the calling thread for the lifetime of the scope.
class ScriptUnlock {
public:
    ScriptUnlock() : depth_(ScriptLock::instance().leaveAll()) {}
    ~ScriptUnlock() { ScriptLock::instance().enterMany(depth_); }
    ScriptUnlock(const ScriptUnlock&) = delete;
    ScriptUnlock& operator=(const ScriptUnlock&) = delete;

private:
    int depth_;
};

}  // namespace kiv::lua
