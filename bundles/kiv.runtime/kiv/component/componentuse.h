#pragma once
// A scoped use of a component reached through a weak reference.

#include <cstdint>

#include "kivcommon/api.h"

namespace kiv {

class BusinessObject;
class ComponentWeakHandle;
class ComponentWeakRef;
class IComponent;

// Keeps the component whole for the length of a call through it: a release on another thread
// waits until the use ends. Empty when the component was already gone, or once another thread's
// release has begun (unless this thread is already in a use of it). The handle it is taken from
// outlives it; it ends on the thread that made it, in any order. The uses a thread holds are
// linked from the innermost out, however deep they nest, so that a release on that thread never
// waits for its own uses.
class KIV_API ComponentUse {
public:
    explicit ComponentUse(ComponentWeakRef* ref);
    explicit ComponentUse(const BusinessObject& handle);
    explicit ComponentUse(const ComponentWeakHandle& handle);
    ComponentUse(const ComponentUse&) = delete;
    ComponentUse& operator=(const ComponentUse&) = delete;
    ~ComponentUse();

    IComponent* get() const { return component_; }

private:
    friend class ComponentWeakRef;
    // How many of the calling thread's uses under way are of `ref`.
    static int32_t ownUsesOf(const ComponentWeakRef* ref);

    ComponentWeakRef* ref_ = nullptr;
    IComponent* component_ = nullptr;
    ComponentUse* outer_ = nullptr;  // the thread's use begun before this one
};

}  // namespace kiv
