/*
 * Builds a Lua state for a module and loads the script types into it. createScript has the method
 * tables filled, then opens the libraries and types under the script lock, and last runs the
 * module's main text through a Script. The engine registers itself at load under the name "lua",
 * by which luaMachine finds it.
 */
#include "kiv/script/luamachine.h"

#include <string>

#include "kiv/data/record.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/luavalue.h"
#include "kiv/script/lua/moduletype.h"
#include "kiv/script/lua/namespacetype.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"
#include "kiv/script/scriptcomponent.h"

namespace kiv::lua {

namespace {

// The script modules every state requires, in order: global name and Lua type.
const struct {
    const char* global;
    const char* type;
} kModules[] = {
    {"ns", "kiv.ns"},         {"kiv", "kiv.rt"},           {"bytearray", "kiv.bytearray"},
    {"record", "kiv.record"}, {"Member", "kiv.member"},    {"component", "kiv.component"},
    {"module", "kiv.module"}, {"btable", "kiv.table"},     {"bobject", "kiv.object"},
    {"btree", "kiv.tree"},    {"bfield", "kiv.field"},     {"date", "kiv.date"},
    {"time", "kiv.time"},     {"datetime", "kiv.datetime"}};

// Registered when the runtime library loads.
struct MachineRegistration {
    MachineRegistration() { vm::registerVM(new VM); }
} machineRegistration;

}  // namespace

// The last place typeOpener looks, after registered openers and ownTypeOpener.
lua_CFunction hostTypeOpener(const std::string& typeName) {
    if (typeName == "kiv.component") return openComponentType;
    if (typeName == "kiv.member") return openMemberType;
    if (typeName == "kiv.module") return openModuleType;
    if (typeName == "kiv.ns") return openNamespaceType;
    return nullptr;
}

VM* luaMachine() {
    vm::IVM* machine = vm::findVM("lua");
    if (!machine) {
        vm::registerVM(new VM);
        machine = vm::findVM("lua");
    }
    // The cast relies on the engine registered as "lua" being a VM.
    return static_cast<VM*>(machine);
}

vm::IScript* VM::createScript(vm::IModule* module) {
    if (!module) return nullptr;
    fillMethodTables();
    const std::string chunkName = module->moduleId();
    std::string text;
    module->scriptRecord().getValueByName("main", text);  // no text: a script of built-ins only

    ScriptLockGuard hold;
    lua_State* L = luaL_newstate();
    if (!L) return nullptr;
    luaL_openlibs(L);
    for (const auto& entry : kModules) {
        lua_CFunction open = typeOpener(entry.type);
        // A type without an opener is skipped, so its global stays unset.
        if (!open) continue;
        // The final 1 also sets the global; the module is left on the stack, hence the pop.
        luaL_requiref(L, entry.global, open, 1);
        lua_pop(L, 1);
    }
    // The script's top-level code runs once the library table and the debug hook are in place.
    auto* script = new Script(L, this, module, scriptCount_ + 1);
    // The count rises only on success, so a failed script's number is used again: after two
    // scripts, a failing third and its successor both get 3.
    if (!script->runMainChunk(text, chunkName)) {
        delete script;
        return nullptr;
    }
    ++scriptCount_;
    return script;
}

}  // namespace kiv::lua
