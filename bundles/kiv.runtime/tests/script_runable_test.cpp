/*
 * Checks how a runable's result code and outputs come back to Lua through invokeKpc, and how
 * failures are reported. A test sets the static runable and signature, then runs Lua text that
 * stores the results of call in Lua globals, and reads those back as integers. Both statics must
 * be set before the text runs, and since each runable is a local of its test, the pointer is good
 * only until that test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "component_testkit.h"
#include "kiv/component/componentservices.h"
#include "kiv/script/lua/luavalue.h"
#include "kiv/script/lualock.h"
#include "kiv/script/runables.h"
#include "script_testkit.h"

namespace {

// A plain Lua state whose global "call" runs the current runable through invokeKpc with the
// current signature.
class ScriptRunableTest : public ::testing::Test {
protected:
    ScriptRunableTest() : guard(&executer) {
        executer.active = false;
        L = luaL_newstate();
        luaL_openlibs(L);
        lua_register(L, "call", &ScriptRunableTest::call);
    }
    ~ScriptRunableTest() override {
        // The lock is taken in the destructor body, so the state is closed under it and before the
        // members guard and executer are destroyed.
        kiv::lua::ScriptLockGuard hold;
        lua_close(L);
    }

    // Lua takes a plain function pointer, so this has to be static, and so do the two members it
    // reads.
    static int call(lua_State* state) { return kiv::lua::invokeKpc(state, 1, signature, *runable); }

    // Runs the Lua text; answers the error text, or empty on success.
    std::string run(const char* text) {
        kiv::lua::ScriptLockGuard hold;
        if (luaL_dostring(L, text) == LUA_OK) return std::string();
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return error;
    }
    lua_Integer global(const char* name) {
        kiv::lua::ScriptLockGuard hold;
        lua_getglobal(L, name);
        lua_Integer v = lua_tointeger(L, -1);
        lua_pop(L, 1);
        return v;
    }

    static std::string signature;
    static kiv::lua::IRunable* runable;
    kivtest::RecordingExecuter executer;
    kivtest::ExecuterGuard guard;
    lua_State* L;
};

std::string ScriptRunableTest::signature;
kiv::lua::IRunable* ScriptRunableTest::runable = nullptr;

// Reads its input from args[1] and writes its output through args[2]; the result code travels only
// as the return value.
kiv::RESULT doubleIt(void** args) {
    *static_cast<int*>(args[2]) = 2 * *static_cast<int*>(args[1]);
    return kiv::RESULT_OK;
}
kiv::RESULT throwing(void**) {
    throw std::runtime_error("service failed");
}

}  // namespace

TEST_F(ScriptRunableTest, StaticServiceGivesResultAndOutputs) {
    kiv::lua::StaticServiceRunable service(doubleIt);
    runable = &service;
    signature = "!l )l";
    EXPECT_EQ(run("r, out = call(21)"), "");
    // The RESULT_OK that doubleIt returned arrives as 3, ahead of the output.
    EXPECT_EQ(global("r"), 3);
    EXPECT_EQ(global("out"), 42);
    // The input becomes 2 and the output 2 * 2 = 4; the extra 7 does not alter it.
    EXPECT_EQ(run("r, out = call(2.9, 7)"), "");  // truncated input
    EXPECT_EQ(global("out"), 4);
}

TEST_F(ScriptRunableTest, ThrowingServiceGivesZeroAlone) {
    kiv::lua::StaticServiceRunable service(throwing);
    runable = &service;
    signature = "!l )l";
    // select counts the returned values: after a throw there is a single 0 and nothing for the
    // output.
    EXPECT_EQ(run("r, out = call(1); n = select('#', call(1))"), "");
    EXPECT_EQ(global("r"), 0);
    EXPECT_EQ(global("n"), 1);
}

TEST_F(ScriptRunableTest, ArgumentErrors) {
    kiv::lua::StaticServiceRunable service(doubleIt);
    runable = &service;
    signature = "!A";
    EXPECT_EQ(run("r = call({})"), "");
    EXPECT_EQ(global("r"), 0);
    ASSERT_FALSE(executer.outputs.empty());
    EXPECT_EQ(executer.outputs.back(), L": 第 1 参数错误");

    // Unlike the bad argument above, which is reported to the executer and answers 0, this one
    // raises a Lua error, so run returns its text. The number 5 is not converted to a string.
    signature = "#B";
    EXPECT_NE(run("call(5)").find("string expected"), std::string::npos);
}

TEST_F(ScriptRunableTest, SignalsAndNotificationsAnswerTheResultCodeOnly) {
    kivtest::WidgetClasses classes;
    kiv::IComponent* widget =
        kiv::ComponentFactory::instance().createComponent(kivtest::kWidgetClass, nullptr);
    ASSERT_NE(widget, nullptr);
    kiv::EventId ping(kivtest::kPingSignal, "#l )l");
    kiv::lua::SendSignalRunable signal(widget, ping);
    runable = &signal;
    signature = "#l )l";
    // The signature has an output position, yet n is 1, so a signal's output never reaches the
    // script.
    EXPECT_EQ(run("n = select('#', call(1, 2)); r = call(1, 2)"), "");
    EXPECT_EQ(global("n"), 1);
    EXPECT_EQ(global("r"), 3);
    EXPECT_EQ(signal.name(), kivtest::kPingSignal);

    kivtest::ServicesGuard services;
    kiv::componentServices().notifyTable = nullptr;  // the hub is not running
    kiv::EventId theme(kivtest::kThemeNotify, "");
    kiv::lua::SendNotifyRunable notify(theme);
    runable = &notify;
    signature = "";
    EXPECT_EQ(run("r = call()"), "");
    EXPECT_EQ(global("r"), 3);
    // The signal runable was built on this widget, so the release waits until its last call is
    // done.
    widget->release();
}
