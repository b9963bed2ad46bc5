#pragma once
// The designer signals sent through a sender's runtime data, and the resource a component
// keeps in its "resource" plug. Each emit function does nothing for a null sender.

#include <string>

namespace kiv {
class IComponent;
}

namespace kiv::gui {

void emitUiDesignerAdded(IComponent* sender, IComponent* item, const std::string& text);
void emitUiDesignerSelected(IComponent* sender, IComponent* item, const std::string& path);
void emitUiDesignerRenamed(IComponent* sender, IComponent* item, const std::string& oldPath,
                           const std::string& newPath);
// The "kiv.gui.IResource" in the component's "resource" plug; null when absent.
IComponent* resourceOf(IComponent* component);

}  // namespace kiv::gui
