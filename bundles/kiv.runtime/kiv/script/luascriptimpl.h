#pragma once
// The generic script engine of kind "lua": one Lua state per engine running one chunk for a
// host object, with the host's native classes and objects published into it.

#include <string>
#include <vector>

#include "kiv/script/luaobjectregistry.h"
#include "kiv/script/scriptfacade.h"
#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv::lua {

// Each load makes a fresh state (closing the one before); a failed load leaves none. Every
// entry into Lua holds the script lock; one engine is used by one thread at a time.
class KIV_API LuaScriptImpl : public IScriptImpl {
public:
    explicit LuaScriptImpl(IScriptContext* context) : IScriptImpl(context) {}
    ~LuaScriptImpl() override;
    LuaScriptImpl(const LuaScriptImpl&) = delete;
    LuaScriptImpl& operator=(const LuaScriptImpl&) = delete;

    // Appends the function's results; borrowed texts stay valid until the next run or load.
    bool run(const char* function, const std::vector<ScriptValue>& args,
             std::vector<ScriptValue>& results) override;
    bool loadFile(const std::wstring& path) override;
    bool loadBuffer(const unsigned char* data, int size) override;

    lua_State* state() const { return state_; }
    LuaObjectRegistry& registry() { return registry_; }

private:
    void closeState();
    // Logs the error value on top of the stack and pops it.
    void logError();

    lua_State* state_ = nullptr;
    LuaObjectRegistry registry_;
};

}  // namespace kiv::lua
