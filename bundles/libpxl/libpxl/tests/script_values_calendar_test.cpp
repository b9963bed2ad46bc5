#include <gtest/gtest.h>

#include "kx/base/datetime.h"
#include "kx/value/values.h"
#include "lua/luacalendar.h"
#include "script_values_support.h"

namespace {

using scripttest::ScriptState;

TEST(ScriptDate, Construction) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"local d = Date.new(2024, 5, 6) return d.value, d.year, d.month, d.day, tostring(d)",
             "20240506|2024|5|6|Date(y:2024,m:5,d:6)"},
            {"return Date.new(2024, 13, 1).value", "101"},
            {"return Date.new(2024, 0, 1).value", "101"},
            {"return Date.new(2024, 2, 29).value, Date.new(2024, 1, 31).value",
             "20240229|20240131"},
            // A day its month does not have is refused like any other field out of range.
            {"return Date.new(2024, 4, 31).value, Date.new(2023, 2, 29).value, "
             "Date.new(2024, 2, 30).value",
             "101|101|101"},
            // A float without an exact integer reads as 0 (year 0); a huge year is out of range.
            {"return Date.new(2024.5, 1, 1).value, Date.new(2^40, 1, 1).value", "-101|101"},
            {"local d = Date.new(2024, 5, 6) local e = Date.new(d) e:setDay(9) return d.day, e.day",
             "6|9"},
            {"return Date.new(Datetime.new(2024, 5, 6, 1, 2, 3)).value", "20240506"},
            {"return Date.new(Time.new(1, 2, 3))", "error~ Date expected"},
            {"return Date.new(2024, 5, 6).year()", "error~ attempt to call"},
        });
}

TEST(ScriptDate, NewWithoutDateFieldsIsToday) {
    ScriptState lua;
    const int before = kx::Date::currentValue();
    const std::string today = lua.run("return Date.new().value");
    const std::string sameAsNoArgs = lua.run("return Date.new('2024', 1, 1).value");
    const int after = kx::Date::currentValue();
    EXPECT_TRUE(today == std::to_string(before) || today == std::to_string(after)) << today;
    EXPECT_TRUE(sameAsNoArgs == std::to_string(before) || sameAsNoArgs == std::to_string(after));
}

TEST(ScriptDate, Setters) {
    ScriptState lua;
    scripttest::expectCases(
        lua, {
                 {"local d = Date.new(2024, 5, 6) d:setDay(7) return d.value", "20240507"},
                 {"local d = Date.new(2024, 5, 6) d:setDay(0) d:setMonth(13) d:setDay('7') return "
                  "d.value",
                  "20240506"},
                 // With a dot the value position is empty.
                 {"local d = Date.new(2024, 5, 6) d.setDay(5) return d.day", "6"},
                 {"local d = Date.new(2024, 5, 6) d.setDay(d, 5) return d.day", "5"},
                 {"local d = Date.new(2024, 5, 6) d:setYear(2025) d:setMonth(12) return d.value",
                  "20251206"},
                 {"local d = Date.new(2024, 5, 6) d.set(2025, 1) return d.value", "20240506"},
                 {"local d = Date.new(2024, 5, 6) d.set(2025, 1, 2) return d.value", "20250102"},
                 {"local d = Date.new(2024, 5, 6) d.set(2025, '1', 2) return d.value", "20240506"},
                 {"local d = Date.new(2024, 5, 31) d:setDay(30) d:setDay(31) return d.value",
                  "20240531"},
                 {"local d = Date.new(2024, 4, 30) d:setDay(31) return d.value", "20240430"},
                 {"local d = Date.new(2024, 1, 31) d:setMonth(4) return d.value", "20240131"},
                 {"local d = Date.new(2024, 2, 29) d:setYear(2023) return d.value", "20240229"},
                 {"local d = Date.new(2024, 2, 29) d:setYear(2028) return d.value", "20280229"},
                 {"local d = Date.new(2024, 5, 6) d.set(2024, 6, 31) return d.value", "20240506"},
             });
}

TEST(ScriptTime, ConstructionSettersAndText) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"local t = Time.new(13, 5, 0, 7) return t.value, tostring(t)",
             "130500007|Time(h:13,m:5,s:0)[7]"},
            {"local t = Time.new(23, 59, 59, 999) return t.millisecond, t.value", "999|235959999"},
            {"return Time.new(1, 2, 3).value, Time.new(1, 2, 3, 'x').value", "10203000|10203000"},
            {"return Time.new(24, 0, 0).value, Time.new(1, 60, 0).value, Time.new(1, 2, 3, "
             "1000).value",
             "0|0|0"},
            {"return Time.new(Datetime.new(2024, 5, 6, 7, 8, 9, 10)).value", "70809010"},
            {"local t = Time.new(1, 2, 3) local u = Time.new(t) u:setHour(5) return t.hour, u.hour",
             "1|5"},
            {"return Time.new(Date.new(2024, 1, 1))", "error~ Time expected"},
            {"local t = Time.new(1, 2, 3, 4) t:setHour(23) t:setMinute(59) t:setSecond(58) "
             "t:setMilliSecond(999) return t.value",
             "235958999"},
            {"local t = Time.new(1, 2, 3, 4) t:setHour(24) t:setMilliSecond(1000) t:setMinute(-1) "
             "return t.value",
             "10203004"},
            {"local t = Time.new(1, 2, 3, 4) t.set(5, 6, 7) return t.value", "50607000"},
            {"local t = Time.new(1, 2, 3, 4) t.set(5, 6, 7, 8) return t.value", "50607008"},
            {"local t = Time.new(1, 2, 3, 4) t.set(5, 6) t.set(5, 60, 7) return t.value",
             "10203004"},
            {"return Time.new().week", "error: invalid function Time.week"},
            {"return Time.new()[true]", "error: invalid Time"},
        });
}

TEST(ScriptTime, NewWithoutFieldsIsNow) {
    ScriptState lua;
    const std::string now = lua.run(
        "local t = Time.new() return t.value >= 0 and t.value <= "
        "235959999, math.type(t.value)");
    EXPECT_EQ(now, "true|integer");
}

TEST(ScriptDateTime, ConstructionAndText) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"return tostring(Datetime.new(2024, 5, 6, 13, 5, 0, 7))",
             "DateTime(y:2024,m:5,d:6,h:13,m:5,s:0)[7]"},
            {"local dt = Datetime.new(2024, 5, 6, 13, 5, 0) return dt.value, math.type(dt.value)",
             "20240506130500000|integer"},
            {"return Datetime.new(Date.new(2024, 5, 6), Time.new(1, 2, 3)).value",
             "20240506010203000"},
            {"return Datetime.new(2024, 13, 6, 1, 2, 3).value", "101000000000"},
            {"return Datetime.new(2024, 9, 31, 1, 2, 3).value", "101000000000"},
            {"return Datetime.new(2024, 5, 6, 1, 2, 3, 1000).value", "101000000000"},
            {"return Datetime.new(2024, 5, 6, 1, 2, 3, 999).millisecond", "999"},
            {"return Datetime.new(Date.new(2024, 5, 6), 5)", "error~ Datetime expected"},
            {"return Datetime.new(Time.new(), Date.new())", "error~ Date expected"},
            {"return Datetime.new(Date.new(), Date.new())", "error~ Time expected"},
            {"local a = Datetime.new(2024, 5, 6, 1, 2, 3) local b = Datetime.new(a) "
             "b:setYear(2000) "
             "return a.year, b.year",
             "2024|2000"},
            {"local dt = Datetime.new(2024, 5, 6, 7, 8, 9, 10) return dt.year, dt.month, dt.day, "
             "dt.hour, dt.minute, dt.second, dt.millisecond",
             "2024|5|6|7|8|9|10"},
        });
}

TEST(ScriptDateTime, PartsAreCopiesAndSettersChangeInPlace) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"local dt = Datetime.new(2024, 5, 6, 7, 8, 9) local d = dt.date d:setDay(1) "
             "return dt.day, tostring(d), tostring(dt.time)",
             "6|Date(y:2024,m:5,d:1)|Time(h:7,m:8,s:9)[0]"},
            {"local dt = Datetime.new(2024, 5, 6, 7, 8, 9) dt:setYear(2025) dt:setMonth(2) "
             "dt:setDay(28) dt:setHour(23) dt:setMinute(0) dt:setSecond(1) dt:setMilliSecond(999) "
             "return dt.value",
             "20250228230001999"},
            {"local dt = Datetime.new(2024, 1, 31, 7, 8, 9) dt:setMonth(2) dt:setDay(32) "
             "dt:setHour(24) return dt.value",
             "20240131070809000"},
            {"local dt = Datetime.new(2024, 1, 31, 7, 8, 9) dt.set(2025, 3, 4, 5, 6, 7) "
             "return dt.value",
             "20250304050607000"},
            {"local dt = Datetime.new(2024, 1, 31, 7, 8, 9) dt.set(2025, 3, 4, 5, 6, 7, 8) "
             "dt.set(2025, 3, 4, 5, 6) return dt.value",
             "20250304050607008"},
            {"return Datetime.new().week", "error: invalid function Datetime.week"},
            {"return Datetime.new()[{}]", "error: invalid DateTime"},
            {"return Date.new().week, 1", "error: invalid function Date.week"},
            {"return Date.new()[1]", "error: invalid function Date.1"},
            {"return Date.new()[true]", "error: invalid Date"},
            {"return getmetatable(Date.new()).__index(Time.new(), 'day')",
             "error~ must be a Date."},
            {"return getmetatable(Datetime.new()).__index(Date.new(), 'day')",
             "error~ must be a Datetime."},
        });
}

TEST(ScriptDateTime, NewWithoutFieldsIsNow) {
    ScriptState lua;
    const long long before = kx::DateTime::currentValue();
    const std::string now = lua.run("return Datetime.new().value");
    const long long after = kx::DateTime::currentValue();
    const long long value = std::stoll(now);
    EXPECT_GE(value, before);
    EXPECT_LE(value, after);
}

TEST(ScriptCalendar, SharedVariableValuesAndNativePushes) {
    kx::ValueDate date(kx::Date(2024, 5, 6));
    kx::ValueTime time(kx::Time(1, 2, 3, 4));
    kx::ValueDateTime dateTime(kx::DateTime(2024, 5, 6, 1, 2, 3, 4));
    {
        ScriptState lua;
        lua_State* L = lua.state();
        lua::pushDateValue(L, &date, true);
        lua.setGlobal("d");
        lua::pushTimeValue(L, &time, true);
        lua.setGlobal("t");
        lua::pushDateTimeValue(L, &dateTime, true);
        lua.setGlobal("dt");
        lua::pushDateValue(L, &time, true);
        EXPECT_TRUE(lua_isnil(L, -1));
        lua_pop(L, 1);
        EXPECT_EQ(lua.run("d:setDay(9) t:setHour(5) dt:setYear(2030) return 'ok'"), "ok");
        EXPECT_EQ(date.value().value(), 20240509);
        EXPECT_EQ(time.value().value(), 50203004);
        EXPECT_EQ(dateTime.value().year(), 2030);

        lua::pushDateTime(L, kx::DateTime(2024, 1, 2, 3, 4, 5, 6));
        kx::DateTime* copy = lua::checkDateTime(L, -1);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->value(), 20240102030405006LL);
        lua.setGlobal("stamp");
        EXPECT_EQ(lua.run("return stamp.date.value, stamp.time.value"), "20240102|30405006");
        lua::pushDate(L, kx::Date(2024, 1, 2));
        EXPECT_EQ(lua::checkDate(L, -1)->value(), 20240102);
        lua::pushTime(L, kx::Time(3, 4, 5, 6));
        EXPECT_EQ(lua::checkTime(L, -1)->value(), 30405006);
        lua_settop(L, 0);
        EXPECT_EQ(date.refCount(), 2u);
    }
    EXPECT_EQ(date.refCount(), 1u);
    EXPECT_EQ(time.refCount(), 1u);
    EXPECT_EQ(dateTime.refCount(), 1u);
}

}  // namespace
