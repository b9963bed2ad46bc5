// End to end: a Lua script loads kiv.grid by id, makes a style table and a style, sets the
// style's point size and measures text by name, and makes the draw status twice.

#include <string>

#include "gridtesting.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"

namespace {

using gridtest::GridTest;

// Runs the chunk in a fresh state; the error text, or empty.
std::string runScript(const char* chunk) {
    std::string failure;
    kiv::lua::ScriptLockGuard hold;
    kiv::lua::fillMethodTables();
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_requiref(L, "component", kiv::lua::typeOpener("kiv.component"), 1);
    lua_pop(L, 1);
    if (luaL_loadstring(L, chunk) != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
        failure = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "?";
    }
    lua_close(L);
    return failure;
}

TEST_F(GridTest, AScriptSizesAStyleByNameAndItsTextGrows) {
    const char* chunk =
        "local t = component.new('kiv.grid.StyleTable')\n"
        "assert(t, 'no style table')\n"
        "local rc, s = t.createStyle('big')\n"
        "assert(rc == 3 and s, 'createStyle ' .. tostring(rc))\n"
        "local rd, d = t.findStyle('')\n"
        "assert(rd == 3 and d, 'default style')\n"
        "assert(s.setPointSize(20) == 3, 'setPointSize')\n"
        "local r1, w1, h1 = s.textSize('Ag')\n"
        "local r2, w2, h2 = d.textSize('Ag')\n"
        "assert(r1 == 3 and r2 == 3, 'textSize')\n"
        "assert(h1 > h2, 'height ' .. tostring(h1) .. ' not above ' .. tostring(h2))\n"
        "local a = component.new('kiv.grid.DrawStatus')\n"
        "local b = component.new('kiv.grid.DrawStatus')\n"
        "assert(a and b, 'no draw status')\n"
        "assert(a.statusReserved() == 3, 'statusReserved')\n"
        "assert(a.is(b), 'two draw statuses')\n"
        "t.release()\n";
    EXPECT_EQ(runScript(chunk), "");
}

}  // namespace
