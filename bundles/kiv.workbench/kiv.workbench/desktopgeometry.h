#pragma once
// Where the desktop opens when the user has no stored geometry of it.

namespace kiv::workbench {

struct WindowGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// 80% of the available screen, but not smaller than 1024 x 768 where the screen has room for
// that, centred on the screen. An empty screen gives an empty geometry.
WindowGeometry defaultDesktopGeometry(const WindowGeometry& screen);

// The available geometry (without panels and task bars) of the primary screen; empty without a
// screen.
WindowGeometry availableScreenGeometry();

}  // namespace kiv::workbench
