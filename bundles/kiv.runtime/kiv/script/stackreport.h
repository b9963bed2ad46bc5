#pragma once
// The stack report of a stopped script thread: its call frames with their local values.

#include <string>

#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv::data {
class Record;
}

namespace kiv::lua {

class ILuaDebugThread;

// Builds the report of the thread's Lua thread and sends it to the debug front end.
void sendStackReport(ILuaDebugThread& thread, lua_Debug* stop);
// Builds the report record (and the duplicate-local warning text) without sending it.
void buildStackReport(lua_State* L, int breakLine, data::Record& report, std::string& warning);
// Appends the description of the table / userdata at the index, named `name`, to the parent.
void describeTable(lua_State* L, int index, const std::string& name, data::Record& parent);
void describeUserdata(lua_State* L, int index, const std::string& name, data::Record& parent);
// Appends the description of any Lua value.
KIV_API void describeValue(lua_State* L, int index, const std::string& name, data::Record& parent);

}  // namespace kiv::lua
