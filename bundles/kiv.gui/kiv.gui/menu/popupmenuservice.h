#pragma once
// The static service "kiv.gui.service.Menu.popup": a context menu built from a named menu define
// of a UI definition and its actions, shown modally at a position.

#include <string>

#include "kiv/base/result.h"

namespace kiv {
class IComponent;
}
namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::gui {

// 3 when the menu was shown (whether or not an item was chosen), else 0. `parent` (may be null)
// gives the position's widget; without one (x, y) is global.
RESULT popupMenu(IComponent* parent, int x, int y, IComponent* uiDefine, const std::string& name);

class UiMenu;

// Fills the menu from the menu define with the definition's visible actions; true when the
// menu then has items. Nothing is filled without a visible action or with unplaced entries.
bool fillMenuFromDefine(UiMenu* menu, IComponent* uiDefine, IComponent* menuDefine);

void declarePopupMenuService(kit::BundleBuilder& bundle, const char* id);

}  // namespace kiv::gui
