#pragma once
// The script face of "kiv.date", "kiv.time" and "kiv.datetime": the module functions `new`
// and the method fills.

#include "kiv/script/luamethods.h"
#include "lua.hpp"

namespace kiv::lua {

// new(...): the field form, else the number form, else the local clock.
int dateNew(lua_State* L);
int timeNew(lua_State* L);
int dateTimeNew(lua_State* L);

void fillDateMethods(MethodTable& table);
void fillTimeMethods(MethodTable& table);
void fillDateTimeMethods(MethodTable& table);

}  // namespace kiv::lua
