#pragma once
// What the script debugger sees of a script thread.

#include <string>

#include "lua.hpp"

namespace kiv::lua {

class BreakpointFile;

// A Lua thread that the debugger can hook and stop.
class ILuaDebugThread {
public:
    virtual ~ILuaDebugThread() = default;
    virtual void setBreakpoints(BreakpointFile* file) = 0;
    virtual BreakpointFile* breakpoints() const = 0;
    virtual const std::string& name() const = 0;
    virtual const std::wstring& file() const = 0;
    virtual lua_State* state() const = 0;
    // Decides whether the thread stops at this hook event.
    virtual bool onHook(int event, lua_Debug* record) = 0;
    virtual void clearBreakpoints() = 0;
    virtual void noOperation() {}
};

}  // namespace kiv::lua
