#pragma once
// The thread the bundle's components belong to: the one that made the Qt application, until then
// the one that loaded the bundle. The bundle's stubs run only there.

namespace kiv::gui {

// The calling thread becomes the GUI thread.
void setGuiThread();
bool onGuiThread();

}  // namespace kiv::gui
