#pragma once
// A counted hold on a component's weak reference, as kept by event slots, the run-later queue
// and timers.

#include "kivcommon/api.h"

namespace kiv {

class ComponentWeakRef;
class IComponent;

// Holds one reference on a component's ComponentWeakRef; yields the component while it lives
// and null afterwards. Movable; copying goes through copyFrom.
class KIV_API ComponentWeakHandle {
public:
    ComponentWeakHandle() = default;
    explicit ComponentWeakHandle(IComponent* component) { assign(component); }
    ComponentWeakHandle(ComponentWeakHandle&& other) noexcept : ref_(other.ref_) {
        other.ref_ = nullptr;
    }
    ComponentWeakHandle& operator=(ComponentWeakHandle&& other) noexcept;
    ComponentWeakHandle(const ComponentWeakHandle&) = delete;
    ComponentWeakHandle& operator=(const ComponentWeakHandle&) = delete;
    ~ComponentWeakHandle() { reset(); }

    // Lets go of the current reference, then holds the component's (empty for null).
    void assign(IComponent* component);
    // Holds the weak reference of the component the other handle still reaches; empty when
    // the other is empty or its component is gone.
    void copyFrom(const ComponentWeakHandle& other);
    // Takes one more reference on `ref` (null gives an empty handle).
    void adopt(ComponentWeakRef* ref);
    void reset();

    IComponent* get() const;
    ComponentWeakRef* ref() const { return ref_; }
    bool isEmpty() const { return ref_ == nullptr; }

private:
    ComponentWeakRef* ref_ = nullptr;
};

// A new handle on the component's weak reference; empty for a null component.
KIV_API ComponentWeakHandle acquireComponentWeakRef(IComponent* component);

// The component's weak reference, created (count 1, the runtime data's own hold) or re-attached
// when needed; no reference is taken for the caller. Null for a null component.
ComponentWeakRef* componentWeakRefOf(IComponent* component);

}  // namespace kiv
