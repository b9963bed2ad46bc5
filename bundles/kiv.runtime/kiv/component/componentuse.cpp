#include "kiv/component/componentuse.h"

#include <thread>

#include "kiv/component/business.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {

namespace {

// The calling thread's innermost use under way; each use links the one it is nested in. Plain
// storage: a release during the process's exit still finds it whole. Its address names the
// thread.
thread_local ComponentUse* innermostUse = nullptr;

}  // namespace

int32_t ComponentUse::ownUsesOf(const ComponentWeakRef* ref) {
    int32_t own = 0;
    for (const ComponentUse* use = innermostUse; use != nullptr; use = use->outer_) {
        if (use->ref_ == ref) ++own;
    }
    return own;
}

IComponent* ComponentWeakRef::beginUse() {
    // Counted before the component is read: a close or detach either marks it first or sees
    // the use.
    uses_.fetch_add(1, std::memory_order_seq_cst);
    const uintptr_t held = component_.load(std::memory_order_seq_cst);
    IComponent* component =
        (held & kClosed) != 0 ? closedComponent(held) : reinterpret_cast<IComponent*>(held);
    // A thread already in a use of it finishes its call; the release still waits for it.
    if (component == nullptr && (held & kClosed) != 0 && ComponentUse::ownUsesOf(this) > 0) {
        component = reinterpret_cast<IComponent*>(held & ~kClosed);
    }
    if (component == nullptr) uses_.fetch_sub(1, std::memory_order_release);
    return component;
}

void ComponentWeakRef::endUse() {
    uses_.fetch_sub(1, std::memory_order_release);
}

IComponent* ComponentWeakRef::closedComponent(uintptr_t held) const {
    if (closer_.load(std::memory_order_relaxed) != &innermostUse) return nullptr;
    return reinterpret_cast<IComponent*>(held & ~kClosed);
}

void ComponentWeakRef::close() {
    uintptr_t held = component_.load(std::memory_order_relaxed);
    do {
        if (held == 0 || (held & kClosed) != 0) return;
    } while (!component_.compare_exchange_weak(held, held | kClosed, std::memory_order_seq_cst,
                                               std::memory_order_relaxed));
    // Only the one thread that closed it gets here.
    closer_.store(&innermostUse, std::memory_order_relaxed);
    waitForOtherUses();
}

void ComponentWeakRef::waitForOtherUses() const {
    // In the same single order as the use's count and the detach's store: either a use sees the
    // component gone or this sees the use.
    if (uses_.load(std::memory_order_seq_cst) == 0) return;
    const int32_t own = ComponentUse::ownUsesOf(this);
    while (uses_.load(std::memory_order_seq_cst) > own) std::this_thread::yield();
}

ComponentUse::ComponentUse(ComponentWeakRef* ref) {
    if (ref == nullptr) return;
    component_ = ref->beginUse();
    if (component_ == nullptr) return;
    ref_ = ref;
    outer_ = innermostUse;
    innermostUse = this;
}

ComponentUse::ComponentUse(const BusinessObject& handle) : ComponentUse(handle.weakRef()) {}

ComponentUse::ComponentUse(const ComponentWeakHandle& handle) : ComponentUse(handle.ref()) {}

ComponentUse::~ComponentUse() {
    if (ref_ == nullptr) return;
    // Unlinked wherever it is in the chain: the innermost at once when uses end in the reverse
    // order they began.
    ComponentUse** link = &innermostUse;
    while (*link != nullptr && *link != this) link = &(*link)->outer_;
    if (*link == this) *link = outer_;
    ref_->endUse();
}

}  // namespace kiv
