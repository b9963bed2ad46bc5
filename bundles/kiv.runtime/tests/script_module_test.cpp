#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/component/componentfactory.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/namespacetype.h"
#include "kiv/script/lualock.h"
#include "script_testkit.h"

using kivtest::ModulePtr;
using kivtest::RecordingExecuter;

namespace {

class ScriptModuleTest : public ::testing::Test {
protected:
    ScriptModuleTest() : guard(&executer) { executer.active = false; }
    ~ScriptModuleTest() override {
        module.reset();
        for (kiv::IComponent* widget : widgets) widget->release();
    }

    void make(const std::string& text = "") {
        module.reset(moduleClass.create("mod.one", text));
        ASSERT_TRUE(module);
        lua_State* L = module->luaScript()->mainState();
        kiv::lua::ScriptLockGuard hold;
        lua_getglobal(L, module->luaScript()->moduleObjectName().c_str());
        lua_setglobal(L, "M");
    }

    kiv::IComponent* widget() {
        widgets.push_back(
            kiv::ComponentFactory::instance().createComponent(kivtest::kWidgetClass, nullptr));
        return widgets.back();
    }

    // Runs the chunk on the script's state; its first result as text, or "error: " and the text
    // of the error.
    std::string run(const std::string& chunk) {
        lua_State* L = module->luaScript()->mainState();
        kiv::lua::ScriptLockGuard hold;
        int top = lua_gettop(L);
        std::string out;
        if (luaL_loadstring(L, chunk.c_str()) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
            out = std::string("error: ") + lua_tostring(L, -1);
        } else {
            out = luaL_tolstring(L, -1, nullptr);
        }
        lua_settop(L, top);
        return out;
    }

    // Pushes a component value for the widget as the global `name`.
    void setGlobalComponent(const char* name, kiv::IComponent* component) {
        lua_State* L = module->luaScript()->mainState();
        kiv::lua::ScriptLockGuard hold;
        kiv::lua::pushComponent(L, component);
        lua_setglobal(L, name);
    }

    bool saw(const std::wstring& text) {
        for (const std::wstring& line : executer.outputLines()) {
            if (line.find(text) != std::wstring::npos) return true;
        }
        return false;
    }

    RecordingExecuter executer;
    kivtest::ExecuterGuard guard;
    kivtest::WidgetClasses classes;
    kivtest::ScriptModuleClass moduleClass;
    ModulePtr module;
    std::vector<kiv::IComponent*> widgets;
};

}  // namespace

TEST_F(ScriptModuleTest, FixedKeysOfTheModuleObject) {
    make(R"(function calc(m, a, b) return 3, a + b end)");
    struct Case {
        const char* chunk;
        const char* expected;
    } cases[] = {
        {"return tostring(M)", "module id: mod.one\n"},
        {"return M.className", "kiv.test.ILuaModule"},
        {"return M.componentName", "kiv.test.LuaModule"},
        {"return M.isReady", "true"},
        {"return type(M.member)", "userdata"},
        {"return tostring(M.member)", "member of kiv.test.LuaModule\n"},
        {"return tostring(M.plugslot)", ""},
        {"return M.is(M)", "true"},
        {"return M.is(nil)", "false"},
        {"return M.is(component.new('kiv.test.Widget'))", "false"},
        {"return M[true]", "nil"},
        {"return M.nothing",
         "error: [string \"return M.nothing\"]:1: mod.one : 未定义方法 [ nothing ]"},
        {"return M.tr('abc')", "abc"},
        {"return M.recreate(5)", "false"},
        {"return M.resetFeatureMember('part', 'kiv.test.Widget')", "false"},
        {"return M.resetFeatureMember('part', 5)", "false"},
        {"return M.resetFeatureMember({}, nil)", "false"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.chunk), c.expected) << c.chunk;
    EXPECT_EQ(run("return M.keyword"), module->keyword());
    EXPECT_NE(run("return M[1]").find("string expected, got number"), std::string::npos);
    EXPECT_NE(run("return getmetatable(M).__index(5, 'x')").find("kiv.module expected"),
              std::string::npos);
}

TEST_F(ScriptModuleTest, ProceduresShadowFixedNamesAndRunThroughTheScript) {
    moduleClass.meta->registerKpcCallBack("member", ")l", nullptr);
    make(R"(
        function calc(m, a, b) return 3, a + b end
        function member(m) return 3, 41 end
    )");
    EXPECT_EQ(run("local r, s = M.calc(2, 5) return r .. ',' .. s"), "3,7");
    EXPECT_EQ(run("local r, v = M.member() return r .. ',' .. v"), "3,41");
    // "kpc" is the unbound procedure call of component values.
    kiv::IComponent* w = widget();
    setGlobalComponent("W", w);
    EXPECT_EQ(run("return M.kpc(W, 'setValue', 9)"), std::to_string(kiv::RESULT_OK));
    EXPECT_EQ(static_cast<kivtest::Widget*>(w)->value, 9);
    EXPECT_EQ(run("return M.kpc(W, 'noSuchProcedure')"), "0");
}

TEST_F(ScriptModuleTest, AttrKeepsOnlyATable) {
    make();
    EXPECT_EQ(run("M.attr = 5 return M.attr"), "nil");
    EXPECT_EQ(run("local t = {x = 1} M.attr = t return M.attr == t"), "true");
    EXPECT_EQ(run("M.attr = 'no' M.other = {} return M.attr.x"), "1");
    EXPECT_NE(run("M[3] = {}").find("string expected"), std::string::npos);
}

TEST_F(ScriptModuleTest, WriteAndReadRunTheModulesRecordOperations) {
    make(R"(
        wrote, readCount = 0, 0
        function write(m, r) wrote = wrote + 1 return true end
        function read(m, r) readCount = readCount + 1 return false end
    )");
    EXPECT_EQ(run("return M.write(kiv.createRecord())"), std::to_string(kiv::RESULT_OK));
    EXPECT_EQ(run("return M.read(kiv.createRecord())"), std::to_string(kiv::RESULT_NONE));
    EXPECT_EQ(run("return wrote .. ',' .. readCount"), "1,1");
    EXPECT_NE(run("return M.write(5)").find("module.write: 无效的record参数"), std::string::npos);
    EXPECT_NE(run("return M.read()").find("module.read: 无效的record参数"), std::string::npos);
    EXPECT_EQ(run("return wrote .. ',' .. readCount"), "1,1");
}

TEST_F(ScriptModuleTest, PlugsAndPlugSlots) {
    moduleClass.meta->addPlugType("helper", kivtest::kWidgetInterface, true);
    make(R"(
        function helper(m) return helperWidget end
    )");
    kiv::IComponent* a = widget();
    kiv::IComponent* b = widget();
    kiv::IComponent* c = widget();
    setGlobalComponent("A", a);
    setGlobalComponent("B", b);
    setGlobalComponent("C", c);

    EXPECT_EQ(run("return M.installPlug('tools', A)"), "true");
    EXPECT_EQ(run("return M.plugslot.tools.is(A)"), "true");
    EXPECT_EQ(run("return M.plugslots.tools[0].is(A)"), "true");
    EXPECT_EQ(run("return M.plugslot.unknownSlot"), "nil");
    EXPECT_EQ(run("return M.plugslots.unknownSlot"), "nil");

    for (const char* name : {"A", "B", "C"}) {
        EXPECT_EQ(run(std::string("return M.installPlug('many', ") + name + ")"), "true");
    }
    EXPECT_EQ(run("local t = M.plugslots.many "
                  "return #t .. ',' .. tostring(t[3]) .. ',' .. tostring(t[0].isValid())"),
              "2,nil,true");
    EXPECT_EQ(run("local t = M.plugslots.many "
                  "return t[0].is(A) and t[1].is(B) and t[2].is(C)"),
              "true");
    EXPECT_EQ(run("return M.plugslot.many"), "nil");

    // The same through a component value of the module.
    setGlobalComponent("MC", module.get());
    EXPECT_EQ(run("return MC.plugslot.tools.is(A)"), "true");
    EXPECT_EQ(run("return #MC.plugslots.many"), "2");

    EXPECT_EQ(run("return M.uninstallPlug('many', 5)"), "true");  // no plug: the whole slot
    EXPECT_EQ(run("return M.plugslots.many"), "nil");
    EXPECT_EQ(run("return M.uninstallPlug('tools', A)"), "true");
    EXPECT_EQ(run("return M.plugslot.tools"), "nil");

    EXPECT_NE(run("return M.installPlug('tools')").find("装配插头出错!"), std::string::npos);
    EXPECT_NE(run("return M.installPlug({}, A)").find("装配插头出错!"), std::string::npos);
    EXPECT_NE(run("return M.installPlug('tools', M.member)").find("invalid record object"),
              std::string::npos);
    EXPECT_NE(run("return M.uninstallPlug(true)").find("卸载插头出错!"), std::string::npos);

    // A declared plug gives a not owned component value, invalid when nothing is plugged.
    EXPECT_EQ(run("return M.helper.isValid()"), "false");
    EXPECT_EQ(run("helperWidget = A return M.helper.is(A)"), "true");
}

TEST_F(ScriptModuleTest, PlugSlotNamespaceKeepsItsComponentWeakly) {
    make();
    ModulePtr other(moduleClass.create("mod.two", ""));
    ASSERT_TRUE(other);
    kiv::IComponent* a = widget();
    ASSERT_TRUE(other->installPlugToSlot("many", a));
    setGlobalComponent("O", other.get());
    EXPECT_EQ(run("slots = O.plugslots return slots.many[0].is(O.plugslot.many)"), "true");
    other.reset();
    EXPECT_EQ(run("return slots.many"), "nil");
    EXPECT_EQ(run("return O.isValid()"), "false");
}

TEST_F(ScriptModuleTest, NamespaceNames) {
    make();
    lua_State* L = module->luaScript()->mainState();
    {
        kiv::lua::ScriptLockGuard hold;
        kiv::lua::pushNameNamespace(L, "kiv.100%s");
        lua_setglobal(L, "N");
    }
    EXPECT_EQ(run("return tostring(N.a.b.c)"), "kiv.100%s.a.b.c");
    EXPECT_EQ(run("return N[{}]"), "nil");
    EXPECT_NE(run("return N[2]").find("string expected, got number"), std::string::npos);
    EXPECT_EQ(run("return tostring(kiv.a.b.c)"), "kiv.a.b.c");
}

TEST_F(ScriptModuleTest, ModuleObjectWithoutScript) {
    make();
    EXPECT_EQ(run("keep = M.installPlug return 1"), "1");
    lua_State* L = module->luaScript()->mainState();
    kiv::lua::module::wrapper* wrapper;
    {
        kiv::lua::ScriptLockGuard hold;
        lua_getglobal(L, "M");
        wrapper = kiv::lua::toModuleWrapper(L, -1);
        lua_pop(L, 1);
    }
    ASSERT_NE(wrapper, nullptr);
    kiv::lua::Script* script = wrapper->script;
    wrapper->detach();
    EXPECT_EQ(run("return M.kpc"), "nil");
    EXPECT_EQ(run("return M.className"), "nil");
    EXPECT_EQ(run("return tostring(M)"), "module id: 无效的module.\n");
    EXPECT_NE(run("return keep('tools', M)").find("装配插头出错!"), std::string::npos);
    wrapper->script = script;  // the script forgets the wrapper when it goes
}
