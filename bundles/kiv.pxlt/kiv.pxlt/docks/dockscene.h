#pragma once
// The focus unit of a dock view over the scene of the UI module it hosts.

#include "kiv/component/component.h"

namespace kiv::pxlt {

// Makes `focusUnit` ("kiv.gui.FocusUnit", a child of `view`) and gives it the module's "scene",
// asked for 300 x 300; without a scene the unit stays empty.
void attachDockScene(IComponent* view, IComponent* module, Component& focusUnit);

}  // namespace kiv::pxlt
