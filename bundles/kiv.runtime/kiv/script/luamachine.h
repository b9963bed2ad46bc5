#pragma once
// The process-wide Lua script engine: builds one Lua state per scripted module.

#include <cstdint>
#include <string>

#include "kiv/module/vm.h"
#include "kivcommon/api.h"
#include "lua.hpp"

namespace kiv::lua {

// The engine of kind "lua", registered in the engine registry when the runtime loads.
class KIV_API VM : public vm::IVM {
public:
    VM() = default;
    const std::string& name() const override { return name_; }
    vm::IScript* createScript(vm::IModule* module) override;
    void onScriptDestroyed(vm::IScript*) override {}

    uint64_t scriptCount() const { return scriptCount_; }

private:
    uint64_t scriptCount_ = 0;
    std::string name_ = "lua";
};

// The openers of the types the script host provides itself ("kiv.component", "kiv.member",
// "kiv.module", "kiv.ns"); null for other types.
lua_CFunction hostTypeOpener(const std::string& typeName);

// The registered engine (registered on first use when the runtime did not already).
KIV_API VM* luaMachine();

}  // namespace kiv::lua
