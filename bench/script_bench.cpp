// Script procedure calls with two inputs and one output, against a bare lua_pcall (with and
// without a full collection after each call), with and without 10,000 live tables in the heap;
// and round trips of values through the Lua conversion.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - module procedure call with its collection, small / 10,000-table heap (module script machine;
//   against bare `lua_pcall` with a full collection): 2.8x / 1.09x its time
// - value conversion round trip, 10,000-value array (Lua and runtime values): 8.2 million values/s

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kiv/base/datetime.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/module/vm.h"
#include "kiv/script/lua/luavalue.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamachine.h"
#include "kiv/script/runables.h"

namespace {

const char* const kProcedure = "function calc(m, a, b) return 3, a + b end\n";
const char* const kLiveTables = "keep = {} for i = 1, 10000 do keep[i] = {i} end\n";

// A module whose one procedure "calc" (!l !l )l) its script answers.
class BenchModule : public kiv::BasicComponent, public kiv::vm::IModule {
public:
    explicit BenchModule(const std::string& text) { record_.setValueByName("main", text); }
    ~BenchModule() override { delete script_; }

    kiv::IComponent* moduleComponent() override { return this; }
    std::string moduleId() const override { return "bench"; }
    std::string guid() const override { return std::string(); }
    std::string scriptType() const override { return "lua"; }
    const kiv::data::Record& scriptRecord() const override { return record_; }
    kiv::vm::IScript* script() override { return script_; }
    void setScript(kiv::vm::IScript* script) override { script_ = script; }
    void clearScript() override { script_ = nullptr; }
    kiv::IComponent* part(const std::string&) override { return nullptr; }
    bool setPart(const std::string&, kiv::IComponent*) override { return false; }
    kiv::IComponent* resetFeature(const std::string&, kiv::IComponent*) override { return nullptr; }
    kiv::IComponent* resetFeatureById(const std::string&, const std::string&) override {
        return nullptr;
    }
    bool resetReference(const std::string&, kiv::IComponent*) override { return false; }

private:
    kiv::data::Record record_;
    kiv::vm::IScript* script_ = nullptr;
};

kiv::MetaObject* benchClass() {
    static kiv::MetaObject* meta = [] {
        auto* made = new kiv::MetaObject(nullptr, "kiv.bench.LuaModule", "kiv.bench.ILuaModule",
                                         nullptr, false);
        made->incRef();
        made->registerKpcCallBack("calc", "!l !l )l", nullptr);
        return made;
    }();
    return meta;
}

void scriptProcedure(benchmark::State& state) {
    std::string text = kProcedure;
    if (state.range(0) != 0) text += kLiveTables;
    auto* module = new BenchModule(text);
    module->runtimeData().create(benchClass(), module, nullptr, false);
    kiv::vm::IScript* script = kiv::lua::luaMachine()->createScript(module);
    if (!script) {
        state.SkipWithError("no script");
        module->release();
        return;
    }
    module->setScript(script);
    int a = 20;
    int b = 22;
    int sum = 0;
    kiv::ProcArgs args;
    args.push(&a);
    args.push(&b);
    args.push(&sum);
    for (auto _ : state) {
        benchmark::DoNotOptimize(script->kpc("calc", args.data()));
        benchmark::DoNotOptimize(sum);
    }
    if (sum != 42) state.SkipWithError("wrong sum");
    module->release();
}
BENCHMARK(scriptProcedure)->Arg(0)->Arg(10000);

// The same function called with a bare protected call; range(1) collects after each call.
void barePcall(benchmark::State& state) {
    kiv::lua::ScriptLockGuard hold;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::string text = kProcedure;
    if (state.range(0) != 0) text += kLiveTables;
    if (luaL_dostring(L, text.c_str()) != LUA_OK) state.SkipWithError("chunk failed");
    const bool collect = state.range(1) != 0;
    lua_Integer sum = 0;
    for (auto _ : state) {
        lua_getglobal(L, "calc");
        lua_pushnil(L);
        lua_pushinteger(L, 20);
        lua_pushinteger(L, 22);
        if (lua_pcall(L, 3, 2, 0) != LUA_OK) {
            state.SkipWithError("call failed");
            break;
        }
        sum = lua_tointeger(L, -1);
        lua_pop(L, 2);
        if (collect) lua_gc(L, LUA_GCCOLLECT, 0);
    }
    benchmark::DoNotOptimize(sum);
    lua_close(L);
}
BENCHMARK(barePcall)->Args({0, 0})->Args({10000, 0})->Args({0, 1})->Args({10000, 1});

// Hands the input array back as the output array.
class EchoRunable : public kiv::lua::IRunable {
public:
    const std::string& name() const override { return name_; }
    kiv::RESULT run(void** args) override {
        *static_cast<std::vector<int>*>(args[2]) = *static_cast<std::vector<int>*>(args[1]);
        *static_cast<kiv::DateTime*>(args[4]) = *static_cast<kiv::DateTime*>(args[3]);
        return kiv::RESULT_OK;
    }
    bool hasResult() const override { return true; }

private:
    std::string name_ = "echo";
};

// A table of range(0) integers and a date-time into argument slots and back to Lua.
void conversionRoundTrip(benchmark::State& state) {
    kiv::lua::ScriptLockGuard hold;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_createtable(L, static_cast<int>(state.range(0)), 0);
    for (int i = 1; i <= state.range(0); ++i) {
        lua_pushinteger(L, i);
        lua_rawseti(L, -2, i);
    }
    kiv::data::Variant stamp(kiv::DateTime(2024, 1, 2, 3, 4, 5, 6));
    EchoRunable echo;
    for (auto _ : state) {
        int base = lua_gettop(L);
        lua_pushvalue(L, 1);
        lua_pushnil(L);
        kiv::lua::pushVariant(L, "!I", stamp);
        lua_pushnil(L);
        int pushed = kiv::lua::invokeKpc(L, base + 1, "*l +l !I )I", echo);
        benchmark::DoNotOptimize(pushed);
        lua_settop(L, base);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    lua_close(L);
}
BENCHMARK(conversionRoundTrip)->Arg(1)->Arg(100)->Arg(10000);

// A property value pushed by its code and stored back into a record.
void propertyRoundTrip(benchmark::State& state) {
    kiv::lua::ScriptLockGuard hold;
    lua_State* L = luaL_newstate();
    kiv::data::Variant value(kiv::DateTime(2024, 1, 2, 3, 4, 5, 6));
    kiv::data::Record record;
    for (auto _ : state) {
        kiv::lua::pushVariant(L, "!I", value);
        benchmark::DoNotOptimize(kiv::lua::readToRecord(L, -1, ")I", "stamp", record));
        lua_pop(L, 1);
    }
    lua_close(L);
}
BENCHMARK(propertyRoundTrip);

}  // namespace
