#pragma once
// What the runtime and browser workbenches do alike with their main window: dock views, the
// main module's scene in a margin-thin vertical layout, the window position record and the
// merge of a UI definition into the window.

#include <memory>
#include <string>

#include "kiv.gui/window/imainwindow.h"
#include "kiv/component/component.h"

namespace kiv::bworkbench {

// A dock view named and titled after the title (the name in the 8-bit code page) holding the
// widget, docked in the area when there is a window.
std::unique_ptr<Component> makeDockView(gui::IMainWindow* window, const std::wstring& title,
                                        IComponent* widget, int area);
// The scene fills the container through a "kiv.gui.VLayout" with margins 1; false without one.
bool layOutScene(IComponent* container, IComponent* scene);
// The window's geometry as the configuration record "mainwindow_pos" (left, top, width, height).
void writeWindowPosition(gui::IMainWindow& window);
// The definition's actions added to the window; its menu and tool-bar definitions merged into
// the window's resource. `merged` tells whether each merge answered 3.
struct UiMerge {
    bool menus = false;
    bool toolBars = false;
};
UiMerge mergeUiDefine(gui::IMainWindow& window, IComponent* define);

}  // namespace kiv::bworkbench
