#pragma once
// Script vector types: one list type per element kind (IntVector ... ObjectVector).

#include <lua.hpp>

#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/value/themecolor.h"

namespace kx {
class IValue;
}

namespace lua {

// Each pushes a vector sharing value when it is that vector's array value class (a new
// reference with addRef, else the caller's reference is taken over); nil for anything else,
// taking no reference.
void pushBoolVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushBrushVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushColorVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushDateVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushDateTimeVectorValue(lua_State* state, kx::IValue* value, bool addRef);
KIV_API void pushDoubleVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushFontVectorValue(lua_State* state, kx::IValue* value, bool addRef);
KIV_API void pushIntVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushObjectVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushPenVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushPointVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushRectVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushSizeVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushStringVectorValue(lua_State* state, kx::IValue* value, bool addRef);
void pushTimeVectorValue(lua_State* state, kx::IValue* value, bool addRef);

// The list of the vector at index, or null when the userdata holds no value; raises the
// argument error naming the type for anything else.
std::vector<kx::KxColor>* checkColorVector(lua_State* state, int index);
KIV_API std::vector<double>* checkDoubleVector(lua_State* state, int index);
KIV_API std::vector<std::string>* checkStringVector(lua_State* state, int index);

}  // namespace lua
