/*
 * Each emit function copies its text into local strings and sends them after the item as arguments
 * of one designer signal; resourceOf stands apart and just reads a plug.
 */
#include "kiv.gui/designersignals.h"

#include "kiv.gui/signals.h"

namespace kiv::gui {

void emitUiDesignerAdded(IComponent* sender, IComponent* item, const std::string& text) {
    // Built once, on the first call, and shared by the later ones.
    static const EventId kAdded(kDesignerAddedSignal.id, kDesignerAddedSignal.key);
    std::string value = text;
    sendSignal(sender, kAdded, item, value);
}

void emitUiDesignerSelected(IComponent* sender, IComponent* item, const std::string& path) {
    std::string value = path;
    sendSignal(sender, kDesignerSelectedSignal, item, value);
}

void emitUiDesignerRenamed(IComponent* sender, IComponent* item, const std::string& oldPath,
                           const std::string& newPath) {
    // The two strings are told apart by position, the old path before the new one.
    std::string from = oldPath;
    std::string to = newPath;
    sendSignal(sender, kDesignerRenamedSignal, item, from, to);
}

IComponent* resourceOf(IComponent* component) {
    if (component == nullptr) return nullptr;
    IComponent* resource = component->getPlug("resource");
    return resource != nullptr ? resource->as("kiv.gui.IResource") : nullptr;
}

}  // namespace kiv::gui
