#pragma once
// The designer signals sent through a sender's runtime data, and the resource a component
// keeps in its "resource" plug. Each emit function does nothing for a null sender.

#include <string>

#include "kivcommon/api.h"

namespace kiv {
class IComponent;
}

namespace kiv::gui {

KIV_API void emitUiDesignerAdded(IComponent* sender, IComponent* item, const std::string& text);
KIV_API void emitUiDesignerSelected(IComponent* sender, IComponent* item, const std::string& path);
KIV_API void emitUiDesignerRenamed(IComponent* sender, IComponent* item, const std::string& oldPath,
                                   const std::string& newPath);
// The "kiv.gui.IResource" in the component's "resource" plug; null when absent.
KIV_API IComponent* resourceOf(IComponent* component);

}  // namespace kiv::gui
