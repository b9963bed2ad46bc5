#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/script/lua/luaboxes.h"
#include "script_snippet_kit.h"

namespace {

class ScriptByteArrayTest : public kivtest::ScriptSnippets {};

TEST_F(ScriptByteArrayTest, NewSizesAndPositions) {
    check({
        {"local b = bytearray.new() return b.length(), b.position(), b.setPosition(0)",
         "0|0|false"},
        {"local b = bytearray.new(0) return #b, b.setPosition(0)", "0|false"},
        {"local b = bytearray.new(8) return b.length(), b.position(), #b", "8|0|8"},
        {"local b = bytearray.new(8) return b.setPosition(8), b.position()", "true|8"},
        {"local b = bytearray.new(8) return b.setPosition(9), b.setPosition(-1), "
         "b.setPosition(2.0), b.position()",
         "false|false|false|0"},
        {"return #bytearray.new(8.0), #bytearray.new('8')", "0|0"},
        {"return tostring(bytearray.new(3))", "ByteArray尺寸: 3\n"},
        {"local b = bytearray.new(4) b.clear() return b.length(), #b, b.position()", "0|0|0"},
    });
}

TEST_F(ScriptByteArrayTest, ColonFormAndDispatch) {
    check({
        // The colon form hands the byte array itself to setPosition.
        {"local b = bytearray.new(8) b.setPosition(2) return b:setPosition(4), b.position()",
         "false|2"},
        {"local b = bytearray.new(5) return b:length(), b:position()", "5|0"},
        {"local b = bytearray.new(5) return b:copyFrom(), b.length()", "true|5"},
        {"local b = bytearray.new(5) local f = b.length b = nil collectgarbage() return f()", "5"},
        {"local b = bytearray.new(1) return b.foo", "error: 无效的function"},
        // Metamethods are never handed out as methods.
        {"local b = bytearray.new(1) return pcall(function() return b.__gc end)",
         "false|无效的function"},
        // Methods kept with their value stay bound to that value.
        {"local a, b = bytearray.new(1), bytearray.new(2) local f, g = a.length, b.length "
         "return f(), g(), a.position(), a.length(), b.length(), a.setPosition(1), "
         "a.position()",
         "1|2|0|1|2|true|1"},
        {"local b = bytearray.new(1) return b[true]", "nil"},
        {"local b = bytearray.new(1) "
         "return select(2, pcall(function() return b[1] end)):find('string expected') ~= nil",
         "true"},
        {"local b = bytearray.new(1) local f = b.length return pcall(f, 5)", "true|1"},
        {"local b = bytearray.new(1) return pcall(getmetatable(b).__len, 5)",
         "false|bad argument #1 to '?' (kiv.bytearray expected, got number)"},
    });
}

TEST_F(ScriptByteArrayTest, CopyFrom) {
    check({
        {"local a, b = bytearray.new(3), bytearray.new(7) return a.copyFrom(b), #a", "true|7"},
        {"local a = bytearray.new(3) return a.copyFrom(a), #a", "true|3"},
        // Copying nothing empties the target and reports false.
        {"local a, b = bytearray.new(3), bytearray.new() return a.copyFrom(b), #a", "false|0"},
        {"local a = bytearray.new(3) return a.copyFrom('x'), a.copyFrom(), #a", "false|false|3"},
    });
}

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/kivbytesXXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string path;
};

TEST_F(ScriptByteArrayTest, FilesRoundTrip) {
    TempFolder folder;
    std::ofstream(folder.path + "/empty.bin").close();
    lua_pushstring(L, folder.path.c_str());
    lua_setglobal(L, "dir");
    check({
        {"local b = bytearray.new(6) return b.save(dir .. '/six.bin')", "true"},
        {"local b = bytearray.new() return b.load(dir .. '/six.bin'), #b", "true|6"},
        {"local b = bytearray.new() return b.loadFromFile(dir .. '/six.bin'), #b", "true|6"},
        {"local b = bytearray.new(2) return b.load(dir .. '/none.bin'), #b", "false|2"},
        {"local b = bytearray.new(2) return b.load(dir .. '/empty.bin'), #b", "false|0"},
        {"local b = bytearray.new() return b.writeToFile(dir .. '/zero.bin')", "true"},
        {"local b = bytearray.new() return b.load(dir .. '/zero.bin'), #b", "false|0"},
        {"local b = bytearray.new(2) return b:save(dir .. '/x.bin'), b.load({}), #b",
         "false|false|2"},
    });
}

// A value over a record property finds the property's bytes at each use and never dangles.
TEST_F(ScriptByteArrayTest, PropertyValueFollowsTheRecord) {
    auto* record = new kiv::data::Record("r");
    kiv::ByteArray four;
    four.create(4);
    kiv::ByteArray nine;
    nine.create(9);
    record->setValueByName("b", four);
    kiv::lua::pushByteArrayOfProperty(L, *record, "b");
    lua_setglobal(L, "held");
    EXPECT_EQ(eval("return #held"), "4");
    record->setValueByName("b", nine);
    EXPECT_EQ(eval("return #held"), "9");
    record->setValueByName("b", 5);
    EXPECT_EQ(eval("return #held, held.position(), held.load('x')"), "0|-1");
    record->setValueByName("b", four);
    delete record;
    EXPECT_EQ(eval("held.clear() return #held, held.copyFrom(bytearray.new(2)), tostring(held)"),
              "0|false|ByteArray尺寸: 0\n");
}

// A value pushed for a temporary byte array holds a copy of its own.
TEST_F(ScriptByteArrayTest, TemporaryIsCopied) {
    {
        kiv::ByteArray temporary;
        temporary.create(5);
        kiv::lua::pushByteArray(L, &temporary, false);
        lua_setglobal(L, "kept");
    }
    EXPECT_EQ(eval("return #kept, kept.setPosition(5)"), "5|true");
}

}  // namespace
