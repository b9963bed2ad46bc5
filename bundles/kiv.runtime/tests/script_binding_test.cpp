#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"
#include "kiv/tasks/runlater.h"
#include "script_testkit.h"

using kiv::data::Record;
using kivtest::ModulePtr;
using kivtest::RecordingExecuter;
using kivtest::ScriptModule;

namespace {

class ScriptBindingTest : public ::testing::Test {
protected:
    ScriptBindingTest() : guard(&executer) { executer.active = false; }

    // True when some output line contains the text.
    bool saw(const std::wstring& text) {
        for (const std::wstring& line : executer.outputLines()) {
            if (line.find(text) != std::wstring::npos) return true;
        }
        return false;
    }

    RecordingExecuter executer;
    kivtest::ExecuterGuard guard;
    kivtest::ScriptModuleClass moduleClass;
};

}  // namespace

TEST_F(ScriptBindingTest, ScriptWithoutHooksGivesTheDefaults) {
    ModulePtr module(moduleClass.create("bare", ""));
    ASSERT_TRUE(module);
    kiv::lua::Script* script = module->luaScript();
    Record record;
    kiv::Order order;
    EXPECT_TRUE(script->isReady());
    EXPECT_EQ(script->write(record), kiv::RESULT_NONE);
    EXPECT_EQ(script->read(record), kiv::RESULT_NONE);
    EXPECT_EQ(script->onRunLater({kiv::data::Variant(1)}), kiv::RESULT_NONE);
    EXPECT_EQ(script->onModuleInit(), kiv::RESULT_OK);
    EXPECT_EQ(script->onModuleActive(), kiv::RESULT_OK);
    EXPECT_EQ(script->onModuleRun(), kiv::RESULT_OK);
    EXPECT_EQ(script->getPlug("tools"), nullptr);
    EXPECT_EQ(script->getProperty("Speed", record, order), kiv::RESULT_NONE);
    EXPECT_FALSE(script->supportKpc("calc"));

    kiv::ProcArgs args;
    EXPECT_EQ(script->kpc("absent", args.data()), kiv::RESULT_NONE);
    EXPECT_TRUE(saw(L"找不到kpc方法 ：absent"));
    EXPECT_EQ(script->kpc("undeclared", args.data()), kiv::RESULT_NONE);
    EXPECT_TRUE(saw(L"失败调用kpc ：undeclared"));
}

TEST_F(ScriptBindingTest, HookResultsAreInterpretedByKind) {
    ModulePtr module(moduleClass.create("hooks", R"(
        readyAnswer = nil
        function isReady(m) return readyAnswer end
        function write(m, r) return 0 end
        function read(m, r) return false end
        function onModuleInit(m) return 0 end
        function onModuleRun(m) error("run failed") end
    )"));
    ASSERT_TRUE(module);
    kiv::lua::Script* script = module->luaScript();
    lua_State* L = script->mainState();
    auto setAnswer = [&](auto push) {
        kiv::lua::ScriptLockGuard hold;
        push(L);
        lua_setglobal(L, "readyAnswer");
    };
    EXPECT_TRUE(script->isReady());  // nil
    setAnswer([](lua_State* s) { lua_pushboolean(s, 0); });
    EXPECT_FALSE(script->isReady());
    setAnswer([](lua_State* s) { lua_pushinteger(s, 0); });
    EXPECT_TRUE(script->isReady());

    Record record;
    EXPECT_EQ(script->write(record), kiv::RESULT_OK);  // 0 is neither nil nor false
    EXPECT_EQ(script->read(record), kiv::RESULT_NONE);
    EXPECT_EQ(script->onModuleInit(), kiv::RESULT_OK);
    EXPECT_EQ(script->onModuleRun(), kiv::RESULT_OK);  // errors too
    EXPECT_TRUE(saw(L"[string \"hooks\"]:7: run failed"));
}

TEST_F(ScriptBindingTest, OnRunLaterPassesTheItemsAsNumberedProperties) {
    static Record* captured = nullptr;
    Record copy;
    captured = &copy;
    kiv::lua::setRuntimeFunction("captureRecord", [](lua_State* L) -> int {
        if (Record* record = kiv::lua::toRecord(L, 1)) captured->copyFrom(*record);
        return 0;
    });
    ModulePtr module(moduleClass.create("runlater", R"(
        function onRunLater(m, r) kiv.captureRecord(r) return 1 end
    )"));
    ASSERT_TRUE(module);
    EXPECT_EQ(module->luaScript()->onRunLater(
                  {kiv::data::Variant(1), kiv::data::Variant("two"), kiv::data::Variant(3.5)}),
              kiv::RESULT_OK);
    int first = 0;
    std::string second;
    double third = 0;
    EXPECT_TRUE(copy.getValueByName("0", first));
    EXPECT_TRUE(copy.getValueByName("1", second));
    EXPECT_TRUE(copy.getValueByName("2", third));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, "two");
    EXPECT_EQ(third, 3.5);
    captured = nullptr;
}

TEST_F(ScriptBindingTest, PropertiesAreSetAndReadThroughTheScript) {
    ModulePtr module(moduleClass.create("props", R"(
        speed = 0
        calls = 0
        function setSpeed(m, v) speed = v calls = calls + 1 return 3 end
        function getSpeed(m) return 3, speed end
        function setPair(m, n, s) pairN = n pairS = s return 3 end
        function getPair(m) return 3, 41 end
    )"));
    ASSERT_TRUE(module);
    kiv::lua::Script* script = module->luaScript();
    script->setAttribute("Speed", "value");
    script->setAttribute("Pair", "n s");
    kiv::Order order;

    Record in;
    in.setValueByName("value", 12);
    in.setValueByName("____order", std::string("value"));
    EXPECT_EQ(script->setProperty("Speed", in, order), kiv::RESULT_OK);
    Record out;
    EXPECT_EQ(script->getProperty("Speed", out, order), kiv::RESULT_OK);
    int value = 0;
    EXPECT_TRUE(out.getValueByName("value", value));
    EXPECT_EQ(value, 12);

    // Without "____order", or with an order naming a missing value, nothing is called.
    Record unordered;
    unordered.setValueByName("value", 99);
    EXPECT_EQ(script->setProperty("Speed", unordered, order), kiv::RESULT_NONE);
    Record missing;
    missing.setValueByName("____order", std::string("other"));
    EXPECT_EQ(script->setProperty("Speed", missing, order), kiv::RESULT_NONE);
    Record again;
    EXPECT_EQ(script->getProperty("Speed", again, order), kiv::RESULT_OK);
    EXPECT_TRUE(again.getValueByName("value", value));
    EXPECT_EQ(value, 12);

    // A property without attribute is not served.
    EXPECT_EQ(script->setProperty("Unknown", in, order), kiv::RESULT_NONE);

    // Fewer results than codes: the missing string is nil and cannot be read.
    Record pair;
    EXPECT_EQ(script->getProperty("Pair", pair, order), kiv::RESULT_NONE);
    EXPECT_TRUE(pair.getValueByName("n", value));
    EXPECT_EQ(value, 41);
}

TEST_F(ScriptBindingTest, ProcedureCallsReturnOutputsAndReportErrors) {
    ModulePtr module(moduleClass.create("procs", R"(
        function calc(m, a, b, out) return 3, a + b end
        function greet(m, name, out) return 3, "hello " .. name end
        function boom(m)
            error("broken")
        end
    )"));
    ASSERT_TRUE(module);
    int a = 2;
    int b = 40;
    int sum = -1;
    kiv::ProcArgs args;
    args.push(&a);
    args.push(&b);
    args.push(&sum);
    EXPECT_EQ(module->kpc("calc", args.data()), kiv::RESULT_OK);
    EXPECT_EQ(sum, 42);

    std::string name = "lua";
    std::string greeting;
    kiv::ProcArgs textArgs;
    textArgs.push(&name);
    textArgs.push(&greeting);
    EXPECT_EQ(module->kpc("greet", textArgs.data()), kiv::RESULT_OK);
    EXPECT_EQ(greeting, "hello lua");

    kiv::ProcArgs none;
    EXPECT_EQ(module->kpc("boom", none.data()), kiv::RESULT_NONE);
    EXPECT_TRUE(saw(L"[string \"procs\"]:5: broken"));

    // Too few argument pointers for the signature: refused without calling.
    kiv::ProcArgs shortArgs;
    shortArgs.push(&a);
    EXPECT_EQ(module->kpc("calc", shortArgs.data()), kiv::RESULT_NONE);
}

TEST_F(ScriptBindingTest, WrongOutputKindIsReported) {
    ModulePtr module(moduleClass.create("badout", R"(
        function calc(m, a, b, out) return 3, "not a number" end
    )"));
    ASSERT_TRUE(module);
    int a = 1, b = 2, sum = 5;
    kiv::ProcArgs args;
    args.push(&a);
    args.push(&b);
    args.push(&sum);
    EXPECT_EQ(module->kpc("calc", args.data()), kiv::RESULT_NONE);
    EXPECT_EQ(sum, 5);
    EXPECT_TRUE(saw(L"***错误的返回第 1 参数 - 调用kpc ：calc"));
}

TEST_F(ScriptBindingTest, ScriptCallsComponentProceduresAndPlugsIntoItsSlots) {
    kivtest::WidgetClasses classes;
    ModulePtr module(moduleClass.create("widgets", R"(
        installed = 0
        function onInstallPlug(m, slot, plug) installed = installed + 1 lastSlot = slot end
        function useWidget(m, w, out)
            w.setValue(17)
            local r = w.reset()
            w.setValue(5)
            local bad = w.nothingHere
            return 3, r
        end
        function tools(m) return toolWidget end
    )"));
    ASSERT_TRUE(module);
    kiv::IComponent* widget =
        kiv::ComponentFactory::instance().createComponent(kivtest::kWidgetClass, nullptr);
    ASSERT_NE(widget, nullptr);
    int result = 0;
    kiv::ProcArgs args;
    args.push(&widget);
    args.push(&result);
    // The unknown member raises a Lua error naming the class and the key.
    EXPECT_EQ(module->kpc("useWidget", args.data()), kiv::RESULT_NONE);
    EXPECT_TRUE(saw(L"kiv.test.Widget : 未定义的方法 [ nothingHere ]"));
    EXPECT_EQ(static_cast<kivtest::Widget*>(widget)->value, 5);

    kiv::lua::Script* script = module->luaScript();
    EXPECT_TRUE(script->installPlugToSlot("tools", widget));
    EXPECT_FALSE(script->installPlugToSlot("unknownSlot", widget));
    EXPECT_EQ(module->installs, 1);
    std::vector<kiv::IComponent*> plugs;
    EXPECT_TRUE(script->getPlugs("tools", plugs));
    ASSERT_EQ(plugs.size(), 1u);
    EXPECT_EQ(plugs[0], widget);
    lua_State* L = script->mainState();
    {
        kiv::lua::ScriptLockGuard hold;
        lua_getglobal(L, "installed");
        EXPECT_EQ(lua_tointeger(L, -1), 1);
        lua_pop(L, 1);
    }
    script->uninstallPlugFromSlot("tools", nullptr);
    EXPECT_EQ(module->uninstalls, 1);
    plugs.clear();
    EXPECT_FALSE(script->getPlugs("tools", plugs));

    // The multiple slot keeps a plug once.
    EXPECT_TRUE(script->installPlugToSlot("many", widget));
    EXPECT_TRUE(script->installPlugToSlot("many", widget));
    plugs.clear();
    EXPECT_TRUE(script->getPlugs("many", plugs));
    EXPECT_EQ(plugs.size(), 1u);
    module.reset();  // the script's destruction tells the module of the plug it loses
    widget->release();
}

TEST_F(ScriptBindingTest, ComponentMadeByTheScriptIsReleasedWhenCollected) {
    kivtest::WidgetClasses classes;
    kivtest::Widget::Trace trace;
    kivtest::Widget::nextTrace = &trace;
    ModulePtr module(moduleClass.create("owner", R"(
        function makeWidget(m)
            local w = component.new("kiv.test.Widget")
            parentWidget = component.new("kiv.test.Widget")
            kept = component.new("kiv.test.Widget", parentWidget)
            return 3
        end
    )"));
    ASSERT_TRUE(module);
    kiv::ProcArgs none;
    EXPECT_EQ(module->kpc("makeWidget", none.data()), kiv::RESULT_OK);
    kivtest::Widget::nextTrace = nullptr;
    // The dropped widget went with the collection after the call; the kept ones stay.
    EXPECT_EQ(trace.destroyed, 1);
    module.reset();
    // Closing the state releases the parent, which takes its child along; the child's own
    // value never releases it.
    EXPECT_EQ(trace.destroyed, 3);
}

TEST_F(ScriptBindingTest, CollectedComponentIsReleasedOnTheOwnerThread) {
    kivtest::WidgetClasses classes;
    kivtest::Widget::Trace trace;
    kiv::RunLaterManager& runLater = kiv::RunLaterManager::instance();
    kiv::RunLaterCallback saved = runLater.callback();
    runLater.setCallback([] {});
    ModulePtr module(moduleClass.create("offthread", R"(
        function makeWidget(m)
            local w = component.new("kiv.test.Widget")
            return 3
        end
    )"));
    ASSERT_TRUE(module);
    kivtest::Widget::nextTrace = &trace;
    std::thread worker([&] {
        kiv::ProcArgs none;
        EXPECT_EQ(module->kpc("makeWidget", none.data()), kiv::RESULT_OK);
    });
    worker.join();
    kivtest::Widget::nextTrace = nullptr;
    EXPECT_EQ(trace.destroyed, 0);  // queued for the owner thread
    runLater.run();
    EXPECT_EQ(trace.destroyed, 1);
    runLater.setCallback(saved);
}

TEST_F(ScriptBindingTest, SecondThreadRunsOnItsOwnLuaThreadWhileTheFirstWaitsOutside) {
    static std::atomic<bool> entered{false};
    static std::atomic<bool> released{false};
    entered = false;
    released = false;
    kiv::lua::setRuntimeFunction("waitOutside", [](lua_State*) -> int {
        kiv::lua::ScriptUnlock outside;
        entered = true;
        for (int i = 0; i < 20000 && !released; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    });
    ModulePtr module(moduleClass.create("threads", R"(
        function block(m) kiv.waitOutside() return 3 end
        function isReady(m) fromOther = (fromOther or 0) + 1 return true end
    )"));
    ASSERT_TRUE(module);
    kiv::lua::Script* script = module->luaScript();
    std::thread other([&] {
        while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(script->isReady());
        EXPECT_EQ(script->threadCount(), 0u);  // dropped when its outermost call returned
        released = true;
    });
    kiv::ProcArgs none;
    EXPECT_EQ(module->kpc("block", none.data()), kiv::RESULT_OK);
    other.join();
    lua_State* L = script->mainState();
    kiv::lua::ScriptLockGuard hold;
    lua_getglobal(L, "fromOther");
    EXPECT_EQ(lua_tointeger(L, -1), 1);
    lua_pop(L, 1);
}

TEST_F(ScriptBindingTest, NestedAcquisitionsShareOneThread) {
    ModulePtr module(moduleClass.create("nest", ""));
    ASSERT_TRUE(module);
    kiv::lua::Script* script = module->luaScript();
    std::thread other([&] {
        uint32_t id = kiv::lua::currentThreadId();
        kiv::lua::Script::ThreadS* first = script->acquireThread(id);
        kiv::lua::Script::ThreadS* second = script->acquireThread(id);
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->refCount(), 2);
        std::string anchor = first->name();
        script->releaseThread(id);
        EXPECT_EQ(script->threadCount(), 1u);
        script->releaseThread(id);
        EXPECT_EQ(script->threadCount(), 0u);
        script->releaseThread(id);  // unknown now: nothing happens
        kiv::lua::ScriptLockGuard hold;
        EXPECT_EQ(lua_getglobal(script->mainState(), anchor.c_str()), LUA_TNIL);
        lua_pop(script->mainState(), 1);
    });
    other.join();
    // The creating thread always gets the main thread, uncounted.
    uint32_t self = kiv::lua::currentThreadId();
    EXPECT_EQ(script->acquireThread(self), &script->mainThread());
    EXPECT_EQ(script->threadCount(), 0u);
}

TEST_F(ScriptBindingTest, MemberAndReleasedComponentValues) {
    kivtest::WidgetClasses classes;
    static ScriptModule* current = nullptr;
    kiv::lua::setRuntimeFunction("memberOf", [](lua_State* L) -> int {
        kiv::lua::pushMember(L, current);
        return 1;
    });
    ModulePtr module(moduleClass.create("members", R"(
        function makeWidget(m)
            local mem = kiv.memberOf()
            local p = mem.inner
            partOk = p ~= nil and p.isValid() and p.componentName == "kiv.test.Widget"
            missing = mem.nothing == nil
            local w = component.new("kiv.test.Widget")
            mem.ref = w
            w.release()
            afterValid = w.isValid()
            afterIs = w.is(w)
            afterKpc = w:kpc("reset")
            local ok, err = pcall(function() return w.keyword end)
            afterError = err
            return 3
        end
    )"));
    ASSERT_TRUE(module);
    current = module.get();
    kiv::IComponent* inner =
        kiv::ComponentFactory::instance().createComponent(kivtest::kWidgetClass, nullptr);
    ASSERT_NE(inner, nullptr);
    module->parts["inner"] = inner;
    kiv::ProcArgs none;
    EXPECT_EQ(module->kpc("makeWidget", none.data()), kiv::RESULT_OK);
    EXPECT_NE(module->references["ref"], nullptr);

    lua_State* L = module->luaScript()->mainState();
    kiv::lua::ScriptLockGuard hold;
    auto boolean = [&](const char* name) {
        lua_getglobal(L, name);
        bool v = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return v;
    };
    EXPECT_TRUE(boolean("partOk"));
    EXPECT_TRUE(boolean("missing"));
    EXPECT_FALSE(boolean("afterValid"));
    EXPECT_FALSE(boolean("afterIs"));
    lua_getglobal(L, "afterKpc");
    EXPECT_TRUE(lua_isinteger(L, -1));
    EXPECT_EQ(lua_tointeger(L, -1), 0);
    lua_getglobal(L, "afterError");
    ASSERT_TRUE(lua_isstring(L, -1));
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("component.index: 无效的component"),
              std::string::npos);
    lua_pop(L, 2);
    inner->release();
    current = nullptr;
}
