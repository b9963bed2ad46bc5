#pragma once
// The framework signals the container classes send, and the one way they send them: through the
// sender's runtime data, with the addresses of the caller's values (valid during the call only).

#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

constexpr const char* kCurrentChangedSignal = "kiv.gui.signal.container.currentChanged";
constexpr const char* kCloseRequestedSignal = "kiv.gui.signal.tab.closeRequested";
constexpr const char* kIndexKey = "!l";
constexpr const char* kFocusSignal = "kiv.gui.signal.focusGroup.focus";
constexpr const char* kFocusKey = "@ZEkiv.gui.IFocusUnit";
constexpr const char* kPropertyChangedSignal = "kiv.common.signal.property.changed";
constexpr const char* kPropertyChangedKey = "!ZEkiv.IComponent #B";

template <class... Values>
void sendSignal(IComponent* sender, const char* id, const char* key, Values&... values) {
    if (sender == nullptr) return;
    void* args[] = {ProcArgs::countSlot(sizeof...(Values)), static_cast<void*>(&values)...};
    sender->runtimeData().sendEvent(EventId(id, key), args);
}

}  // namespace kiv::gui
