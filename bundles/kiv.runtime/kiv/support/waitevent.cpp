#include "kiv/support/waitevent.h"

#include "kivcommon/waitevent.h"

namespace kiv {

struct WaitEvent::State : kivcommon::WaitEventState {
    using WaitEventState::WaitEventState;
};

namespace {

// Events shared by name within the process.
kivcommon::NamedWaitEvents<WaitEvent::State>& namedEvents() {
    static auto* events =
        new kivcommon::NamedWaitEvents<WaitEvent::State>;  // outlives every static WaitEvent
    return *events;
}

}  // namespace

WaitEvent::WaitEvent(const std::string& name, bool autoReset)
    : state_(name.empty() ? std::make_shared<State>(autoReset)
                          : namedEvents().open(name, autoReset)) {}

WaitEvent::~WaitEvent() = default;

void WaitEvent::setReady(bool ready) {
    state_->setReady(ready);
}

void WaitEvent::pulse() {
    state_->pulse();
}

bool WaitEvent::waitForEvent(int timeoutMs) {
    return state_->wait(timeoutMs);
}

}  // namespace kiv
