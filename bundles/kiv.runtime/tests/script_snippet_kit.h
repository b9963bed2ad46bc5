#pragma once
// Test support: a Lua state with the runtime's value modules opened as the script machine opens
// them, and a runner that answers a chunk's results (or its error) as one text.

#include <gtest/gtest.h>

#include <string>

#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"

namespace kivtest {

class ScriptSnippets : public ::testing::Test {
protected:
    void SetUp() override {
        kiv::lua::fillMethodTables();
        L = luaL_newstate();
        luaL_openlibs(L);
        const std::pair<const char*, const char*> kTypes[] = {{"bytearray", "kiv.bytearray"},
                                                              {"record", "kiv.record"},
                                                              {"date", "kiv.date"},
                                                              {"time", "kiv.time"},
                                                              {"datetime", "kiv.datetime"}};
        for (const auto& type : kTypes) {
            luaL_requiref(L, type.first, kiv::lua::typeOpener(type.second), 1);
            lua_pop(L, 1);
        }
    }
    void TearDown() override { lua_close(L); }

    // The chunk's results as texts joined by "|", or "error: " and the error text.
    std::string eval(const std::string& chunk) {
        const int base = lua_gettop(L);
        if (luaL_loadstring(L, chunk.c_str()) != LUA_OK || lua_pcall(L, 0, LUA_MULTRET, 0)) {
            std::string text = "error: ";
            text += lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
            lua_settop(L, base);
            return text;
        }
        std::string out;
        for (int i = base + 1; i <= lua_gettop(L); ++i) {
            if (i > base + 1) out += "|";
            out += luaL_tolstring(L, i, nullptr);
            lua_pop(L, 1);
        }
        lua_settop(L, base);
        return out;
    }

    struct Case {
        const char* chunk;
        const char* expected;
    };
    void check(const Case* cases, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(eval(cases[i].chunk), cases[i].expected) << cases[i].chunk;
        }
    }
    template <size_t N>
    void check(const Case (&cases)[N]) {
        check(cases, N);
    }

    kiv::lua::ScriptLockGuard hold;
    lua_State* L = nullptr;
};

}  // namespace kivtest
