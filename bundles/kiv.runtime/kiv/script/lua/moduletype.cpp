// The Lua type "kiv.module": a script's module object.

#include "kiv/script/lua/moduletype.h"

#include <string>

#include "kiv/base/codepage.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/module/vm.h"
#include "kiv/runtime/language.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/luavalue.h"
#include "kiv/script/lua/namespacetype.h"
#include "kiv/script/lualock.h"
#include "kiv/script/rtargs.h"
#include "kiv/script/scriptcomponent.h"

namespace kiv::lua {

namespace {

module::wrapper* checkModule(lua_State* L, int index) {
    return *static_cast<module::wrapper**>(luaL_checkudata(L, index, kModuleType));
}

IComponent* moduleComponent(module::wrapper* wrapper) {
    return wrapper && wrapper->script ? wrapper->script->component() : nullptr;
}

// A module method's module object and first argument: the object is the first upvalue, or the
// first argument when the function runs without one.
struct MethodCall {
    int first;
    IComponent* component;
};

MethodCall methodCall(lua_State* L) {
    if (lua_type(L, lua_upvalueindex(1)) == LUA_TUSERDATA) {
        return {1, moduleComponent(toModuleWrapper(L, lua_upvalueindex(1)))};
    }
    return {2, moduleComponent(toModuleWrapper(L, 1))};
}

vm::IModule* moduleModuleOf(IComponent* component) {
    return dynamic_cast<vm::IModule*>(component);
}

int moduleKpc(lua_State* L) {
    IComponent* component = moduleComponent(toModuleWrapper(L, lua_upvalueindex(1)));
    if (!component) {
        lua_pushinteger(L, 0);
        return 1;
    }
    return callComponentKpc(L, 1, component, lua_tostring(L, lua_upvalueindex(2)));
}

int moduleInstallPlug(lua_State* L) {
    MethodCall call = methodCall(L);
    std::string slot;
    if (!call.component || !argText(L, call.first, slot)) return luaL_error(L, "装配插头出错!");
    IComponent* plug = argComponent(L, call.first + 1);
    if (!plug) return luaL_error(L, "装配插头出错!");
    bool done;
    {
        ScriptUnlock outside;
        done = call.component->installPlugToSlot(slot, plug);
    }
    lua_pushboolean(L, done);
    return 1;
}

int moduleUninstallPlug(lua_State* L) {
    MethodCall call = methodCall(L);
    std::string slot;
    if (!call.component || !argText(L, call.first, slot)) return luaL_error(L, "卸载插头出错!");
    IComponent* plug = nullptr;
    if (lua_type(L, call.first + 1) == LUA_TUSERDATA) plug = argComponent(L, call.first + 1);
    {
        ScriptUnlock outside;
        call.component->uninstallPlugFromSlot(slot, plug);
    }
    lua_pushboolean(L, 1);
    return 1;
}

int moduleIs(lua_State* L) {
    MethodCall call = methodCall(L);
    IComponent* other = argComponent(L, call.first);
    lua_pushboolean(L, call.component && call.component == other);
    return 1;
}

int moduleTr(lua_State* L) {
    MethodCall call = methodCall(L);
    std::string text;
    if (!argText(L, call.first, text)) return 0;
    if (!call.component) {
        lua_pushlstring(L, text.data(), text.size());  // no context left: the text itself
        return 1;
    }
    std::wstring wide;
    ansiToUnicode(text, wide);
    std::string translated;
    if (!unicodeToAnsi(tr(call.component->metaObject().componentClass(), wide), translated)) {
        translated = text;
    }
    lua_pushlstring(L, translated.data(), translated.size());
    return 1;
}

int moduleRecreate(lua_State* L) {
    MethodCall call = methodCall(L);
    std::string part;
    vm::IModule* module = moduleModuleOf(call.component);
    if (!module || !argText(L, call.first, part)) {
        lua_pushboolean(L, 0);
        return 1;
    }
    IComponent* parent = toComponent(L, call.first + 1);
    bool done;
    {
        ScriptUnlock outside;
        done = module->setPart(part, parent);
    }
    lua_pushboolean(L, done);
    return 1;
}

int moduleResetFeatureMember(lua_State* L) {
    MethodCall call = methodCall(L);
    std::string part;
    vm::IModule* module = moduleModuleOf(call.component);
    int second = call.first + 1;
    if (!module || !argText(L, call.first, part)) {
        lua_pushboolean(L, 0);
        return 1;
    }
    IComponent* result = nullptr;
    switch (lua_type(L, second)) {
        case LUA_TSTRING: {
            std::string classId = lua_tostring(L, second);
            ScriptUnlock outside;
            result = module->resetFeatureById(part, classId);
            break;
        }
        case LUA_TUSERDATA: {
            IComponent* feature = toComponent(L, second);
            if (feature) {
                ScriptUnlock outside;
                result = module->resetFeature(part, feature);
            }
            break;
        }
        case LUA_TNIL:
        case LUA_TNONE: {
            ScriptUnlock outside;
            module->resetFeature(part, nullptr);
            break;
        }
        default:
            break;
    }
    lua_pushboolean(L, result != nullptr);
    return 1;
}

int moduleAbsPath(lua_State* L) {
    MethodCall call = methodCall(L);
    std::string path;
    if (!argText(L, call.first, path)) {
        writeScriptOutput("错误的 absPath");
        return 0;
    }
    if (!call.component) return 0;
    std::wstring relative;
    ansiToUnicode(path, relative);
    std::string narrow;
    if (!unicodeToAnsi(call.component->absPath(relative), narrow)) narrow.clear();
    lua_pushlstring(L, narrow.data(), narrow.size());
    return 1;
}

// "write" and "read": (record) -> the result code of the module component's operation.
int moduleRecordCall(lua_State* L, bool write) {
    MethodCall call = methodCall(L);
    return runRecordOperation(L, call.component, call.first, write, "module");
}

int moduleWrite(lua_State* L) {
    return moduleRecordCall(L, true);
}
int moduleRead(lua_State* L) {
    return moduleRecordCall(L, false);
}

int moduleIndex(lua_State* L) {
    module::wrapper* wrapper = checkModule(L, 1);
    std::string key;
    if (!lookupKey(L, 2, key)) return 0;
    IComponent* component = moduleComponent(wrapper);
    if (!component) return 0;
    if (key == "kpc") {
        lua_pushcfunction(L, componentKpc);
        return 1;
    }
    if (key == "attr") {
        if (lua_getuservalue(L, 1) != LUA_TTABLE) {
            lua_pop(L, 1);
            lua_pushnil(L);
        }
        return 1;
    }
    if (component->supportKpc(key)) {
        lua_pushvalue(L, 1);
        lua_pushlstring(L, key.data(), key.size());
        lua_pushcclosure(L, moduleKpc, 2);
        return 1;
    }
    if (key == "plugslot" || key == "plugslots") {
        pushNamespace(L, key == "plugslot" ? Namespace::PlugSlot : Namespace::PlugSlots, "",
                      component);
        return 1;
    }
    if (key == "member") {
        pushMember(L, component);
        return 1;
    }
    static const struct {
        const char* name;
        lua_CFunction function;
    } kMethods[] = {{"installPlug", moduleInstallPlug},
                    {"uninstallPlug", moduleUninstallPlug},
                    {"is", moduleIs},
                    {"tr", moduleTr},
                    {"recreate", moduleRecreate},
                    {"resetFeatureMember", moduleResetFeatureMember},
                    {"absPath", moduleAbsPath}};
    for (const auto& method : kMethods) {
        if (key == method.name) {
            lua_pushvalue(L, 1);
            lua_pushcclosure(L, method.function, 1);
            return 1;
        }
    }
    if (pushComponentMember(L, 1, component, key, moduleWrite, moduleRead)) return 1;
    return luaL_error(L, "%s : 未定义方法 [ %s ]", wrapper->script->name().c_str(), key.c_str());
}

int moduleNewIndex(lua_State* L) {
    checkModule(L, 1);
    std::string key;
    if (!lookupKey(L, 2, key)) return 0;
    if (key == "attr" && lua_type(L, 3) == LUA_TTABLE) {
        lua_pushvalue(L, 3);
        lua_setuservalue(L, 1);
    }
    return 0;
}

int moduleToString(lua_State* L) {
    module::wrapper* wrapper = checkModule(L, 1);
    if (!moduleComponent(wrapper)) {
        lua_pushfstring(L, "module id: %s\n", "无效的module.");
    } else {
        lua_pushfstring(L, "module id: %s\n", wrapper->script->name().c_str());
    }
    return 1;
}

int moduleGc(lua_State* L) {
    auto** data = static_cast<module::wrapper**>(luaL_checkudata(L, 1, kModuleType));
    if (*data) {
        if ((*data)->script) (*data)->script->forgetWrapper();
        delete *data;
        *data = nullptr;
    }
    return 0;
}

}  // namespace

int openModuleType(lua_State* L) {
    luaL_checkversion(L);
    if (luaL_newmetatable(L, kModuleType)) {
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
        static const luaL_Reg kFunctions[] = {{"__tostring", moduleToString},
                                              {"__index", moduleIndex},
                                              {"__newindex", moduleNewIndex},
                                              {"__gc", moduleGc},
                                              {nullptr, nullptr}};
        luaL_setfuncs(L, kFunctions, 0);
    }
    return 1;
}

}  // namespace kiv::lua
