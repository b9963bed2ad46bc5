/*
 * Stops script threads at breakpoints and lets a controlling side wake them. Breakpoints are
 * edited between beginFile and endFile, script threads come and go through attachThread and
 * detachThread, and Lua calls debugHook on the running thread, which asks the thread's onHook
 * whether to stop and then waits in pause until resume. threadsLock_ guards the thread map,
 * filesLock_ the files, current file and line range, and pauseLock_ the paused flag. Where two are
 * needed, threadsLock_ is taken before filesLock_; keep that order to avoid a deadlock.
 */
#include "kiv/script/luadebugger.h"

#include <atomic>
#include <mutex>

#include "kiv/script/luadebugthread.h"
#include "kiv/script/lualock.h"

namespace kiv {

namespace {
std::atomic<IDebugExecuter*> installedExecuter{nullptr};
std::atomic<bool> debuggerAlive{true};

// Marks the debugger gone when the library unloads.
struct DebuggerLifetime {
    ~DebuggerLifetime() { debuggerAlive = false; }
} debuggerLifetime;
}  // namespace

// Null once the library's static objects are being destroyed, so callers must test the answer.
IDebugVM* getDebugVM() {
    return debuggerAlive ? &lua::LuaDebugger::instance() : nullptr;
}

// The pointer is stored first because refresh reads it: a null executer makes refresh unhook the
// threads and wake a stopped one.
void setDebugExecuter(IDebugExecuter* executer) {
    installedExecuter = executer;
    if (IDebugVM* debugger = getDebugVM()) debugger->refresh();
}

IDebugExecuter* debugExecuter() {
    return installedExecuter.load();
}

}  // namespace kiv

namespace kiv::lua {

bool BreakpointFile::hasLine(int line) const {
    std::shared_lock<std::shared_mutex> hold(lock);
    return lines.count(line) != 0;
}

LuaDebugger& LuaDebugger::instance() {
    static LuaDebugger* debugger = new LuaDebugger;  // hooks may run until the process ends
    return *debugger;
}

LuaDebugger::LuaDebugger() : resumeEvent_(std::string(), true) {}

bool LuaDebugger::executerActive() {
    IDebugExecuter* executer = debugExecuter();
    return executer && executer->isActive();
}

// Line events are on in both forms and call events only with callAndLine. lua_sethook replaces the
// earlier hook, so calling this again just changes the mask.
void LuaDebugger::hook(ILuaDebugThread* thread, bool callAndLine) {
    if (!thread->state()) return;
    int mask = callAndLine ? (LUA_MASKCALL | LUA_MASKLINE) : LUA_MASKLINE;
    lua_sethook(thread->state(), &LuaDebugger::debugHook, mask, 0);
}

void LuaDebugger::unhook(ILuaDebugThread* thread) {
    if (thread->state()) lua_sethook(thread->state(), nullptr, 0, 0);
}

bool LuaDebugger::hasFile(const std::wstring& file) {
    std::shared_lock<std::shared_mutex> hold(filesLock_);
    return files_.count(file) != 0;
}

// The pointer stays usable after the lock is released, because no method here removes or deletes a
// file.
BreakpointFile* LuaDebugger::findFile(const std::wstring& name) {
    std::shared_lock<std::shared_mutex> hold(filesLock_);
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : it->second;
}

// A state that is already registered keeps its first thread. If the file has no breakpoints yet,
// the thread is recorded without a hook, and beginFile or refresh supplies both later.
void LuaDebugger::attachThread(ILuaDebugThread* thread) {
    if (!thread || !thread->state()) return;
    std::unique_lock<std::shared_mutex> hold(threadsLock_);
    if (threads_.count(thread->state())) return;
    thread->setBreakpoints(findFile(thread->file()));
    threads_[thread->state()] = thread;
    if (thread->breakpoints() && executerActive()) hook(thread, false);
}

void LuaDebugger::detachThread(ILuaDebugThread* thread) {
    if (!thread) return;
    std::unique_lock<std::shared_mutex> hold(threadsLock_);
    auto it = threads_.find(thread->state());
    // The entry must belong to this very thread; another one registered for the same state keeps
    // its hook.
    if (it == threads_.end() || it->second != thread) return;
    thread->setBreakpoints(nullptr);
    unhook(thread);
    threads_.erase(it);
}

// With an executer installed, threads that lack a breakpoint file get one, and hooks are set only
// if it is active. Without one, hooks go and a stopped thread is woken.
void LuaDebugger::refresh() {
    {
        std::shared_lock<std::shared_mutex> hold(threadsLock_);
        if (debugExecuter()) {
            bool active = executerActive();
            for (auto& entry : threads_) {
                ILuaDebugThread* thread = entry.second;
                if (!thread->breakpoints()) thread->setBreakpoints(findFile(thread->file()));
                if (thread->breakpoints() && active) hook(thread, false);
            }
            return;
        }
        for (auto& entry : threads_) unhook(entry.second);
    }
    resume();
}

// Enters editLock_ and returns still holding it on both paths, so each call needs an endFile on
// the same thread. A known file keeps its old breakpoints until they are cleared.
bool LuaDebugger::beginFile(const std::wstring& file) {
    editLock_.enter();
    BreakpointFile* existing = findFile(file);
    if (existing) {
        editFile_ = existing;
        return true;
    }
    auto* created = new BreakpointFile(file);
    {
        std::unique_lock<std::shared_mutex> hold(filesLock_);
        files_[file] = created;
    }
    editFile_ = created;
    bool active = executerActive();
    bool everyLine = mode_ == EveryLine;
    std::shared_lock<std::shared_mutex> hold(threadsLock_);
    for (auto& entry : threads_) {
        ILuaDebugThread* thread = entry.second;
        if (thread->file() != file) continue;
        thread->setBreakpoints(created);
        if (active) hook(thread, everyLine);
    }
    return true;
}

void LuaDebugger::setMode(const std::wstring& file, int mode) {
    {
        std::unique_lock<std::shared_mutex> hold(filesLock_);
        mode_ = mode;
        currentFile_ = file;
    }
    if (debugExecuter()) {
        std::shared_lock<std::shared_mutex> hold(threadsLock_);
        for (auto& entry : threads_) {
            if (entry.second->breakpoints()) hook(entry.second, mode == EveryLine);
        }
    }
    // The hooks are switched before the wake-up, so the stopped thread goes on under the new mode.
    resume();
}

bool LuaDebugger::isCurrentFile(const std::wstring& file) {
    std::shared_lock<std::shared_mutex> hold(filesLock_);
    return currentFile_ == file;
}

// Like the other edits, does nothing outside a beginFile and endFile pair.
void LuaDebugger::clearBreakpoints() {
    if (!editFile_) return;
    std::unique_lock<std::shared_mutex> hold(editFile_->lock);
    editFile_->lines.clear();
}

void LuaDebugger::addBreakpoint(int line) {
    if (!editFile_) return;
    std::unique_lock<std::shared_mutex> hold(editFile_->lock);
    editFile_->lines.insert(line);
}

void LuaDebugger::clearNames() {
    if (!editFile_) return;
    std::unique_lock<std::shared_mutex> hold(editFile_->lock);
    editFile_->names.clear();
}

void LuaDebugger::addName(const std::wstring& name) {
    if (!editFile_) return;
    std::unique_lock<std::shared_mutex> hold(editFile_->lock);
    editFile_->names.insert(name);
}

void LuaDebugger::endFile() {
    // Cleared before the lock is left; afterwards it could wipe the file another thread has just
    // begun.
    editFile_ = nullptr;
    editLock_.leave();
}

void LuaDebugger::setLineRange(int first, int last) {
    std::unique_lock<std::shared_mutex> hold(filesLock_);
    firstLine_ = first;
    lastLine_ = last;
}

bool LuaDebugger::inLineRange(int line) {
    std::shared_lock<std::shared_mutex> hold(filesLock_);
    return firstLine_ <= line && line <= lastLine_;
}

void LuaDebugger::pause() {
    {
        ScopedLock hold(pauseLock_);
        paused_ = true;
    }
    // Waits without pauseLock_, since resume needs that lock to signal the event.
    resumeEvent_.waitForEvent(-1);
    ScopedLock hold(pauseLock_);
    paused_ = false;
    resumeEvent_.setReady(false);  // a second resume leaves nothing behind
}

void LuaDebugger::resume() {
    ScopedLock hold(pauseLock_);
    // Signals only a waiting thread, so a stray resume cannot cut the next pause short.
    if (paused_) resumeEvent_.setReady(true);
}

bool LuaDebugger::isPaused() {
    ScopedLock hold(pauseLock_);
    return paused_;
}

void LuaDebugger::debugHook(lua_State* L, lua_Debug* record) {
    if (!executerActive()) return;
    LuaDebugger& self = instance();
    ILuaDebugThread* thread = nullptr;
    {
        // Released before the pause below; otherwise attachThread and detachThread would block for
        // as long as the thread is stopped.
        std::shared_lock<std::shared_mutex> hold(self.threadsLock_);
        auto it = self.threads_.find(L);
        if (it == self.threads_.end()) return;
        thread = it->second;
    }
    // LUA_MASKCALL also delivers tail calls as an event of their own; those are ignored.
    if (record->event != LUA_HOOKCALL && record->event != LUA_HOOKLINE) return;
    if (!thread->onHook(record->event, record)) return;
    // The stopped thread keeps the script lock, so no other script runs meanwhile.
    ScriptLockGuard hold;
    self.pause();
}

}  // namespace kiv::lua
