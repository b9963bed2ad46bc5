#include "kiv/script/lua/datemethods.h"

#include <climits>
#include <cstdint>

#include "kiv/base/datetime.h"
#include "kiv/script/lua/dateboxes.h"
#include "kiv/script/lua/luaboxes.h"

namespace kiv::lua {

namespace {

// True when the `count` arguments from `first` on are all Lua integers.
bool integers(lua_State* L, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        if (!lua_isinteger(L, i)) return false;
    }
    return true;
}

// A field argument; a value beyond int stands for a field out of range.
int field(lua_State* L, int index) {
    lua_Integer v = lua_tointeger(L, index);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN + 1) return INT_MIN + 1;
    return static_cast<int>(v);
}

// A number argument (also a numeric string) as an integer; a fraction gives 0.
lua_Integer numberArgument(lua_State* L, int index) {
    int exact = 0;
    lua_Integer v = lua_tointegerx(L, index, &exact);
    return exact ? v : 0;
}

template <class T>
T& dateSelf(lua_State* L, const char* typeName, int& first) {
    return **static_cast<T**>(boundOrPlain(L, typeName, first));
}

template <class T, const char* const* Type, int (T::*Get)() const>
int getter(lua_State* L) {
    int first = 0;
    lua_pushinteger(L, (dateSelf<T>(L, *Type, first).*Get)());
    return 1;
}

template <class T, const char* const* Type, bool (T::*Set)(int)>
int setter(lua_State* L) {
    int first = 0;
    T& value = dateSelf<T>(L, *Type, first);
    lua_pushboolean(L, lua_isinteger(L, first) && (value.*Set)(field(L, first)));
    return 1;
}

template <class T, const char* const* Type>
int packed(lua_State* L) {
    int first = 0;
    lua_pushinteger(L, dateSelf<T>(L, *Type, first).value());
    return 1;
}

// The optional millisecond argument: 0 unless an integer.
int millisecondArgument(lua_State* L, int index) {
    return lua_isinteger(L, index) ? field(L, index) : 0;
}

int dateSet(lua_State* L) {
    int first = 0;
    Date& date = dateSelf<Date>(L, kDateType, first);
    bool done = true;
    if (integers(L, first, 3)) {
        done = date.set(field(L, first), field(L, first + 1), field(L, first + 2));
    } else {
        date = Date::current();
    }
    lua_pushboolean(L, done);
    return 1;
}

int timeSet(lua_State* L) {
    int first = 0;
    Time& time = dateSelf<Time>(L, kTimeType, first);
    bool done = true;
    if (integers(L, first, 3)) {
        done = time.set(field(L, first), field(L, first + 1), field(L, first + 2),
                        millisecondArgument(L, first + 3));
    } else {
        time = Time::current();
    }
    lua_pushboolean(L, done);
    return 1;
}

int dateTimeSet(lua_State* L) {
    int first = 0;
    DateTime& stamp = dateSelf<DateTime>(L, kDateTimeType, first);
    bool done = true;
    if (integers(L, first, 6)) {
        done = stamp.set(field(L, first), field(L, first + 1), field(L, first + 2),
                         field(L, first + 3), field(L, first + 4), field(L, first + 5),
                         millisecondArgument(L, first + 6));
    } else {
        stamp = DateTime::current();
    }
    lua_pushboolean(L, done);
    return 1;
}

int dateTimeSub(lua_State* L) {
    int first = 0;
    DateTime& stamp = dateSelf<DateTime>(L, kDateTimeType, first);
    if (const DateTime* other = checkDateTime(L, first)) {
        lua_pushinteger(L, stamp.sub(*other));
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int dateTimeAdd(lua_State* L) {
    int first = 0;
    DateTime& stamp = dateSelf<DateTime>(L, kDateTimeType, first);
    if (lua_isnumber(L, first)) {
        pushDateTime(L, stamp.add(numberArgument(L, first)));
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int dateTimeReset(lua_State* L) {
    int first = 0;
    dateSelf<DateTime>(L, kDateTimeType, first) = DateTime();
    return 0;
}

}  // namespace

int dateNew(lua_State* L) {
    Date date;
    if (integers(L, 1, 3)) {
        date.set(field(L, 1), field(L, 2), field(L, 3));
    } else if (lua_isnumber(L, 1)) {
        date = Date(static_cast<int32_t>(static_cast<uint32_t>(numberArgument(L, 1))));
    } else {
        date = Date::current();
    }
    pushDate(L, date);
    return 1;
}

int timeNew(lua_State* L) {
    Time time;
    if (integers(L, 1, 3)) {
        time.set(field(L, 1), field(L, 2), field(L, 3), millisecondArgument(L, 4));
    } else if (lua_isnumber(L, 1)) {
        time = Time(static_cast<int32_t>(static_cast<uint32_t>(numberArgument(L, 1))));
    } else {
        time = Time::current();
    }
    pushTime(L, time);
    return 1;
}

int dateTimeNew(lua_State* L) {
    DateTime stamp;
    if (integers(L, 1, 6)) {
        stamp.set(field(L, 1), field(L, 2), field(L, 3), field(L, 4), field(L, 5), field(L, 6),
                  millisecondArgument(L, 7));
    } else if (lua_isnumber(L, 1)) {
        stamp = DateTime(static_cast<int64_t>(numberArgument(L, 1)));
    } else {
        stamp = DateTime::current();
    }
    pushDateTime(L, stamp);
    return 1;
}

void fillDateMethods(MethodTable& table) {
    table["year"] = getter<Date, &kDateType, &Date::year>;
    table["month"] = getter<Date, &kDateType, &Date::month>;
    table["day"] = getter<Date, &kDateType, &Date::day>;
    table["setYear"] = setter<Date, &kDateType, &Date::setYear>;
    table["setMonth"] = setter<Date, &kDateType, &Date::setMonth>;
    table["setDay"] = setter<Date, &kDateType, &Date::setDay>;
    table["set"] = dateSet;
    table["value"] = packed<Date, &kDateType>;
}

void fillTimeMethods(MethodTable& table) {
    table["hour"] = getter<Time, &kTimeType, &Time::hour>;
    table["minute"] = getter<Time, &kTimeType, &Time::minute>;
    table["second"] = getter<Time, &kTimeType, &Time::second>;
    table["millisecond"] = getter<Time, &kTimeType, &Time::millisecond>;
    table["setHour"] = setter<Time, &kTimeType, &Time::setHour>;
    table["setMinute"] = setter<Time, &kTimeType, &Time::setMinute>;
    table["setSecond"] = setter<Time, &kTimeType, &Time::setSecond>;
    table["setMilliSecond"] = setter<Time, &kTimeType, &Time::setMilliSecond>;
    table["set"] = timeSet;
    table["value"] = packed<Time, &kTimeType>;
}

void fillDateTimeMethods(MethodTable& table) {
    using T = DateTime;
    table["year"] = getter<T, &kDateTimeType, &T::year>;
    table["month"] = getter<T, &kDateTimeType, &T::month>;
    table["day"] = getter<T, &kDateTimeType, &T::day>;
    table["hour"] = getter<T, &kDateTimeType, &T::hour>;
    table["minute"] = getter<T, &kDateTimeType, &T::minute>;
    table["second"] = getter<T, &kDateTimeType, &T::second>;
    table["millisecond"] = getter<T, &kDateTimeType, &T::millisecond>;
    table["setYear"] = setter<T, &kDateTimeType, &T::setYear>;
    table["setMonth"] = setter<T, &kDateTimeType, &T::setMonth>;
    table["setDay"] = setter<T, &kDateTimeType, &T::setDay>;
    table["setHour"] = setter<T, &kDateTimeType, &T::setHour>;
    table["setMinute"] = setter<T, &kDateTimeType, &T::setMinute>;
    table["setSecond"] = setter<T, &kDateTimeType, &T::setSecond>;
    table["setMilliSecond"] = setter<T, &kDateTimeType, &T::setMilliSecond>;
    table["set"] = dateTimeSet;
    table["value"] = packed<T, &kDateTimeType>;
    table["sub"] = dateTimeSub;
    table["add"] = dateTimeAdd;
    table["reset"] = dateTimeReset;
}

}  // namespace kiv::lua
