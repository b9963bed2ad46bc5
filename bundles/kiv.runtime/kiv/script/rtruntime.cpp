// The type "kiv.rt" behind the script global "kiv".

#include <atomic>

#include "kiv/script/luamethods.h"
#include "kiv/script/rtargs.h"
#include "kiv/script/runtimetable.h"

namespace kiv::lua {

namespace {

const char* const kRuntimeType = "kiv.rt";

std::atomic<NamespacePusher> namespacePusher{nullptr};

// The state's own runtime table when the light handle at `index` is it, else null.
const RuntimeTable* ownTable(lua_State* L, int index) {
    void* handle = lua_touserdata(L, index);
    lua_getfield(L, LUA_REGISTRYINDEX, kRuntimeTableKey);
    bool own = handle && lua_touserdata(L, -1) == handle;
    lua_pop(L, 1);
    return own ? static_cast<const RuntimeTable*>(handle) : nullptr;
}

int runtimeIndex(lua_State* L) {
    luaL_checkudata(L, 1, kRuntimeType);
    int kind = lua_type(L, 2);
    if (kind == LUA_TNUMBER) {
        return luaL_argerror(L, 2,
                             lua_pushfstring(L, "string expected, got %s", luaL_typename(L, 2)));
    }
    if (kind != LUA_TSTRING) {
        lua_pushnil(L);
        return 1;
    }
    const RuntimeTable* table = ownTable(L, 1);
    if (!table) {
        lua_pushnil(L);
        return 1;
    }
    std::string key = lua_tostring(L, 2);
    if (table->pushMember(L, key)) return 1;
    if (NamespacePusher push = namespacePusher.load()) {
        push(L, table->prefix + "." + key);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int runtimeToString(lua_State* L) {
    lua_pushliteral(L, "kiv");
    return 1;
}

int runtimeGc(lua_State*) {
    return 0;
}

struct RuntimeRegistration {
    RuntimeRegistration() { setTypeOpener(kRuntimeType, openRuntimeType); }
} runtimeRegistration;

}  // namespace

void setNamespacePusher(NamespacePusher pusher) {
    namespacePusher.store(pusher);
}

int openRuntimeType(lua_State* L) {
    luaL_newmetatable(L, kRuntimeType);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, runtimeToString);
    lua_setfield(L, -2, "__tostring");
    lua_pushcfunction(L, runtimeIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, runtimeGc);
    lua_setfield(L, -2, "__gc");
    return 1;
}

}  // namespace kiv::lua
