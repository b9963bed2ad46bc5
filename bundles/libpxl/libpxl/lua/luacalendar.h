#pragma once
// Script value types Date, Time and Datetime.

#include <lua.hpp>

#include "kivcommon/api.h"
#include "kx/base/datetime.h"

namespace kx {
class IValue;
}

namespace lua {

constexpr const char kDateType[] = "Date";
constexpr const char kTimeType[] = "Time";
constexpr const char kDateTimeType[] = "Datetime";

KIV_API kx::Date* checkDate(lua_State* state, int index);
KIV_API void pushDate(lua_State* state, const kx::Date& date);
// Shares value when it is a kx::ValueDate, else pushes nil (see pushPointValue).
KIV_API void pushDateValue(lua_State* state, kx::IValue* value, bool addRef);

KIV_API kx::Time* checkTime(lua_State* state, int index);
KIV_API void pushTime(lua_State* state, const kx::Time& time);
KIV_API void pushTimeValue(lua_State* state, kx::IValue* value, bool addRef);

KIV_API kx::DateTime* checkDateTime(lua_State* state, int index);
KIV_API void pushDateTime(lua_State* state, const kx::DateTime& dateTime);
KIV_API void pushDateTimeValue(lua_State* state, kx::IValue* value, bool addRef);

}  // namespace lua
