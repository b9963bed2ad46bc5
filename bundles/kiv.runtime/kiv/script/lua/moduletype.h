#pragma once
// The Lua type "kiv.module" of a script's module object.

#include "lua.hpp"

namespace kiv::lua {

// Registers the "kiv.module" metatable and leaves it on the stack.
int openModuleType(lua_State* L);

}  // namespace kiv::lua
