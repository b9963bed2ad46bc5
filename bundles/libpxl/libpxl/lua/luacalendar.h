#pragma once
// Script value types Date, Time and Datetime.

#include <lua.hpp>

#include "kx/base/datetime.h"

namespace kx {
class IValue;
}

namespace lua {

constexpr const char kDateType[] = "Date";
constexpr const char kTimeType[] = "Time";
constexpr const char kDateTimeType[] = "Datetime";

kx::Date* checkDate(lua_State* state, int index);
void pushDate(lua_State* state, const kx::Date& date);
// Shares value when it is a kx::ValueDate, else pushes nil (see pushPointValue).
void pushDateValue(lua_State* state, kx::IValue* value, bool addRef);

kx::Time* checkTime(lua_State* state, int index);
void pushTime(lua_State* state, const kx::Time& time);
void pushTimeValue(lua_State* state, kx::IValue* value, bool addRef);

kx::DateTime* checkDateTime(lua_State* state, int index);
void pushDateTime(lua_State* state, const kx::DateTime& dateTime);
void pushDateTimeValue(lua_State* state, kx::IValue* value, bool addRef);

}  // namespace lua
