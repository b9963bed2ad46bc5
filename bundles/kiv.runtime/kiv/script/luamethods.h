#pragma once
// Process-wide tables through which the script machine opens the runtime's Lua types and finds
// their methods and the runtime functions of the global "kiv".

#include <map>
#include <string>

#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv::lua {

// Method name -> native function of one Lua type.
using MethodTable = std::map<std::string, lua_CFunction>;

// The method table of a Lua type ("kiv.record", "kiv.bytearray", ...); made empty on first use.
KIV_API MethodTable& methodTable(const std::string& typeName);

// A function that fills a type's method table (called only while the table is empty).
using MethodFill = void (*)(MethodTable& table);
// Sets the fill operation of a type whose methods live with the type ("kiv.table",
// "kiv.object", "kiv.tree", "kiv.date", "kiv.time", "kiv.datetime").
KIV_API void setMethodFill(const std::string& typeName, MethodFill fill);
// Fills every method table that is still empty, in the machine's order; once per process.
KIV_API void fillMethodTables();

// Sets the opening function of a Lua type ("kiv.ns", "kiv.rt", "kiv.member", "kiv.component",
// "kiv.module", ...); the machine requires each one into every new state.
void setTypeOpener(const std::string& typeName, lua_CFunction open);
KIV_API lua_CFunction typeOpener(const std::string& typeName);

// Sets a function of the runtime table behind the global "kiv" of every later script.
KIV_API void setRuntimeFunction(const std::string& name, lua_CFunction function);
// The runtime functions registered so far.
const std::map<std::string, lua_CFunction>& runtimeFunctions();

}  // namespace kiv::lua
