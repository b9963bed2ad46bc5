#pragma once
// A fresh Lua state with every registered script library, and a runner that reports a snippet's
// results (or its error) as text.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <initializer_list>
#include <string>

#include "lua/scriptlibrary.h"

namespace scripttest {

class ScriptState {
public:
    ScriptState() : state_(luaL_newstate()) {
        luaL_openlibs(state_);
        lua::openScriptLibraries(state_);
    }
    ~ScriptState() { close(); }
    ScriptState(const ScriptState&) = delete;
    ScriptState& operator=(const ScriptState&) = delete;

    lua_State* state() const { return state_; }
    void close() {
        if (state_) lua_close(state_);
        state_ = nullptr;
    }

    // Runs code; the results joined by "|" through tostring, or "error: " and the message.
    std::string run(const std::string& code) {
        const int base = lua_gettop(state_);
        if (luaL_loadstring(state_, code.c_str()) != LUA_OK ||
            lua_pcall(state_, 0, LUA_MULTRET, 0) != LUA_OK) {
            std::string message = "error: ";
            const char* text = lua_tostring(state_, -1);
            message += text ? text : "?";
            lua_settop(state_, base);
            return message;
        }
        std::string out;
        for (int i = base + 1; i <= lua_gettop(state_); ++i) {
            if (i > base + 1) out += "|";
            out += luaL_tolstring(state_, i, nullptr);
            lua_pop(state_, 1);
        }
        lua_settop(state_, base);
        return out;
    }

    // Sets the global name to the value on top of the stack (popped).
    void setGlobal(const char* name) { lua_setglobal(state_, name); }

private:
    lua_State* state_;
};

// One snippet and the text it must give. An expected text "error~ part" asks for an error whose
// message contains part (Lua's argument errors carry a position and a function name).
struct Case {
    const char* code;
    const char* expected;
};

inline void expectCases(ScriptState& lua, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::string actual = lua.run(c.code);
        const std::string expected = c.expected;
        if (expected.rfind("error~ ", 0) == 0) {
            EXPECT_EQ(actual.rfind("error: ", 0), 0u) << c.code << " gave " << actual;
            EXPECT_NE(actual.find(expected.substr(7)), std::string::npos)
                << c.code << " gave " << actual;
        } else {
            EXPECT_EQ(actual, expected) << c.code;
        }
    }
}

}  // namespace scripttest
