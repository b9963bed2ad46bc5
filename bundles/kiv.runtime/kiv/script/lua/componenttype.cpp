// The Lua types "kiv.component" and "kiv.member".

#include <string>

#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/module/vm.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/luavalue.h"
#include "kiv/script/lua/namespacetype.h"
#include "kiv/script/lualock.h"
#include "kiv/script/runables.h"

namespace kiv::lua {

namespace {

const char* const kMemberType = "kiv.member";

LuaComponentHandle* checkHandle(lua_State* L, int index) {
    return *static_cast<LuaComponentHandle**>(luaL_checkudata(L, index, kComponentType));
}

IComponent* liveComponent(LuaComponentHandle* handle) {
    return handle && handle->ref ? handle->ref->component() : nullptr;
}

// The component bound to a member function (its first upvalue).
IComponent* boundComponent(lua_State* L) {
    return liveComponent(toComponentHandle(L, lua_upvalueindex(1)));
}

bool isName(lua_State* L, int index) {
    int kind = lua_type(L, index);
    return kind == LUA_TSTRING || kind == LUA_TNUMBER;
}

}  // namespace

int componentKpc(lua_State* L) {
    if (lua_type(L, lua_upvalueindex(1)) == LUA_TUSERDATA) {
        IComponent* component = boundComponent(L);
        std::string name =
            isName(L, lua_upvalueindex(2)) ? lua_tostring(L, lua_upvalueindex(2)) : "";
        if (!component) {
            lua_pushinteger(L, 0);
            return 1;
        }
        return callComponentKpc(L, 1, component, name);
    }
    LuaComponentHandle* handle = checkHandle(L, 1);
    std::string name = luaL_checkstring(L, 2);
    IComponent* component = liveComponent(handle);
    if (!component) {
        lua_pushinteger(L, 0);
        return 1;
    }
    return callComponentKpc(L, 3, component, name);
}

namespace {

int memberRelease(lua_State* L) {
    LuaComponentHandle* handle = toComponentHandle(L, lua_upvalueindex(1));
    IComponent* component = liveComponent(handle);
    if (!component) return 0;
    handle->ref->decRef();
    handle->ref = nullptr;
    ScriptUnlock outside;
    component->release();
    return 0;
}

int memberInstallPlug(lua_State* L) {
    IComponent* component = boundComponent(L);
    IComponent* plug = toComponent(L, 2);
    if (!component || !isName(L, 1) || !plug) return luaL_error(L, "装配插头出错!");
    std::string slot = lua_tostring(L, 1);
    bool done;
    {
        ScriptUnlock outside;
        done = component->installPlugToSlot(slot, plug);
    }
    lua_pushboolean(L, done);
    return 1;
}

int memberUninstallPlug(lua_State* L) {
    IComponent* component = boundComponent(L);
    if (!component || !isName(L, 1)) return luaL_error(L, "卸载插头出错!");
    std::string slot = lua_tostring(L, 1);
    IComponent* plug = nullptr;
    if (lua_type(L, 2) == LUA_TUSERDATA) {
        plug = toComponent(L, 2);
        luaL_argcheck(L, plug != nullptr, 1, "invalid record object");
    }
    {
        ScriptUnlock outside;
        component->uninstallPlugFromSlot(slot, plug);
    }
    lua_pushboolean(L, 1);
    return 1;
}

int memberIsValid(lua_State* L) {
    lua_pushboolean(L, boundComponent(L) != nullptr);
    return 1;
}

int memberIs(lua_State* L) {
    IComponent* component = boundComponent(L);
    lua_pushboolean(L, component && component == toComponent(L, 1));
    return 1;
}

int memberAbsPath(lua_State* L) {
    IComponent* component = boundComponent(L);
    if (!isName(L, 1)) return luaL_error(L, "错误的 absolutePath");
    std::string narrow;
    if (component) {
        std::wstring relative;
        ansiToUnicode(lua_tostring(L, 1), relative);
        if (!unicodeToAnsi(component->absPath(relative), narrow)) narrow.clear();
    }
    lua_pushlstring(L, narrow.data(), narrow.size());
    return 1;
}

int recordCall(lua_State* L, bool write) {
    return runRecordOperation(L, boundComponent(L), 1, write, "component");
}

int memberWrite(lua_State* L) {
    return recordCall(L, true);
}
int memberRead(lua_State* L) {
    return recordCall(L, false);
}

// Pushes a function with the component value (at `self`) and, when given, a name as upvalues.
void pushBound(lua_State* L, int self, lua_CFunction function, const char* name = nullptr) {
    lua_pushvalue(L, self);
    if (name) {
        lua_pushstring(L, name);
        lua_pushcclosure(L, function, 2);
    } else {
        lua_pushcclosure(L, function, 1);
    }
}

int componentIndex(lua_State* L) {
    LuaComponentHandle* handle = checkHandle(L, 1);
    int keyType = lua_type(L, 2);
    if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER) return 0;
    if (keyType == LUA_TNUMBER) luaL_argerror(L, 2, "string expected");
    std::string key = lua_tostring(L, 2);
    if (key == "kpc") {
        lua_pushcfunction(L, componentKpc);
        return 1;
    }
    IComponent* component = liveComponent(handle);
    if (!component) {
        if (key == "isValid" || key == "is") {
            pushBound(L, 1, memberIsValid);
            return 1;
        }
        return luaL_error(L, "component.index: 无效的component");
    }
    if (component->supportKpc(key)) {
        pushBound(L, 1, componentKpc, key.c_str());
        return 1;
    }
    static const struct {
        const char* name;
        lua_CFunction function;
    } kFunctions[] = {{"release", memberRelease},
                      {"installPlug", memberInstallPlug},
                      {"uninstallPlug", memberUninstallPlug},
                      {"isValid", memberIsValid},
                      {"is", memberIs},
                      {"absPath", memberAbsPath}};
    for (const auto& entry : kFunctions) {
        if (key == entry.name) {
            pushBound(L, 1, entry.function);
            return 1;
        }
    }
    if (key == "plugslot" || key == "plugslots") {
        pushNamespace(L, key == "plugslot" ? Namespace::PlugSlot : Namespace::PlugSlots, "",
                      component);
        return 1;
    }
    if (pushComponentMember(L, 1, component, key, memberWrite, memberRead)) return 1;
    return luaL_error(L, "%s : 未定义的方法 [ %s ]",
                      component->metaObject().componentClass().c_str(), key.c_str());
}

int componentToString(lua_State* L) {
    IComponent* component = liveComponent(checkHandle(L, 1));
    if (!component) {
        lua_pushstring(L, "无效的component.");
    } else {
        lua_pushfstring(L, "component : %s\n", component->metaObject().componentClass().c_str());
    }
    return 1;
}

int componentGc(lua_State* L) {
    auto** data = static_cast<LuaComponentHandle**>(luaL_checkudata(L, 1, kComponentType));
    freeComponentHandle(*data);
    *data = nullptr;
    return 0;
}

// The "kiv.member" userdata: one pointer to the module component's counted weak block holder.
struct MemberHolder {
    ComponentWeakRef* ref = nullptr;
};

MemberHolder* checkMember(lua_State* L, int index) {
    return *static_cast<MemberHolder**>(luaL_checkudata(L, index, kMemberType));
}

vm::IModule* moduleOf(MemberHolder* holder) {
    IComponent* component = holder && holder->ref ? holder->ref->component() : nullptr;
    return dynamic_cast<vm::IModule*>(component);
}

int memberIndex(lua_State* L) {
    vm::IModule* module = moduleOf(checkMember(L, 1));
    int keyType = lua_type(L, 2);
    if (!module || (keyType != LUA_TSTRING && keyType != LUA_TNUMBER)) return 0;
    if (keyType == LUA_TNUMBER) luaL_argerror(L, 2, "string expected");
    IComponent* part = module->part(lua_tostring(L, 2));
    if (!part) return 0;
    pushComponent(L, part);
    return 1;
}

int memberNewIndex(lua_State* L) {
    vm::IModule* module = moduleOf(checkMember(L, 1));
    int keyType = lua_type(L, 2);
    if (!module || (keyType != LUA_TSTRING && keyType != LUA_TNUMBER)) return 0;
    if (keyType == LUA_TNUMBER) luaL_argerror(L, 2, "string expected");
    std::string name = lua_tostring(L, 2);
    if (lua_type(L, 3) == LUA_TUSERDATA) {
        module->resetReference(name, toComponent(L, 3));
    } else if (lua_isnil(L, 3)) {
        module->resetReference(name, nullptr);
    }
    return 0;
}

int memberToString(lua_State* L) {
    MemberHolder* holder = checkMember(L, 1);
    IComponent* component = holder->ref ? holder->ref->component() : nullptr;
    if (!component) {
        lua_pushstring(L, "无效的member.");
    } else {
        lua_pushfstring(L, "member of %s\n", component->metaObject().componentClass().c_str());
    }
    return 1;
}

int memberGc(lua_State* L) {
    auto** data = static_cast<MemberHolder**>(luaL_checkudata(L, 1, kMemberType));
    if (*data) {
        if ((*data)->ref) (*data)->ref->decRef();
        delete *data;
        *data = nullptr;
    }
    return 0;
}

}  // namespace

bool pushComponentMember(lua_State* L, int self, IComponent* component, const std::string& key,
                         lua_CFunction write, lua_CFunction read) {
    MetaObject& meta = component->metaObject();
    std::string plugType;
    bool plugIsComponent = false;
    if (meta.plugType(key, plugType, plugIsComponent)) {
        IComponent* plug;
        {
            ScriptUnlock outside;
            plug = component->getPlug(key);
        }
        auto* plugHandle = new LuaComponentHandle;
        bindWeakRef(plugHandle->ref, plug);
        pushComponentHandle(L, plugHandle);
        return true;
    }
    if (key == "className") {
        lua_pushstring(L, meta.interfaceClass().c_str());
    } else if (key == "componentName") {
        lua_pushstring(L, meta.componentClass().c_str());
    } else if (key == "isReady") {
        bool ready;
        {
            ScriptUnlock outside;
            ready = component->isReady();
        }
        lua_pushboolean(L, ready);
    } else if (key == "write" || key == "read") {
        lua_pushvalue(L, self);
        lua_pushcclosure(L, key == "write" ? write : read, 1);
    } else if (key == "keyword") {
        lua_pushstring(L, component->keyword().c_str());
    } else {
        return false;
    }
    return true;
}

int runRecordOperation(lua_State* L, IComponent* component, int index, bool write,
                       const char* owner) {
    if (!component) return luaL_error(L, "无效component!");
    data::Record* record = toRecord(L, index);
    if (!record) return luaL_error(L, "%s.%s: 无效的record参数", owner, write ? "write" : "read");
    RESULT result;
    {
        ScriptUnlock outside;
        result = write ? component->write(*record) : component->read(*record);
    }
    lua_pushinteger(L, result);
    return 1;
}

int callComponentKpc(lua_State* L, int first, IComponent* component, const std::string& name) {
    std::string signature;
    if (!component->metaObject().getKpcKey(name, signature)) {
        lua_pushinteger(L, 0);
        return 1;
    }
    KPCRunable runable(component, name);
    return invokeKpc(L, first, signature, runable);
}

int componentNew(lua_State* L) {
    if (!isName(L, 1)) return 0;
    std::string id = lua_tostring(L, 1);
    IComponent* parent = nullptr;
    if (lua_type(L, 2) == LUA_TUSERDATA) parent = liveComponent(checkHandle(L, 2));
    IComponent* created;
    {
        ScriptUnlock outside;
        created = createComponent(id, parent);
    }
    if (!created) return 0;
    auto* handle = new LuaComponentHandle;
    handle->owned = true;
    bindWeakRef(handle->ref, created);
    pushComponentHandle(L, handle);
    return 1;
}

int openComponentType(lua_State* L) {
    luaL_checkversion(L);
    if (luaL_newmetatable(L, kComponentType)) {
        lua_pushcfunction(L, componentIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, componentToString);
        lua_setfield(L, -2, "__tostring");
        lua_pushcfunction(L, componentGc);
        lua_setfield(L, -2, "__gc");
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushcfunction(L, componentNew);
    lua_setfield(L, -2, "new");
    return 1;
}

int openMemberType(lua_State* L) {
    luaL_checkversion(L);
    if (luaL_newmetatable(L, kMemberType)) {
        lua_pushcfunction(L, memberIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, memberNewIndex);
        lua_setfield(L, -2, "__newindex");
        lua_pushcfunction(L, memberToString);
        lua_setfield(L, -2, "__tostring");
        lua_pushcfunction(L, memberGc);
        lua_setfield(L, -2, "__gc");
    }
    return 1;
}

void pushMember(lua_State* L, IComponent* module) {
    auto** data = static_cast<MemberHolder**>(lua_newuserdata(L, sizeof(void*)));
    *data = new MemberHolder;
    bindWeakRef((*data)->ref, module);
    openMemberType(L);
    lua_setmetatable(L, -2);
}

}  // namespace kiv::lua
