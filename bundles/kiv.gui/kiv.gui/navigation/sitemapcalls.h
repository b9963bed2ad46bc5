#pragma once
// Calls by name between the site-map window, its modules and the components plugged into its
// owner: the procedure gets the addresses of the arguments; a missing receiver is not called.

#include <string>

#include "kiv/component/component.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/log/log.h"

class QWidget;

namespace kiv::gui::sitemap {

template <class... Args>
RESULT call(IComponent* receiver, const char* procedure, Args&... args) {
    if (receiver == nullptr) return RESULT_NONE;
    void* slots[] = {ProcArgs::countSlot(sizeof...(Args)), static_cast<void*>(&args)...};
    return receiver->kpc(procedure, slots);
}

// The component in the module's "scene" plug, or null.
IComponent* sceneOf(IComponent* module);
// The module's UI view: the "scene" plug's widget when that component is a UI view.
QWidget* viewOf(IComponent* module);

// A log line at level 3 with the window's origin prefix.
void log(const wchar_t* channel, int line, const std::wstring& text);

// "sitemap" is scope 1, "global" 2, anything else 0.
int scopeOf(const std::string& cached);

// The narrow text "id" when the value is stored as a narrow text.
bool exactId(const data::Record& item, std::string& out);

}  // namespace kiv::gui::sitemap
