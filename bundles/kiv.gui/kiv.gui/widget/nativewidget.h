#pragma once
// The Qt objects behind components: a component of an interface hands out its native object
// through its owner number.

#include <cstdint>

#include "kiv/component/icomponent.h"
#include "kivcommon/api.h"

class QWidget;

namespace kiv::gui {

// The native object of a component that answers the interface, as T; null otherwise.
template <class T>
T* nativeObject(IComponent* component, const char* interfaceId) {
    if (component == nullptr || component->as(interfaceId) == nullptr) return nullptr;
    return reinterpret_cast<T*>(static_cast<uintptr_t>(component->owner()));
}

// The Qt widget of a widget component, or null (none yet, or not a widget component).
KIV_API QWidget* nativeWidget(IComponent* component);

}  // namespace kiv::gui
