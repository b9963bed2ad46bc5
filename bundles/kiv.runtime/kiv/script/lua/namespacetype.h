#pragma once
// The Lua type "kiv.ns": dotted ids built one key at a time, and the components plugged into a
// component's plug slots.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv {
class ComponentWeakRef;
class IComponent;
}  // namespace kiv

namespace kiv::lua {

extern const char* const kNamespaceType;  // "kiv.ns"

// The payload of a namespace value, owned by it.
struct Namespace {
    enum Kind : int32_t { Name = 0, PlugSlot = 1, PlugSlots = 2 };

    int32_t kind = Name;
    std::string fullName;                   // a dotted id for Name; empty for the plug kinds
    ComponentWeakRef* component = nullptr;  // counted; empty for Name
};

// Pushes a new namespace value; `component` is held weakly (ignored for Name).
void pushNamespace(lua_State* L, Namespace::Kind kind, const std::string& fullName,
                   IComponent* component = nullptr);
// Pushes a new namespace value of kind Name.
KIV_API void pushNameNamespace(lua_State* L, const std::string& fullName);
// The payload of a "kiv.ns" value, or null.
Namespace* toNamespace(lua_State* L, int index);

// The key rule of the look-ups of "kiv.ns" and "kiv.module": false for a key that is neither a
// string nor a number; a number key raises the argument type error (a string is expected).
bool lookupKey(lua_State* L, int index, std::string& out);

// Registers the "kiv.ns" metatable and leaves it on the stack.
int openNamespaceType(lua_State* L);

}  // namespace kiv::lua
