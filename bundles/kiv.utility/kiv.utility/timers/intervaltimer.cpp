/*
 * Wraps a Qt timer whose expiries go from the timer event through the owning component to the
 * timeout signal. Setters and getters still answer RESULT_OK without a timer object, whereas
 * starting and stopping then answer RESULT_NONE.
 */
#include "kiv.utility/timers/intervaltimer.h"

#include <QTimerEvent>

#include "kiv.utility/signals.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/accessors.h"

namespace kiv::utility {

void QTimerObject::timerEvent(QTimerEvent* event) {
    // Events of other timer ids on this object go to the base class and send no timeout.
    if (event->timerId() != timerId()) {
        QTimer::timerEvent(event);
        return;
    }
    // Stopping before the signal lets a handler start the timer again without that start being
    // undone on return.
    if (isSingleShot()) stop();
    owner_->sendTimeout();
}

QTimerImpl::QTimerImpl() : timer_(std::make_unique<QTimerObject>(this)) {}

QTimerImpl::~QTimerImpl() {
    timer_.reset();  // stops the timer: no expiry follows
    runtimeData().release();
}

uint64_t QTimerImpl::owner() const {
    // The identity given out is the address of the Qt timer object, not of the component.
    return reinterpret_cast<uint64_t>(timer_.get());
}

bool QTimerImpl::isReady() {
    return timer_ != nullptr;
}

RESULT QTimerImpl::setProperty(const std::string& name, const data::Record& value,
                               const Order& order) {
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT QTimerImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

RESULT QTimerImpl::setSingleShot(bool singleShot) {
    if (timer_) timer_->setSingleShot(singleShot);
    return RESULT_OK;
}

RESULT QTimerImpl::isSingleShot(bool& singleShot) {
    // Without a timer the caller's variable keeps its value.
    if (timer_) singleShot = timer_->isSingleShot();
    return RESULT_OK;
}

RESULT QTimerImpl::setInterval(int milliseconds) {
    if (timer_) timer_->setInterval(milliseconds);
    return RESULT_OK;
}

RESULT QTimerImpl::interval(int& milliseconds) {
    if (timer_) milliseconds = timer_->interval();
    return RESULT_OK;
}

RESULT QTimerImpl::isActive() {
    return timer_ && timer_->isActive() ? RESULT_OK : RESULT_NONE;
}

RESULT QTimerImpl::start(int milliseconds) {
    if (!timer_) return RESULT_NONE;
    // Qt also stores this as the interval, and a running timer begins anew.
    timer_->start(milliseconds);
    return RESULT_OK;
}

RESULT QTimerImpl::start() {
    if (!timer_) return RESULT_NONE;
    timer_->start();
    return RESULT_OK;
}

RESULT QTimerImpl::stop() {
    if (!timer_) return RESULT_NONE;
    timer_->stop();
    return RESULT_OK;
}

void QTimerImpl::sendTimeout() {
    IComponent* self = this;
    void* args[] = {ProcArgs::countSlot(1), &self};
    runtimeData().sendEvent(timeoutEvent(), args);
}

}  // namespace kiv::utility
