// The Lua type "kiv.ns".

#include "kiv/script/lua/namespacetype.h"

#include <vector>

#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lualock.h"
#include "kiv/script/rtargs.h"

namespace kiv::lua {

const char* const kNamespaceType = "kiv.ns";

namespace {

Namespace* checkNamespace(lua_State* L, int index) {
    return *static_cast<Namespace**>(luaL_checkudata(L, index, kNamespaceType));
}

// The plugs of the namespace's component in the slot; false when the component is gone or has
// no such slot.
bool slotPlugs(Namespace* ns, const std::string& slot, std::vector<IComponent*>& plugs) {
    IComponent* component = ns->component ? ns->component->component() : nullptr;
    if (!component) return false;
    ScriptUnlock outside;
    return component->getPlugs(slot, plugs);
}

int namespaceIndex(lua_State* L) {
    Namespace* ns = checkNamespace(L, 1);
    std::string key;
    if (!ns || !lookupKey(L, 2, key)) return 0;
    switch (ns->kind) {
        case Namespace::Name:
            pushNameNamespace(L, ns->fullName + "." + key);
            return 1;
        case Namespace::PlugSlot: {
            std::vector<IComponent*> plugs;
            if (!slotPlugs(ns, key, plugs) || plugs.size() != 1) return 0;
            pushComponent(L, plugs.front());
            return 1;
        }
        case Namespace::PlugSlots: {
            std::vector<IComponent*> plugs;
            if (!slotPlugs(ns, key, plugs)) return 0;
            lua_createtable(L, 0, static_cast<int>(plugs.size()));
            for (size_t i = 0; i < plugs.size(); ++i) {
                pushComponent(L, plugs[i]);
                lua_rawseti(L, -2, static_cast<lua_Integer>(i));
            }
            return 1;
        }
        default:
            return luaL_error(L, "无效的namespace");
    }
}

int namespaceToString(lua_State* L) {
    Namespace* ns = checkNamespace(L, 1);
    if (ns) {
        lua_pushlstring(L, ns->fullName.data(), ns->fullName.size());
    } else {
        lua_pushliteral(L, "");
    }
    return 1;
}

int namespaceGc(lua_State* L) {
    auto** data = static_cast<Namespace**>(luaL_checkudata(L, 1, kNamespaceType));
    if (*data) {
        if ((*data)->component) (*data)->component->decRef();
        delete *data;
        *data = nullptr;
    }
    return 0;
}

}  // namespace

bool lookupKey(lua_State* L, int index, std::string& out) {
    int kind = lua_type(L, index);
    if (kind == LUA_TNUMBER) {
        luaL_argerror(L, index,
                      lua_pushfstring(L, "string expected, got %s", luaL_typename(L, index)));
    }
    if (kind != LUA_TSTRING) return false;
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    out.assign(text, length);
    return true;
}

void pushNamespace(lua_State* L, Namespace::Kind kind, const std::string& fullName,
                   IComponent* component) {
    auto** data = static_cast<Namespace**>(lua_newuserdata(L, sizeof(void*)));
    *data = nullptr;
    openNamespaceType(L);
    lua_setmetatable(L, -2);
    auto* ns = new Namespace;
    ns->kind = kind;
    ns->fullName = fullName;
    if (kind != Namespace::Name) bindWeakRef(ns->component, component);
    *data = ns;
}

void pushNameNamespace(lua_State* L, const std::string& fullName) {
    pushNamespace(L, Namespace::Name, fullName);
}

Namespace* toNamespace(lua_State* L, int index) {
    void* data = luaL_testudata(L, index, kNamespaceType);
    return data ? *static_cast<Namespace**>(data) : nullptr;
}

int openNamespaceType(lua_State* L) {
    luaL_checkversion(L);
    if (luaL_newmetatable(L, kNamespaceType)) {
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
        static const luaL_Reg kFunctions[] = {{"__index", namespaceIndex},
                                              {"__tostring", namespaceToString},
                                              {"__gc", namespaceGc},
                                              {nullptr, nullptr}};
        luaL_setfuncs(L, kFunctions, 0);
    }
    setNamespacePusher(&pushNameNamespace);
    return 1;
}

}  // namespace kiv::lua
