#pragma once
// Script value type Font.

#include <lua.hpp>

#include <QFont>

namespace kx {
class IValue;
}

namespace lua {

constexpr const char kFontType[] = "Font";

QFont* checkFont(lua_State* state, int index);
void pushFont(lua_State* state, const QFont& font);
// Shares value when it is a kx::ValueFont, else pushes nil (see pushPointValue).
void pushFontValue(lua_State* state, kx::IValue* value, bool addRef);

}  // namespace lua
