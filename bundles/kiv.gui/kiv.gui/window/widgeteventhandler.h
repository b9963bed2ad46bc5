#pragma once
// The close handler of the main windows: a component plugged into "WidgetEventHandler" under
// "kiv.gui.feature.WidgetEventHandler" is asked ("requestClose") before a window closes.

#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"

namespace kiv::gui {

namespace feature {
inline constexpr char kWidgetEventHandler[] = "kiv.gui.feature.WidgetEventHandler";
// Asked before a window closes: "requestClose" (3 lets it close).
using WidgetEventHandler = TypedFeature<kWidgetEventHandler>;
}  // namespace feature

inline constexpr const char* kWidgetEventHandlerSlot = "WidgetEventHandler";

// True with nothing plugged; a plugged feature that names no component refuses; else 3 from
// "requestClose" lets the window close.
bool eventHandlerAllowsClose(FeaturePlugSlotS<feature::WidgetEventHandler>& slot);

}  // namespace kiv::gui
