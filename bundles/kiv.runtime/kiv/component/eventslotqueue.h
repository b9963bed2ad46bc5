#pragma once
// Queued signal deliveries: calls captured on the sending thread and made later on the thread
// that runs the run-later queue.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/variantio.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponent;

// One queued delivery of one event: the arguments, copied away from the sender, and the slots
// to call with them.
class QueuedCall {
public:
    // Copies the arguments by the mask's type codes; nothing in the copy refers to the sender's
    // memory. At most as many arguments as args[0] announces are read.
    QueuedCall(const std::string& mask, void** args);
    QueuedCall(const QueuedCall&) = delete;
    QueuedCall& operator=(const QueuedCall&) = delete;

    void addTarget(IComponent* listener, const std::string& slot);
    // Calls every target still alive: through kpc with no arguments for an empty mask, else
    // through command with the copied arguments. A call whose arguments could not all be copied
    // is not made.
    void deliver();

    bool isComplete() const { return arguments_.size() == codeCount_; }
    size_t argumentCount() const { return arguments_.size(); }

private:
    std::vector<std::unique_ptr<VariantIO>> arguments_;
    size_t codeCount_ = 0;
    std::vector<std::pair<ComponentWeakHandle, std::string>> targets_;
};

// Hands the call to the process-wide queue; one run-later item (the int32 1006 for the core
// component) is pending at a time for all queued calls; its handler is installed when the
// library loads.
void postQueuedCall(std::unique_ptr<QueuedCall> call);

// The run-later handler of the queue: delivers every queued call for the item 1006; false for
// any other item.
bool deliverQueuedCalls(const data::Variant& item);

// The number of calls waiting for delivery.
KIV_API size_t pendingQueuedCalls();

}  // namespace kiv
