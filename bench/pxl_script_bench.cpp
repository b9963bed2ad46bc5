// Hook calls of a graphic class's script machine (with the full collection after each call)
// against bare protected calls of the same function, with and without that collection, for a
// small and a large Lua heap.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - graphic class hook call with its collection, small / large heap (`lua::PxlVM`; against bare
//   `lua_pcall` with a full collection): 2.0x / 1.25x its time

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "lua/luavm.h"

namespace {

// The heap argument: how many tables the script keeps alive.
std::string scriptWith(long long tables) {
    return "keep = {} for i = 1, " + std::to_string(tables) +
           " do keep[i] = { i, tostring(i) } end\n"
           "count = 0\n"
           "function onRun() count = count + 1 end\n";
}

struct Machine {
    explicit Machine(long long tables)
        : definition("bench.script", "", L"", false, L"", nullptr, L"", L"", "", false),
          drawing(&definition) {
        vm.init(&definition);
        vm.load(scriptWith(tables));
        vm.bindObject(&drawing);
    }
    kx::ClassDefine definition;
    kx::BlockRef drawing;
    lua::PxlVM vm;
};

void hookCall(benchmark::State& state) {
    Machine machine(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(machine.vm.requestRun());
}

void barePcall(benchmark::State& state, bool collect) {
    Machine machine(state.range(0));
    lua_State* L = machine.vm.state();
    for (auto _ : state) {
        lua_settop(L, 0);
        lua_getglobal(L, "onRun");
        benchmark::DoNotOptimize(lua_pcall(L, 0, LUA_MULTRET, 0));
        if (collect) lua_gc(L, LUA_GCCOLLECT, 0);
    }
}

void barePcallOnly(benchmark::State& state) {
    barePcall(state, false);
}

void barePcallWithCollection(benchmark::State& state) {
    barePcall(state, true);
}

}  // namespace

BENCHMARK(hookCall)->Arg(10)->Arg(100000);
BENCHMARK(barePcallWithCollection)->Arg(10)->Arg(100000);
BENCHMARK(barePcallOnly)->Arg(10)->Arg(100000);
