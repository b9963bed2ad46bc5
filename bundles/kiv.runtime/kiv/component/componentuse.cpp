#include "kiv/component/componentuse.h"

#include <algorithm>
#include <thread>

#include "kiv/component/business.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {

namespace {

// The references the calling thread uses, one entry per use, so that its own uses never hold up
// a release it makes. Plain storage: a release during the process's exit still finds it whole.
// Uses nested deeper than it holds are not recorded (nothing nests that deep).
struct ThreadUses {
    static constexpr int kDepth = 32;
    const ComponentWeakRef* refs[kDepth];
    int count;
};
thread_local ThreadUses threadUses{};

// How many of the calling thread's recorded uses are of `ref`.
int32_t ownUsesOf(const ComponentWeakRef* ref) {
    const ThreadUses& uses = threadUses;
    const int recorded = std::min(uses.count, static_cast<int>(ThreadUses::kDepth));
    return static_cast<int32_t>(std::count(uses.refs, uses.refs + recorded, ref));
}

}  // namespace

IComponent* ComponentWeakRef::beginUse() {
    // Counted before the component is read: a close or detach either marks it first or sees
    // the use.
    uses_.fetch_add(1, std::memory_order_seq_cst);
    const uintptr_t held = component_.load(std::memory_order_seq_cst);
    IComponent* component =
        (held & kClosed) != 0 ? closedComponent(held) : reinterpret_cast<IComponent*>(held);
    // A thread already in a use of it finishes its call; the release still waits for it.
    if (component == nullptr && (held & kClosed) != 0 && ownUsesOf(this) > 0) {
        component = reinterpret_cast<IComponent*>(held & ~kClosed);
    }
    if (component == nullptr) {
        uses_.fetch_sub(1, std::memory_order_release);
        return nullptr;
    }
    ThreadUses& own = threadUses;
    if (own.count < ThreadUses::kDepth) own.refs[own.count] = this;
    ++own.count;
    return component;
}

void ComponentWeakRef::endUse() {
    ThreadUses& own = threadUses;
    // Uses end in the reverse order they began.
    --own.count;
    uses_.fetch_sub(1, std::memory_order_release);
}

IComponent* ComponentWeakRef::closedComponent(uintptr_t held) const {
    if (closer_.load(std::memory_order_relaxed) != &threadUses) return nullptr;
    return reinterpret_cast<IComponent*>(held & ~kClosed);
}

void ComponentWeakRef::close() {
    uintptr_t held = component_.load(std::memory_order_relaxed);
    do {
        if (held == 0 || (held & kClosed) != 0) return;
    } while (!component_.compare_exchange_weak(held, held | kClosed, std::memory_order_seq_cst,
                                               std::memory_order_relaxed));
    // Only the one thread that closed it gets here.
    closer_.store(&threadUses, std::memory_order_relaxed);
    waitForOtherUses();
}

void ComponentWeakRef::waitForOtherUses() const {
    // In the same single order as the use's count and the detach's store: either a use sees the
    // component gone or this sees the use.
    if (uses_.load(std::memory_order_seq_cst) == 0) return;
    const int32_t own = ownUsesOf(this);
    while (uses_.load(std::memory_order_seq_cst) > own) std::this_thread::yield();
}

ComponentUse::ComponentUse(ComponentWeakRef* ref) {
    if (ref == nullptr) return;
    component_ = ref->beginUse();
    if (component_ != nullptr) ref_ = ref;
}

ComponentUse::ComponentUse(const BusinessObject& handle) : ComponentUse(handle.weakRef()) {}

ComponentUse::ComponentUse(const ComponentWeakHandle& handle) : ComponentUse(handle.ref()) {}

ComponentUse::~ComponentUse() {
    if (ref_ != nullptr) ref_->endUse();
}

}  // namespace kiv
