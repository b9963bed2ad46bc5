#include "kiv/script/luascriptimpl.h"

#include <climits>

#include "kiv/base/bytearray.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luarunable.h"
#include "kiv/support/format.h"

namespace kiv::lua {

namespace {

IScriptImpl* makeLuaScript(IScriptContext* context) {
    return new LuaScriptImpl(context);
}

// The runtime's own engine kind, registered while the library loads.
struct LuaScriptRegistration {
    LuaScriptRegistration() { registerScript("lua", &makeLuaScript); }
} luaScriptRegistration;

// The global named by the text at 1; a metamethod of the globals table may raise.
int fetchGlobal(lua_State* L) {
    lua_getglobal(L, static_cast<const char*>(lua_touserdata(L, 1)));
    return 1;
}

int publishRegistry(lua_State* L) {
    static_cast<LuaObjectRegistry*>(lua_touserdata(L, 1))->publish(L);
    return 0;
}

}  // namespace

LuaScriptImpl::~LuaScriptImpl() {
    closeState();
    registry_.clear();
}

void LuaScriptImpl::closeState() {
    if (!state_) return;
    ScriptLockGuard hold;
    lua_State* L = state_;
    state_ = nullptr;
    lua_close(L);  // owned boxes release their objects
}

void LuaScriptImpl::logError() {
    const int type = lua_type(state_, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        logLuaScript(lua_tostring(state_, -1));
    } else {
        logLuaScript(formatString("(error object is a %s value)", luaL_typename(state_, -1)));
    }
    lua_pop(state_, 1);
}

bool LuaScriptImpl::loadBuffer(const unsigned char* data, int size) {
    if (!data || size <= 0) return false;
    closeState();
    registry_.setContext(context());  // asks the host for its classes outside Lua
    ScriptLockGuard hold;
    lua_State* L = luaL_newstate();
    if (!L) return false;
    state_ = L;
    luaL_openlibs(L);
    lua_pushcfunction(L, publishRegistry);
    lua_pushlightuserdata(L, &registry_);
    int status = lua_pcall(L, 1, 0, 0);
    if (status == LUA_OK) {
        // Source text only: Lua does not verify precompiled chunks, and its error says why.
        status =
            luaL_loadbufferx(L, reinterpret_cast<const char*>(data), size_t(size), nullptr, "t");
    }
    if (status == LUA_OK) status = lua_pcall(L, 0, 0, 0);
    if (status != LUA_OK) {
        logError();
        closeState();
        return false;
    }
    return true;
}

bool LuaScriptImpl::loadFile(const std::wstring& path) {
    ByteArray bytes;
    if (!bytes.loadFromFile(path) || bytes.size() == 0 || bytes.size() > unsigned(INT_MAX)) {
        return false;
    }
    return loadBuffer(bytes.getBuffer(), static_cast<int>(bytes.size()));
}

bool LuaScriptImpl::run(const char* function, const std::vector<ScriptValue>& args,
                        std::vector<ScriptValue>& results) {
    if (!state_ || !function) return false;
    ScriptLockGuard hold;
    lua_State* L = state_;
    lua_settop(L, 0);  // the results of the previous run
    lua_pushcfunction(L, fetchGlobal);
    lua_pushlightuserdata(L, const_cast<char*>(function));
    if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
        logError();
        return false;
    }
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        lua_pop(L, 1);
        logLuaScript(formatString("不存在方法 %s", function));
        return false;
    }
    if (args.size() >= size_t(INT_MAX) || !lua_checkstack(L, int(args.size()) + 2)) {
        lua_pop(L, 1);
        logLuaScript(formatString("ERROR: too many arguments for %s", function));
        return false;
    }
    for (const ScriptValue& arg : args) pushScriptValue(L, &registry_, arg);
    if (lua_pcall(L, int(args.size()), LUA_MULTRET, 0) != LUA_OK) {
        logError();
        return false;
    }
    const int count = lua_gettop(L);
    ScriptValue value;
    for (int i = 1; i <= count; ++i) {
        if (toScriptValue(L, i, value)) {
            results.push_back(value);
        } else if (lua_type(L, i) == LUA_TTABLE) {
            logLuaScript(formatString("[%s , %d] ", "bundles/kiv.runtime/LuaScriptImpl", 799) +
                         "unsupported feature: return lua table");
        }
    }
    return true;
}

}  // namespace kiv::lua
