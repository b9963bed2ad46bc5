// End to end: a Lua script makes the Qt timer by id, sets its interval by name, starts it and
// hands it to a listener, which counts its timeout signals.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <string>
#include <thread>

#include "kiv/capi/kiv_c.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"
#include "utility_testsupport.h"

namespace {

// A listener whose procedure "watch" connects it to a timer's timeout signal.
class WatchingListener : public utilitytest::SignalListener {
public:
    WatchingListener() {
        metaObject().registerKpcCallBack("watch", "!ZEkiv.IComponent", &WatchingListener::watch);
    }

private:
    static kiv::RESULT watch(kiv::IComponent* self, void** args) {
        auto* listener = static_cast<WatchingListener*>(self);
        kiv::IComponent* timer = *static_cast<kiv::IComponent**>(args[1]);
        return timer != nullptr && listener->listenToTimeout(timer) ? kiv::RESULT_OK
                                                                    : kiv::RESULT_NONE;
    }
};

class ScriptedTimer : public utilitytest::UtilityBundleTest {};

TEST_F(ScriptedTimer, AScriptMakesTheTimerByIdAndItsTimeoutsArrive) {
    WatchingListener listener;
    std::string failure;
    {
        kiv::lua::ScriptLockGuard hold;
        kiv::lua::fillMethodTables();
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        luaL_requiref(L, "component", kiv::lua::typeOpener("kiv.component"), 1);
        lua_pop(L, 1);
        kiv::lua::pushComponent(L, &listener);
        lua_setglobal(L, "listener");
        const char* chunk =
            "timer = component.new('kiv.utility.QTimer')\n"
            "assert(timer, 'no timer')\n"
            "assert(timer.setInterval(20) == 3, 'interval')\n"
            "assert(listener.watch(timer) == 3, 'watch')\n"
            "assert(timer.startCurrent() == 3, 'start')\n";
        if (luaL_loadstring(L, chunk) != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
            failure = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        }
        const auto started = std::chrono::steady_clock::now();
        while (failure.empty() && listener.timeouts.size() < 3 &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(2)) {
            kiv::lua::ScriptUnlock outside;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The script's own component goes with its state.
        if (luaL_loadstring(L, "timer.release()") == LUA_OK) lua_pcall(L, 0, 0, 0);
        lua_close(L);
    }
    ASSERT_EQ(failure, "");
    EXPECT_GE(listener.timeouts.size(), 3u);
}

}  // namespace
