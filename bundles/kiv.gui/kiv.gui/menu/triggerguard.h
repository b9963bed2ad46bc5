#pragma once
// TriggerGuard: held while a menu or tool-bar entry runs its action. The handler may run a nested
// event loop that rebuilds the menus and tool bars; what they let go meanwhile (through
// retireLater) is kept until the last trigger running has returned, so that no entry, menu or
// tool bar is deleted under its own trigger.

class QObject;

namespace kiv::gui {

class TriggerGuard {
public:
    TriggerGuard();
    ~TriggerGuard();
    TriggerGuard(const TriggerGuard&) = delete;
    TriggerGuard& operator=(const TriggerGuard&) = delete;
};

// Deletes `object` (may be null) later: from the event loop when no trigger runs, else once the
// last one has returned (a widget is hidden meanwhile).
void retireLater(QObject* object);

}  // namespace kiv::gui
