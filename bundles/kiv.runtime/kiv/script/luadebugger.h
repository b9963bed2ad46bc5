#pragma once
// The process-wide script debugger: breakpoint files, the registered script threads, their Lua
// hooks and the pause of a stopped thread.

#include <atomic>
#include <map>
#include <set>
#include <shared_mutex>
#include <string>

#include "kiv/script/debugger.h"
#include "kiv/support/lock.h"
#include "kiv/support/waitevent.h"
#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv::lua {

class ILuaDebugThread;

// The breakpoints of one script file.
class BreakpointFile {
public:
    explicit BreakpointFile(const std::wstring& name) : name(name) {}

    // True when the zero-based line has a breakpoint.
    bool hasLine(int line) const;

    mutable std::shared_mutex lock;
    const std::wstring name;
    std::set<int> lines;
    std::set<std::wstring> names;
};

// The debugger behind kiv::getDebugVM.
class KIV_API LuaDebugger : public IDebugVM {
public:
    static LuaDebugger& instance();

    bool hasFile(const std::wstring& file) override;
    int mode() override { return mode_; }
    bool beginFile(const std::wstring& file) override;
    void setMode(const std::wstring& file, int mode) override;
    bool isCurrentFile(const std::wstring& file) override;
    void clearBreakpoints() override;
    void addBreakpoint(int line) override;
    void clearNames() override;
    void addName(const std::wstring& name) override;
    void endFile() override;
    void setLineRange(int first, int last) override;
    bool inLineRange(int line) override;
    void refresh() override;
    void pause() override;
    void resume() override;

    void attachThread(ILuaDebugThread* thread);
    void detachThread(ILuaDebugThread* thread);
    BreakpointFile* findFile(const std::wstring& name);
    // True while a thread waits in pause.
    bool isPaused();

    // The Lua hook installed on hooked threads.
    static void debugHook(lua_State* L, lua_Debug* record);

private:
    LuaDebugger();
    static void hook(ILuaDebugThread* thread, bool callAndLine);
    static void unhook(ILuaDebugThread* thread);
    static bool executerActive();

    std::shared_mutex threadsLock_;
    std::atomic<int> mode_{NoStop};
    Lock pauseLock_;
    bool paused_ = false;
    WaitEvent resumeEvent_;
    std::map<lua_State*, ILuaDebugThread*> threads_;
    std::shared_mutex filesLock_;
    std::wstring currentFile_;
    int firstLine_ = 0;
    int lastLine_ = 0;
    std::map<std::wstring, BreakpointFile*> files_;
    Lock editLock_;
    BreakpointFile* editFile_ = nullptr;
};

}  // namespace kiv::lua
