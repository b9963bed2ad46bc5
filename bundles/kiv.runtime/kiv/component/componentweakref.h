#pragma once
// The counted weak reference through which proxies and handles see a component.

#include <atomic>
#include <cstdint>

#include "kivcommon/api.h"

namespace kiv {

class IComponent;

// Shared by every holder of one component; the component pointer is cleared when the component
// is released, and the block is freed when its last holder lets go. A use (see ComponentUse)
// keeps the component whole: the release waits in detach until no other thread uses it.
class KIV_API ComponentWeakRef {
public:
    // Count 1: the component's own hold.
    explicit ComponentWeakRef(IComponent* component) : component_(component), count_(1) {}
    ComponentWeakRef(const ComponentWeakRef&) = delete;
    ComponentWeakRef& operator=(const ComponentWeakRef&) = delete;

    void incRef() { count_.fetch_add(1, std::memory_order_relaxed); }
    // Frees the block when the count was 1 or less, else lowers it by one.
    void decRef() {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) <= 1) delete this;
    }
    // Clears the component, waits for the uses of other threads to end, then drops one hold.
    void detach() {
        component_.store(nullptr, std::memory_order_seq_cst);
        waitForOtherUses();
        decRef();
    }
    // The component, used by the calling thread until endUse; null, with no use taken, once it
    // is gone.
    IComponent* beginUse();
    void endUse();

    IComponent* component() const { return component_.load(std::memory_order_acquire); }
    bool isValid() const { return component() != nullptr; }
    int32_t count() const { return count_.load(std::memory_order_relaxed); }

private:
    friend class ComponentRuntimeData;
    ~ComponentWeakRef() = default;
    void reattach(IComponent* component) { component_.store(component, std::memory_order_release); }
    void waitForOtherUses() const;

    std::atomic<IComponent*> component_;
    std::atomic<int32_t> count_;
    std::atomic<int32_t> uses_{0};
};

}  // namespace kiv
