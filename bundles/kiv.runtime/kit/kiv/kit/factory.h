#pragma once
// Class factories: a new instance per request, or the bundle's one instance of a singleton
// class. An exception from a constructor frees the instance and reaches the runtime's create
// call, which logs it.

#include <memory>
#include <type_traits>

#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/kit/frame.h"

namespace kiv::kit {

namespace detail {

// `new Impl(meta, parent)` when Impl takes them, else `new Impl`; then the runtime data is
// bound (registered with the component manager) unless the constructor bound it.
template <class Impl>
std::unique_ptr<Impl> construct(MetaObject* meta, IComponent* parent) {
    std::unique_ptr<Impl> made;
    if constexpr (std::is_constructible_v<Impl, MetaObject*, IComponent*>) {
        made.reset(new Impl(meta, parent));
    } else {
        made.reset(new Impl());
    }
    if (!made->runtimeData().isValid()) made->runtimeData().create(meta, made.get(), parent, true);
    return made;
}

}  // namespace detail

template <class Impl>
IComponent* createPlain(MetaObject* meta, IComponent* parent) {
    if (meta == nullptr) return nullptr;
    return detail::construct<Impl>(meta, parent).release();
}

// The parent is ignored: a singleton has none.
template <class Impl>
IComponent* createSingleton(MetaObject* meta, IComponent*) {
    if (meta == nullptr) return nullptr;
    SingletonCreation creation(*meta);
    if (IComponent* existing = creation.existing()) return existing;
    if (!creation.entered()) return nullptr;  // asked for from inside its own construction
    IComponent* instance = detail::construct<Impl>(meta, nullptr).release();
    registerSingleton(instance, &deleteSingleton);
    return instance;
}

}  // namespace kiv::kit
