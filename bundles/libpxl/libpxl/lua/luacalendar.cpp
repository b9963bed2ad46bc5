#include "lua/luacalendar.h"

#include "kivcommon/calendar.h"
#include "kx/value/values.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

using kx::Date;
using kx::DateTime;
using kx::Time;
using kx::ValueDate;
using kx::ValueDateTime;
using kx::ValueTime;

ScriptMethodTable dateMethods(kDateType);
ScriptMethodTable timeMethods(kTimeType);
ScriptMethodTable dateTimeMethods(kDateTimeType);

template <class V>
struct Calendar;
template <>
struct Calendar<ValueDate> {
    static constexpr const char* name = kDateType;
};
template <>
struct Calendar<ValueTime> {
    static constexpr const char* name = kTimeType;
};
template <>
struct Calendar<ValueDateTime> {
    static constexpr const char* name = kDateTimeType;
};

// The calendar values take any day up to 31; a script may not make a day its month lacks.
bool dayFitsMonth(int year, int month, int day) {
    if (month < 1 || month > 12) return true;
    return day <= kivcommon::monthLength(year, month);
}

bool dayFitsMonth(const Date& date) {
    return dayFitsMonth(date.year(), date.month(), date.day());
}
bool dayFitsMonth(const DateTime& dateTime) {
    return dayFitsMonth(dateTime.year(), dateTime.month(), dateTime.day());
}
bool dayFitsMonth(const Time&) {
    return true;
}

// Applies change to a copy and keeps it only when the value accepted it and the day fits.
template <class P, class Change>
void changeChecked(P& payload, Change change) {
    P candidate = payload;
    if (change(candidate) && dayFitsMonth(candidate)) payload = candidate;
}

// An integer property of a calendar payload.
template <class V, auto Get>
int integerProperty(lua_State* state) {
    auto* payload = selfPayload<V>(state, Calendar<V>::name, nullptr);
    if (!payload) {
        lua_pushnil(state);
        return 1;
    }
    lua_pushinteger(state, static_cast<lua_Integer>((payload->*Get)()));
    return 1;
}

// A single-field setter: the value is one position after the first argument (d:setDay(5)).
template <class V, auto Set>
int fieldSetter(lua_State* state) {
    int first = 0;
    auto* payload = selfPayload<V>(state, Calendar<V>::name, &first);
    if (!payload || !isNumber(state, first + 1)) return 0;
    const int value = toInt(state, first + 1);
    changeChecked(*payload, [&](auto& candidate) { return (candidate.*Set)(value); });
    return 0;
}

// The text of a calendar value: its format filled with integers.
template <class V>
int calendarText(lua_State* state, const char* format,
                 std::initializer_list<int (V::Payload::*)() const> fields) {
    auto* payload = checkPayload<V>(state, 1, Calendar<V>::name);
    QString text(format);
    for (auto field : fields) text = text.arg(payload ? (payload->*field)() : 0);
    return pushText(state, text);
}

// ---- Date ----

int dateSet(lua_State* state) {
    int first = 0;
    Date* date = selfPayload<ValueDate>(state, kDateType, &first);
    if (!date) return 0;
    for (int i = 0; i < 3; ++i)
        if (!isNumber(state, first + i)) return 0;
    const int y = toInt(state, first), m = toInt(state, first + 1), d = toInt(state, first + 2);
    changeChecked(*date, [&](Date& candidate) { return candidate.set(y, m, d); });
    return 0;
}

int dateNew(lua_State* state) {
    Date date;
    if (lua_type(state, 1) == LUA_TUSERDATA) {
        // A Date or the date part of a Datetime; anything else: "Date expected".
        if (const DateTime* dt = testPayload<ValueDateTime>(state, 1, kDateTimeType)) {
            date = dt->date();
        } else if (const Date* other = checkDate(state, 1)) {
            date = *other;
        }
    } else if (isNumber(state, 1) && isNumber(state, 2) && isNumber(state, 3)) {
        const int y = toInt(state, 1), m = toInt(state, 2), d = toInt(state, 3);
        changeChecked(date, [&](Date& candidate) { return candidate.set(y, m, d); });
    } else {
        date = Date::current();
    }
    pushDate(state, date);
    return 1;
}

int dateIndex(lua_State* state) {
    return indexValue(state, dateMethods, IndexKey::StringOrNumber, "invalid Date");
}

int dateText(lua_State* state) {
    return calendarText<ValueDate>(state, "Date(y:%1,m:%2,d:%3)",
                                   {&Date::year, &Date::month, &Date::day});
}

int openDate(lua_State* state) {
    static const luaL_Reg meta[] = {{"__tostring", dateText},
                                    {"__index", dateIndex},
                                    {"__gc", collectValue},
                                    {nullptr, nullptr}};
    static const luaL_Reg functions[] = {{"new", dateNew}, {nullptr, nullptr}};
    return openValueType(state, kDateType, meta, functions);
}

// ---- Time ----

int timeSet(lua_State* state) {
    int first = 0;
    Time* time = selfPayload<ValueTime>(state, kTimeType, &first);
    if (!time) return 0;
    for (int i = 0; i < 3; ++i)
        if (!isNumber(state, first + i)) return 0;
    const int h = toInt(state, first), m = toInt(state, first + 1), s = toInt(state, first + 2);
    const int ms = isNumber(state, first + 3) ? toInt(state, first + 3) : 0;
    time->set(h, m, s, ms);
    return 0;
}

int timeNew(lua_State* state) {
    Time time;
    if (lua_type(state, 1) == LUA_TUSERDATA) {
        if (const DateTime* dt = testPayload<ValueDateTime>(state, 1, kDateTimeType)) {
            time = dt->time();
        } else if (const Time* other = checkTime(state, 1)) {
            time = *other;
        }
    } else if (isNumber(state, 1) && isNumber(state, 2) && isNumber(state, 3)) {
        const int ms = isNumber(state, 4) ? toInt(state, 4) : 0;
        time.set(toInt(state, 1), toInt(state, 2), toInt(state, 3), ms);
    } else {
        time = Time::current();
    }
    pushTime(state, time);
    return 1;
}

int timeIndex(lua_State* state) {
    return indexValue(state, timeMethods, IndexKey::StringOrNumber, "invalid Time");
}

int timeText(lua_State* state) {
    return calendarText<ValueTime>(state, "Time(h:%1,m:%2,s:%3)[%4]",
                                   {&Time::hour, &Time::minute, &Time::second, &Time::millisecond});
}

int openTime(lua_State* state) {
    static const luaL_Reg meta[] = {{"__tostring", timeText},
                                    {"__index", timeIndex},
                                    {"__gc", collectValue},
                                    {nullptr, nullptr}};
    static const luaL_Reg functions[] = {{"new", timeNew}, {nullptr, nullptr}};
    return openValueType(state, kTimeType, meta, functions);
}

// ---- Datetime ----

int dateTimeDate(lua_State* state) {
    const DateTime* dt = selfPayload<ValueDateTime>(state, kDateTimeType, nullptr);
    if (!dt) {
        lua_pushnil(state);
        return 1;
    }
    pushDate(state, dt->date());
    return 1;
}

int dateTimeTime(lua_State* state) {
    const DateTime* dt = selfPayload<ValueDateTime>(state, kDateTimeType, nullptr);
    if (!dt) {
        lua_pushnil(state);
        return 1;
    }
    pushTime(state, dt->time());
    return 1;
}

int dateTimeSet(lua_State* state) {
    int first = 0;
    DateTime* dt = selfPayload<ValueDateTime>(state, kDateTimeType, &first);
    if (!dt) return 0;
    int fields[7] = {};
    for (int i = 0; i < 6; ++i) {
        if (!isNumber(state, first + i)) return 0;
        fields[i] = toInt(state, first + i);
    }
    fields[6] = isNumber(state, first + 6) ? toInt(state, first + 6) : 0;
    changeChecked(*dt, [&](DateTime& candidate) {
        return candidate.set(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                             fields[6]);
    });
    return 0;
}

int dateTimeNew(lua_State* state) {
    DateTime dt;
    if (lua_type(state, 1) == LUA_TUSERDATA && lua_type(state, 2) == LUA_TUSERDATA) {
        const Date* date = checkDate(state, 1);
        const Time* time = checkTime(state, 2);
        if (date && time) dt = DateTime(*date, *time);
    } else if (lua_type(state, 1) == LUA_TUSERDATA) {
        if (const DateTime* other = checkDateTime(state, 1)) dt = *other;
    } else if (isNumber(state, 1) && isNumber(state, 2) && isNumber(state, 3) &&
               isNumber(state, 4) && isNumber(state, 5) && isNumber(state, 6)) {
        int fields[7];
        for (int i = 0; i < 7; ++i) fields[i] = toInt(state, i + 1);
        changeChecked(dt, [&](DateTime& candidate) {
            return candidate.set(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                                 fields[6]);
        });
    } else {
        dt = DateTime::current();
    }
    pushDateTime(state, dt);
    return 1;
}

int dateTimeIndex(lua_State* state) {
    return indexValue(state, dateTimeMethods, IndexKey::StringOrNumber, "invalid DateTime");
}

int dateTimeText(lua_State* state) {
    return calendarText<ValueDateTime>(
        state, "DateTime(y:%1,m:%2,d:%3,h:%4,m:%5,s:%6)[%7]",
        {&DateTime::year, &DateTime::month, &DateTime::day, &DateTime::hour, &DateTime::minute,
         &DateTime::second, &DateTime::millisecond});
}

int openDateTime(lua_State* state) {
    static const luaL_Reg meta[] = {{"__tostring", dateTimeText},
                                    {"__index", dateTimeIndex},
                                    {"__gc", collectValue},
                                    {nullptr, nullptr}};
    static const luaL_Reg functions[] = {{"new", dateTimeNew}, {nullptr, nullptr}};
    return openValueType(state, kDateTimeType, meta, functions);
}

// Member-function pointers of the overloaded accessors.
constexpr int (Date::*kDateYear)() const = &Date::year;
constexpr int (Date::*kDateMonth)() const = &Date::month;
constexpr int (Date::*kDateDay)() const = &Date::day;
constexpr int (Time::*kTimeHour)() const = &Time::hour;
constexpr int (Time::*kTimeMinute)() const = &Time::minute;
constexpr int (Time::*kTimeSecond)() const = &Time::second;
constexpr int (Time::*kTimeMs)() const = &Time::millisecond;
constexpr int (DateTime::*kDtYear)() const = &DateTime::year;
constexpr int (DateTime::*kDtMonth)() const = &DateTime::month;
constexpr int (DateTime::*kDtDay)() const = &DateTime::day;
constexpr int (DateTime::*kDtHour)() const = &DateTime::hour;
constexpr int (DateTime::*kDtMinute)() const = &DateTime::minute;
constexpr int (DateTime::*kDtSecond)() const = &DateTime::second;
constexpr int (DateTime::*kDtMs)() const = &DateTime::millisecond;

const bool calendarRegistered = [] {
    registerScriptLibrary(kDateType, openDate);
    dateMethods.add("year", integerProperty<ValueDate, kDateYear>, true);
    dateMethods.add("month", integerProperty<ValueDate, kDateMonth>, true);
    dateMethods.add("day", integerProperty<ValueDate, kDateDay>, true);
    dateMethods.add("value", integerProperty<ValueDate, &Date::value>, true);
    dateMethods.add("setYear", fieldSetter<ValueDate, &Date::setYear>, false);
    dateMethods.add("setMonth", fieldSetter<ValueDate, &Date::setMonth>, false);
    dateMethods.add("setDay", fieldSetter<ValueDate, &Date::setDay>, false);
    dateMethods.add("set", dateSet, false);

    registerScriptLibrary(kTimeType, openTime);
    timeMethods.add("hour", integerProperty<ValueTime, kTimeHour>, true);
    timeMethods.add("minute", integerProperty<ValueTime, kTimeMinute>, true);
    timeMethods.add("second", integerProperty<ValueTime, kTimeSecond>, true);
    timeMethods.add("millisecond", integerProperty<ValueTime, kTimeMs>, true);
    timeMethods.add("value", integerProperty<ValueTime, &Time::value>, true);
    timeMethods.add("setHour", fieldSetter<ValueTime, &Time::setHour>, false);
    timeMethods.add("setMinute", fieldSetter<ValueTime, &Time::setMinute>, false);
    timeMethods.add("setSecond", fieldSetter<ValueTime, &Time::setSecond>, false);
    timeMethods.add("setMilliSecond", fieldSetter<ValueTime, &Time::setMilliSecond>, false);
    timeMethods.add("set", timeSet, false);

    registerScriptLibrary(kDateTimeType, openDateTime);
    dateTimeMethods.add("year", integerProperty<ValueDateTime, kDtYear>, true);
    dateTimeMethods.add("month", integerProperty<ValueDateTime, kDtMonth>, true);
    dateTimeMethods.add("day", integerProperty<ValueDateTime, kDtDay>, true);
    dateTimeMethods.add("hour", integerProperty<ValueDateTime, kDtHour>, true);
    dateTimeMethods.add("minute", integerProperty<ValueDateTime, kDtMinute>, true);
    dateTimeMethods.add("second", integerProperty<ValueDateTime, kDtSecond>, true);
    dateTimeMethods.add("millisecond", integerProperty<ValueDateTime, kDtMs>, true);
    dateTimeMethods.add("date", dateTimeDate, true);
    dateTimeMethods.add("time", dateTimeTime, true);
    dateTimeMethods.add("value", integerProperty<ValueDateTime, &DateTime::value>, true);
    dateTimeMethods.add("setYear", fieldSetter<ValueDateTime, &DateTime::setYear>, false);
    dateTimeMethods.add("setMonth", fieldSetter<ValueDateTime, &DateTime::setMonth>, false);
    dateTimeMethods.add("setDay", fieldSetter<ValueDateTime, &DateTime::setDay>, false);
    dateTimeMethods.add("setHour", fieldSetter<ValueDateTime, &DateTime::setHour>, false);
    dateTimeMethods.add("setMinute", fieldSetter<ValueDateTime, &DateTime::setMinute>, false);
    dateTimeMethods.add("setSecond", fieldSetter<ValueDateTime, &DateTime::setSecond>, false);
    dateTimeMethods.add("setMilliSecond", fieldSetter<ValueDateTime, &DateTime::setMilliSecond>,
                        false);
    dateTimeMethods.add("set", dateTimeSet, false);
    return true;
}();

}  // namespace

Date* checkDate(lua_State* state, int index) {
    return checkPayload<ValueDate>(state, index, kDateType);
}

void pushDate(lua_State* state, const Date& date) {
    pushCopy<ValueDate>(state, date, kDateType);
}

void pushDateValue(lua_State* state, kx::IValue* value, bool addRef) {
    pushShared<ValueDate>(state, value, addRef, kDateType);
}

Time* checkTime(lua_State* state, int index) {
    return checkPayload<ValueTime>(state, index, kTimeType);
}

void pushTime(lua_State* state, const Time& time) {
    pushCopy<ValueTime>(state, time, kTimeType);
}

void pushTimeValue(lua_State* state, kx::IValue* value, bool addRef) {
    pushShared<ValueTime>(state, value, addRef, kTimeType);
}

DateTime* checkDateTime(lua_State* state, int index) {
    return checkPayload<ValueDateTime>(state, index, kDateTimeType);
}

void pushDateTime(lua_State* state, const DateTime& dateTime) {
    pushCopy<ValueDateTime>(state, dateTime, kDateTimeType);
}

void pushDateTimeValue(lua_State* state, kx::IValue* value, bool addRef) {
    pushShared<ValueDateTime>(state, value, addRef, kDateTimeType);
}

}  // namespace lua
