#pragma once
// What Object handles and the `this` table share: text arguments, signals, submitted values and
// calls of class methods.

#include <lua.hpp>

#include <string>

#include "kx/value/parametertable.h"

namespace kx {
class DbObject;
}

namespace lua {

// Parameter flags of a method definition: bit 1 marks an output, the property's array bit a list.
inline bool parameterIsOutput(const kx::ParameterTable::Item& item) {
    return (item.access & kx::ParameterTable::AccessTrailing) != 0;
}
inline bool parameterIsArray(const kx::ParameterTable::Item& item) {
    return (item.access & kx::ParameterTable::Property::AccessArray) != 0;
}

// A text argument: a string, or a number as its text (the stack is left as it was); false for
// anything else.
bool textArgument(lua_State* state, int index, std::string& out);

enum class LinkKind { Signal, Delegate };

// connectSignal / setDelegate with (name, target handle or `this`, slot or method) from index
// first; false without an object, a name or a live target.
bool linkTarget(lua_State* state, kx::DbObject* object, int first, LinkKind kind);

// Emits the signal with the values from index first to the top as its arguments; false when a
// value cannot be converted or nothing took the signal.
bool sendSignalWith(lua_State* state, kx::DbObject* object, const std::string& signal, int first);

// submit(name, value) with the name at index first: no value submits the nil variable, a
// boolean, number or string is submitted, anything else is skipped (true). False without an
// object or a name.
bool submitValue(lua_State* state, kx::DbObject* object, int first);

// Runs a class method with the call's arguments (from 1) converted to its parameters. Pushes
// 1 and the output values and answers their count on success; pushes false and answers 1 when
// an input argument does not convert (logged with the source path); answers -1, with nothing
// pushed, when the method failed.
int runClassMethod(lua_State* state, kx::DbObject* object, const kx::ParameterTable& definition,
                   const std::string& name, const char* source);

// The closure of a class method of a handle (upvalues: the handle, the method name).
int callObjectMethod(lua_State* state);

}  // namespace lua
