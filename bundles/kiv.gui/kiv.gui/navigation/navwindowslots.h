#pragma once
// The slots the two navigation-style main windows share: the task centre's signals, the hidden
// pop-up view, and the language and navigation-style notifications.

#include "kiv.gui/navigation/inavigation.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/window/mainwindowstatus.h"

namespace kiv::gui {

template <class Impl, class Builder>
Builder& declareNavWindowSlots(Builder& window) {
    return window
        .template signalSlot<&Impl::onTaskAdded>("onTaskAdded", kTaskSlots[0].signal, kTaskKey)
        .template signalSlot<&Impl::onTaskRemoved>("onTaskRemoved", kTaskSlots[1].signal, kTaskKey)
        .template signalSlot<&Impl::onTaskChanged>("onTaskChanged", kTaskSlots[2].signal, kTaskKey)
        .template signalSlot<&Impl::onTaskRemoved>("onTaskStopped", kTaskSlots[3].signal, kTaskKey)
        .template signalSlot<&Impl::onTaskChanged>("onTaskPaused", kTaskSlots[4].signal, kTaskKey)
        .template signalSlot<&Impl::onTaskChanged>("onTaskResumed", kTaskSlots[5].signal, kTaskKey)
        .template signalSlot<&Impl::onPopupHidden>("onPopupHidden", kHideEventSignal.id,
                                                   kHideEventSignal.key)
        .template notifySlot<&Impl::onLanguageChanged>("onLanguageChanged",
                                                       kLanguageChangedNotification, "")
        .template notifySlot<&Impl::onNavigationStyleChanged>(
            "onNavigationStyleChanged", kNavigationStyleChanged, kNavigationStyleChangedKey);
}

}  // namespace kiv::gui
