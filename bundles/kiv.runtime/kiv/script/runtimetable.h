#pragma once
// The table behind a script's global "kiv": runtime functions by name and integer constants.

#include <cstdint>
#include <map>
#include <string>

#include "lua.hpp"

namespace kiv::lua {

// The registry field that holds the state's runtime table as a light handle.
extern const char* const kRuntimeTableKey;

// One per script; the global "kiv" is a light handle on it with the metatable "kiv.rt".
struct RuntimeTable {
    std::map<std::string, lua_CFunction> functions;
    std::string prefix = "kiv";
    std::map<std::string, int32_t> constants;

    // Filled with the registered runtime functions, the record and byte-array constructors and
    // the constants.
    void fill();
    // Pushes the function or constant of that name and answers true; false, pushing nothing,
    // for another name.
    bool pushMember(lua_State* L, const std::string& name) const;
    // Registers the "kiv.rt" metatable when missing; leaves the stack as it was.
    static void ensureMetatable(lua_State* L);
};

}  // namespace kiv::lua
