/*
 * Builds a component whose meta object is made on the spot, and connects its one slot to the
 * sender's signal. A delivery enters the static onSignal, which casts the component back to the
 * listener and passes the raw argument array to the handler. The callback and slot are registered
 * before the connection is made, and destruction runs the other way: disconnect, release the
 * runtime data, drop the meta object.
 */
#pragma once
// Listens to one signal of one component and hands each delivery's argument array to a
// handler, on the sending thread.

#include <functional>
#include <utility>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/metaobject.h"

namespace viewtest {

class SignalListener : public kiv::BasicComponent {
public:
    using Handler = std::function<void(void** args)>;

    SignalListener(kiv::IComponent* sender, const kiv::EventId& event, Handler handler)
        : meta_(new kiv::MetaObject(nullptr, "kiv.test.SignalListener", "kiv.test.ISignalListener",
                                    nullptr, false)),
          sender_(sender),
          event_(event),
          handler_(std::move(handler)) {
        meta_->incRef();
        meta_->registerKpcCallBack("onSignal", event_.mask(), &SignalListener::onSignal);
        meta_->addSignalSlot("onSignal", event_);
        runtimeData().create(meta_, this, nullptr, false);
        connected_ = kiv::connectSignal(sender, event_, this, "onSignal", false);
    }
    ~SignalListener() override {
        // The sender is held weakly, so a listener may outlive it; then there is nothing left to
        // disconnect.
        if (sender_.get() != nullptr) kiv::disconnectSignal(sender_.get(), event_, this, nullptr);
        runtimeData().release();
        meta_->decRef();
    }

    bool isConnected() const { return connected_; }

private:
    static kiv::RESULT onSignal(kiv::IComponent* component, void** args) {
        static_cast<SignalListener*>(component)->handler_(args);
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    kiv::ComponentWeakHandle sender_;
    kiv::EventId event_;
    Handler handler_;
    bool connected_ = false;
};

}  // namespace viewtest
