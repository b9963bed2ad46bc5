#pragma once
// RemoteCallQueue: a component's procedures served for a peer run on the component's own
// thread, the run-later queue's. A run-later call of the peer arrives there already; a plain
// call runs on the runtime's remote-call pool, so it is kept here, with what it needs of the
// caller's session, and run on the component's next run-later turn, in arrival order.

#include <deque>
#include <functional>
#include <mutex>

#include "kiv/base/result.h"

namespace kiv {
class IComponent;
}

namespace kiv::pxldeploy {

class RemoteCallQueue {
public:
    using Call = std::function<RESULT()>;
    // The run-later item that asks the owner to run the queue.
    static constexpr int kRunItem = 7;

    // On the run-later thread the call runs now and its answer is returned; elsewhere it is
    // queued for `owner` and 3 is returned.
    RESULT runOrQueue(IComponent* owner, Call call);
    // On the run-later thread: runs the queued calls in turn; once a call has released `owner`
    // the rest are dropped (they would run on what it freed).
    void runQueued(IComponent* owner);

private:
    std::mutex lock_;
    std::deque<Call> calls_;
};

}  // namespace kiv::pxldeploy
