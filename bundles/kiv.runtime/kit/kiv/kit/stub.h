#pragma once
// Typed stubs: the plain functions the runtime calls with a component and an argument array
// (element 0 the argument count, then one pointer per parameter), made from a member function
// or, for static services, a free function.
//
// A procedure stub answers 0 for a null component, for a component that is not of the member's
// class (checked with dynamic_cast), on a thread the bundle's gate refuses (logged), for an
// argument count other than the parameter count and for a null element; an exception is logged
// with the operation's name and answers 28. Inputs are taken by value or const reference,
// outputs by non-const reference; an input component or kiv::Action pointer must be null or
// name a live one, and a pointer to a component class is read as an IComponent* and cast,
// checked. No allocation per call.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "kiv/base/result.h"
#include "kiv/component/action.h"
#include "kiv/component/classgeneration.h"
#include "kiv/component/exception.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/nativekind.h"
#include "kiv/kit/threadgate.h"
#include "kiv/runtime/componentmanager.h"

namespace kiv::kit {

namespace detail {

template <class M>
struct MethodTraits;
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};

template <class F>
struct FunctionTraits;
template <class R, class... A>
struct FunctionTraits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};

// Whether an input pointer handed over as a number names something alive: a component
// registered with the component manager, a kiv::Action handle that exists; null passes.
template <class Value>
bool pointsAtLiveObject(const Value& value) {
    if constexpr (std::is_pointer_v<Value>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<Value>>;
        if constexpr (std::is_same_v<Target, IComponent>) {
            return value == nullptr || component_exist(const_cast<IComponent*>(value)) != 0;
        } else if constexpr (std::is_same_v<Target, Action>) {
            return value == nullptr || Action::isLive(value);
        } else {
            return true;
        }
    } else {
        return true;
    }
}

// One argument: the element's address, or for a component class pointer the cast component.
template <class P, bool Component = isDerivedComponentPointer<P>()>
class Slot {
public:
    using Value = std::remove_cv_t<std::remove_reference_t<P>>;
    static constexpr bool kInput = !paramKindOf<P>().output;
    bool load(void* element) {
        value_ = static_cast<Value*>(element);
        if constexpr (kInput) return pointsAtLiveObject(*value_);
        return true;
    }
    P get() const { return static_cast<P>(*value_); }

private:
    Value* value_ = nullptr;
};

template <class P>
class Slot<P, true> {
public:
    using Value = std::remove_cv_t<P>;
    using Target = std::remove_pointer_t<Value>;
    bool load(void* element) {
        IComponent* component = *static_cast<IComponent* const*>(element);
        if (component == nullptr) return true;
        if (component_exist(component) == 0) return false;
        value_ = dynamic_cast<Target*>(component);
        return value_ != nullptr;
    }
    P get() const { return value_; }

private:
    Target* value_ = nullptr;
};

// dynamic_cast<Class*> with the last answer kept per thread: every object of one dynamic type
// has its Class part at the same offset, and the cast itself compares type names across the
// bundles' own type data. The answer holds while no class goes away (a type's data can be
// unloaded with its bundle only after its class descriptions went).
template <class Class>
Class* castComponent(IComponent* component) {
    struct Last {
        std::uint64_t generation = 0;
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool castable = false;
    };
    thread_local Last last;
    const std::type_info* type = &typeid(*component);
    const std::uint64_t generation = classTablesGeneration();
    char* base = reinterpret_cast<char*>(component);
    if (type == last.type && generation == last.generation) {
        return last.castable ? reinterpret_cast<Class*>(base + last.offset) : nullptr;
    }
    Class* cast = dynamic_cast<Class*>(component);
    last = Last{generation, type, cast != nullptr ? reinterpret_cast<char*>(cast) - base : 0,
                cast != nullptr};
    return cast;
}

template <class Tuple>
struct Params;
template <class... A>
struct Params<std::tuple<A...>> {
    static constexpr int arity = static_cast<int>(sizeof...(A));
    // One more entry than parameters, so that no list is empty.
    static constexpr ParamKind kinds[sizeof...(A) + 1] = {paramKindOf<A>()..., ParamKind{}};

    static constexpr bool supported() {
        return ((paramKindOf<A>().kind != NativeKind::Unsupported) && ...);
    }

    // Reads the array and calls `call` with the arguments; 0 when the array does not fit.
    template <class Call>
    static RESULT apply(void** args, Call&& call) {
        if (ProcArgs::countOf(args) != arity) return RESULT_NONE;
        return applyIndexed(args, call, std::index_sequence_for<A...>{});
    }

private:
    template <class Call, std::size_t... I>
    static RESULT applyIndexed(void** args, Call& call, std::index_sequence<I...>) {
        std::tuple<Slot<A>...> slots;
        if (!((args[I + 1] != nullptr && std::get<I>(slots).load(args[I + 1])) && ...)) {
            return RESULT_NONE;
        }
        return call(std::get<I>(slots).get()...);
    }
};

template <class R, class Call>
RESULT resultOf(Call&& call) {
    static_assert(std::is_same_v<R, RESULT> || std::is_void_v<R>,
                  "a procedure answers kiv::RESULT or nothing");
    if constexpr (std::is_void_v<R>) {
        call();
        return RESULT_OK;
    } else {
        return call();
    }
}

// Logs an exception that left the stub at `stub` (named through the bundle's declaration).
void logStubException(const void* stub, const char* what);
void logStubException(const void* stub, const kiv::Exception& exception);

// Runs the stub's work; an exception is logged under the stub's operation and answers 28.
template <class Work>
RESULT guarded(const void* stub, Work&& work) noexcept {
    try {
        return work();
    } catch (const kiv::Exception& e) {
        logStubException(stub, e);
    } catch (const std::exception& e) {
        logStubException(stub, e.what());
    } catch (...) {
        logStubException(stub, nullptr);
    }
    return RESULT_EXCEPTION;
}

template <class Params>
constexpr StubSignature signatureOf() {
    return StubSignature{Params::kinds, Params::arity};
}

}  // namespace detail

// The stub of a member function of a component class or interface.
template <auto Method>
RESULT procedureStub(IComponent* component, void** args) noexcept {
    using Traits = detail::MethodTraits<decltype(Method)>;
    using Class = typename Traits::Class;
    using Params = detail::Params<typename Traits::Args>;
    static_assert(std::is_polymorphic_v<Class>, "the member's class must be polymorphic");
    static_assert(Params::supported(), "a parameter has no native form (see nativekind.h)");
    return detail::guarded(reinterpret_cast<const void*>(&procedureStub<Method>), [&] {
        if (component == nullptr) return RESULT_NONE;
        Class* object;
        if constexpr (std::is_same_v<Class, IComponent>) {
            object = component;
        } else {
            object = detail::castComponent<Class>(component);
        }
        if (object == nullptr) return RESULT_NONE;
        if (!detail::callAllowed(reinterpret_cast<const void*>(&procedureStub<Method>))) {
            return RESULT_NONE;
        }
        return Params::apply(args, [object](auto&&... values) {
            return detail::resultOf<typename Traits::Result>(
                [&] { return (object->*Method)(std::forward<decltype(values)>(values)...); });
        });
    });
}

// The stub of a free function serving a static service.
template <auto Function>
RESULT serviceStub(void** args) noexcept {
    using Traits = detail::FunctionTraits<decltype(Function)>;
    using Params = detail::Params<typename Traits::Args>;
    static_assert(Params::supported(), "a parameter has no native form (see nativekind.h)");
    return detail::guarded(reinterpret_cast<const void*>(&serviceStub<Function>), [&] {
        if (!detail::callAllowed(reinterpret_cast<const void*>(&serviceStub<Function>))) {
            return RESULT_NONE;
        }
        return Params::apply(args, [](auto&&... values) {
            return detail::resultOf<typename Traits::Result>(
                [&] { return Function(std::forward<decltype(values)>(values)...); });
        });
    });
}

// The parameter kinds the stubs above read, for the generator's checks.
template <auto Method>
constexpr StubSignature procedureSignature() {
    return detail::signatureOf<
        detail::Params<typename detail::MethodTraits<decltype(Method)>::Args>>();
}

template <auto Function>
constexpr StubSignature serviceSignature() {
    return detail::signatureOf<
        detail::Params<typename detail::FunctionTraits<decltype(Function)>::Args>>();
}

}  // namespace kiv::kit
