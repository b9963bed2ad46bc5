#pragma once
// The tray icon of the runners (the screen runner and the module runner): the GUI bundle's
// tray icon with the program's image and tool tip, and the run-log helper under it when its
// bundle is installed, which gets the icon's double click.

#include <string>

#include "launcher/interfaceproxy.h"

namespace kiv::launcher {

// The run-log helper the tray makes when it can.
inline constexpr char kRunLogClass[] = "kiv.designer.DebugServerTrayHelper";

// Puts the icon up; `runLog` holds the helper when it was made. Missing components are logged
// on `channel`.
void showRunnerTrayIcon(TrayIcon& tray, Component& runLog, const std::string& image,
                        const std::wstring& toolTip, const wchar_t* channel);

}  // namespace kiv::launcher
