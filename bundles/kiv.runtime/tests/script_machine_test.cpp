#include <gtest/gtest.h>

#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"
#include "precompiledchunk.h"
#include "script_testkit.h"

using kivtest::ModulePtr;
using kivtest::RecordingExecuter;
using kivtest::ScriptModule;

namespace {

class ScriptMachineTest : public ::testing::Test {
protected:
    ScriptMachineTest() : guard(&executer) { executer.active = false; }

    bool saw(const std::wstring& text) {
        for (const std::wstring& line : executer.outputLines()) {
            if (line.find(text) != std::wstring::npos) return true;
        }
        return false;
    }

    // The type of the script's global `name`.
    static int globalType(ScriptModule* module, const char* name) {
        kiv::lua::ScriptLockGuard hold;
        lua_State* L = module->luaScript()->mainState();
        int type = lua_getglobal(L, name);
        lua_pop(L, 1);
        return type;
    }

    RecordingExecuter executer;
    kivtest::ExecuterGuard guard;
    kivtest::ScriptModuleClass moduleClass;
};

}  // namespace

TEST_F(ScriptMachineTest, MachineIsRegisteredUnderLua) {
    kiv::vm::IVM* machine = kiv::vm::findVM("lua");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->name(), "lua");
    EXPECT_EQ(machine, kiv::lua::luaMachine());
    EXPECT_EQ(machine->createScript(nullptr), nullptr);
}

TEST_F(ScriptMachineTest, FailingMainTextMakesNoScriptAndKeepsTheCount) {
    struct Case {
        const char* id;
        const char* text;
        const wchar_t* message;
    } cases[] = {
        {"syntaxbad", "x = = 1", L"[string \"syntaxbad\"]:1:"},
        {"runbad", "\nerror('at load')", L"[string \"runbad\"]:2: at load"},
        {"toplevelnil", "local f = nil\nf()", L"[string \"toplevelnil\"]:2: attempt to call"},
    };
    kiv::lua::VM* machine = kiv::lua::luaMachine();
    for (const Case& c : cases) {
        uint64_t before = machine->scriptCount();
        EXPECT_EQ(moduleClass.create(c.id, c.text), nullptr) << c.id;
        EXPECT_TRUE(saw(c.message)) << c.id;
        EXPECT_EQ(machine->scriptCount(), before) << c.id;
    }
    // A precompiled chunk is never run, even a sound one.
    const std::string chunk = kivtest::precompiledChunk("ran = true");
    ASSERT_GT(chunk.size(), 10u);
    EXPECT_EQ(moduleClass.create("precompiled", chunk), nullptr);
    EXPECT_TRUE(saw(L"attempt to load a binary chunk"));
}

TEST_F(ScriptMachineTest, ScriptsGetSuccessiveNumbersAndSeparateStates) {
    kiv::lua::VM* machine = kiv::lua::luaMachine();
    uint64_t before = machine->scriptCount();
    ModulePtr first(moduleClass.create("first", "shared = 1"));
    ModulePtr second(moduleClass.create("second", ""));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(machine->scriptCount(), before + 2);
    EXPECT_EQ(first->luaScript()->moduleObjectName(), "m___" + std::to_string(before + 1) + "___");
    EXPECT_EQ(second->luaScript()->moduleObjectName(), "m___" + std::to_string(before + 2) + "___");
    EXPECT_EQ(globalType(first.get(), "shared"), LUA_TNUMBER);
    EXPECT_EQ(globalType(second.get(), "shared"), LUA_TNIL);
    // The module object, the runtime handle and the opened types are globals of every state.
    EXPECT_EQ(globalType(second.get(), second->luaScript()->moduleObjectName().c_str()),
              LUA_TUSERDATA);
    EXPECT_EQ(globalType(second.get(), "kiv"), LUA_TLIGHTUSERDATA);
    EXPECT_EQ(globalType(second.get(), "component"), LUA_TTABLE);
    EXPECT_EQ(second->luaScript()->name(), "second");
}

TEST_F(ScriptMachineTest, RuntimeTableServesFunctionsAndConstants) {
    ModulePtr module(moduleClass.create("rt", R"(
        function onModuleInit(m)
            constants = kiv.RES_SUCCESS + kiv.TYPE_RECORDREF
            missing = tostring(kiv.noSuchThing)  -- a namespace value
            made = kiv.createRecord("k") ~= nil
        end
    )"));
    ASSERT_TRUE(module);
    kiv::lua::Script* script = module->luaScript();
    EXPECT_EQ(script->onModuleInit(), kiv::RESULT_OK);
    kiv::lua::ScriptLockGuard hold;
    lua_State* L = script->mainState();
    lua_getglobal(L, "constants");
    EXPECT_EQ(lua_tointeger(L, -1), 27);
    lua_getglobal(L, "missing");
    EXPECT_STREQ(lua_tostring(L, -1), "kiv.noSuchThing");
    lua_getglobal(L, "made");
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_pop(L, 3);
}

TEST_F(ScriptMachineTest, MethodTablesAreFilledOnce) {
    static int fills = 0;
    fills = 0;
    kiv::lua::setMethodFill("kiv.date", [](kiv::lua::MethodTable& table) {
        ++fills;
        table["probe"] = [](lua_State*) -> int { return 0; };
    });
    ModulePtr first(moduleClass.create("fillone", ""));
    ModulePtr second(moduleClass.create("filltwo", ""));
    ASSERT_TRUE(first && second);
    EXPECT_LE(fills, 1);  // filled by whichever script came first in this process
    EXPECT_EQ(kiv::lua::methodTable("kiv.date").count("probe"), fills == 1 ? 1u : 0u);
}
