#pragma once
// One Lua thread of a script: the stack on which one operating-system thread runs the script.

#include <cstdint>
#include <string>

#include "kiv/script/luadebugthread.h"
#include "kivcommon/api.h"

namespace kiv::lua {

class Script;

// A script thread (Script::ThreadS): its name, the script's file name, the count of outstanding
// acquisitions, the Lua thread and the breakpoints the debugger assigned to it.
class KIV_API ScriptThread : public ILuaDebugThread {
public:
    ScriptThread(const std::string& name, const std::wstring& file);
    // Unregisters the thread from the debugger when it has a Lua thread.
    ~ScriptThread() override;

    void setBreakpoints(BreakpointFile* file) override { breakpointFile_ = file; }
    BreakpointFile* breakpoints() const override { return breakpointFile_; }
    const std::string& name() const override { return name_; }
    const std::wstring& file() const override { return file_; }
    lua_State* state() const override { return state_; }
    bool onHook(int event, lua_Debug* record) override;
    void clearBreakpoints() override { breakpointFile_ = nullptr; }

    void setName(const std::string& name) { name_ = name; }
    void setFile(const std::wstring& file) { file_ = file; }
    void setState(lua_State* state) { state_ = state; }
    int refCount() const { return refCount_; }
    void addRef() { ++refCount_; }
    // Lowers the count; true when it reached zero.
    bool dropRef() { return --refCount_ <= 0; }

private:
    std::string name_;
    std::wstring file_;
    int refCount_ = 1;
    lua_State* state_ = nullptr;
    BreakpointFile* breakpointFile_ = nullptr;
};

// The operating-system id of the calling thread as the script thread map keys it.
KIV_API uint32_t currentThreadId();

// Holds the calling thread's script thread for the lifetime of the scope.
class ThreadLease {
public:
    explicit ThreadLease(Script& script);
    ~ThreadLease();
    ThreadLease(const ThreadLease&) = delete;
    ThreadLease& operator=(const ThreadLease&) = delete;

    ScriptThread* thread() const { return thread_; }
    lua_State* state() const;

private:
    Script& script_;
    ScriptThread* thread_;
    uint32_t id_;
};

}  // namespace kiv::lua
