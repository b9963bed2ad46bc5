#pragma once
// Script value type Pen.

#include <lua.hpp>

#include "kivcommon/api.h"
#include "kx/value/themecolor.h"

namespace kx {
class IValue;
}

namespace lua {

constexpr const char kPenType[] = "Pen";

kx::KxPen* checkPen(lua_State* state, int index);
void pushPen(lua_State* state, const kx::KxPen& pen);
// Shares value when it is a kx::ValuePen, else pushes nil (see pushPointValue).
KIV_API void pushPenValue(lua_State* state, kx::IValue* value, bool addRef);

}  // namespace lua
