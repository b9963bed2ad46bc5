#pragma once
// The `member` table: the objects of the drawing a script machine is bound to.

#include <lua.hpp>

namespace lua {

class PxlVM;

constexpr const char kMemberType[] = "_member";

// Pushes the member userdata of the machine (made once at its set-up).
void pushMemberTable(lua_State* state, PxlVM* vm);

}  // namespace lua
