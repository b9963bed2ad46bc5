#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "kiv/data/record.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"
#include "script_snippet_kit.h"

namespace {

class ScriptRecordValuesTest : public kivtest::ScriptSnippets {};

TEST_F(ScriptRecordValuesTest, NumberSetters) {
    check({
        {"local r = record.new('r') r.setInt8('a', 300) r.setInt8('b', -1.9) "
         "r.setUInt8('c', -1) return r.getInt8('a'), r.getInt8('b'), r.getUInt8('c')",
         "44|-1|255"},
        {"local r = record.new('r') r.setUInt32('u', -1) return r.getUInt32('u')", "4294967295"},
        {"local r = record.new('r') r.setInt64('i', 2^53 + 1) return r.getInt64('i')",
         "9007199254740992"},
        {"local r = record.new('r') r.setUInt64('u', -1) return r.getUInt64('u')", "-1"},
        {"local r = record.new('r') r.setUInt64('u', 2^63) return r.getUInt64('u')",
         "-9223372036854775808"},
        // Values no integer holds are stored at the nearest end, NaN as 0.
        {"local r = record.new('r') r.setInt32('a', 0/0) r.setInt32('b', 1/0) "
         "r.setInt32('c', -1e300) r.setInt64('d', 1e300) "
         "return r.getInt32('a'), r.getInt32('b'), r.getInt32('c'), r.getInt64('d')",
         "0|2147483647|-2147483648|9223372036854775807"},
        {"local r = record.new('r') r.setFloat('f', 0.1) r.setDouble('d', 0.1) "
         "return r.getFloat('f') == 0.1, r.getDouble('d') == 0.1",
         "false|true"},
        {"local r = record.new('r') return pcall(r.setInt32, 'a', '5')",
         "false|bad argument #2 to '?' (number expected, got string)"},
        {"local r = record.new('r') return pcall(r.setBool, 'a', 1)",
         "false|bad argument #2 to '?' (boolean expected, got number)"},
        {"local r = record.new('r') return r.setInt32('a', 1).setInt32('b', 2).propertyCount()",
         "2"},
        {"local r = record.new('r') return r:setInt32('a', 3).getInt32('a')", "3"},
    });
}

TEST_F(ScriptRecordValuesTest, SixteenBitBoolWideTextAndDateTimeRoundTrip) {
    check({
        {"local r = record.new('r') r.setInt16('a', 70000) r.setInt16('b', -2) "
         "r.setUInt16('c', -1) r.setUInt16('d', 40000) "
         "return r.getInt16('a'), r.getInt16('b'), r.getUInt16('c'), r.getUInt16('d')",
         "4464|-2|65535|40000"},
        {"local r = record.new('r') r.setBool('t', true) r.setBool('f', false) "
         "return r.getBool('t'), r.getBool('f'), r.getBool('m', true)",
         "true|false|true"},
        {"local r = record.new('r') r.setWString('w', '温度') return r.getWString('w')", "温度"},
        {"local r = record.new('r') r.setDateTime('d', 20261217223000123) "
         "return r.getDateTime('d').value()",
         "20261217223000123"},
    });
}

TEST_F(ScriptRecordValuesTest, GettersAndDefaults) {
    check({
        {"local r = record.new('r') return r.getInt32('x'), r.getInt32('x', 7), "
         "r.getInt32('x', 2.5), r.getInt32('x', '7')",
         "nil|7|0|nil"},
        {"local r = record.new('r') r.setString('s', '42') r.setInt32('i', 5) "
         "return r.getInt32('s'), r.getString('i'), r.getString('m', 'x')",
         "42|5|x"},
        {"local r = record.new('r') r.setInt32('i', 5) return pcall(r.getInt32, r, 'i')",
         "false|bad argument #1 to '?' (string expected, got kiv.record)"},
        {"local r = record.new('r') r.setTime('t', 5) return r:getTime('t').value()", "5"},
        {"local r = record.new('r') r.setTime('t', -5) r.setDateTime('d', 1000) "
         "r.setDate('x', 2.0) return r.getTime('t').value(), tostring(r), r.getDate('x')",
         "5|Record : r{\n\tdatetime d=1000000\n\ttime t=5\n}\n\n|nil"},
        {"local r = record.new('r') r.setDate('d', date.new(2024, 1, 2)) "
         "return r.getDate('d').value()",
         "20240102"},
        {"local r = record.new('r') local p = record.new('p') p.setInt32('v', 1) "
         "r.setRecord('p', p) p.setInt32('v', 2) local held = r.getRecord('p') "
         "local before = held.getInt32('v') held.setInt32('v', 3) "
         "return before, r.getRecord('p').getInt32('v')",
         "1|3"},
        {"local r = record.new('r') r.setByteArray('b', bytearray.new(4)) "
         "local c = r.getByteArray('b') c.clear() local v = r.getValue('b') "
         "return #r.getValue('b'), #c, v.length()",
         "4|0|4"},
        {"local r = record.new('r') r.setInt32('a', 1) r.setString('b', 'x') "
         "return r.getValueBy('a', 1, 'b', 'm')",
         "1|x|nil"},
        {"local r = record.new('r') local o = record.new('o') local c = r.push('c') "
         "return r.is(r), r.is(c), r:is(r), pcall(r.is, 5)",
         "true|false|true|false|bad argument #1 to '?' (kiv.record expected, got number)"},
        {"local r = record.new('r') r.push('a') r.push('b') r.setInt32('p', 1) "
         "return #r, r.count(), r.propertyCount()",
         "2|2|1"},
    });
}

TEST_F(ScriptRecordValuesTest, DestroyedRecordHandles) {
    check({
        {"local r = record.new('r') local c = r.push('c') r.clear() "
         "return pcall(c.setInt32, 'a', 1)",
         "false|无效record"},
        {"local r = record.new('r') local c = r.push('c') r.clearChildren() "
         "return c.getInt32('a', 9), c.isValid()",
         "9|false"},
    });
}

TEST_F(ScriptRecordValuesTest, TextAndBinaryForms) {
    check({
        {"local r = record.new('r') r.setInt32('a', 4) r.push('kid') "
         "local text = r.writeToString() local s = record.new('s') "
         "return s.loadFromString(text), s.keyword(), s.getInt32('a'), s.count()",
         "true|r|4|1"},
        {"local r = record.new('r') return r.loadFromString({})", "false"},
        // A text that does not parse raises and keeps the record as it was.
        {"local r = record.new('r') r.setInt32('a', 4) "
         "local ok, e = pcall(r.loadFromString, 'r{ int32 = }') "
         "return ok, e, r.keyword(), r.getInt32('a')",
         "false|record文本格式解析错误|r|4"},
        {"local r = record.new('r') r.setInt32('a', 4) local b = bytearray.new() "
         "local w = r.write(b) b.setPosition(0) local s = record.new('s') "
         "return w, s.read(b), s.keyword(), s.getInt32('a')",
         "true|true|r|4"},
        {"local r = record.new('r') r.setInt32('a', 4) local b = bytearray.new(3) "
         "return r.read(b), r.keyword(), r.getInt32('a'), r.read('x')",
         "false|r|4|false"},
    });
}

TEST_F(ScriptRecordValuesTest, RecordFilesRoundTrip) {
    char pattern[] = "/tmp/kivrecXXXXXX";
    const std::string dir = mkdtemp(pattern);
    lua_pushstring(L, dir.c_str());
    lua_setglobal(L, "dir");
    check({
        {"local r = record.new('r') r.setString('s', '文本') "
         "return r.writeToRecordFile(dir .. '/one.rec')",
         "true"},
        {"local r = record.new('x') return r.loadFromRecordFile(dir .. '/one.rec'), "
         "r.keyword(), r.getString('s')",
         "true|r|文本"},
        {"local r = record.new('x') r.setInt32('k', 1) "
         "return r.loadFromRecordFile(dir .. '/none.rec'), r.keyword(), r.getInt32('k'), "
         "r.loadFromRecordFile({})",
         "false|x|1|false"},
    });
    std::system(("rm -rf '" + dir + "'").c_str());
}

// A record made by new and hung into another tree survives the collection of its value.
TEST_F(ScriptRecordValuesTest, OwnershipUnderCollection) {
    kiv::data::Record tree("tree");
    kiv::lua::pushRecord(L, tree, false);
    lua_setglobal(L, "tree");
    EXPECT_EQ(eval("local r = record.new('moved') r.setInt32('v', 7) r.setParent(tree) "
                   "r = nil collectgarbage() collectgarbage() return tree.at(0).getInt32('v')"),
              "7");
    EXPECT_EQ(tree.count(), 1u);
    EXPECT_EQ(eval("local r = record.new('lost') r = nil collectgarbage() return 1"), "1");
    // A byte array taken from a property outlives both the property and the record.
    EXPECT_EQ(eval("local r = record.new('r') r.setByteArray('b', bytearray.new(6)) "
                   "local copy, view = r.getByteArray('b'), r.getValue('b') "
                   "r.setInt32('b', 1) local afterReplace = #view "
                   "r = nil collectgarbage() collectgarbage() "
                   "return #copy, afterReplace, #view, view.position()"),
              "6|0|0|-1");
}

}  // namespace

namespace {

// Two script threads, each with its own state, fill the method maps and call record methods.
TEST(ScriptRecordThreads, TwoThreadsCallRecordMethods) {
    auto work = [](std::string* result) {
        kiv::lua::fillMethodTables();
        kiv::lua::ScriptLockGuard hold;
        lua_State* S = luaL_newstate();
        luaL_openlibs(S);
        luaL_requiref(S, "record", kiv::lua::typeOpener("kiv.record"), 1);
        lua_pop(S, 1);
        const char* chunk =
            "local r = record.new('r') for i = 1, 2000 do r.setInt32('a', i) "
            "r.push('c') end return r.getInt32('a') .. ',' .. r.count()";
        if (luaL_dostring(S, chunk) == LUA_OK) *result = lua_tostring(S, -1);
        lua_close(S);
    };
    std::string first, second;
    std::thread a(work, &first);
    std::thread b(work, &second);
    a.join();
    b.join();
    EXPECT_EQ(first, "2000,2000");
    EXPECT_EQ(second, "2000,2000");
}

}  // namespace
