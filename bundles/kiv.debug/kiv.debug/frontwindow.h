#pragma once
// FrontWindow: the window of this process that was in front when a script stopped under the
// debugger (the designer's window comes up over it), brought to the front again when the run
// goes on. Only the GUI thread reads or changes the windows.

#include <QPointer>
#include <QWidget>

namespace kiv::debug {

class FrontWindow {
public:
    // Keeps the active window, the modal one first; without one the window kept before stays
    // (a step went back to the event loop since), and on another thread nothing changes.
    void remember();
    // Raises and activates the window kept, else the active modal window; false when there is
    // none (or this is not the GUI thread). The kept window is forgotten.
    bool bringBack();

private:
    static bool onGuiThread();

    QPointer<QWidget> window_;
};

}  // namespace kiv::debug
