/*
 * Keeps the reference count of a ComponentWeakRef in step with the handles on it: adopt adds one,
 * reset gives it back, and a move passes it on without touching the count.
 */
#include "kiv/component/eventslotweakhandle.h"

#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"

namespace kiv {

ComponentWeakHandle& ComponentWeakHandle::operator=(ComponentWeakHandle&& other) noexcept {
    if (this != &other) {
        reset();
        ref_ = other.ref_;
        other.ref_ = nullptr;
    }
    return *this;
}

void ComponentWeakHandle::assign(IComponent* component) {
    reset();
    adopt(componentWeakRefOf(component));
}

void ComponentWeakHandle::copyFrom(const ComponentWeakHandle& other) {
    if (&other == this) return;
    // A live component's weak reference is the one the other holds: taken again without
    // reaching the component.
    adopt(other.get() != nullptr ? other.ref_ : nullptr);
}

void ComponentWeakHandle::adopt(ComponentWeakRef* ref) {
    // Counted before the old reference is dropped: when both are the same object, resetting first
    // could destroy it.
    if (ref != nullptr) ref->incRef();
    reset();
    ref_ = ref;
}

void ComponentWeakHandle::reset() {
    if (ref_ == nullptr) return;
    ComponentWeakRef* ref = ref_;
    // Cleared before decRef, so the handle is already empty if that call destroys the reference.
    ref_ = nullptr;
    ref->decRef();
}

IComponent* ComponentWeakHandle::get() const {
    return ref_ != nullptr ? ref_->component() : nullptr;
}

ComponentWeakHandle acquireComponentWeakRef(IComponent* component) {
    return ComponentWeakHandle(component);
}

ComponentWeakRef* componentWeakRefOf(IComponent* component) {
    return component != nullptr ? component->runtimeData().weakRef() : nullptr;
}

}  // namespace kiv
