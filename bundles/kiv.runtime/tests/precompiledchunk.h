#pragma once
// Precompiled Lua chunks for the tests that check scripts load as text only.

#include <string>

#include "lua.hpp"

namespace kivtest {

// The precompiled chunk of a Lua source, as luac would write it.
inline std::string precompiledChunk(const char* source) {
    std::string chunk;
    lua_State* L = luaL_newstate();
    if (luaL_loadstring(L, source) == LUA_OK) {
        lua_dump(
            L,
            [](lua_State*, const void* p, size_t n, void* out) {
                static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
                return 0;
            },
            &chunk, 0);
    }
    lua_close(L);
    return chunk;
}

}  // namespace kivtest
