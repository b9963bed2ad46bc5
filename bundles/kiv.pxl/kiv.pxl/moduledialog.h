#pragma once
// A UI module shown as a modal dialog: its plug "scene" as the GUI bundle's UI view.

#include <string>

namespace kiv {
class IComponent;
}

namespace kiv::pxl {

// Titles the module's view (unless `title` is null) and shows it modally. False when the module
// has no UI view; otherwise `result` is the dialog's result (1 accepted).
bool execModuleDialog(IComponent* module, const std::wstring* title, int& result);
// Ends the module's shown dialog with `result`; false when the module has no UI view.
bool closeModuleDialog(IComponent* module, int result);
// Whether the module's "scene" is a UI view.
bool hasModuleView(IComponent* module);

}  // namespace kiv::pxl
