#pragma once
// A release observer that registers itself with components.

#include "kiv/component/icomponentwrapper.h"
#include "kivcommon/api.h"

namespace kiv {

// Observes the release of the components it is connected to; override onComponentRelease.
class KIV_API ComponentWrapper : public IComponentWrapper {
public:
    ComponentWrapper() = default;
    ComponentWrapper(const ComponentWrapper&) {}
    ComponentWrapper(ComponentWrapper&&) noexcept {}
    ComponentWrapper& operator=(const ComponentWrapper&) { return *this; }
    ComponentWrapper& operator=(ComponentWrapper&&) noexcept { return *this; }
    virtual ~ComponentWrapper() = default;

    void onComponentRelease(IComponent*) override {}
    // Enters this wrapper as a release observer of the component.
    void connect(IComponent* component);
    void disconnect(IComponent* component);
};

}  // namespace kiv
