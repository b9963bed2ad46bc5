#pragma once
// Run-later work: codes queued for a response and handed to it later, on the GUI thread.

#include <set>

#include "kivcommon/api.h"

namespace kx {

// Receives the run-later codes queued for it, all waiting codes in one call.
class IRunlaterResponse {
public:
    virtual void onRunlater(const std::set<int>& codes) = 0;

protected:
    ~IRunlaterResponse() = default;
};

// Queues a code for the response; a code already waiting is not queued twice. Callable from any
// thread. While no queue is installed (see runlaterQueue) the work runs at once on the calling
// thread; codes queued by that work run right after it, never inside it.
KIV_API bool appendRunlater(IRunlaterResponse* response, int code);
// Drops every code waiting for the response; its destructor must call this.
KIV_API void removeRunlater(IRunlaterResponse* response);

// The queue that carries run-later work to the GUI thread. The timer thread installs both
// entries while it runs and clears them when it stops.
struct RunlaterQueue {
    bool (*append)(IRunlaterResponse* response, int code) = nullptr;
    void (*remove)(IRunlaterResponse* response) = nullptr;
};

KIV_API RunlaterQueue& runlaterQueue();

}  // namespace kx
