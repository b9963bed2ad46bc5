#pragma once
// Script value type Brush.

#include <lua.hpp>

#include "kivcommon/api.h"
#include "kx/value/themecolor.h"

namespace kx {
class IValue;
}

namespace lua {

constexpr const char kBrushType[] = "Brush";

kx::KxBrush* checkBrush(lua_State* state, int index);
void pushBrush(lua_State* state, const kx::KxBrush& brush);
// Shares value when it is a kx::ValueBrush, else pushes nil (see pushPointValue).
KIV_API void pushBrushValue(lua_State* state, kx::IValue* value, bool addRef);

}  // namespace lua
