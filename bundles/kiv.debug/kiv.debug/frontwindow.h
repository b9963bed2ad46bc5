#pragma once
// FrontWindow: the window of this process that was in front when a script stopped under the
// debugger (the designer's window comes up over it), brought to the front again when the run
// goes on. Only the GUI thread reads or changes the windows.

#include <QPointer>
#include <QWidget>

namespace kiv::debug {

class FrontWindow {
public:
    // Keeps the active window, the modal one first; on another thread, or without one,
    // nothing is kept.
    void remember();
    // Raises and activates the window kept, else the active modal window; false when there is
    // none (or this is not the GUI thread). The kept window is forgotten.
    bool bringBack();

private:
    static bool onGuiThread();

    QPointer<QWidget> window_;
};

}  // namespace kiv::debug
