#pragma once
// Script value type Color: a Qt colour with an optional theme name.

#include <lua.hpp>

#include "kivcommon/api.h"
#include "kx/value/themecolor.h"

namespace kx {
class IValue;
}

namespace lua {

constexpr const char kColorType[] = "Color";

kx::KxColor* checkColor(lua_State* state, int index);
void pushColor(lua_State* state, const kx::KxColor& color);
// Shares value when it is a kx::ValueColor, else pushes nil (see pushPointValue).
KIV_API void pushColorValue(lua_State* state, kx::IValue* value, bool addRef);

}  // namespace lua
