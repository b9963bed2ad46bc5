/*
 * Keeps the process-wide registry of script types: method tables, the functions that fill them,
 * type openers and runtime functions. Other code registers at load time, and fillMethodTables then
 * fills the tables once, before the first state is built.
 */
#include "kiv/script/luamethods.h"

#include <mutex>

#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/luamachine.h"

namespace kiv::lua {

namespace {

struct MethodTables {
    std::map<std::string, MethodTable> methods;
    std::map<std::string, MethodFill> fills;
    std::map<std::string, lua_CFunction> openers;
    std::map<std::string, lua_CFunction> runtime;
};

// Created on first use, so static objects in other files can register in any order.
MethodTables& methodTables() {
    static MethodTables* all = new MethodTables;  // used by scripts until the process ends
    return *all;
}

// Fills every method table that is still empty, in the machine's order.
void fillAllMethodTables() {
    static const char* const kOrder[] = {"kiv.bytearray", "kiv.record", "kiv.table",
                                         "kiv.object",    "kiv.tree",   "kiv.field",
                                         "kiv.date",      "kiv.time",   "kiv.datetime"};
    for (const char* type : kOrder) {
        MethodTable& table = methodTables().methods[type];
        // A table that already has entries is left as it is.
        if (!table.empty()) continue;
        auto fill = methodTables().fills.find(type);
        // A registered fill wins over the one from ownMethodFill; with neither, the table stays
        // empty.
        if (fill != methodTables().fills.end() && fill->second) {
            fill->second(table);
        } else if (MethodFill own = ownMethodFill(type)) {
            own(table);
        }
    }
}

}  // namespace

// An unknown name creates an empty table. The reference stays valid, since std::map does not move
// its entries.
MethodTable& methodTable(const std::string& typeName) {
    return methodTables().methods[typeName];
}

void setMethodFill(const std::string& typeName, MethodFill fill) {
    methodTables().fills[typeName] = fill;
}

// Runs once per process, so a fill registered afterwards is not used.
void fillMethodTables() {
    static std::once_flag once;
    std::call_once(once, fillAllMethodTables);
}

void setTypeOpener(const std::string& typeName, lua_CFunction open) {
    methodTables().openers[typeName] = open;
}

// A registered opener comes first, so setTypeOpener can replace a built-in one.
lua_CFunction typeOpener(const std::string& typeName) {
    auto it = methodTables().openers.find(typeName);
    if (it != methodTables().openers.end()) return it->second;
    if (lua_CFunction own = ownTypeOpener(typeName)) return own;
    return hostTypeOpener(typeName);
}

void setRuntimeFunction(const std::string& name, lua_CFunction function) {
    methodTables().runtime[name] = function;
}

const std::map<std::string, lua_CFunction>& runtimeFunctions() {
    return methodTables().runtime;
}

}  // namespace kiv::lua
