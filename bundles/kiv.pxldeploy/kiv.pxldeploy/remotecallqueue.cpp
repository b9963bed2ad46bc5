#include "kiv.pxldeploy/remotecallqueue.h"

#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv::pxldeploy {

RESULT RemoteCallQueue::runOrQueue(IComponent* owner, Call call) {
    if (RunLaterManager::instance().isOwnerThread()) return call();
    {
        std::lock_guard<std::mutex> hold(lock_);
        calls_.push_back(std::move(call));
    }
    RunLaterManager::instance().add(owner, data::Variant(kRunItem));
    return RESULT_OK;
}

void RemoteCallQueue::runQueued(IComponent* owner) {
    std::deque<Call> calls;
    {
        std::lock_guard<std::mutex> hold(lock_);
        calls.swap(calls_);
    }
    // This queue is part of the owner: nothing of it is touched once the owner is gone.
    const ComponentWeakHandle alive(owner);
    for (Call& call : calls) {
        call();
        if (alive.get() == nullptr) return;
    }
}

}  // namespace kiv::pxldeploy
