#pragma once
// The beep of a refused edit: QApplication::beep unless a test installed another. A desktop
// without a bell beeps silently, so the caller also logs the refusal.

namespace kiv::designer {

using BeepFunction = void (*)();

void beepRefusal();
// Installs the beep (null: QApplication::beep again).
void setRefusalBeep(BeepFunction beep);

}  // namespace kiv::designer
