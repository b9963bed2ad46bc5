#pragma once
// The workbench application steps the designers share: the workbench's editor changes,
// views and document types registered from tables, views placed in the perspective, the
// perspective's menu and tool-bar definitions, actions handed to the perspective and found by id.

#include <string>

#include "kiv.gui/menu/idefines.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv/component/icomponent.h"

namespace kiv::pxl {

// The signal the workbench sends when an editor's changed state flips, its key, and the
// feature the workbench hands its editors in.
inline constexpr const char* kEditorChangedSignal = "kiv.workbench.signal.editor.changed";
inline constexpr const char* kEditorChangedKey = "~ZDkiv.workbench.feature.Editor";
inline constexpr const char* kEditorFeature = "kiv.workbench.feature.Editor";

// Connects the workbench's editor-changed signal to the listener's "onEditorChanged".
bool connectEditorChanged(IComponent* workbench, IComponent* listener);
// Reads from the workbench whether any editor is changed and whether the current one is (false
// without a current editor; left as it is when that editor does not answer). No workbench: no
// editors.
void readEditorChanges(IComponent* workbench, bool& anyChanged, bool& currentChanged);
// Whether the views that follow the current editor leave it as `closing` closes: true when
// `closing` is null (none is followed any more), is the workbench's current editor, or there is
// no current editor; false for an editor closed behind the current one.
bool closesCurrentEditor(IComponent* workbench, IComponent* closing);

// Registers each row's view (`guid`, `classId`) with the registry for `owner`; a row whose
// class is null is placed only, not registered.
template <class Rows>
void registerViews(workbench::ISharedRegistry& registry, const Rows& rows, IComponent* owner) {
    for (const auto& row : rows) {
        if (row.classId != nullptr) registry.registerView(row.guid, row.classId, owner);
    }
}

// Registers each row's document type (`type`, `editor`) with the registry for `owner`.
template <class Rows>
void registerDocumentTypes(workbench::ISharedRegistry& registry, const Rows& rows,
                           IComponent* owner) {
    for (const auto& row : rows) registry.registerDocumentType(row.type, row.editor, owner);
}

// Places each row's view (`guid`, `first`, `area`) in the perspective; nothing without one.
template <class Rows>
void placeViews(IComponent* perspective, const Rows& rows) {
    auto* typed = workbench::IPerspective::cast(perspective);
    if (typed == nullptr) return;
    for (const auto& row : rows) typed->addView(row.guid, row.first, row.area);
}

// The perspective's resource, or null.
IComponent* perspectiveResource(IComponent* perspective);
// A new menu definition of the resource, or null when it has none to give.
gui::IMenuDefine* createMenuDefine(IComponent* resource);
// A new, empty tool-bar definition `name` of the resource, or null.
gui::IToolBarDefine* createToolBarDefine(IComponent* resource, const std::string& name);

// Hands each of the `count` actions to the perspective, owned by `owner`.
void addPerspectiveActions(IComponent* perspective, IComponent* const* actions, int count,
                           IComponent* owner);

// The action whose row (`id`) has the id, from the actions made in the rows' order, or null.
template <class Rows>
IComponent* actionById(const Rows& rows, IComponent* const* actions, const std::string& id) {
    int i = 0;
    for (const auto& row : rows) {
        if (id == row.id) return actions[i];
        ++i;
    }
    return nullptr;
}

}  // namespace kiv::pxl
