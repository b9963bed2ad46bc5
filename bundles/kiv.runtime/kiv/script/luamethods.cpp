#include "kiv/script/luamethods.h"

#include <mutex>

#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/luamachine.h"

namespace kiv::lua {

namespace {

struct Tables {
    std::map<std::string, MethodTable> methods;
    std::map<std::string, MethodFill> fills;
    std::map<std::string, lua_CFunction> openers;
    std::map<std::string, lua_CFunction> runtime;
};

Tables& tables() {
    static Tables* all = new Tables;  // used by scripts until the process ends
    return *all;
}

// Fills every method table that is still empty, in the machine's order.
void fillAllMethodTables() {
    static const char* const kOrder[] = {"kiv.bytearray", "kiv.record", "kiv.table",
                                         "kiv.object",    "kiv.tree",   "kiv.field",
                                         "kiv.date",      "kiv.time",   "kiv.datetime"};
    for (const char* type : kOrder) {
        MethodTable& table = tables().methods[type];
        if (!table.empty()) continue;
        auto fill = tables().fills.find(type);
        if (fill != tables().fills.end() && fill->second) {
            fill->second(table);
        } else if (MethodFill own = ownMethodFill(type)) {
            own(table);
        }
    }
}

}  // namespace

MethodTable& methodTable(const std::string& typeName) {
    return tables().methods[typeName];
}

void setMethodFill(const std::string& typeName, MethodFill fill) {
    tables().fills[typeName] = fill;
}

void fillMethodTables() {
    static std::once_flag once;
    std::call_once(once, fillAllMethodTables);
}

void setTypeOpener(const std::string& typeName, lua_CFunction open) {
    tables().openers[typeName] = open;
}

lua_CFunction typeOpener(const std::string& typeName) {
    auto it = tables().openers.find(typeName);
    if (it != tables().openers.end()) return it->second;
    if (lua_CFunction own = ownTypeOpener(typeName)) return own;
    return hostTypeOpener(typeName);
}

void setRuntimeFunction(const std::string& name, lua_CFunction function) {
    tables().runtime[name] = function;
}

const std::map<std::string, lua_CFunction>& runtimeFunctions() {
    return tables().runtime;
}

}  // namespace kiv::lua
