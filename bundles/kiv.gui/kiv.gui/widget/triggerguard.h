#pragma once
// TriggerGuard: held while a menu or tool-bar entry, a navigation item or button, or a dialog's
// close runs its action. The handler may run a nested event loop that rebuilds the menus, tool
// bars, navigation bars and panels; what they let go meanwhile (through retireLater) is kept
// until the last trigger running has returned, so that no widget is deleted under its own
// trigger. One count a process (in kiv.guikit), whichever bundle holds the guard.

#include "kivcommon/api.h"

class QObject;

namespace kiv::gui {

class KIV_API TriggerGuard {
public:
    TriggerGuard();
    ~TriggerGuard();
    TriggerGuard(const TriggerGuard&) = delete;
    TriggerGuard& operator=(const TriggerGuard&) = delete;
};

// True while a trigger runs on the GUI thread.
KIV_API bool triggerRunning();

// Deletes `object` (may be null) later: from the event loop when no trigger runs, else once the
// last one has returned (a widget is hidden meanwhile).
KIV_API void retireLater(QObject* object);

}  // namespace kiv::gui
