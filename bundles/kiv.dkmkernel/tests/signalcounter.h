#pragma once
// A listener for one signal that counts its deliveries from any thread, and waits for them.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/metaobject.h"

namespace kivtest {

class SignalCounter : public kiv::BasicComponent {
public:
    // Connects itself to `event` of `sender`.
    SignalCounter(kiv::IComponent* sender, const kiv::EventId& event)
        : meta_(new kiv::MetaObject(nullptr, "kiv.test.SignalCounter", "kiv.test.ISignalCounter",
                                    nullptr, false)),
          sender_(sender),
          event_(event) {
        meta_->incRef();
        meta_->registerKpcCallBack("onSignal", event.mask(), &SignalCounter::onSignal);
        meta_->addSignalSlot("onSignal", event);
        runtimeData().create(meta_, this, nullptr, false);
        connected_ = kiv::connectSignal(sender, event, this, "onSignal", false);
    }
    // Disconnects while the sender lives.
    ~SignalCounter() override {
        if (sender_.get() != nullptr) kiv::disconnectSignal(sender_.get(), event_, this, nullptr);
        runtimeData().release();
        meta_->decRef();
    }

    bool isConnected() const { return connected_; }
    int count() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return count_;
    }
    // Waits up to five seconds for `count` deliveries.
    bool waitFor(int count) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(5), [&] { return count_ >= count; });
    }

private:
    static kiv::RESULT onSignal(kiv::IComponent* component, void**) {
        auto* self = static_cast<SignalCounter*>(component);
        // Notified under the lock: a waiter that sees the count may destroy the counter at once.
        std::lock_guard<std::mutex> hold(self->mutex_);
        ++self->count_;
        self->changed_.notify_all();
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    kiv::ComponentWeakHandle sender_;
    kiv::EventId event_;
    bool connected_ = false;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

}  // namespace kivtest
