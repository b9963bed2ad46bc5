/*
 * Wraps the calls the designers make on the workbench, its perspectives and their resources. The
 * functions keep no state: they cast the component they are given to the interface they need, and
 * a failed cast yields null, false flags or a fixed answer rather than an error. Menu and tool-bar
 * definitions are made from the resource that perspectiveResource() returns.
 */
#include "kiv.pxl/applicationsteps.h"

#include "kiv.gui/menu/iresource.h"
#include "kiv.pxl/execactions.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"

namespace kiv::pxl {

bool connectEditorChanged(IComponent* workbench, IComponent* listener) {
    return connectSignal(workbench, EventId(kEditorChangedSignal, kEditorChangedKey), listener,
                         "onEditorChanged", false);
}

void readEditorChanges(IComponent* workbench, bool& anyChanged, bool& currentChanged) {
    auto* typed = workbench::IWorkbench::cast(workbench);
    // These defaults stand when the cast fails: a count of 0 and an invalid feature make both
    // flags false.
    int changed = 0;
    Feature current(kEditorFeature, nullptr);
    if (typed != nullptr) {
        typed->getChangedEditorCount(changed);
        typed->getCurrentEditor(current);
    }
    anyChanged = changed > 0;
    if (!current.isValid()) {
        currentChanged = false;
        return;
    }
    // The answer goes into a local first, so a failed call cannot disturb the caller's
    // currentChanged.
    bool editorChanged = false;
    if (callProcedure(current.component(), "getChanged", editorChanged) == RESULT_OK) {
        currentChanged = editorChanged;
    }
}

bool closesCurrentEditor(IComponent* workbench, IComponent* closing) {
    if (closing == nullptr) return true;
    auto* typed = workbench::IWorkbench::cast(workbench);
    Feature current;
    // A workbench that cannot name its current editor is treated as having none, so the views let
    // go.
    if (typed == nullptr || typed->getCurrentEditor(current) != RESULT_OK) return true;
    // With A current, closing A gives true and closing B gives false, so the views stay on A.
    return current.component() == nullptr || current.component() == closing;
}

IComponent* perspectiveResource(IComponent* perspective) {
    auto* typed = workbench::IPerspective::cast(perspective);
    return typed != nullptr ? typed->resource() : nullptr;
}

gui::IMenuDefine* createMenuDefine(IComponent* resource) {
    auto* typed = gui::IResource::cast(resource);
    IComponent* made = nullptr;
    if (typed == nullptr || typed->createMenuDefine(std::string(), made) != RESULT_OK) {
        return nullptr;
    }
    return gui::IMenuDefine::cast(made);
}

gui::IToolBarDefine* createToolBarDefine(IComponent* resource, const std::string& name) {
    auto* typed = gui::IResource::cast(resource);
    IComponent* made = nullptr;
    if (typed == nullptr || typed->createToolBarDefine(name, made) != RESULT_OK) return nullptr;
    auto* toolBar = gui::IToolBarDefine::cast(made);
    // Callers add their buttons to an empty bar, whatever the resource put into the definition.
    if (toolBar != nullptr) toolBar->clear();
    return toolBar;
}

void addPerspectiveActions(IComponent* perspective, IComponent* const* actions, int count,
                           IComponent* owner) {
    // The array must hold at least count entries; a count of 0 or less adds nothing.
    for (int i = 0; i < count; ++i) addPerspectiveAction(perspective, actions[i], owner);
}

}  // namespace kiv::pxl
