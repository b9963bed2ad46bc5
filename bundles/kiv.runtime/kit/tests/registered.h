#pragma once
// A component registered with the component manager for the life of this object, as components
// made by id are: the runtime then counts it among the live components.

#include "kiv/component/icomponent.h"
#include "kiv/runtime/componentmanager.h"

namespace kittest {

class Registered {
public:
    explicit Registered(kiv::IComponent& component) : component_(component) {
        component_oncreate(&component_);
    }
    ~Registered() { component_ondestory(&component_); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    kiv::IComponent& component_;
};

}  // namespace kittest
