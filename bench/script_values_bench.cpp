// Record methods called from a script (setInt32/getInt32 and at over 1,000 children) against a
// bare lua_CFunction making the same Record calls (the floor), and date-time add calls.

#include <benchmark/benchmark.h>

#include "kiv/data/record.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"

namespace {

// Times Lua chunks that loop a million times over record and date-time calls, and the same record
// calls made through plain C functions. Each benchmark builds its own ValueState, registers extra
// C functions if it needs them, then hands a chunk to run, which compiles it once and calls it
// once per timed iteration. The chunks spell the loop count out as 1000000, so it has to change
// together with kCalls.
constexpr int kCalls = 1000000;

// A state with the value modules opened as the script machine opens them.
struct ValueState {
    ValueState() {
        kiv::lua::fillMethodTables();
        L = luaL_newstate();
        luaL_openlibs(L);
        const std::pair<const char*, const char*> kTypes[] = {{"record", "kiv.record"},
                                                              {"datetime", "kiv.datetime"}};
        for (const auto& type : kTypes) {
            // The 1 also stores the module as a global, which the chunks rely on when they name
            // record and datetime without require. The call leaves the module on the stack, hence
            // the pop.
            luaL_requiref(L, type.first, kiv::lua::typeOpener(type.second), 1);
            lua_pop(L, 1);
        }
    }
    ~ValueState() { lua_close(L); }

    void run(benchmark::State& state, const char* chunk) {
        if (luaL_loadstring(L, chunk) != LUA_OK) {
            state.SkipWithError(lua_tostring(L, -1));
            return;
        }
        // Takes the compiled chunk off the stack and keeps it in the registry, so parsing stays
        // outside the timed loop.
        int function = luaL_ref(L, LUA_REGISTRYINDEX);
        for (auto _ : state) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, function);
            if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
                state.SkipWithError(lua_tostring(L, -1));
                break;
            }
            benchmark::DoNotOptimize(lua_tointeger(L, -1));
            lua_pop(L, 1);
        }
        luaL_unref(L, LUA_REGISTRYINDEX, function);
        // An item is one pass of the chunk's loop, so a set and get pair counts once.
        state.SetItemsProcessed(state.iterations() * kCalls);
    }

    // Declared as a member so that it is constructed before the constructor body makes the state
    // and destroyed after lua_close has run.
    kiv::lua::ScriptLockGuard hold;
    lua_State* L = nullptr;
};

// The floor: the same Record calls through plain C functions on a record kept aside.
kiv::data::Record* floorRecord = nullptr;

int floorSet(lua_State* L) {
    floorRecord->setValueByName("a", static_cast<int>(lua_tointeger(L, 1)));
    return 0;
}
int floorGet(lua_State* L) {
    int out = 0;
    floorRecord->getValueByName("a", out);
    lua_pushinteger(L, out);
    return 1;
}
int floorAt(lua_State* L) {
    lua_pushboolean(L, floorRecord->at(static_cast<unsigned>(lua_tointeger(L, 1))).isValid());
    return 1;
}

void BM_SetGetInt32(benchmark::State& state) {
    ValueState s;
    s.run(state,
          "local r = record.new('r') local n = 0 "
          "for i = 1, 1000000 do r.setInt32('a', i) n = r.getInt32('a') end return n");
}
BENCHMARK(BM_SetGetInt32)->Unit(benchmark::kMillisecond);

void BM_SetGetInt32Floor(benchmark::State& state) {
    ValueState s;
    kiv::data::Record record("r");
    // Must be set before run, as the floor functions dereference it unchecked.
    floorRecord = &record;
    lua_register(s.L, "fset", floorSet);
    lua_register(s.L, "fget", floorGet);
    s.run(state, "local n = 0 for i = 1, 1000000 do fset(i) n = fget() end return n");
}
BENCHMARK(BM_SetGetInt32Floor)->Unit(benchmark::kMillisecond);

void BM_AtOverChildren(benchmark::State& state) {
    ValueState s;
    // The record and its 1,000 children are made inside the timed chunk. The index i % 1000 stays
    // within 0 to 999: i = 1000 gives 0.
    s.run(state,
          "local r = record.new('r') for i = 1, 1000 do r.push('c') end local n = 0 "
          "for i = 1, 1000000 do if r.at(i % 1000).isValid() then n = n + 1 end end "
          "return n");
}
BENCHMARK(BM_AtOverChildren)->Unit(benchmark::kMillisecond);

void BM_AtOverChildrenFloor(benchmark::State& state) {
    ValueState s;
    kiv::data::Record record("r");
    for (int i = 0; i < 1000; ++i) record.push("c");
    floorRecord = &record;
    lua_register(s.L, "fat", floorAt);
    s.run(state,
          "local n = 0 for i = 1, 1000000 do if fat(i % 1000) then n = n + 1 end end return n");
}
BENCHMARK(BM_AtOverChildrenFloor)->Unit(benchmark::kMillisecond);

void BM_DateTimeAdd(benchmark::State& state) {
    ValueState s;
    s.run(state,
          "local d = datetime.new(2024, 1, 1, 0, 0, 0) local x "
          "for i = 1, 1000000 do x = d.add(i) end return x.value()");
}
BENCHMARK(BM_DateTimeAdd)->Unit(benchmark::kMillisecond);

}  // namespace
