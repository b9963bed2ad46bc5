#pragma once
// Script value type Curve: an editable list of path nodes.

#include <lua.hpp>

#include "kivcommon/api.h"

namespace kx {
class IValue;
}

namespace lua {

constexpr const char kCurveType[] = "Curve";

// Shares value when it is a kx::ValueCurve (a new reference with addRef, else the caller's
// reference is taken over); nil for anything else, taking no reference.
KIV_API void pushCurveValue(lua_State* state, kx::IValue* value, bool addRef);

}  // namespace lua
