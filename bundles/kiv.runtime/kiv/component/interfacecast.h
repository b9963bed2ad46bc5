#pragma once
// Checked interface casts: a bundle reaches a component through one of its interfaces only when
// the component's class answers the interface's id and the object is of the C++ interface type.
//
//   class IWidget : public kiv::IComponent {
//   public:
//       KIV_INTERFACE(IWidget, "kiv.gui.IWidget")
//       ...
//   };
//   IWidget* widget = IWidget::cast(component);

#include <type_traits>

#include "kiv/component/icomponent.h"

namespace kiv {

// Whether the interface class carries its id (KIV_INTERFACE).
template <class I, class = void>
struct HasInterfaceId : std::false_type {};
template <class I>
struct HasInterfaceId<I, std::void_t<decltype(I::kInterfaceId)>> : std::true_type {};

// Null for a null component, for one whose class does not answer `id` (IComponent::as) and for
// one that is no I.
template <class I>
I* interfaceCast(IComponent* component, const char* id) {
    if (component == nullptr || component->as(id) == nullptr) return nullptr;
    return dynamic_cast<I*>(component);
}

}  // namespace kiv

// Inside an interface class: its id and its checked cast.
#define KIV_INTERFACE(Interface, interfaceId)                            \
    static constexpr const char* kInterfaceId = interfaceId;             \
    static Interface* cast(::kiv::IComponent* component) {               \
        return ::kiv::interfaceCast<Interface>(component, kInterfaceId); \
    }
