/*
 * Wraps named kpc calls: slot 0 of the argument array carries the argument count, and the slots
 * after it point at the caller's variables.
 */
#include "kiv.workbench/procedurecalls.h"

#include "kiv.workbench/iapplication.h"
#include "kiv/component/feature.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kiv::workbench {

RESULT callWithoutArguments(IComponent* component, const char* procedure) {
    if (component == nullptr) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(0)};
    return component->kpc(procedure, args);
}

RESULT callWithoutArguments(Feature& feature, const char* procedure) {
    if (!feature.isValid()) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(0)};
    return feature.kpc(procedure, args);
}

bool editorChanged(Feature& editor) {
    if (!editor.isValid()) return false;
    // The callee writes through the pointer in slot 1. Starting from false and testing the result
    // first means a failed call counts as unchanged.
    bool changed = false;
    void* args[] = {ProcArgs::countSlot(1), &changed};
    return editor.kpc("getChanged", args) == RESULT_OK && changed;
}

bool saveEditor(Feature& editor) {
    return callWithoutArguments(editor, "save") == RESULT_OK;
}

std::string applicationIdOf(IComponent* application) {
    std::string id;
    IApplication* typed = IApplication::cast(application);
    // A failing getId may already have written to the string, hence the clear.
    if (typed == nullptr || typed->getId(id) != RESULT_OK) id.clear();
    return id;
}

}  // namespace kiv::workbench
