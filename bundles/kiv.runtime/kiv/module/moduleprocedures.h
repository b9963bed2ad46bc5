#pragma once
// The procedures every module answers itself, before any mapping of its interface.

#include <string>

namespace newmodule {

enum class ModuleProcedure {
    None,
    GetComponentByPath,
    ActiveModule,
    RunModule,
    SetSaveStatus,
    GetSaveStatus,
    GetMemberNames,
    GetMemberByName,
};

// Which of the module's own procedures the name is; None for any other name.
inline ModuleProcedure moduleProcedureOf(const std::string& name) {
    // Told apart by length first: the look-up runs on every call of a module procedure.
    switch (name.size()) {
        case 18:
            return name == "getComponentByPath" ? ModuleProcedure::GetComponentByPath
                                                : ModuleProcedure::None;
        case 12:
            return name == "activeModule" ? ModuleProcedure::ActiveModule : ModuleProcedure::None;
        case 9:
            return name == "runModule" ? ModuleProcedure::RunModule : ModuleProcedure::None;
        case 13:
            if (name == "setSaveStatus") return ModuleProcedure::SetSaveStatus;
            return name == "getSaveStatus" ? ModuleProcedure::GetSaveStatus : ModuleProcedure::None;
        case 14:
            return name == "getMemberNames" ? ModuleProcedure::GetMemberNames
                                            : ModuleProcedure::None;
        case 15:
            return name == "getMemberByName" ? ModuleProcedure::GetMemberByName
                                             : ModuleProcedure::None;
        default:
            return ModuleProcedure::None;
    }
}

}  // namespace newmodule
