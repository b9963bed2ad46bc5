// Table cells read from a script (t.getValue(i, "f"), 10^6 calls over 1,000 objects) against a
// bare lua_CFunction making the same BTable read (the floor).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 2026-12-31, after a value's type came to be checked once in "__index" (it was checked there
//   and again where the bound method was found) and by a mark its metatable
//   held (luaL_testudata looks the name up in the registry each time), and a field
//   name to be decoded straight from the Lua string (it was copied into a string first); the
//   build before and this build alternately, median of three, pinned to one core, load 15-18
//   of 15 cores with compilers landing on that core: `t.getValue(i, 'f')` 273-295 ms against
//   124-183 ms for the floor (1.6-2.2x), where the build before took 379-413 ms against
//   135-156 ms (2.4-3.1x); callgrind counts 2,420 instructions a call where it counted 3,157,
//   the floor 1,216; goal 3.0x: met. Left (callgrind, a call): the table read shared with the
//   floor (`BTable::getValue`, the field found by name, the cell copied into a `BField`) 545,
//   the Lua VM's call of "__index" and of the method about 800, "__index" 391 (the type check
//   152, the bound method found in the value's user value 159), the type check of the bound
//   value 120, the field name decoded 192. Then the mark moved out of the metatable (a script
//   could copy it to another type's, and have one value read as another): the metatable is
//   found in the registry under the address of the type's name, 2,800 instructions a call
//   (2.30x the floor), 318 ms against 119 ms (2.67x) in a run on a loaded core.
// - `t.getValue(i, 'f')` from Lua (script table type; against a bare `lua_CFunction` making the
//   same read): 1.4x (sanitizer build) to 2.6x (release) its time; goal 3x: met

#include <benchmark/benchmark.h>

#include "kiv/data/record.h"
#include "kiv/script/lua/storeboxes.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/tablemetamanager.h"

namespace {

constexpr int kCalls = 1000000;
constexpr int kObjects = 1000;

// A table of kObjects objects with an int32 field "f" holding the index.
void fill(kiv::BTable& table) {
    kiv::data::Record record("meta");
    kiv::data::Record& field = record.push("field");
    field.setValueByName("name", std::wstring(L"f"));
    field.setValueByName("metameta", std::wstring(L"int32"));
    bool loaded = false;
    kiv::getMetaManager().createMetaDefine(L"scripttablebench.Row", record, loaded);
    table.create(kiv::BTABLE_BASE);
    table.setMetaDefine(L"scripttablebench.Row");
    table.resize(kObjects);
    for (int i = 0; i < kObjects; ++i) table.setValue(i, L"f", i);
}

struct TableState {
    TableState() {
        kiv::lua::fillMethodTables();
        L = luaL_newstate();
        luaL_openlibs(L);
        luaL_requiref(L, "btable", kiv::lua::typeOpener("kiv.table"), 1);
        lua_pop(L, 1);
        fill(table);
        kiv::lua::pushTable(L, table);
        lua_setglobal(L, "t");
    }
    ~TableState() { lua_close(L); }

    void run(benchmark::State& state, const char* chunk) {
        if (luaL_loadstring(L, chunk) != LUA_OK) {
            state.SkipWithError(lua_tostring(L, -1));
            return;
        }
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
        state.SetItemsProcessed(state.iterations() * kCalls);
    }

    kiv::lua::ScriptLockGuard hold;
    kiv::BTable table;
    lua_State* L = nullptr;
};

kiv::BTable* floorTable = nullptr;

int floorGet(lua_State* L) {
    kiv::BField field;
    if (floorTable->getValue(static_cast<int>(lua_tointeger(L, 1)), L"f", field)) {
        lua_pushinteger(L, field.toInt64());
    } else {
        lua_pushnil(L);
    }
    return 1;
}

void BM_GetValue(benchmark::State& state) {
    TableState s;
    s.run(state,
          "local n = 0 for i = 1, 1000000 do n = n + t.getValue(i % 1000, 'f') end return n");
}
BENCHMARK(BM_GetValue)->Unit(benchmark::kMillisecond);

void BM_GetValueBound(benchmark::State& state) {
    TableState s;
    s.run(state,
          "local get, n = t.getValue, 0 for i = 1, 1000000 do n = n + get(i % 1000, 'f') end "
          "return n");
}
BENCHMARK(BM_GetValueBound)->Unit(benchmark::kMillisecond);

void BM_GetValueFloor(benchmark::State& state) {
    TableState s;
    floorTable = &s.table;
    lua_register(s.L, "fget", floorGet);
    s.run(state, "local n = 0 for i = 1, 1000000 do n = n + fget(i % 1000) end return n");
}
BENCHMARK(BM_GetValueFloor)->Unit(benchmark::kMillisecond);

}  // namespace
