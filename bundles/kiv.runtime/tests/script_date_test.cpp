#include <gtest/gtest.h>

#include "script_snippet_kit.h"

namespace {

class ScriptDateTest : public kivtest::ScriptSnippets {};

TEST_F(ScriptDateTest, DatePacking) {
    check({
        {"return date.new(2020, 2, 31).value()", "20200231"},
        {"local d = date.new(2020, 13, 1) return d.value(), tostring(d)", "101|0年1月1日"},
        {"return date.new(2020.0, 1, 1).value()", "2020"},
        {"return date.new('20240102').value()", "20240102"},
        {"local d = date.new(-5, 3, 4) return d.value(), d.year(), d.month(), d.day()",
         "-50304|-5|3|4"},
        {"return date.new(0, 1, 1).value()", "-101"},
        {"return date.new(1000000, 1, 1).value(), date.new(2020, 1, 0).value()", "101|101"},
        {"return date.new(2.5).value()", "0"},
        {"return tostring(date.new(2024, 3, 9))", "2024年3月9日"},
    });
}

TEST_F(ScriptDateTest, DateMethods) {
    check({
        {"local d = date.new(2020, 5, 6) return d.setMonth(13), d.setDay(0), d.value()",
         "false|false|20200506"},
        {"local d = date.new(2020, 5, 6) return d.setYear(1999), d.setDay(31), d.value()",
         "true|true|19990531"},
        {"local d = date.new(2020, 5, 6) return d:setMonth(7), d.value(), d:month()",
         "false|20200506|5"},
        {"local d = date.new(2020, 5, 6) return d.setMonth(7.0), d.month()", "false|5"},
        {"local d = date.new(2020, 5, 6) return d.set(2021, 1, 2), d.value()", "true|20210102"},
        {"local d = date.new(2020, 5, 6) return d.set(2021, 0, 2), d.value()", "false|20200506"},
        {"local d = date.new(2020, 5, 6) return d.set('x'), d.value() ~= 20200506", "true|true"},
        {"local d = date.new(2020, 5, 6) return d.foo", "error: invalid function kdate.foo"},
        {"local d = date.new(2020, 5, 6) return d[true]", "nil"},
        {"local d = date.new(2020, 5, 6) return pcall(d.year, 5)", "true|2020"},
        {"local d = date.new(1, 1, 1) return pcall(getmetatable(d).__index, 5, 'year')",
         "false|bad argument #1 to '?' (kiv.date expected, got number)"},
    });
}

TEST_F(ScriptDateTest, TimePacking) {
    check({
        {"local t = time.new(23, 59, 59, 999) return t.value(), tostring(t)",
         "235959999|23时59分59秒999毫秒"},
        {"return time.new(23, 59, 59, 1000).value()", "0"},
        {"return time.new(-5).value()", "5"},
        {"local t = time.new(10, 20) return t.value(), t.millisecond(), t.hour()", "10|10|0"},
        {"local t = time.new(1, 2, 3) return t.set(10, 20, 30), t.value()", "true|102030000"},
        {"local t = time.new(1, 2, 3) return t.set(24, 0, 0), t.value()", "false|10203000"},
        {"local t = time.new(1, 2, 3) return t.setHour(24), t.setMilliSecond(1000), "
         "t.setMinute(-1), t.setSecond(59), t.second()",
         "false|false|false|true|59"},
        {"local t = time.new(1, 2, 3) return t.foo", "error: invalid function ktime.foo"},
    });
}

TEST_F(ScriptDateTest, DateTimePacking) {
    check({
        {"return datetime.new(100999999999).value()", "100999999999000"},
        {"return datetime.new(101000000000).value()", "101000000000"},
        {"local v = datetime.new(2024, 1, 15, 12, 30, 0, 500).value() return v % 1000000000",
         "123000500"},
        {"return datetime.new(0, 1, 1, 0, 0, 0).value()", "101000000000"},
        {"local t = datetime.new(-3, 2, 1, 0, 0, 0) return t.year(), t.month(), t.value()",
         "-3|2|-30201000000000"},
        {"return datetime.new(2024, 1, 15, 24, 0, 0).value()", "101000000000"},
        {"return tostring(datetime.new(2024, 1, 15, 8, 5, 7, 9))", "2024年1月15日8时5分7秒9毫秒"},
    });
}

TEST_F(ScriptDateTest, DateTimeArithmetic) {
    check({
        {"local a = datetime.new(2024, 2, 28, 10, 0, 0) local b = a.add(86400000) "
         "return b.day(), b.month(), a.day()",
         "29|2|28"},
        {"local a = datetime.new(2024, 2, 28, 10, 0, 0) return a.add('x'), a.add()", "nil|nil"},
        {"local a = datetime.new(2024, 2, 28, 10, 0, 0) local b = a.add(1.5) "
         "return b.value() == a.value(), rawequal(a, b)",
         "true|false"},
        {"local a = datetime.new(2024, 2, 28, 10, 0, 0) "
         "return a.sub(a), a.sub(date.new(1, 1, 1)), a.sub(time.new(1, 1, 1))",
         "0|nil|nil"},
        {"local a = datetime.new(2024, 3, 1, 0, 0, 0) "
         "return a.sub(datetime.new(2024, 2, 28, 0, 0, 0))",
         "172800000"},
        {"local a = datetime.new(2024, 3, 1, 0, 0, 0) a.reset() return a.value()", "101000000000"},
        {"local a = datetime.new(2024, 3, 1, 0, 0, 0) return a.set(2020, 1, 2, 3, 4, 5, 6), "
         "a.value(), a.setHour(24), a:setHour(1), a.hour()",
         "true|20200102030405006|false|false|3"},
        {"return datetime.new().foo", "error: invalid function kdatetime.foo"},
    });
}

}  // namespace
