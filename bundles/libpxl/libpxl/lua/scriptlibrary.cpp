#include "lua/scriptlibrary.h"

#include <climits>

#include "kx/value/ivalue.h"

namespace lua {

namespace {

std::map<std::string, lua_CFunction>& libraryRegistry() {
    // Filled by static initialisers of the library; lives as long as the library.
    static std::map<std::string, lua_CFunction> registry;
    return registry;
}

}  // namespace

ScriptMethodTable::ScriptMethodTable(std::string typeName) : typeName_(std::move(typeName)) {}

ScriptMethodTable::~ScriptMethodTable() {
    for (auto& entry : methods_) delete entry.second;
}

void ScriptMethodTable::add(const std::string& name, lua_CFunction function, bool isProperty) {
    ScriptMethod*& slot = methods_[name];
    if (!slot) slot = new ScriptMethod;
    slot->function = function;
    slot->isProperty = isProperty;
}

const ScriptMethod* ScriptMethodTable::find(const std::string& name) const {
    auto found = methods_.find(name);
    return found == methods_.end() ? nullptr : found->second;
}

void registerScriptLibrary(const std::string& name, lua_CFunction opener) {
    libraryRegistry()[name] = opener;
}

std::vector<std::pair<std::string, lua_CFunction>> scriptLibraries() {
    const auto& registry = libraryRegistry();
    return {registry.begin(), registry.end()};
}

void openScriptLibraries(lua_State* state) {
    for (const auto& library : scriptLibraries()) {
        luaL_requiref(state, library.first.c_str(), library.second, 1);
        lua_pop(state, 1);
    }
}

void pushValueUserdata(lua_State* state, kx::IValue* value, const char* typeName, bool addRef) {
    if (!value) {
        lua_pushnil(state);
        return;
    }
    ValueUserdata* block = nullptr;
    try {
        block = static_cast<ValueUserdata*>(lua_newuserdata(state, sizeof(ValueUserdata)));
    } catch (...) {
        // Out of memory: the reference handed over must not leak.
        if (!addRef) value->dec();
        throw;
    }
    block->value = value;
    if (addRef) value->inc();
    luaL_setmetatable(state, typeName);
}

ValueUserdata* checkSelf(lua_State* state, const char* typeName, int* firstArgument) {
    if (lua_type(state, lua_upvalueindex(1)) == LUA_TUSERDATA) {
        if (firstArgument) *firstArgument = 1;
        return static_cast<ValueUserdata*>(luaL_checkudata(state, lua_upvalueindex(1), typeName));
    }
    if (firstArgument) *firstArgument = 2;
    return static_cast<ValueUserdata*>(luaL_checkudata(state, 1, typeName));
}

kx::IValue* testValue(lua_State* state, int index, const char* typeName) {
    auto* block = static_cast<ValueUserdata*>(luaL_testudata(state, index, typeName));
    return block ? block->value : nullptr;
}

int collectValue(lua_State* state) {
    auto* block = static_cast<ValueUserdata*>(lua_touserdata(state, 1));
    if (block && block->value) {
        kx::IValue* value = block->value;
        block->value = nullptr;
        value->dec();
    }
    return 0;
}

int dispatchIndex(lua_State* state, const ScriptMethodTable& table, const char* key) {
    if (const ScriptMethod* method = table.find(key)) {
        if (method->isProperty) {
            // A property that answers nothing counts as not found.
            int results = method->function(state);
            if (results > 0) return results;
        } else {
            lua_pushvalue(state, 1);
            lua_pushcclosure(state, method->function, 1);
            return 1;
        }
    }
    return raiseError(state, "invalid function " + table.typeName() + "." + key);
}

int raiseError(lua_State* state, const std::string& message) {
    lua_pushlstring(state, message.data(), message.size());
    return lua_error(state);
}

int indexValue(lua_State* state, const ScriptMethodTable& table, IndexKey rule,
               const char* invalidKey) {
    const std::string& typeName = table.typeName();
    if (!luaL_testudata(state, 1, typeName.c_str())) {
        const std::string message = "must be a " + typeName + ".";
        return luaL_argerror(state, 1, message.c_str());
    }
    const int keyType = lua_type(state, 2);
    switch (rule) {
        case IndexKey::String:
            if (!lua_isstring(state, 2)) return raiseError(state, invalidKey);
            luaL_checktype(state, 2, LUA_TSTRING);
            break;
        case IndexKey::StringOrNumber:
            if (!lua_isstring(state, 2)) return raiseError(state, invalidKey);
            break;
        case IndexKey::CheckedString:
            luaL_checktype(state, 2, LUA_TSTRING);
            break;
        case IndexKey::StrictString:
            if (keyType != LUA_TSTRING) return raiseError(state, invalidKey);
            break;
        case IndexKey::StringElseNil:
            if (keyType != LUA_TSTRING) return 0;
            break;
    }
    // A number key is looked up as its text; the copy keeps the stack as the property expects.
    size_t length = 0;
    const char* key = nullptr;
    if (keyType == LUA_TSTRING) {
        key = lua_tolstring(state, 2, &length);
    } else {
        lua_pushvalue(state, 2);
        key = lua_tolstring(state, -1, &length);
        const std::string text(key, length);
        lua_pop(state, 1);
        return dispatchIndex(state, table, text.c_str());
    }
    return dispatchIndex(state, table, key);
}

int openValueType(lua_State* state, const char* typeName, const luaL_Reg* metamethods,
                  const luaL_Reg* functions, const ScriptConstant* constants) {
    luaL_newmetatable(state, typeName);
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
    luaL_setfuncs(state, metamethods, 0);
    lua_pop(state, 1);

    int functionCount = 0;
    for (const luaL_Reg* f = functions; f && f->name; ++f) ++functionCount;
    int constantCount = 0;
    for (const ScriptConstant* c = constants; c && c->name; ++c) ++constantCount;
    luaL_checkversion(state);
    lua_createtable(state, 0, functionCount + constantCount);
    if (functions) luaL_setfuncs(state, functions, 0);
    for (const ScriptConstant* c = constants; c && c->name; ++c) {
        lua_pushinteger(state, c->value);
        lua_setfield(state, -2, c->name);
    }
    return 1;
}

int pushText(lua_State* state, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    lua_pushlstring(state, utf8.constData(), static_cast<size_t>(utf8.size()));
    return 1;
}

int toInt(lua_State* state, int index) {
    const lua_Integer value = lua_tointegerx(state, index, nullptr);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double toReal(lua_State* state, int index) {
    return lua_tonumberx(state, index, nullptr);
}

}  // namespace lua
