#pragma once
// The `vars` table: the custom variables of the drawing a script machine is bound to.

#include <lua.hpp>

namespace lua {

class PxlVM;

constexpr const char kVarsType[] = "_vars";

// Pushes the `vars` userdata of the machine (made once at its set-up).
void pushVarsTable(lua_State* state, PxlVM* vm);

}  // namespace lua
