#pragma once
// The Lua values "kiv.date", "kiv.time" and "kiv.datetime": userdata of one pointer to the
// heap value they own.

#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv {
class Date;
class Time;
class DateTime;
}  // namespace kiv

namespace kiv::lua {

extern const char* const kDateType;      // "kiv.date"
extern const char* const kTimeType;      // "kiv.time"
extern const char* const kDateTimeType;  // "kiv.datetime"

// Push a new value holding a copy.
KIV_API void pushDate(lua_State* L, const Date& value);
KIV_API void pushTime(lua_State* L, const Time& value);
KIV_API void pushDateTime(lua_State* L, const DateTime& value);

// The boxed value of such a userdata, or null (never raises).
Date* checkDate(lua_State* L, int index);
Time* checkTime(lua_State* L, int index);
KIV_API DateTime* checkDateTime(lua_State* L, int index);

// Openers: the metatable and an empty module table.
int openDate(lua_State* L);
int openTime(lua_State* L);
int openDateTime(lua_State* L);

}  // namespace kiv::lua
