#include "lua/luafield.h"

#include <cstring>
#include <string>

#include "kx/value/parametertable.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

// The userdata block: the field copy it owns.
struct FieldUserdata {
    kx::IDataSource::Field* field = nullptr;
};

kx::IDataSource::Field* checkField(lua_State* state, int index) {
    auto* block = static_cast<FieldUserdata*>(luaL_checkudata(state, index, kFieldType));
    return block->field;
}

bool keyIs(const char* key, size_t length, const char* name) {
    return length == std::strlen(name) && std::memcmp(key, name, length) == 0;
}

int fieldIndex(lua_State* state) {
    const kx::IDataSource::Field* field = checkField(state, 1);
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    size_t length = 0;
    const char* key = lua_tolstring(state, 2, &length);
    if (field) {
        if (keyIs(key, length, "name")) {
            lua_pushlstring(state, field->name.data(), field->name.size());
        } else if (keyIs(key, length, "label")) {
            lua_pushlstring(state, field->label.data(), field->label.size());
        } else if (keyIs(key, length, "desc")) {
            lua_pushlstring(state, field->desc.data(), field->desc.size());
        } else if (keyIs(key, length, "type")) {
            lua_pushinteger(state, static_cast<lua_Integer>(field->type));
        } else if (keyIs(key, length, "minValue")) {
            lua_pushnumber(state, field->minValue);
        } else if (keyIs(key, length, "maxValue")) {
            lua_pushnumber(state, field->maxValue);
        } else if (keyIs(key, length, "minScale")) {
            lua_pushnumber(state, field->minScale);
        } else if (keyIs(key, length, "maxScale")) {
            lua_pushnumber(state, field->maxScale);
        } else if (keyIs(key, length, "format")) {
            lua_pushlstring(state, field->format.data(), field->format.size());
        } else if (keyIs(key, length, "isArray")) {
            lua_pushboolean(state, field->array);
        } else {
            return raiseError(state, "invalid function Field." + std::string(key, length));
        }
        return 1;
    }
    return raiseError(state, "invalid function Field." + std::string(key, length));
}

int fieldToString(lua_State* state) {
    const kx::IDataSource::Field* field = checkField(state, 1);
    std::string text = "DataSource::Field ";
    if (field) text += field->name;
    lua_pushlstring(state, text.data(), text.size());
    return 1;
}

int fieldCollect(lua_State* state) {
    auto* block = static_cast<FieldUserdata*>(luaL_testudata(state, 1, kFieldType));
    if (block) {
        delete block->field;
        block->field = nullptr;
    }
    return 0;
}

int openField(lua_State* state) {
    luaL_newmetatable(state, kFieldType);
    static const luaL_Reg metamethods[] = {{"__tostring", fieldToString},
                                           {"__index", fieldIndex},
                                           {"__gc", fieldCollect},
                                           {nullptr, nullptr}};
    luaL_setfuncs(state, metamethods, 0);
    lua_pop(state, 1);
    luaL_checkversion(state);
    lua_createtable(state, 0, 8);
    using T = kx::ParameterTable;
    static const std::pair<const char*, int> kinds[] = {
        {"TYPE_UNKNOW", 0},         {"TYPE_INT", T::TypeInt},          {"TYPE_REAL", T::TypeReal},
        {"TYPE_BOOL", T::TypeBool}, {"TYPE_STR", T::TypeString},       {"TYPE_TIME", T::TypeTime},
        {"TYPE_DATE", T::TypeDate}, {"TYPE_DATETIME", T::TypeDateTime}};
    for (const auto& kind : kinds) {
        lua_pushinteger(state, kind.second);
        lua_setfield(state, -2, kind.first);
    }
    return 1;
}

[[maybe_unused]] const bool fieldRegistered = [] {
    registerScriptLibrary(kFieldType, openField);
    return true;
}();

}  // namespace

void pushField(lua_State* state, kx::IDataSource::Field* field) {
    FieldUserdata* block = nullptr;
    try {
        block = static_cast<FieldUserdata*>(lua_newuserdata(state, sizeof(FieldUserdata)));
    } catch (...) {
        delete field;
        throw;
    }
    block->field = field;
    luaL_setmetatable(state, kFieldType);
}

}  // namespace lua
