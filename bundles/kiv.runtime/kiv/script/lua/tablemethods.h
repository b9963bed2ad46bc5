#pragma once
// The methods of the script type "kiv.table", its module function btable.new and its text and
// length metamethods.

#include "kiv/script/luamethods.h"
#include "lua.hpp"

namespace kiv::lua {

// btable.new([true], [name]): an empty handle, or with true a handle owning new table data.
int newTable(lua_State* L);
// "BTable[<meta id>] count: <count>\n".
int tableToString(lua_State* L);
// The number of objects.
int tableLength(lua_State* L);
// The object at a number key as a "kiv.object", or nil (argument 1 the table, 2 the key).
int tableObjectAt(lua_State* L);
void fillTableMethods(MethodTable& table);

}  // namespace kiv::lua
