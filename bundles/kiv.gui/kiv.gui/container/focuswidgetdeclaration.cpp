/*
 * Binds the two focus notices to their call names, with empty signatures as they take no
 * arguments.
 */
#include "kiv.gui/container/focuswidgetdeclaration.h"

namespace kiv::gui {

void declareFocusWidgetRows(kit::InterfaceBuilder<IFocusWidget> focus) {
    using W = IFocusWidget;
    focus.procedure<&W::focusNotify>("focusNotify", "")
        .procedure<&W::focusNotifyAlt>("focusNotifyAlt", "");
}

}  // namespace kiv::gui
