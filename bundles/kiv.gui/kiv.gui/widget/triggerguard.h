#pragma once
// TriggerGuard: held while a menu or tool-bar entry, a navigation item or button, or a dialog's
// close runs its action, naming the object it fires from. The handler may run a nested event
// loop that rebuilds the menus, tool bars, navigation bars and panels; what they let go meanwhile
// (through retireLater) is kept until the last trigger running has returned if it is a firing
// object or one of its ancestors, so that no object is deleted under its own trigger; anything
// else goes with deleteLater as usual. One list a process (in kiv.guikit), whichever bundle holds
// the guard; a guard off the GUI thread changes nothing.

#include "kivcommon/api.h"

class QObject;

namespace kiv::gui {

class KIV_API TriggerGuard {
public:
    explicit TriggerGuard(QObject* firing);
    ~TriggerGuard();
    TriggerGuard(const TriggerGuard&) = delete;
    TriggerGuard& operator=(const TriggerGuard&) = delete;

private:
    bool counted_;
};

// True while a trigger runs on the GUI thread.
KIV_API bool triggerRunning();

// Deletes `object` (may be null) later: from the event loop, unless a trigger runs and `object`
// is a firing object or one of its ancestors; then once the last trigger has returned (a widget
// is hidden meanwhile).
KIV_API void retireLater(QObject* object);

}  // namespace kiv::gui
