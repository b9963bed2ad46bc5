#pragma once
// Script value type Data: handles on nodes of kx::Data trees.

#include <lua.hpp>

#include <string>

#include "kivcommon/api.h"

namespace kx {
class Data;
class IValue;
}  // namespace kx

namespace lua {

constexpr const char kDataType[] = "Data";

// The node of the Data at index; raises the argument error for anything else. A handle whose
// node was removed reads as the nil node.
KIV_API kx::Data* checkData(lua_State* state, int index);
// Pushes a new handle bound to node (the nil node when node is null or not valid); no copy.
KIV_API void pushData(lua_State* state, kx::Data* node);
// Shares value when it is a kx::ValueData (a new reference with addRef, else the caller's
// reference is taken over); nil for anything else, taking no reference.
KIV_API void pushDataValue(lua_State* state, kx::IValue* value, bool addRef);
// A new reference to a kx::ValueData for the Data at index (the caller drops it with dec()), or
// null when it is no Data. A handle on a whole tree gives its shared value; a handle on a node
// inside a tree gives a value owning a copy of the node, which cannot outlive the node. A handle
// whose node was removed is first rebound to the nil node: read Data userdata through this.
KIV_API kx::IValue* toDataValue(lua_State* state, int index);

// Resolves a file name given to a script (8-bit text; a leading resource alias ":name/...")
// to a path inside the resource root, an alias folder or the configuration folder. False for
// a name that leads anywhere else. forWrite allows a file that does not exist yet.
bool resolveScriptFile(const std::string& name, bool forWrite, std::wstring& out);

}  // namespace lua
