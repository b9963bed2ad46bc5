/*
 * Lets a script read and write the custom variables of its machine's drawing as if they were
 * fields of a table. The userdata holds just the machine pointer, and each access asks for the
 * bound drawing anew, so one table stays usable when the machine is bound to another drawing.
 * Reads try the stored variables first and the method table second. A read that finds neither is
 * logged and gives nil, while a write that cannot be stored raises a script error.
 */
#include "lua/luavars.h"

#include <string>
#include <vector>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/model/blockref.h"
#include "kx/value/variable.h"
#include "lua/luaio.h"
#include "lua/luamethodcall.h"
#include "lua/luathis.h"
#include "lua/luavm.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

ScriptMethodTable varsMethods(kVarsType);

constexpr const char kVarsSource[] = "bundles/libpxl/libpxl/lua_vars";

struct VarsUserdata {
    PxlVM* vm = nullptr;
};

PxlVM* varsMachine(lua_State* state, int index) {
    return static_cast<VarsUserdata*>(luaL_checkudata(state, index, kVarsType))->vm;
}

// has(name), called with a colon: the receiver is argument 1.
int varsHas(lua_State* state) {
    PxlVM* vm = varsMachine(state, 1);
    std::string name;
    const bool has = machineClass(vm) && textArgument(state, 2, name) &&
                     boundDrawing(vm).hasCustomVariable(name);
    lua_pushboolean(state, has);
    return 1;
}

int varsToString(lua_State* state) {
    PxlVM* vm = varsMachine(state, 1);
    lua_pushfstring(state, "PXL : [%s]", boundDrawing(vm).className().c_str());
    return 1;
}

int varsIndex(lua_State* state) {
    PxlVM* vm = varsMachine(state, 1);
    if (lua_type(state, 2) != LUA_TSTRING) {
        lua_pushnil(state);
        return 1;
    }
    const std::string key = lua_tostring(state, 2);
    kx::Variable value;
    // Variables win over methods: once a variable named has exists, vars.has gives its value and
    // vars:has(name) no longer reaches varsHas.
    if (boundDrawing(vm).getCustomVariable(key, value)) {
        if (!pushVariable(state, value.type(), value.isArray(), value)) lua_pushnil(state);
        return 1;
    }
    if (const ScriptMethod* method = varsMethods.find(key)) {
        lua_pushcfunction(state, method->function);
        return 1;
    }
    kx::logWrite(L"pxl_print",
                 kx::logOrigin(kVarsSource, __LINE__) +
                     kx::toWString("get vars custom property: " + key + " failed"),
                 3, false);
    lua_pushnil(state);
    return 1;
}

int varsNewIndex(lua_State* state) {
    PxlVM* vm = varsMachine(state, 1);
    // Without a class the assignment is dropped silently, before the key is even checked.
    if (!machineClass(vm)) return 0;
    luaL_checktype(state, 2, LUA_TSTRING);
    const std::string key = lua_tostring(state, 2);
    std::vector<kx::Variable> values;
    kx::BlockRef& drawing = boundDrawing(vm);
    // The nil drawing is shared by every machine: nothing is stored on it.
    if (!drawing.isValid() || !appendVariable(state, 3, values) || values.empty() ||
        !drawing.setCustomVariable(key, values.front()))
        return raiseError(state, "set vars custom property: " + key + " failed");
    return 0;
}

int openVars(lua_State* state) {
    static const luaL_Reg metamethods[] = {{"__tostring", varsToString},
                                           {"__index", varsIndex},
                                           {"__newindex", varsNewIndex},
                                           {"__gc", [](lua_State*) { return 0; }},
                                           {nullptr, nullptr}};
    return openValueType(state, kVarsType, metamethods, nullptr);
}

// Runs during static initialisation. varsMethods is defined earlier in this file, so it is
// constructed before the method is added to it.
const bool varsRegistered = [] {
    registerScriptLibrary(kVarsType, openVars);
    varsMethods.add("has", varsHas, false);
    return true;
}();

}  // namespace

void pushVarsTable(lua_State* state, PxlVM* vm) {
    auto* block = static_cast<VarsUserdata*>(lua_newuserdata(state, sizeof(VarsUserdata)));
    // lua_newuserdata returns raw memory, so the member's default initialiser does not run and the
    // pointer must be set here.
    block->vm = vm;
    luaL_setmetatable(state, kVarsType);
}

}  // namespace lua
