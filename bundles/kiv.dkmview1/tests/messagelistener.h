/*
 * Each delivery of the signal appends one entry to a deque in arrival order, so a test can send
 * first and compare codes and records afterwards.
 */
#pragma once
// Keeps copies of the codes and records a component sends as
// "kiv.dkmview1.signal.pxl.pxlMessage".

#include <deque>

#include "kiv/data/record.h"
#include "signallistener.h"

namespace viewtest {

class MessageListener {
public:
    struct Message {
        int code = 0;
        kiv::data::Record record;
    };

    explicit MessageListener(kiv::IComponent* sender)
        : listener_(sender, kiv::EventId("kiv.dkmview1.signal.pxl.pxlMessage", "!l #x"),
                    [this](void** args) {
                        Message& message = messages.emplace_back();
                        message.code = *static_cast<int*>(args[1]);
                        message.record.copyFrom(*static_cast<kiv::data::Record*>(args[2]), true);
                    }) {}

    bool isConnected() const { return listener_.isConnected(); }
    std::deque<Message> messages;

private:
    // Declared after messages, so it is destroyed first: its handler captures this and must not
    // run once the deque is gone.
    SignalListener listener_;
};

}  // namespace viewtest
