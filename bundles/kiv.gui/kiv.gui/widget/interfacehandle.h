#pragma once
// Typed component handles (kiv::gui::Application, kiv::gui::Widget, ...): a kiv::Component that
// binds only components answering one interface of the bundle.

#include "kiv/component/component.h"
#include "kiv/component/icomponent.h"

namespace kiv::gui {

template <class I>
class InterfaceHandle : public Component {
public:
    InterfaceHandle() = default;
    explicit InterfaceHandle(IComponent* component) { ____attach(component); }

    I* get() const { return I::cast(component()); }

protected:
    bool support(const IComponent* component) const override {
        return component != nullptr &&
               const_cast<IComponent*>(component)->as(I::kInterfaceId) != nullptr;
    }
};

}  // namespace kiv::gui
