/*
 * Looks for a component in the slot, then in its feature, and lets the window close only on
 * RESULT_OK once it has to ask.
 */
#include "kiv.gui/window/widgeteventhandler.h"

#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

bool eventHandlerAllowsClose(FeaturePlugSlotS<feature::WidgetEventHandler>& slot) {
    if (slot.component() == nullptr) return true;
    IComponent* handler = slot.feature().component();
    if (handler == nullptr) return false;
    void* args[] = {ProcArgs::countSlot(0)};
    return handler->kpc("requestClose", args) == RESULT_OK;
}

}  // namespace kiv::gui
