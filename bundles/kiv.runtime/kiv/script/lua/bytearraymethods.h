#pragma once
// The script face of "kiv.bytearray": the module function, the metamethods and the methods.

#include "kiv/script/luamethods.h"
#include "lua.hpp"

namespace kiv::lua {

// bytearray.new([size]): an owned byte array, of `size` uncleared bytes when the last argument
// is an integer.
int byteArrayNew(lua_State* L);
// "__len" and "__tostring".
int byteArrayLength(lua_State* L);
int byteArrayToString(lua_State* L);

void fillByteArrayMethods(MethodTable& table);

}  // namespace kiv::lua
