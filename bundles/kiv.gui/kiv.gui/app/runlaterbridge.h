#pragma once
// The bridge that runs the runtime's run-later queue and its timers on the Qt event loop: four
// hooks installed into the runtime's C interface. The wake-up hook may be called from any
// thread; it only posts the wake-up event to the current application. The timer hooks serve
// the GUI thread and pass requests from other threads over to it.

namespace kiv::gui {

class MyApp;

// The application becomes the current one; the hooks are installed and one wake-up is posted,
// so that work queued before is run.
void installRunLaterBridge(MyApp* app);
// The wake-up and one-shot timer hooks are removed; the repeating-timer hooks stay and refuse
// without an application.
void uninstallRunLaterWakeUp();
// No application is current any more; after this no thread reaches the application.
void forgetCurrentApplication();

}  // namespace kiv::gui
