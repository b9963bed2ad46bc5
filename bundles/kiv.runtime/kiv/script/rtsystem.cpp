// Runtime functions of scripts for the system: starting documents, ticks, waiting, the command
// line and the runtime event loop.

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "kiv/base/sysutils.h"
#include "kiv/runtime/eventloop.h"
#include "kiv/script/lualock.h"
#include "kiv/script/rtargs.h"
#include "platform/process.h"

namespace kiv::lua {

namespace {

constexpr int kLongestSleep = 10000;

int shell(lua_State* L) {
    std::string operation;
    std::string file;
    if (!argText(L, 1, operation) || !argText(L, 2, file)) return 0;
    std::string directory;
    argText(L, 3, directory);
    // Every verb hands the file to the system's opener; no shell ever parses the names.
    platform::openFile(file, directory);
    return 0;
}

int getTickCount(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(kiv::getTickCount()));
    return 1;
}

int sleep(lua_State* L) {
    int isInteger = 0;
    lua_Integer value = lua_tointegerx(L, 1, &isInteger);
    if (!isInteger) {
        std::this_thread::yield();
        return 0;
    }
    int milliseconds = static_cast<int>(static_cast<uint32_t>(value));
    if (milliseconds >= kLongestSleep) return luaL_error(L, "sleep: 必须小于10000");
    if (milliseconds < 0) return 0;  // a negative wait returns at once
    ScriptUnlock outside;
    if (milliseconds == 0) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    return 0;
}

int cmdParamAt(lua_State* L) {
    int isNumber = 0;
    lua_Number number = lua_tonumberx(L, 1, &isNumber);
    const auto& arguments = platform::commandLine();
    if (isNumber && std::isfinite(number)) {
        double index = std::trunc(number);
        if (index >= 0 && index < static_cast<double>(arguments.size())) {
            const std::string& argument = arguments[static_cast<size_t>(index)];
            lua_pushlstring(L, argument.data(), argument.size());
            return 1;
        }
    }
    lua_pushliteral(L, "");
    return 1;
}

int stopEventLoop(lua_State*) {
    kiv::stopEventLoop();
    return 0;
}

const RuntimeFunctionEntry kSystemFunctions[] = {
    {"shell", shell},           {"getTickCount", getTickCount},   {"sleep", sleep},
    {"cmdParamAt", cmdParamAt}, {"stopEventLoop", stopEventLoop},
};

struct SystemRegistration {
    SystemRegistration() {
        registerRuntimeFunctions(kSystemFunctions,
                                 sizeof kSystemFunctions / sizeof *kSystemFunctions);
    }
} systemRegistration;

}  // namespace

}  // namespace kiv::lua
