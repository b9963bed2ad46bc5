#pragma once
// The common scheme of script value types: the process-wide library registry, the method table
// of each type and the shared parts of every type's metamethods.

#include <lua.hpp>

#include <QString>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kivcommon/api.h"

namespace kx {
class IValue;
}

namespace lua {

// One entry of a type's method table. A property runs at once when its name is read (p.x); a
// method is handed out as a closure bound to the value (p.setX).
struct ScriptMethod {
    lua_CFunction function = nullptr;
    bool isProperty = false;
};

// The methods of one script type by name, compared bytewise; owns its entries.
class KIV_API ScriptMethodTable {
public:
    explicit ScriptMethodTable(std::string typeName);
    ~ScriptMethodTable();
    ScriptMethodTable(const ScriptMethodTable&) = delete;
    ScriptMethodTable& operator=(const ScriptMethodTable&) = delete;

    // Adds or replaces an entry.
    void add(const std::string& name, lua_CFunction function, bool isProperty);
    const ScriptMethod* find(const std::string& name) const;
    const std::string& typeName() const { return typeName_; }
    const std::map<std::string, ScriptMethod*>& methods() const { return methods_; }

private:
    std::map<std::string, ScriptMethod*> methods_;
    std::string typeName_;
};

// Registers a library opener under a name; a name already present gets the new opener.
KIV_API void registerScriptLibrary(const std::string& name, lua_CFunction opener);
// The registered libraries in the registry's (bytewise name) order.
KIV_API std::vector<std::pair<std::string, lua_CFunction>> scriptLibraries();
// Opens every registered library as a global of its name (luaL_requiref), in registry order.
KIV_API void openScriptLibraries(lua_State* state);

// The userdata block of a value type: one counted reference to a value.
struct ValueUserdata {
    kx::IValue* value = nullptr;
};

// Pushes a new userdata referring to value with the metatable typeName. With addRef the value
// gets a new reference; without, the userdata takes over the caller's reference. A null value
// pushes nil.
void pushValueUserdata(lua_State* state, kx::IValue* value, const char* typeName, bool addRef);

// The receiver of a method: upvalue 1 when it is a userdata (a bound method, first argument at
// 1), else the userdata at index 1 (first argument at 2). Raises the argument error for a
// receiver of another type.
ValueUserdata* checkSelf(lua_State* state, const char* typeName, int* firstArgument);

// The value of a userdata of the given type at index, or null when it is not one.
KIV_API kx::IValue* testValue(lua_State* state, int index, const char* typeName);

// __gc of every value type: drops the userdata's reference.
int collectValue(lua_State* state);

// __index dispatch with the value at 1 and the key at 2: a property runs at once, a method is
// returned bound to the value, anything else raises "invalid function <type>.<key>".
// Callers check the receiver and the key kind first (the messages differ per type).
int dispatchIndex(lua_State* state, const ScriptMethodTable& table, const char* key);

// Raises a script error carrying the message alone, without a position prefix; never returns.
int raiseError(lua_State* state, const std::string& message);

// How a type's __index treats its key before the lookup.
enum class IndexKey {
    String,          // string or number passes, then a string is required (argument error)
    StringOrNumber,  // string or number; a number is looked up as its text
    CheckedString,   // a string, else the argument error
    StrictString,    // a string, else the invalid-key error
    StringElseNil,   // a string, else no result
};

// The common __index of a value type: the receiver at 1 must be of the table's type ("must be a
// <type>."), the key at 2 is checked by rule (invalidKey is the message for a wrong key), then
// dispatchIndex.
int indexValue(lua_State* state, const ScriptMethodTable& table, IndexKey rule,
               const char* invalidKey);

// An integer constant of a type's module table.
struct ScriptConstant {
    const char* name;
    lua_Integer value;
};

// The opener of a value type: the metatable typeName with the metamethods, and the returned
// module table with the module functions and the constants (both lists end with a null name).
int openValueType(lua_State* state, const char* typeName, const luaL_Reg* metamethods,
                  const luaL_Reg* functions, const ScriptConstant* constants = nullptr);

// Pushes text as UTF-8; returns 1.
int pushText(lua_State* state, const QString& text);

// Argument reading. A number is the Lua type number only (numeric strings do not count).
inline bool isNumber(lua_State* state, int index) {
    return lua_type(state, index) == LUA_TNUMBER;
}
// lua_tointegerx saturated to the int range: 0 for a value without an exact integer.
int toInt(lua_State* state, int index);
// lua_tonumberx: 0 for a value that is neither a number nor a numeric string.
double toReal(lua_State* state, int index);

// The payload of a value of class V held by block, or null when it holds none or another class.
template <class V>
typename V::Payload* payloadOf(const ValueUserdata* block) {
    auto* value = block ? dynamic_cast<V*>(block->value) : nullptr;
    return value ? &value->payload() : nullptr;
}

// The payload of the userdata typeName at index; raises the argument error for anything else.
template <class V>
typename V::Payload* checkPayload(lua_State* state, int index, const char* typeName) {
    return payloadOf<V>(static_cast<ValueUserdata*>(luaL_checkudata(state, index, typeName)));
}

// The payload of the userdata typeName at index, or null when it is not one.
template <class V>
typename V::Payload* testPayload(lua_State* state, int index, const char* typeName) {
    return payloadOf<V>(static_cast<ValueUserdata*>(luaL_testudata(state, index, typeName)));
}

// The payload of a method's receiver (see checkSelf).
template <class V>
typename V::Payload* selfPayload(lua_State* state, const char* typeName, int* firstArgument) {
    return payloadOf<V>(checkSelf(state, typeName, firstArgument));
}

// Pushes a new value of class V owning a copy of payload.
template <class V>
void pushCopy(lua_State* state, const typename V::Payload& payload, const char* typeName) {
    pushValueUserdata(state, new V(payload), typeName, false);
}

// Pushes value shared when it is of class V (see pushValueUserdata); nil otherwise.
template <class V>
void pushShared(lua_State* state, kx::IValue* value, bool addRef, const char* typeName) {
    if (dynamic_cast<V*>(value)) {
        pushValueUserdata(state, value, typeName, addRef);
    } else {
        lua_pushnil(state);
    }
}

}  // namespace lua
