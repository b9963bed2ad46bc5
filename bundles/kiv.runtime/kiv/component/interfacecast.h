#pragma once
// The checked cast behind every interface's `cast` helper.

#include <string>

#include "kiv/component/icomponent.h"

namespace kiv {

// The component as interface T when its class answers the interface id and the object is a T;
// null otherwise (also for null).
template <class T>
T* interfaceCast(IComponent* component, const std::string& interfaceId) {
    if (component == nullptr) return nullptr;
    return dynamic_cast<T*>(component->as(interfaceId));
}

}  // namespace kiv
