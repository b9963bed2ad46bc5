#pragma once
// A fresh Lua state with every registered script library open, and a runner that answers a
// snippet's results as text.

#include <lua.hpp>

#include <string>

#include "lua/scriptlibrary.h"

namespace scripttest {

// One snippet and the text it must give.
struct SnippetCase {
    const char* code;
    const char* expected;
};

class Snippets {
public:
    Snippets() : state_(luaL_newstate()) {
        luaL_openlibs(state_);
        lua::openScriptLibraries(state_);
    }
    ~Snippets() { lua_close(state_); }
    Snippets(const Snippets&) = delete;
    Snippets& operator=(const Snippets&) = delete;

    lua_State* state() const { return state_; }

    // Runs code as a chunk: its results through tostring, joined by ", "; "error: <message>"
    // when it raises.
    std::string run(const std::string& code) { return runIn(state_, code); }

    // The same in any state.
    static std::string runIn(lua_State* state, const std::string& code) {
        static const char joiner[] =
            "local chunk = ...\n"
            "local results = table.pack(chunk())\n"
            "local texts = {}\n"
            "for i = 1, results.n do texts[i] = tostring(results[i]) end\n"
            "return table.concat(texts, ', ')\n";
        const int base = lua_gettop(state);
        std::string answer;
        if (luaL_loadbuffer(state, joiner, sizeof joiner - 1, "joiner") != LUA_OK ||
            luaL_loadbuffer(state, code.data(), code.size(), "snippet") != LUA_OK ||
            lua_pcall(state, 1, 1, 0) != LUA_OK) {
            const char* text = lua_tostring(state, -1);
            answer = std::string("error: ") + (text ? text : "?");
        } else {
            answer = lua_tostring(state, -1);
        }
        lua_settop(state, base);
        return answer;
    }

    // A global of the state as text (tostring); "<no state>" without a state.
    static std::string globalText(lua_State* state, const char* name) {
        if (!state) return "<no state>";
        lua_getglobal(state, "tostring");
        lua_getglobal(state, name);
        lua_call(state, 1, 1);
        std::string text = lua_tostring(state, -1);
        lua_pop(state, 1);
        return text;
    }

    // Runs a full collection, so that dropped values are released.
    void collect() { lua_gc(state_, LUA_GCCOLLECT, 0); }

private:
    lua_State* state_;
};

}  // namespace scripttest
