#pragma once
// The Qt object behind a component of the GUI bundle (an image's QImage, an icon's QIcon, a
// widget component's QWidget): read only from a component that answers the interface that
// promises it, never from a bare number.

#include <cstdint>

#include "kiv/component/icomponent.h"

class QWidget;

namespace kiv::grid {

template <class Q>
Q* ownedQtObject(IComponent* component, const char* interfaceId) {
    if (component == nullptr || component->as(interfaceId) == nullptr) return nullptr;
    return reinterpret_cast<Q*>(static_cast<uintptr_t>(component->owner()));
}

inline QWidget* qtWidgetOf(IComponent* component) {
    return ownedQtObject<QWidget>(component, "kiv.gui.IWidget");
}

}  // namespace kiv::grid
