#include "kiv/script/lua/dateboxes.h"

#include "kiv/base/datetime.h"
#include "kiv/script/lua/datemethods.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/support/format.h"

namespace kiv::lua {

const char* const kDateType = "kiv.date";
const char* const kTimeType = "kiv.time";
const char* const kDateTimeType = "kiv.datetime";

namespace {

template <class T>
void pushBoxed(lua_State* L, const T& value, const char* typeName) {
    void** slot = newValueSlot(L, typeName);
    *slot = new T(value);
}

template <class T>
T* boxed(lua_State* L, int index, const char* typeName) {
    void* data = luaL_testudata(L, index, typeName);
    return data ? *static_cast<T**>(data) : nullptr;
}

template <class T, const char* const* Type>
int gcBoxed(lua_State* L) {
    auto** slot = static_cast<T**>(luaL_checkudata(L, 1, *Type));
    delete *slot;
    *slot = nullptr;
    return 0;
}

int dateIndex(lua_State* L) {
    return indexByName(L, kDateType, "invalid function kdate.%s");
}
int timeIndex(lua_State* L) {
    return indexByName(L, kTimeType, "invalid function ktime.%s");
}
int dateTimeIndex(lua_State* L) {
    return indexByName(L, kDateTimeType, "invalid function kdatetime.%s");
}

int dateToString(lua_State* L) {
    const Date* date = *static_cast<Date**>(luaL_checkudata(L, 1, kDateType));
    int v = date ? date->value() : Date().value();
    lua_pushstring(
        L, formatString("%d年%d月%d日", Date::year(v), Date::month(v), Date::day(v)).c_str());
    return 1;
}

int timeToString(lua_State* L) {
    const Time* time = *static_cast<Time**>(luaL_checkudata(L, 1, kTimeType));
    int v = time ? time->value() : 0;
    lua_pushstring(L, formatString("%d时%d分%d秒%d毫秒", Time::hour(v), Time::minute(v),
                                   Time::second(v), Time::millisecond(v))
                          .c_str());
    return 1;
}

int dateTimeToString(lua_State* L) {
    const DateTime* stamp = *static_cast<DateTime**>(luaL_checkudata(L, 1, kDateTimeType));
    int64_t v = stamp ? stamp->value() : DateTime().value();
    lua_pushstring(
        L, formatString("%d年%d月%d日%d时%d分%d秒%d毫秒", DateTime::year(v), DateTime::month(v),
                        DateTime::day(v), DateTime::hour(v), DateTime::minute(v),
                        DateTime::second(v), DateTime::millisecond(v))
               .c_str());
    return 1;
}

const luaL_Reg kDateFunctions[] = {{"__tostring", dateToString},
                                   {"__index", dateIndex},
                                   {"__gc", gcBoxed<Date, &kDateType>},
                                   {nullptr, nullptr}};
const luaL_Reg kTimeFunctions[] = {{"__tostring", timeToString},
                                   {"__index", timeIndex},
                                   {"__gc", gcBoxed<Time, &kTimeType>},
                                   {nullptr, nullptr}};
const luaL_Reg kDateTimeFunctions[] = {{"__tostring", dateTimeToString},
                                       {"__index", dateTimeIndex},
                                       {"__gc", gcBoxed<DateTime, &kDateTimeType>},
                                       {nullptr, nullptr}};
const luaL_Reg kDateModule[] = {{"new", dateNew}, {nullptr, nullptr}};
const luaL_Reg kTimeModule[] = {{"new", timeNew}, {nullptr, nullptr}};
const luaL_Reg kDateTimeModule[] = {{"new", dateTimeNew}, {nullptr, nullptr}};

}  // namespace

void pushDate(lua_State* L, const Date& value) {
    pushBoxed(L, value, kDateType);
}
void pushTime(lua_State* L, const Time& value) {
    pushBoxed(L, value, kTimeType);
}
void pushDateTime(lua_State* L, const DateTime& value) {
    pushBoxed(L, value, kDateTimeType);
}

Date* checkDate(lua_State* L, int index) {
    return boxed<Date>(L, index, kDateType);
}
Time* checkTime(lua_State* L, int index) {
    return boxed<Time>(L, index, kTimeType);
}
DateTime* checkDateTime(lua_State* L, int index) {
    return boxed<DateTime>(L, index, kDateTimeType);
}

int openDate(lua_State* L) {
    return openValueType(L, kDateType, kDateFunctions, kDateModule);
}
int openTime(lua_State* L) {
    return openValueType(L, kTimeType, kTimeFunctions, kTimeModule);
}
int openDateTime(lua_State* L) {
    return openValueType(L, kDateTimeType, kDateTimeFunctions, kDateTimeModule);
}

}  // namespace kiv::lua
