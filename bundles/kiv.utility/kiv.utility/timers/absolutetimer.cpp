/*
 * Runs each armed start on its own thread, which hands the expiry to the run-later queue instead
 * of signalling directly. The lock guards the armed flag, the due time and the wait object.
 */
#include "kiv.utility/timers/absolutetimer.h"

#include "kiv.utility/platform/duewait.h"
#include "kiv.utility/signals.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"

namespace kiv::utility {

AbsoluteTimerImpl::AbsoluteTimerImpl() = default;

AbsoluteTimerImpl::~AbsoluteTimerImpl() {
    endWorker();
    runtimeData().release();
}

void AbsoluteTimerImpl::release() {
    // A singleton keeps its worker running through a release; its destructor still ends it.
    if (!runtimeData().isSingleton()) endWorker();
    IAbsoluteTimer::release();
}

void AbsoluteTimerImpl::endWorker() {
    stop();
    if (worker_.joinable()) worker_.join();
}

RESULT AbsoluteTimerImpl::start(DateTime at) {
    timespec utc{};
    // A moment that cannot be converted is refused before the stored due time changes.
    if (!platform::localMomentToUtc(at.year(), at.month(), at.day(), at.hour(), at.minute(),
                                    at.second(), at.millisecond(), utc)) {
        return RESULT_NONE;
    }
    std::unique_lock<std::mutex> hold(lock_);
    if (armed_) return RESULT_NONE;
    dueTime_ = at;
    // The worker of the previous start has ended its work: only its return is left.
    if (worker_.joinable()) worker_.join();
    auto wait = std::make_unique<platform::DueWait>();
    if (!wait->arm(utc)) return RESULT_OK;  // nothing armed, nothing fires
    // The old wait object dies here, so the join above must come first: its worker used it through
    // a raw pointer.
    wait_ = std::move(wait);
    armed_ = true;
    worker_ = std::thread(&AbsoluteTimerImpl::run, this, wait_.get());
    return RESULT_OK;
}

void AbsoluteTimerImpl::run(platform::DueWait* wait) {
    if (wait->wait()) {
        const data::Variant placeholder(0);
        add_runlater(this, &placeholder);
    }
    std::lock_guard<std::mutex> hold(lock_);
    // Cleared whether or not the wait succeeded, so that a later start is accepted.
    armed_ = false;
}

RESULT AbsoluteTimerImpl::dateTime(DateTime& at) {
    std::lock_guard<std::mutex> hold(lock_);
    at = dueTime_;
    return RESULT_OK;
}

RESULT AbsoluteTimerImpl::stop() {
    std::lock_guard<std::mutex> hold(lock_);
    if (armed_ && wait_) wait_->wake();
    return RESULT_OK;
}

RESULT AbsoluteTimerImpl::onRunLater(const std::list<data::Variant>&) {
    IComponent* self = this;
    // The count comes first, then the address of a local, valid only during the call.
    void* args[] = {ProcArgs::countSlot(1), &self};
    runtimeData().sendEvent(timeoutEvent(), args);
    return RESULT_OK;
}

}  // namespace kiv::utility
