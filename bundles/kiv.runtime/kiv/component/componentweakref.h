#pragma once
// The counted weak reference through which proxies and handles see a component.

#include <atomic>
#include <cstdint>

#include "kivcommon/api.h"

namespace kiv {

class IComponent;

// Shared by every holder of one component; the component pointer is cleared when the component
// is released, and the block is freed when its last holder lets go. A use (see ComponentUse)
// keeps the component whole: a release first closes the reference (other threads start no new
// use of it, except a nested use on a thread already in a use of it), waits until no other
// thread uses it, nested uses included, tears the component down, then detaches. While it is
// closed the releasing thread still reaches the component (the calls of its release observers
// are nested uses), and a thread already in a use reaches it through nested uses only.
class KIV_API ComponentWeakRef {
public:
    // Count 1: the component's own hold.
    explicit ComponentWeakRef(IComponent* component)
        : component_(reinterpret_cast<uintptr_t>(component)), count_(1) {}
    ComponentWeakRef(const ComponentWeakRef&) = delete;
    ComponentWeakRef& operator=(const ComponentWeakRef&) = delete;

    void incRef() { count_.fetch_add(1, std::memory_order_relaxed); }
    // Frees the block when the count was 1 or less, else lowers it by one.
    void decRef() {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) <= 1) delete this;
    }
    // Hides the component from every other thread, save nested uses on a thread already in a
    // use of it, then waits for the uses of other threads to end, those nested ones included;
    // the calling thread still reaches it.
    void close();
    // Clears the component, waits for the uses of other threads to end, then drops one hold.
    void detach() {
        component_.store(0, std::memory_order_seq_cst);
        closer_.store(nullptr, std::memory_order_relaxed);  // a reattached one closes afresh
        waitForOtherUses();
        decRef();
    }
    // While closed, a plain read gives the component on the releasing thread only: on a thread
    // in a use of it, this gives null while a nested beginUse gives the component.
    IComponent* component() const {
        const uintptr_t held = component_.load(std::memory_order_acquire);
        if ((held & kClosed) != 0) return closedComponent(held);
        return reinterpret_cast<IComponent*>(held);
    }
    bool isValid() const { return component() != nullptr; }
    int32_t count() const { return count_.load(std::memory_order_relaxed); }

private:
    friend class ComponentRuntimeData;
    friend class ComponentUse;
    ~ComponentWeakRef() = default;
    // Set in the held pointer while the reference is closed; only one close sets it.
    static constexpr uintptr_t kClosed = 1;

    // Only a detached reference takes its component again.
    void reattach(IComponent* component) {
        uintptr_t detached = 0;
        component_.compare_exchange_strong(detached, reinterpret_cast<uintptr_t>(component),
                                           std::memory_order_release);
    }
    // The component, used by the calling thread until endUse; null, with no use taken, once it
    // is gone. Taken by a ComponentUse only, which the thread's own release sees.
    IComponent* beginUse();
    void endUse();
    void waitForOtherUses() const;
    // The component of a closed reference as the calling thread sees it.
    IComponent* closedComponent(uintptr_t held) const;

    std::atomic<uintptr_t> component_;
    std::atomic<const void*> closer_{nullptr};  // the releasing thread, while closed
    std::atomic<int32_t> count_;
    std::atomic<int32_t> uses_{0};
};

}  // namespace kiv
