#pragma once
// Conversion between the engine's variables and Lua values. Reference kinds are shared (the
// userdata and the variable hold the same kx::IValue), scalars are copied. None raises a Lua
// error.

#include <lua.hpp>

#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/value/parametertable.h"

namespace kx {
class Variable;
}

namespace lua {

// Pushes the variable read as the kind and array flag; false, with nothing pushed, when it
// has no script form (none, dataref, lists of data or curves, a value of another class).
KIV_API bool pushVariable(lua_State* state, kx::ParameterTable::Type type, bool array,
                          const kx::Variable& variable);

// Stores the value at index into the variable as the kind and array flag, marking it as output
// when asked; false, with the variable unchanged, when the value does not fit.
KIV_API bool toVariable(lua_State* state, int index, bool output, kx::ParameterTable::Type type,
                        bool array, kx::Variable& variable);

// Appends a variable made from the value at index by its own type; an unknown value appends an
// empty variable and answers false.
KIV_API bool appendVariable(lua_State* state, int index, std::vector<kx::Variable>& variables);

// Appends the values from index first to the top; nil, tables and functions are skipped, a
// refused userdata is logged and leaves an empty variable. False when a userdata was refused.
KIV_API bool appendVariables(lua_State* state, int first, std::vector<kx::Variable>& variables);

// The text of a string or number at index (bytes as they are), without turning a number on the
// stack into a string; empty for any other value.
std::string scriptText(lua_State* state, int index);

// The double truncated toward zero into out; false for NaN, infinities and values outside the
// 64-bit range, which have no integer.
KIV_API bool numberToInteger(double number, long long& out);

// The script type name of a kind's single values ("Point") or lists ("PointVector"); null for
// a kind without that form.
const char* scriptTypeName(kx::ParameterTable::Type type, bool array);

}  // namespace lua
