#pragma once
// A typed proxy: a kiv::Component that binds only components answering the interface's id.

#include "kiv/component/component.h"
#include "kiv/component/icomponent.h"

namespace kiv::workbench {

template <class I>
class InterfaceProxy : public Component {
public:
    InterfaceProxy() = default;
    explicit InterfaceProxy(IComponent* component) { ____attach(component); }

    // The interface of the bound component, null when unbound.
    I* get() const { return I::cast(component()); }

protected:
    bool support(const IComponent* component) const override {
        return component != nullptr &&
               const_cast<IComponent*>(component)->as(I::kInterfaceId) != nullptr;
    }
};

}  // namespace kiv::workbench
