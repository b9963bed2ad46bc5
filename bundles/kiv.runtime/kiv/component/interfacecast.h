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

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "kiv/component/classgeneration.h"
#include "kiv/component/icomponent.h"
#include "kivcommon/api.h"

namespace kiv {

// Whether the interface class carries its id (KIV_INTERFACE).
template <class I, class = void>
struct HasInterfaceId : std::false_type {};
template <class I>
struct HasInterfaceId<I, std::void_t<decltype(I::kInterfaceId)>> : std::true_type {};

namespace detail {

// The calling thread's last answer of a cast to one interface type. The answers live in the
// runtime (a small table a thread, looked up by the interface's type), so that a bundle holds no
// thread-local storage of its own for them.
struct CastAnswer {
    const std::type_info* target = nullptr;  // the interface type the answer is for
    const std::type_info* type = nullptr;    // the object's type
    std::uint64_t generation = 0;
    std::ptrdiff_t from = 0;  // the IComponent's offset in the whole object
    std::ptrdiff_t to = 0;    // the I's offset from the IComponent
    bool found = false;
};
KIV_API CastAnswer& lastCastAnswer(const std::type_info& target);

// dynamic_cast<I*>, remembering the last answer of the calling thread: for one object type and
// one place of the IComponent in it, the I is always at the same distance (or absent). The
// class tables' generation guards against a type of an unloaded bundle.
template <class I>
I* rememberedCast(IComponent* component) {
    const std::type_info& target = typeid(I);
    CastAnswer& last = lastCastAnswer(target);
    const std::type_info* type = &typeid(*component);
    const auto* whole = static_cast<const char*>(dynamic_cast<const void*>(component));
    const auto* self = reinterpret_cast<const char*>(component);
    const std::ptrdiff_t from = self - whole;
    const std::uint64_t generation = classTablesGeneration();
    if (last.target != &target || last.type != type || last.from != from ||
        last.generation != generation) {
        I* cast = dynamic_cast<I*>(component);
        last.target = &target;
        last.type = type;
        last.generation = generation;
        last.from = from;
        last.found = cast != nullptr;
        last.to = cast != nullptr ? reinterpret_cast<const char*>(cast) - self : 0;
    }
    if (!last.found) return nullptr;
    return reinterpret_cast<I*>(reinterpret_cast<char*>(component) + last.to);
}

}  // namespace detail

// Null for a null component, for one whose class does not answer `id` (IComponent::as) and for
// one that is no I. `id` has static storage (an interface's kInterfaceId).
template <class I>
I* interfaceCast(IComponent* component, const char* id) {
    if (component == nullptr || component->as(id) == nullptr) return nullptr;
    return detail::rememberedCast<I>(component);
}

}  // namespace kiv

// Inside an interface class: its id and its checked cast.
#define KIV_INTERFACE(Interface, interfaceId)                            \
    static constexpr const char* kInterfaceId = interfaceId;             \
    static Interface* cast(::kiv::IComponent* component) {               \
        return ::kiv::interfaceCast<Interface>(component, kInterfaceId); \
    }
