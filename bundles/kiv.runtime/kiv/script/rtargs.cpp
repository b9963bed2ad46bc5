// Argument rules of the runtime functions.

#include "kiv/script/rtargs.h"

#include "kiv/base/bytearray.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/namespacetype.h"
#include "kiv/script/luamethods.h"

namespace kiv::lua {

IComponent* argComponent(lua_State* L, int index) {
    int kind = lua_type(L, index);
    if (kind != LUA_TUSERDATA && kind != LUA_TLIGHTUSERDATA) return nullptr;
    IComponent* component = toComponent(L, index);
    if (!component) luaL_argerror(L, index, "invalid record object");
    return component;
}

bool argName(lua_State* L, int index, std::string& out) {
    switch (lua_type(L, index)) {
        case LUA_TSTRING:
        case LUA_TNUMBER: {
            size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            out.assign(text, length);
            return true;
        }
        case LUA_TUSERDATA:
        case LUA_TLIGHTUSERDATA: {
            Namespace* name = toNamespace(L, index);
            if (!name) {
                luaL_checkudata(L, index, kNamespaceType);  // raises the type error
                return false;
            }
            out = name->fullName;
            return true;
        }
        default:
            return false;
    }
}

bool argText(lua_State* L, int index, std::string& out) {
    int kind = lua_type(L, index);
    if (kind != LUA_TSTRING && kind != LUA_TNUMBER) return false;
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    out.assign(text, length);
    return true;
}

bool argFlag(lua_State* L, int index, bool fallback) {
    return lua_type(L, index) == LUA_TBOOLEAN ? lua_toboolean(L, index) != 0 : fallback;
}

bool toRunLaterValue(lua_State* L, int index, data::Variant& out) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            out = data::Variant(lua_toboolean(L, index) != 0);
            return true;
        case LUA_TNUMBER:
            if (lua_isinteger(L, index)) {
                out = data::Variant(static_cast<long long>(lua_tointeger(L, index)));
            } else {
                out = data::Variant(static_cast<double>(lua_tonumber(L, index)));
            }
            return true;
        case LUA_TSTRING: {
            size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            out = data::Variant(std::string(text, length));
            return true;
        }
        case LUA_TUSERDATA:
            if (ByteArray* bytes = toByteArray(L, index)) {
                out = data::Variant(*bytes);
                return true;
            }
            if (data::Record* record = toRecord(L, index)) {
                out = data::Variant(*record);
                return true;
            }
            return false;
        default:
            return false;
    }
}

ArgumentListEnd toArgumentLists(lua_State* L, int first,
                                std::vector<std::unique_ptr<VariantIO>>& out) {
    int top = lua_gettop(L);
    for (int index = first; index <= top; ++index) {
        switch (lua_type(L, index)) {
            case LUA_TBOOLEAN:
                out.push_back(std::make_unique<VariantIO>(lua_toboolean(L, index) != 0));
                continue;
            case LUA_TNUMBER:
                if (lua_isinteger(L, index)) {
                    out.push_back(std::make_unique<VariantIO>(
                        static_cast<long long>(lua_tointeger(L, index))));
                } else {
                    out.push_back(
                        std::make_unique<VariantIO>(static_cast<double>(lua_tonumber(L, index))));
                }
                continue;
            case LUA_TSTRING: {
                size_t length = 0;
                const char* text = lua_tolstring(L, index, &length);
                out.push_back(std::make_unique<VariantIO>(std::string(text, length)));
                continue;
            }
            case LUA_TUSERDATA:
                if (ByteArray* bytes = toByteArray(L, index)) {
                    out.push_back(std::make_unique<VariantIO>(*bytes));
                    continue;
                }
                if (data::Record* record = toRecord(L, index)) {
                    out.push_back(std::make_unique<VariantIO>(*record));
                    continue;
                }
                return ArgumentListEnd::Rejected;
            default:
                return ArgumentListEnd::Complete;  // the list ends before this value
        }
    }
    return ArgumentListEnd::Complete;
}

void registerRuntimeFunctions(const RuntimeFunctionEntry* entries, size_t count) {
    for (size_t i = 0; i < count; ++i) setRuntimeFunction(entries[i].name, entries[i].function);
}

}  // namespace kiv::lua
