#pragma once
// The methods of the script types "kiv.object" and "kiv.field", the module function
// bobject.new, and their text forms and collection.

#include <string>

#include "kiv/script/luamethods.h"
#include "lua.hpp"

namespace kiv {
class BTable;
}

namespace kiv::lua {

// Pushes a new "kiv.object" bound to the table's data and the id.
void pushObject(lua_State* L, const BTable& table, const std::string& id);

// bobject.new(): an unbound object.
int newObject(lua_State* L);
// "bobject[table(<table name>).<id>]".
int objectToString(lua_State* L);
// Frees the object; its table data lives on while other handles hold it.
int objectGc(lua_State* L);
void fillObjectMethods(MethodTable& table);

// "bfield[<object id>]".
int fieldToString(lua_State* L);
int fieldGc(lua_State* L);
void fillFieldMethods(MethodTable& table);

}  // namespace kiv::lua
