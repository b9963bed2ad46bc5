#include "kiv.utility/timers/intervaltimer.h"

#include <QTimerEvent>

#include "kiv.utility/signals.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/accessors.h"

namespace kiv::utility {

QTimerObject::QTimerObject(QTimerImpl* owner) : owner_(owner), timer_(*this) {}

void QTimerObject::Timer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timerId()) {
        QTimer::timerEvent(event);
        return;
    }
    if (isSingleShot()) stop();
    holder_.onTimeout();
}

QTimerObject::~QTimerObject() = default;

void QTimerObject::onTimeout() {
    if (owner_ != nullptr) owner_->sendTimeout();
}

QTimerImpl::QTimerImpl() : timer_(std::make_unique<QTimerObject>(this)) {}

QTimerImpl::~QTimerImpl() {
    timer_.reset();  // stops the timer: no expiry follows
    runtimeData().release();
}

uint64_t QTimerImpl::owner() const {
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
    if (timer_) timer_->timer().setSingleShot(singleShot);
    return RESULT_OK;
}

RESULT QTimerImpl::isSingleShot(bool& singleShot) {
    if (timer_) singleShot = timer_->timer().isSingleShot();
    return RESULT_OK;
}

RESULT QTimerImpl::setInterval(int milliseconds) {
    if (timer_) timer_->timer().setInterval(milliseconds);
    return RESULT_OK;
}

RESULT QTimerImpl::interval(int& milliseconds) {
    if (timer_) milliseconds = timer_->timer().interval();
    return RESULT_OK;
}

RESULT QTimerImpl::isActive() {
    return timer_ && timer_->timer().isActive() ? RESULT_OK : RESULT_NONE;
}

RESULT QTimerImpl::start(int milliseconds) {
    if (!timer_) return RESULT_NONE;
    timer_->timer().start(milliseconds);
    return RESULT_OK;
}

RESULT QTimerImpl::start() {
    if (!timer_) return RESULT_NONE;
    timer_->timer().start();
    return RESULT_OK;
}

RESULT QTimerImpl::stop() {
    if (!timer_) return RESULT_NONE;
    timer_->timer().stop();
    return RESULT_OK;
}

void QTimerImpl::sendTimeout() {
    IComponent* self = this;
    void* args[] = {ProcArgs::countSlot(1), &self};
    runtimeData().sendEvent(timeoutEvent(), args);
}

}  // namespace kiv::utility
