#pragma once
// "kiv.utility.AbsoluteTimer": fires once at a local calendar moment. Each start runs one
// worker thread that waits for the moment and then queues a run-later item; the timeout signal
// is sent from onRunLater, on the thread that serves the run-later queue, with the timer as its
// argument. Start, stop and the ending worker share the armed state under one lock; releasing
// the component stops and joins its worker.

#include <memory>
#include <mutex>
#include <thread>

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

namespace platform {
class DueWait;
}

class AbsoluteTimerImpl : public IAbsoluteTimer {
public:
    AbsoluteTimerImpl();
    ~AbsoluteTimerImpl() override;
    // Stops and joins the worker before the component's framework state goes.
    void release() override;

    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT start(DateTime at) override;
    RESULT dateTime(DateTime& at) override;
    RESULT stop() override;

private:
    void run(platform::DueWait* wait);
    void endWorker();

    std::mutex lock_;
    bool armed_ = false;
    DateTime dueTime_{0};
    std::unique_ptr<platform::DueWait> wait_;  // of the latest start; outlives its worker
    std::thread worker_;
};

}  // namespace kiv::utility
