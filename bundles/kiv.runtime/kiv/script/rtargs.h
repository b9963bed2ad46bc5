#pragma once
// Argument rules shared by the runtime functions of the script global "kiv".

#include <memory>
#include <string>
#include <vector>

#include "lua.hpp"

namespace kiv {
class IComponent;
class VariantIO;
namespace data {
class Variant;
}
}  // namespace kiv

namespace kiv::lua {

// Component argument: null for a value that is not a userdata; a "kiv.module" or
// "kiv.component" value gives its live component; any other userdata, or a component that is
// gone, raises "invalid record object" for the argument.
IComponent* argComponent(lua_State* L, int index);

// Name argument: a string, a number (converted in place) or a "kiv.ns" value (its full name);
// false for any other value. A userdata of another type raises the "kiv.ns" type error.
bool argName(lua_State* L, int index, std::string& out);

// Text argument: a string or a number; false for any other value.
bool argText(lua_State* L, int index, std::string& out);

// Optional flag argument: a boolean gives its truth, anything else the default.
bool argFlag(lua_State* L, int index, bool fallback);

// The run-later value rule: a boolean, integer, float, string, byte array or record becomes a
// variant; false for any other value.
bool toRunLaterValue(lua_State* L, int index, data::Variant& out);

// How reading procedure arguments from the stack ended.
enum class ArgumentListEnd { Complete, Rejected };

// Converts the values from `first` on into argument lists until the first value of another
// kind: nil, a table, a function or a light userdata ends the list; a full userdata of an
// unknown type rejects the whole call.
ArgumentListEnd toArgumentLists(lua_State* L, int first,
                                std::vector<std::unique_ptr<VariantIO>>& out);

// Registers the functions with the runtime table of every later script.
struct RuntimeFunctionEntry {
    const char* name;
    lua_CFunction function;
};
void registerRuntimeFunctions(const RuntimeFunctionEntry* entries, size_t count);

}  // namespace kiv::lua

namespace kiv::lua {

// Pushes a new namespace value ("kiv.ns") of kind Name with the full name; installed by the
// namespace type. Without one, unknown names of the runtime value give nil.
using NamespacePusher = void (*)(lua_State* L, const std::string& fullName);
void setNamespacePusher(NamespacePusher pusher);

// The opener of "kiv.rt": the metatable with "__index", "__tostring" and "__gc".
int openRuntimeType(lua_State* L);

}  // namespace kiv::lua
